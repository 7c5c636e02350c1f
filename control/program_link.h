#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zynt {

// A program carried in a link: the page's address, then
// "#zy=" and the program file's bytes compressed with raw deflate
// (RFC 1951) in base64url (RFC 4648, without padding), and where a task
// was chosen "&task=" and its name, UTF-8 in base64url. No server is
// asked: the part after "#" never leaves the browser.

// Longer addresses are refused: browsers, mail and chat programs do not
// all carry them whole.
inline constexpr std::size_t kLinkAddressLimit = 32000;

struct LinkAddress {
    std::string address;  // empty with an error
    std::string error;
};
// base: the page's address without its "#" part; deflated: the program's
// bytes compressed; task: the chosen task's name, or empty.
LinkAddress ProgramLinkAddress(std::string_view base, std::string_view deflated,
                               std::string_view task);

struct ProgramLink {
    bool found = false;     // the address carries a program at all
    std::string deflated;   // the program's bytes, still compressed
    std::string task;
    std::string error;      // found, but broken
};
// Takes a whole address, its "#" part, or the part after "#".
ProgramLink ParseProgramLink(std::string_view address);

// The name the loaded program shows: the task's, or a name of its own.
std::string LinkProgramName(std::string_view task);

// The message for a program that an address cannot hold, or that a broken
// link could not give back.
std::string LinkTooLongText(std::size_t length);
std::string BrokenLinkText();

std::string Base64UrlEncode(std::string_view bytes);
// False when text holds anything but base64url's letters, or a lone one at the end.
bool Base64UrlDecode(std::string_view text, std::string& bytes);

}  // namespace zynt
