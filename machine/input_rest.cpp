#include <algorithm>

#include "machine.h"

namespace zynt {

void InputRest::assign(std::string_view line) {
    m_line.assign(line);
    m_pos = 0;
    m_trailingSpaces = 0;
}

std::string_view InputRest::peekToken() const {
    const std::string_view rest = std::string_view(m_line).substr(m_pos);
    return rest.substr(0, rest.find(' '));
}

void InputRest::takeToken() {
    const std::size_t space = m_line.find(' ', m_pos);
    if (space == std::string::npos) {  // the token was the last thing before the appended blanks
        m_pos = m_line.size();
        m_trailingSpaces = 0;
        return;
    }
    m_pos = m_line.find_first_not_of(' ', space + 1);
    if (m_pos == std::string::npos) {
        m_pos = m_line.size();
        m_trailingSpaces = 0;
        return;
    }
    ++m_trailingSpaces;
}

std::string InputRest::text() const {
    return m_line.substr(m_pos) + std::string(m_trailingSpaces, ' ');
}

std::string InputRest::head(std::size_t maxBytes) const {
    std::string out = m_line.substr(m_pos, maxBytes);
    out.append(std::min(maxBytes - out.size(), m_trailingSpaces), ' ');
    return out;
}

}  // namespace zynt
