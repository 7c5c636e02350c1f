#include "console_ui.h"

namespace zynt {
namespace {

std::string_view kindLine(BoxKind kind) {
    switch (kind) {
        case BoxKind::Error:
            return "ошибка:";
        case BoxKind::Warning:
            return "предупреждение:";
        case BoxKind::Information:
            return "сообщение:";
    }
    return {};
}

}  // namespace

void ConsoleUi::showBox(BoxKind kind, const std::string& text) {
    m_err << kindLine(kind) << '\n' << text << '\n' << std::flush;
}

}  // namespace zynt
