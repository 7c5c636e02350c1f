#include "control_panel_layout.h"

#include <algorithm>

namespace zynt::layout {
namespace {

Row LabelRow(std::string name, std::string text, Point at, std::string parent = {}) {
    return {.name = std::move(name),
            .kind = Kind::Label,
            .rect = {at.x, at.y},
            .parent = std::move(parent),
            .text = std::move(text)};
}

Row WindowButton(std::string name, Picture picture, std::string tip, int left) {
    return {.name = std::move(name),
            .kind = Kind::ToolButton,
            .rect = {left, 104, 25, 25},
            .toolTip = std::move(tip),
            .picture = picture};
}

WindowLayout MakeControlPanelLayout() {
    return {
        .name = "Form1",
        .caption = " ZYNT - Зинтра",
        .clientWidth = 992,
        .clientHeight = 145,
        .font = {Face::Sans, 13},
        .position = Point{25, 82},
        .rows = {
            {.name = "BitBtn3",
             .kind = Kind::Button,
             .rect = {8, 8, 105, 35},
             .text = "Загрузить",
             .tabOrder = 0,
             .picture = Picture::Load},
            {.name = "BitBtn1",
             .kind = Kind::Button,
             .rect = {124, 8, 89, 35},
             .text = "Пуск",
             .tabOrder = 1,
             .picture = Picture::Start,
             .pictureGap = 16},
            {.name = "BitBtn2",
             .kind = Kind::Button,
             .rect = {124, 64, 89, 35},
             .text = "Стоп",
             .tabOrder = 3,
             .picture = Picture::Stop,
             .pictureGap = 16},
            {.name = "BitBtn4",
             .kind = Kind::Button,
             .rect = {124, 104, 89, 35},
             .text = "Дальше",
             .tabOrder = 7,
             .picture = Picture::Continue},
            LabelRow("FN1", "", {8, 44}),
            {.name = "Regim",
             .kind = Kind::RadioGroup,
             .rect = {32, 72, 81, 65},
             .text = " режим "},
            {.name = "RegimAuto",
             .kind = Kind::Radio,
             .rect = {8, 18, 66, 20},
             .parent = "Regim",
             .text = "авто",
             .tabOrder = 5},
            {.name = "RegimStep",
             .kind = Kind::Radio,
             .rect = {8, 40, 66, 20},
             .parent = "Regim",
             .text = "такт",
             .tabOrder = 6},
            LabelRow("Label4", "Скорость выполнения", {232, 20}),
            {.name = "ComboBox1",
             .kind = Kind::Combo,
             .rect = {232, 40, 145, 24},
             .tabOrder = 2,
             .accessibleName = "Скорость выполнения"},
            LabelRow("Label6", "Показ окон", {264, 84}),
            WindowButton("SpeedButton1", Picture::Units, "Состояние ПУ0-ПУ9", 264),
            WindowButton("SpeedButton2", Picture::Programs, "Программы для ПУ0-ПУ9", 312),
            WindowButton("SpeedButton3", Picture::Chart, "Диаграмма работы ПУ0-ПУ9", 360),
            // Left of the three, a button's step from them: right of them is the console.
            WindowButton("SpeedButton4", Picture::Bars, "Статистика работы ПУ0-ПУ9", 216),
            {.name = "Panel1", .kind = Kind::Panel, .rect = {392, 8, 209, 129}},
            LabelRow("Label1", "Вывод", {80, 8}, "Panel1"),
            {.name = "MyScreen",
             .kind = Kind::Screen,
             .rect = {128, 8, 73, 113},
             .parent = "Panel1",
             .tabOrder = 8,
             .accessibleName = "Вывод"},
            LabelRow("Label2", "Строка ввода", {8, 40}, "Panel1"),
            {.name = "InputLine",
             .kind = Kind::Edit,
             .rect = {8, 60, 113, 24},
             .parent = "Panel1",
             .tabOrder = 9,
             .accessibleName = "Строка ввода"},
            LabelRow("forInput", "", {10, 94}, "Panel1"),
            LabelRow("Label3", "Тактов:", {652, 8}),
            LabelRow("ClockCounter", "0", {708, 8}),
            LabelRow("Label5", "Для каждого ПУ:", {652, 30}),
            // Counter cells; the grid adds its one-pixel lines.
            {.name = "takts",
             .kind = Kind::Grid,
             .rect = {616, 48, 366, 81},
             .text = " \\ПУ",
             .tabOrder = 4,
             .cellWidth = 32,
             .cellHeight = 24,
             .accessibleName = "Такты и команды каждого ПУ"},
        }};
}

}  // namespace

const WindowLayout& ControlPanelLayout() {
    static const WindowLayout layout = MakeControlPanelLayout();
    return layout;
}

}  // namespace zynt::layout

namespace zynt::layout {

Rect RunControlsRect() {
    int left = 1 << 30, top = 1 << 30, right = 0, bottom = 0;
    for (const char* name : kRunControls) {
        const Rect r = FindRow(ControlPanelLayout(), name)->rect;
        left = std::min(left, r.x);
        top = std::min(top, r.y);
        right = std::max(right, r.x + r.width);
        bottom = std::max(bottom, r.y + r.height);
    }
    return {left, top, right - left, bottom - top};
}

}  // namespace zynt::layout
