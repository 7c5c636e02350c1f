#include "json_out.h"

#include <cmath>
#include <cstdio>

namespace zynt::web {

void JsonOut::separate() {
    if (!m_first) m_text += ',';
    m_first = false;
}

JsonOut& JsonOut::beginObject() {
    separate();
    m_text += '{';
    m_first = true;
    return *this;
}

JsonOut& JsonOut::endObject() {
    m_text += '}';
    m_first = false;
    return *this;
}

JsonOut& JsonOut::beginArray() {
    separate();
    m_text += '[';
    m_first = true;
    return *this;
}

JsonOut& JsonOut::endArray() {
    m_text += ']';
    m_first = false;
    return *this;
}

JsonOut& JsonOut::key(std::string_view name) {
    value(name);
    m_text += ':';
    m_first = true;  // the value that follows takes no comma
    return *this;
}

JsonOut& JsonOut::value(std::string_view text) {
    separate();
    m_text += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            m_text += '\\';
            m_text += c;
        } else if (c == '\n') {
            m_text += "\\n";
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            m_text += escaped;
        } else {
            m_text += c;
        }
    }
    m_text += '"';
    return *this;
}

JsonOut& JsonOut::value(std::int64_t number) {
    separate();
    m_text += std::to_string(number);
    return *this;
}

JsonOut& JsonOut::value(double number) {
    separate();
    if (!std::isfinite(number)) {
        m_text += '0';
        return *this;
    }
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.6g", number);
    m_text += digits;
    return *this;
}

JsonOut& JsonOut::exact(double number) {
    separate();
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.17g", std::isfinite(number) ? number : 0.0);
    m_text += digits;
    return *this;
}

JsonOut& JsonOut::value(bool flag) {
    separate();
    m_text += flag ? "true" : "false";
    return *this;
}

JsonOut& JsonOut::null() {
    separate();
    m_text += "null";
    return *this;
}

}  // namespace zynt::web
