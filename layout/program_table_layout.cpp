#include "program_table_layout.h"

namespace zynt::layout {
namespace {

WindowLayout MakeProgramTableLayout() {
    return {.caption = " Программы для ПУ0 - ПУ9",
            .clientWidth = 407,
            .clientHeight = 506,
            .font = {Face::Sans, 11},
            .position = Point{192, 88},
            .rows = {
                {.name = "BitBtn1",
                 .kind = Kind::Button,
                 .rect = {176, 472, 81, 25},
                 .text = "Закрыть",
                 .tabOrder = 0,
                 .picture = Picture::Close},
                {.name = "prog",
                 .kind = Kind::Grid,
                 .rect = {8, 8, 390, 457},
                 .text = "к\\ПУ",
                 .tabOrder = 1,
                 .font = {Face::Sans, 13},
                 .cellWidth = 32,
                 .cellHeight = 24,
                 .accessibleName = "Программы для ПУ0-ПУ9"},
                {.name = "Label1",
                 .kind = Kind::Label,
                 .rect = {8, 480},
                 .text = "Файл:",
                 .font = {Face::Sans, 13}},
                {.name = "FN2", .kind = Kind::Label, .rect = {48, 480}, .font = {Face::Sans, 13}},
            }};
}

}  // namespace

const WindowLayout& ProgramTableLayout() {
    static const WindowLayout layout = MakeProgramTableLayout();
    return layout;
}

}  // namespace zynt::layout
