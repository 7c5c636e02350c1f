#include "utf8_io.h"

// Everything that differs on Windows lives in this one block.
#ifdef _WIN32
#include <windows.h>
// windows.h comes first.
#include <shellapi.h>

#include <iostream>
#include <streambuf>
#include <string_view>

namespace zynt {
namespace {

std::string narrow(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return {};
    std::string out(size - 1, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    return out;
}

std::wstring widen(std::string_view text) {
    if (text.empty()) return {};
    const int length = static_cast<int>(text.size());
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
    std::wstring out(size, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), length, out.data(), size);
    return out;
}

// The length of text without a UTF-8 sequence that its end cuts short.
std::size_t wholeSequences(std::string_view text) {
    for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
        const auto byte = static_cast<unsigned char>(text[text.size() - back]);
        if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
        const std::size_t needed = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return needed > back ? text.size() - back : text.size();
    }
    return text.size();
}

// Collects UTF-8 text and writes it to a console as UTF-16 when flushed.
// The C runtime would hand the bytes to the console to read in its code page.
class ConsoleBuffer : public std::streambuf {
public:
    explicit ConsoleBuffer(HANDLE console) : m_console(console) {}

protected:
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            m_pending.push_back(traits_type::to_char_type(c));
        }
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        m_pending.append(text, static_cast<std::size_t>(count));
        if (m_pending.size() > kFlushAt) sync();
        return count;
    }
    int sync() override {
        const std::size_t whole = wholeSequences(m_pending);
        const std::wstring text = widen(std::string_view(m_pending).substr(0, whole));
        m_pending.erase(0, whole);
        DWORD written = 0;
        const bool ok =
            text.empty() || WriteConsoleW(m_console, text.data(), static_cast<DWORD>(text.size()),
                                          &written, nullptr);
        return ok ? 0 : -1;
    }

private:
    static constexpr std::size_t kFlushAt = 1 << 16;
    HANDLE m_console;
    std::string m_pending;
};

HANDLE consoleOf(DWORD stream) {
    const HANDLE handle = GetStdHandle(stream);
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) ? handle : nullptr;
}

}  // namespace

// A standard stream that writes to a console, rerouted while the object lives.
class ConsoleStreams {
public:
    ConsoleStreams() {
        reroute(std::cout, STD_OUTPUT_HANDLE, m_out);
        reroute(std::cerr, STD_ERROR_HANDLE, m_err);
    }
    ~ConsoleStreams() {
        for (auto& [stream, saved] : m_saved) {
            stream->flush();
            stream->rdbuf(saved);
        }
    }

private:
    void reroute(std::ostream& stream, DWORD id, std::unique_ptr<ConsoleBuffer>& buffer) {
        const HANDLE console = consoleOf(id);
        if (!console) return;
        stream.flush();
        buffer = std::make_unique<ConsoleBuffer>(console);
        m_saved.emplace_back(&stream, stream.rdbuf(buffer.get()));
    }

    std::unique_ptr<ConsoleBuffer> m_out, m_err;
    std::vector<std::pair<std::ostream*, std::streambuf*>> m_saved;
};

// argv holds the arguments in the ANSI code page, which turns every letter
// outside it into "?"; the wide command line keeps them all.
std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide) return {argv + 1, argv + argc};
    std::vector<std::string> args;
    for (int i = 1; i < count; ++i) args.push_back(narrow(wide[i]));
    LocalFree(wide);
    return args;
}

Utf8Console::Utf8Console() : m_streams(std::make_unique<ConsoleStreams>()) {}

#else

namespace zynt {

class ConsoleStreams {};

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    return {argv + 1, argv + argc};
}

// Other systems take UTF-8 as it is.
Utf8Console::Utf8Console() = default;

#endif

Utf8Console::~Utf8Console() = default;

}  // namespace zynt
