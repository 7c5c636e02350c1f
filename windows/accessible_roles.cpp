#include "accessible_roles.h"

#include <QAccessibleWidget>

#include "light.h"
#include "line_view.h"
#include "line_view_accessible.h"
#include "timeline_canvas.h"

namespace zynt::gui {
namespace {

QAccessibleInterface* RoleOf(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String(Light::staticMetaObject.className()))
        return new QAccessibleWidget(widget, QAccessible::Indicator);
    if (className == QLatin1String(LineView::staticMetaObject.className()))
        return new LineViewAccessible(static_cast<LineView*>(widget));
    if (className == QLatin1String(TimelineCanvas::staticMetaObject.className()))
        return new QAccessibleWidget(widget, QAccessible::Chart);
    return nullptr;
}

}  // namespace

void UseAccessibleRoles() {
    static const bool installed = [] {
        QAccessible::installFactory(RoleOf);
        return true;
    }();
    (void)installed;
}

}  // namespace zynt::gui
