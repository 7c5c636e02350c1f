#include "link_inflate.h"

#include <zlib.h>

#include <optional>

namespace zynt {
namespace {

// No program file is anywhere near this; a link that unpacks to more was
// made to fill the memory.
constexpr std::size_t kMostBytes = 64u << 20;

std::optional<std::string> inflateRaw(std::string_view deflated) {
    z_stream stream{};
    // Negative window bits: raw deflate, without zlib's header and checksum.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.data()));
    stream.avail_in = static_cast<uInt>(deflated.size());
    std::string bytes;
    char chunk[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        bytes.append(chunk, sizeof chunk - stream.avail_out);
        if (bytes.size() > kMostBytes) status = Z_MEM_ERROR;
        if (status == Z_BUF_ERROR && stream.avail_in == 0) break;  // cut short
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END || stream.avail_in != 0) return std::nullopt;
    return bytes;
}

}  // namespace

LinkedProgram ProgramFromLink(std::string_view address) {
    ProgramLink link = ParseProgramLink(address);
    LinkedProgram linked;
    linked.found = link.found;
    linked.error = std::move(link.error);
    if (!link.found || !linked.error.empty()) return linked;
    std::optional<std::string> bytes = inflateRaw(link.deflated);
    if (!bytes) {
        linked.error = BrokenLinkText();
        return linked;
    }
    linked.bytes = std::move(*bytes);
    linked.task = std::move(link.task);
    return linked;
}

}  // namespace zynt
