#include "editor_document.h"

#include <utility>

#include "editor_texts.h"

namespace zynt {

EditorDocument::EditorDocument() {
    newFile();
}

ProgramText EditorDocument::take(std::string path, std::string bytes, ProgramText text) {
    m_path = std::move(path);
    m_savedBytes = std::move(bytes);
    m_savedTextSize = text.text.size();
    m_lineEnd = text.lineEnd;
    m_machineBytes.reset();
    return text;
}

ProgramText EditorDocument::open(std::string path, std::string bytes) {
    ProgramText text = DecodeProgramText(bytes);
    m_offersUtf8 = LooksLikeUtf8(bytes);
    return take(std::move(path), std::move(bytes), std::move(text));
}

// The template is unmodified, so that closing an untouched new file asks
// nothing: its saved bytes are the template's own.
ProgramText EditorDocument::newFile() {
    m_offersUtf8 = false;
    std::string bytes = EncodeProgramText(NewProgramText(), LineEnd::CrLf).bytes;
    return take({}, std::move(bytes), {std::string(NewProgramText()), LineEnd::CrLf});
}

ProgramText EditorDocument::revert() {
    if (m_path.empty()) return newFile();
    return open(m_path, m_savedBytes);
}

std::string EditorDocument::name() const {
    if (m_path.empty()) return std::string(layout::kEditorUnnamed);
    const std::size_t slash = m_path.find_last_of("/\\");
    return slash == std::string::npos ? m_path : m_path.substr(slash + 1);
}

bool EditorDocument::isModified(std::string_view text) const {
    return text.size() != m_savedTextSize || !ReadsAs(m_savedBytes, text);
}

ProgramText EditorDocument::convertFromUtf8() {
    ProgramText text = DecodeUtf8ProgramText(m_savedBytes);
    m_offersUtf8 = false;
    m_lineEnd = text.lineEnd;
    return text;
}

EditorDocument::Encoded EditorDocument::encodeToSave(std::string_view text) const {
    EncodedText encoded = EncodeProgramText(text, m_lineEnd);
    if (!encoded.unencodable.empty()) return {{}, UnencodableText(encoded.unencodable)};
    return {std::move(encoded.bytes), {}};
}

EditorDocument::Encoded EditorDocument::encodeToLoad(std::string_view text) const {
    EncodedText encoded = EncodeProgramText(text, m_lineEnd);
    if (!encoded.unencodable.empty()) return {{}, UnloadableText(encoded.unencodable)};
    return {std::move(encoded.bytes), {}};
}

bool EditorDocument::saved(std::string path, std::string bytes) {
    const bool machineHoldsIt = m_machineBytes == bytes;
    m_path = std::move(path);
    m_savedTextSize = DecodeProgramText(bytes).text.size();
    m_savedBytes = std::move(bytes);
    m_offersUtf8 = false;
    if (!machineHoldsIt) return false;
    m_machineBytes.reset();  // from now on the machine's file is this one, from disk
    return true;
}

bool EditorDocument::asksBeforeLoad(std::string_view path, bool byItself,
                                    std::string_view text) const {
    if (byItself && path == m_path) return false;
    return isModified(text);
}

bool EditorDocument::followsLoad(std::string_view path, bool byItself, std::string_view bytes,
                                 std::string_view text) {
    m_machineBytes.reset();
    if (byItself && path == m_path) return false;
    return path != m_path || bytes != m_savedBytes || isModified(text);
}

EditorDocument::DiskChange EditorDocument::diskChanged(std::string_view bytes,
                                                       std::string_view text) const {
    if (bytes == m_savedBytes) return DiskChange::Nothing;
    return isModified(text) ? DiskChange::Ask : DiskChange::Replace;
}

void EditorDocument::keepOverDisk(std::string bytes) {
    m_savedTextSize = DecodeProgramText(bytes).text.size();
    m_savedBytes = std::move(bytes);
}

}  // namespace zynt
