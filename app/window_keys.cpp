#include "window_keys.h"

#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <array>

#include "check_texts.h"
#include "control_panel.h"
#include "run_keys.h"

namespace zynt {
namespace {

// A held key gives one press, as a held mouse button gives one click.
void AddKey(QWidget& window, const QKeySequence& key, const std::function<void()>& action) {
    auto* shortcut = new QShortcut(key, &window, action);
    shortcut->setAutoRepeat(false);
}

std::array<std::pair<QKeySequence, QToolButton*>, 4> ShowWindowKeys(ControlPanel& panel) {
    return {{{QKeySequence(Qt::CTRL | Qt::Key_1), panel.unitStateButton},
             {QKeySequence(Qt::CTRL | Qt::Key_2), panel.programTableButton},
             {QKeySequence(Qt::CTRL | Qt::Key_3), panel.timelineButton},
             {QKeySequence(Qt::CTRL | Qt::Key_4), panel.statsButton}}};
}

}  // namespace

void AddShowWindowKeys(QWidget& window, ControlPanel& panel) {
    for (const auto& [key, button] : ShowWindowKeys(panel))
        AddKey(window, key, [button] { button->click(); });
}

void ShowWindowKeysInTips(ControlPanel& panel) {
    for (const auto& [key, button] : ShowWindowKeys(panel)) {
        button->setToolTip(QStringLiteral("%1 (%2)").arg(button->toolTip(),
                                                         key.toString(QKeySequence::NativeText)));
    }
}

void AddRunKeys(ControlPanel& panel) {
    const std::pair<Button, QPushButton*> keys[] = {
        {Button::Load, panel.loadButton},
        {Button::Start, panel.startButton},
        {Button::Stop, panel.stopButton},
        {Button::Next, panel.continueButton},
    };
    for (const auto& [which, button] : keys) {
        const std::string_view key = layout::RunKey(which);
        AddKey(panel,
               QKeySequence::fromString(QString::fromUtf8(key.data(), qsizetype(key.size())),
                                        QKeySequence::PortableText),
               [button] { button->click(); });
    }
}

void AddEditorKey(QWidget& window, const std::function<void()>& showEditor) {
    AddKey(window, QKeySequence(Qt::CTRL | Qt::Key_E), showEditor);
}

void AddCheckKey(QWidget& window, const std::function<void()>& check) {
    AddKey(window, QKeySequence::fromString(QString::fromUtf8(layout::kCheckKey.data()),
                                            QKeySequence::PortableText),
           check);
}

void AddReloadKeys(QWidget& window, const std::function<void()>& reload) {
    for (const QKeySequence& key : {QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_R)})
        AddKey(window, key, reload);
}

}  // namespace zynt
