#pragma once

#include <functional>

class QWidget;
class ControlPanel;

namespace zynt {

// Ctrl+O "Загрузить", F9 "Пуск", Esc "Стоп", F8 "Дальше" on the control panel.
// Each key clicks its button, so it does exactly what the click does, and
// nothing while the button is disabled.
void AddRunKeys(ControlPanel& panel);

// Ctrl+1 … Ctrl+4 in window: the four "Показ окон" buttons, which
// take no focus, so that the keyboard alone brings a closed window back.
void AddShowWindowKeys(QWidget& window, ControlPanel& panel);
// The buttons' tool tips name those keys.
void ShowWindowKeysInTips(ControlPanel& panel);

// Ctrl+E in window: the program editor.
void AddEditorKey(QWidget& window, const std::function<void()>& showEditor);

// F7 in window: the check window, and "Проверить".
void AddCheckKey(QWidget& window, const std::function<void()>& check);

// F5 and Ctrl+R in window: load the program file again.
void AddReloadKeys(QWidget& window, const std::function<void()>& reload);

}  // namespace zynt
