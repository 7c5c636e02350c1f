#include "window_keys.h"

#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>

#include "control_panel.h"

namespace zynt {
namespace {

// A held key gives one press, as a held mouse button gives one click.
void AddKey(QWidget& window, const QKeySequence& key, const std::function<void()>& action) {
    auto* shortcut = new QShortcut(key, &window, action);
    shortcut->setAutoRepeat(false);
}

}  // namespace

void AddRunKeys(TForm1& panel) {
    const std::pair<QKeySequence, QPushButton*> keys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_O), panel.BitBtn3},
        {QKeySequence(Qt::Key_F9), panel.BitBtn1},
        {QKeySequence(Qt::Key_Escape), panel.BitBtn2},
        {QKeySequence(Qt::Key_F8), panel.BitBtn4},
    };
    for (const auto& [key, button] : keys) AddKey(panel, key, [button] { button->click(); });
}

void AddReloadKeys(QWidget& window, const std::function<void()>& reload) {
    for (const QKeySequence& key : {QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_R)})
        AddKey(window, key, reload);
}

}  // namespace zynt
