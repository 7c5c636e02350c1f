#include "file_drops.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace zynt {

FileDrops::FileDrops(std::function<bool()> may, std::function<void(const QString&)> load,
                     QObject* parent)
    : QObject(parent), m_may(std::move(may)), m_load(std::move(load)) {}

void FileDrops::watch(QWidget& window) {
    window.setAcceptDrops(true);
    window.installEventFilter(this);
    // A drop goes to the innermost control that takes drops, not to the window.
    for (QWidget* child : window.findChildren<QWidget*>()) {
        if (child->acceptDrops()) child->installEventFilter(this);
    }
}

bool FileDrops::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (fileOf(drag->mimeData()).isEmpty()) break;
            drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QString file = fileOf(drop->mimeData());
            if (file.isEmpty()) break;
            drop->acceptProposedAction();
            m_load(file);
            return true;
        }
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

QString FileDrops::fileOf(const QMimeData* data) const {
    if (!data || !m_may()) return {};
    return FirstLocalFile(*data);
}

QString FirstLocalFile(const QMimeData& data) {
    for (const QUrl& url : data.urls()) {
        if (!url.isLocalFile()) continue;
        const QString path = url.toLocalFile();
        if (!QFileInfo(path).isDir()) return path;
    }
    return {};
}

}  // namespace zynt
