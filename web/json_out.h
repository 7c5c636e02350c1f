#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zynt::web {

// Writes JSON into a string, adding the commas itself: what the page reads
// from the core is a handful of flat objects and arrays.
class JsonOut {
public:
    JsonOut& beginObject();
    JsonOut& endObject();
    JsonOut& beginArray();
    JsonOut& endArray();
    JsonOut& key(std::string_view name);
    JsonOut& value(std::string_view text);
    JsonOut& value(const char* text) { return value(std::string_view(text)); }
    JsonOut& value(const std::string& text) { return value(std::string_view(text)); }
    JsonOut& value(std::int64_t number);
    JsonOut& value(int number) { return value(static_cast<std::int64_t>(number)); }
    JsonOut& value(std::uint32_t number) { return value(static_cast<std::int64_t>(number)); }
    JsonOut& value(double number);
    // Every digit: a number the page hands back to the core unchanged.
    JsonOut& exact(double number);
    JsonOut& value(bool flag);
    JsonOut& null();

    template <typename T>
    JsonOut& field(std::string_view name, const T& v) {
        return key(name).value(v);
    }

    const std::string& text() const { return m_text; }
    std::string take() { return std::move(m_text); }

private:
    void separate();

    std::string m_text;
    bool m_first = true;  // nothing written yet in the open object or array
};

}  // namespace zynt::web
