#include "editor_document.h"

#include <gtest/gtest.h>

namespace zynt {
namespace {

TEST(EditorDocument, ModifiedMeansTheTextReadsOtherThanTheSavedBytes) {
    EditorDocument doc;
    EXPECT_FALSE(doc.isModified(doc.newFile().text));
    EXPECT_EQ(doc.name(), "новая программа.zy");

    const ProgramText opened = doc.open("/lab/pair.zy", "5 6\r\n");
    EXPECT_EQ(doc.name(), "pair.zy");
    EXPECT_FALSE(doc.isModified(opened.text));
    EXPECT_TRUE(doc.isModified("5 6\nx"));
    EXPECT_FALSE(doc.isModified("5 6\n"));  // undone back to the file

    // Kept over a change on disk, the same text is modified until it is saved.
    EXPECT_EQ(doc.diskChanged("7 8\r\n", "5 6\nx"), EditorDocument::DiskChange::Ask);
    doc.keepOverDisk("7 8\r\n");
    EXPECT_TRUE(doc.isModified("5 6\n"));
    EXPECT_FALSE(doc.isModified("7 8\n"));
    EXPECT_EQ(doc.diskChanged("7 8\r\n", "5 6\n"), EditorDocument::DiskChange::Nothing);
    EXPECT_EQ(doc.diskChanged("9\r\n", "7 8\n"), EditorDocument::DiskChange::Replace);

    const auto bytes = doc.encodeToSave("5 6\n");
    ASSERT_TRUE(bytes.refusal.empty());
    EXPECT_FALSE(doc.saved("/lab/pair.zy", bytes.bytes));
    EXPECT_FALSE(doc.isModified("5 6\n"));
    EXPECT_EQ(doc.encodeToSave("5 6\n").bytes, "5 6\r\n");  // the file's line end
}

// A file loading into the machine from outside the editor, over unsaved changes.
TEST(EditorDocument, ALoadAsksOverChangesAndTheTextFollowsIt) {
    struct Case {
        const char* what;
        std::string path;
        bool byItself;
        std::string text;
        bool asks;
        bool follows;
    };
    const Case cases[] = {
        {"own file, changes", "/lab/a.zy", false, "R\nx", true, true},
        {"own file, no changes", "/lab/a.zy", false, "R\n", false, false},
        {"another file, changes", "/lab/b.zy", false, "R\nx", true, true},
        {"another file, no changes", "/lab/b.zy", false, "R\n", false, true},
        // The disk-change question answers for the text of the editor's own file.
        {"own file changed on disk", "/lab/a.zy", true, "R\nx", false, false},
        {"another file changed on disk", "/lab/b.zy", true, "R\nx", true, true},
    };
    for (const Case& c : cases) {
        EditorDocument doc;
        doc.open("/lab/a.zy", "R\n");
        EXPECT_EQ(doc.asksBeforeLoad(c.path, c.byItself, c.text), c.asks) << c.what;
        EXPECT_EQ(doc.followsLoad(c.path, c.byItself, "R\n", c.text), c.follows) << c.what;
    }
    // The own file with other bytes than saved is read again even without changes.
    EditorDocument doc;
    doc.open("/lab/a.zy", "R\n");
    EXPECT_TRUE(doc.followsLoad("/lab/a.zy", false, "W\n", "R\n"));
}

TEST(EditorDocument, SavingTheMachinesTextMakesTheSavedFileTheMachines) {
    EditorDocument doc;
    const std::string text = doc.open("/lab/relay.zy", ">P0\nR\n").text;
    doc.newFile();
    doc.loadedIntoMachine(doc.encodeToLoad(NewProgramText()).bytes);
    EXPECT_TRUE(doc.saved("/lab/x1.zy", doc.encodeToSave(NewProgramText()).bytes));
    EXPECT_EQ(doc.path(), "/lab/x1.zy");
    EXPECT_EQ(doc.name(), "x1.zy");
    EXPECT_FALSE(doc.saved("/lab/x2.zy", doc.encodeToSave(NewProgramText()).bytes))
        << "only once: the machine's file is x1.zy now";

    // An edit after loading, or another file loaded since, leaves the machine's file.
    doc.loadedIntoMachine(doc.encodeToLoad(text).bytes);
    EXPECT_FALSE(doc.saved("/lab/x3.zy", doc.encodeToSave(text + "W\n").bytes));
    doc.loadedIntoMachine(doc.encodeToLoad(text).bytes);
    doc.followsLoad("/lab/other.zy", false, "W\n", text);
    EXPECT_FALSE(doc.saved("/lab/x4.zy", doc.encodeToSave(text).bytes));
}

TEST(EditorDocument, RefusedSaveAndRefusedLoadSayEachTheirOwn) {
    EditorDocument doc;
    const auto save = doc.encodeToSave(">P0\nR ✓\n");
    const auto load = doc.encodeToLoad(">P0\nR ✓\n");
    EXPECT_TRUE(save.bytes.empty());
    EXPECT_TRUE(load.bytes.empty());
    EXPECT_EQ(save.refusal.rfind("Файл не сохранён: знак «✓»", 0), 0u) << save.refusal;
    EXPECT_EQ(load.refusal,
              "Текст не загружен: в нём есть знаки, которых нет в кодировке Windows-1251 "
              "(отмечены красным, всего 1, первый — «✓»). Замените их и загрузите снова.");
    EXPECT_TRUE(doc.encodeToLoad(">P0\nR\n").refusal.empty());
}

TEST(EditorDocument, AUtf8FileIsOfferedOnceAndConvertsInItsLineEnd) {
    EditorDocument doc;
    const std::string bytes = ">P0\n; \xd0\x9f\xd0\xa3\n";  // "ПУ" in UTF-8, LF
    doc.open("/lab/u.zy", bytes);
    EXPECT_TRUE(doc.offersUtf8());
    const ProgramText text = doc.convertFromUtf8();
    EXPECT_EQ(text.text, ">P0\n; ПУ\n");
    EXPECT_FALSE(doc.offersUtf8());
    EXPECT_TRUE(doc.isModified(text.text));
    EXPECT_EQ(doc.encodeToSave(text.text).bytes, ">P0\n; \xcf\xd3\n");
}

}  // namespace
}  // namespace zynt
