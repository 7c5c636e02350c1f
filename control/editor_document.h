#pragma once

// The file a program editor holds, and its rules, the same for every face.
//
// A face shows the text and passes the user's actions in; the document says
// which file the text belongs to, in which line end and bytes it was saved,
// whether the text is modified (it reads differently from the saved bytes),
// when to ask about unsaved changes, whether the text follows a file loaded
// into the machine, and in which words saving or loading is refused.

#include <optional>
#include <string>
#include <string_view>

#include "program_text.h"

namespace zynt {

class EditorDocument {
public:
    EditorDocument();

    // A file read from disk (path as the face names files, bytes as read):
    // the text to show. newFile gives the template, unnamed and unmodified.
    ProgramText open(std::string path, std::string bytes);
    ProgramText newFile();
    // The saved bytes as text again: unsaved changes are given up.
    ProgramText revert();

    const std::string& path() const { return m_path; }
    // The file's name as shown: its last part, or the new file's name.
    std::string name() const;
    LineEnd lineEnd() const { return m_lineEnd; }
    bool isModified(std::string_view text) const;

    // The saved bytes look like UTF-8 and were not yet read again as UTF-8.
    bool offersUtf8() const { return m_offersUtf8; }
    // Those bytes as UTF-8; the line end follows, the saved bytes stay.
    ProgramText convertFromUtf8();

    // The bytes to write or to load, or why not (each in its own words).
    struct Encoded {
        std::string bytes;
        std::string refusal;  // empty when bytes may go
    };
    Encoded encodeToSave(std::string_view text) const;
    Encoded encodeToLoad(std::string_view text) const;

    // The text was written as bytes under path: the document is that file.
    // Says whether the machine holds this very text, loaded from the editor,
    // so that the machine's file is now the saved one.
    bool saved(std::string path, std::string bytes);
    // The text went into the machine as these bytes.
    void loadedIntoMachine(std::string bytes) { m_machineBytes = std::move(bytes); }

    // A file loads into the machine from outside the editor. byItself: the
    // editor's own file is read again because it changed on disk, which the
    // disk-change question answers for the text.
    bool asksBeforeLoad(std::string_view path, bool byItself, std::string_view text) const;
    // After that load: whether the text is replaced by the file's (a text
    // that already reads as the file keeps its place).
    bool followsLoad(std::string_view path, bool byItself, std::string_view bytes,
                     std::string_view text);

    // The editor's own file changed on disk to bytes.
    enum class DiskChange { Nothing, Replace, Ask };
    DiskChange diskChanged(std::string_view bytes, std::string_view text) const;
    // The answer "Оставить мой текст": the disk's bytes are the saved ones,
    // so the text kept is modified until it is saved.
    void keepOverDisk(std::string bytes);

private:
    ProgramText take(std::string path, std::string bytes, ProgramText text);

    std::string m_path;
    std::string m_savedBytes;
    // How long the saved bytes are as the editor reads them: a text of
    // another length is modified without reading them.
    std::size_t m_savedTextSize = 0;
    LineEnd m_lineEnd = LineEnd::CrLf;
    bool m_offersUtf8 = false;
    std::optional<std::string> m_machineBytes;  // the text the machine holds, if from here
};

}  // namespace zynt
