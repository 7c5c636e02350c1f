#include "program_file.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>
#include <stdexcept>
#include <system_error>

#include "cp1251.h"
#include "utf8_path.h"

namespace zynt {
namespace {

std::string reasonFor(int error) {
    switch (error) {
        case ENOENT:
            return "Файл не найден.";
        case EACCES:
        case EPERM:
            return "Нет доступа к файлу.";
        case EISDIR:
            return "Это папка, а не файл.";
        case ENOMEM:
            return "Файл не помещается в память.";
        default:
            return "Ошибка чтения: " + std::generic_category().message(error) + ".";
    }
}

std::string failure(const std::string& path, int error) {
    return "Не удаётся прочитать файл \"" + path + "\".\n" + reasonFor(error);
}

// Windows takes a narrow name in its ANSI code page, so it is given the wide one.
std::FILE* openForReading(const std::filesystem::path& path) {
#ifdef _WIN32
    return _wfopen(path.c_str(), L"rb");
#else
    return std::fopen(path.c_str(), "rb");
#endif
}

}  // namespace

FileContent ReadProgramFile(const std::string& path) {
    const std::filesystem::path name = PathFromUtf8(path);
    errno = 0;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(openForReading(name), std::fclose);
    if (!file) {
        const int error = errno;
        // Windows refuses to open a folder as if access were denied.
        std::error_code folderError;
        return {{},
                failure(path, std::filesystem::is_directory(name, folderError) ? EISDIR : error)};
    }
    FileContent content;
    // A file too big for memory is one that cannot be read, not a reason to stop the program.
    try {
        // Only a hint: a file that changes meanwhile is still read to its end.
        std::error_code sizeError;
        const auto size = std::filesystem::file_size(name, sizeError);
        if (!sizeError) content.bytes.reserve(size);
        char buffer[1 << 16];
        std::size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
            content.bytes.append(buffer, got);
    } catch (const std::bad_alloc&) {
        return {{}, failure(path, ENOMEM)};
    } catch (const std::length_error&) {
        return {{}, failure(path, ENOMEM)};
    }
    if (std::ferror(file.get())) return {{}, failure(path, errno ? errno : EIO)};
    return content;
}

LineReader::LineReader(std::string_view bytes) : m_bytes(bytes) {}

std::string_view LineReader::next() {
    m_line.clear();
    std::string& line = m_line;
    if (atEnd()) return line;
    const std::size_t end = std::min(m_bytes.find('\n', m_pos), m_bytes.size());
    std::string_view raw = m_bytes.substr(m_pos, end - m_pos);
    m_pos = end + 1;
    for (std::size_t cr; (cr = raw.find('\r')) != std::string_view::npos;) {
        AppendCp1251AsUtf8(line, raw.substr(0, cr));
        raw.remove_prefix(cr + 1);
    }
    AppendCp1251AsUtf8(line, raw);
    return line;
}

}  // namespace zynt
