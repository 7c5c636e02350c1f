#pragma once

#include <string>
#include <string_view>

namespace zynt {

// Program files are single-byte Windows-1251 text; inside the program text is
// UTF-8. Byte 0x98, which that code page leaves unassigned, becomes U+FFFD so
// that a student sees that something odd stands there.
void AppendCp1251AsUtf8(std::string& out, std::string_view bytes);

}  // namespace zynt
