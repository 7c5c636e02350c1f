#include "utf8_path.h"

namespace zynt {

std::filesystem::path PathFromUtf8(std::string_view name) {
    return std::u8string_view(reinterpret_cast<const char8_t*>(name.data()), name.size());
}

std::string Utf8FromPath(const std::filesystem::path& path) {
    const std::u8string name = path.u8string();
    return {name.begin(), name.end()};
}

}  // namespace zynt
