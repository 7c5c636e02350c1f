#include "program_link.h"

#include <array>
#include <cstdint>

namespace zynt {
namespace {

constexpr std::string_view kProgramKey = "zy=";
constexpr std::string_view kTaskKey = "&task=";
constexpr std::string_view kLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

constexpr std::array<int, 256> kValues = [] {
    std::array<int, 256> values{};
    values.fill(-1);
    for (std::size_t i = 0; i < kLetters.size(); ++i) {
        values[static_cast<unsigned char>(kLetters[i])] = static_cast<int>(i);
    }
    return values;
}();

// The part after "#", or the text itself when it has none.
std::string_view fragmentOf(std::string_view address) {
    const std::size_t hash = address.find('#');
    return hash == std::string_view::npos ? address : address.substr(hash + 1);
}

std::string groupedDigits(std::size_t number) {
    std::string digits = std::to_string(number);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), "\u00A0");
    }
    return digits;
}

}  // namespace

std::string Base64UrlEncode(std::string_view bytes) {
    std::string text;
    text.reserve((bytes.size() * 4 + 2) / 3);
    std::uint32_t bits = 0;
    int count = 0;
    for (const char c : bytes) {
        bits = (bits << 8) | static_cast<unsigned char>(c);
        count += 8;
        while (count >= 6) {
            count -= 6;
            text += kLetters[(bits >> count) & 63];
        }
    }
    if (count > 0) text += kLetters[(bits << (6 - count)) & 63];
    return text;
}

bool Base64UrlDecode(std::string_view text, std::string& bytes) {
    if (text.size() % 4 == 1) return false;
    bytes.clear();
    bytes.reserve(text.size() * 3 / 4);
    std::uint32_t bits = 0;
    int count = 0;
    for (const char c : text) {
        const int value = kValues[static_cast<unsigned char>(c)];
        if (value < 0) return false;
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes += static_cast<char>((bits >> count) & 255);
        }
    }
    return true;
}

LinkAddress ProgramLinkAddress(std::string_view base, std::string_view deflated,
                               std::string_view task) {
    std::string address(base.substr(0, base.find('#')));
    address += '#';
    address += kProgramKey;
    address += Base64UrlEncode(deflated);
    if (!task.empty()) {
        address += kTaskKey;
        address += Base64UrlEncode(task);
    }
    if (address.size() > kLinkAddressLimit) return {{}, LinkTooLongText(address.size())};
    return {std::move(address), {}};
}

ProgramLink ParseProgramLink(std::string_view address) {
    std::string_view fragment = fragmentOf(address);
    if (!fragment.starts_with(kProgramKey)) return {};
    fragment.remove_prefix(kProgramKey.size());
    ProgramLink link;
    link.found = true;
    const std::size_t taskAt = fragment.find(kTaskKey);
    const std::string_view program = fragment.substr(0, taskAt);
    const std::string_view task =
        taskAt == std::string_view::npos ? std::string_view() : fragment.substr(taskAt + kTaskKey.size());
    if (program.empty() || !Base64UrlDecode(program, link.deflated) ||
        !Base64UrlDecode(task, link.task)) {
        link.deflated.clear();
        link.task.clear();
        link.error = BrokenLinkText();
    }
    return link;
}

std::string LinkProgramName(std::string_view task) {
    if (task.empty() || task.find_first_of("/\\") != std::string_view::npos) return "ссылка.zy";
    return std::string(task) + ".zy";
}

std::string LinkTooLongText(std::size_t length) {
    return "Программа слишком длинная для ссылки: длина адреса была бы " + groupedDigits(length) +
           ", а ссылка может быть не длиннее " + groupedDigits(kLinkAddressLimit) +
           " знаков.\nПередайте файл программы.";
}

std::string BrokenLinkText() {
    return "Ссылка на программу повреждена: программу из неё не удаётся прочитать.\n"
           "Скопируйте ссылку целиком ещё раз.";
}

}  // namespace zynt
