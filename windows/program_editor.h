#pragma once

#include <QFileSystemWatcher>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <string>

#include "editor_document.h"

class QAction;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace zynt::gui {

class CodeEditor;
class LineView;
class ProblemListModel;
class ProgramHighlighter;

// "Редактор программы": the program file as text, coloured and checked as it
// is typed by the loader's and translation's own rules, saved in the bytes
// and line ends it came with, and loaded into the machine without saving.
// It knows nothing of the machine: what it asks of the program is set
// through the functions below.
class ProgramEditorWindow : public QMainWindow {
    Q_OBJECT

public:
    // The document is the workspace's: its rules are the same in every face.
    explicit ProgramEditorWindow(EditorDocument& doc, QWidget* parent = nullptr);
    ~ProgramEditorWindow() override;

    // The scale of all windows: the text's and the window's fonts, and its size.
    void setZoom(double zoom);

    // Reads a file into the editor; false (with a box) when it cannot be read.
    bool openFile(const QString& path);
    // Ctrl+N: the template as an unnamed file, after asking about unsaved changes.
    void newFile();
    // Ctrl+S: false when nothing was written (refused, cancelled, failed).
    bool save();
    bool saveAs();
    // Ctrl+Enter.
    void loadIntoMachine();
    // The file's bytes read again as UTF-8, offered when they look like it;
    // the text is then unsaved, and saving writes it in Windows-1251.
    void convertFromUtf8();

    // A file loads into the machine from outside the editor; byItself: it is
    // read again because it changed on disk. mayLoadFile asks as
    // mayDiscardChanges when the document says so; followLoadedFile shows
    // the loaded file when the document says the text follows it.
    bool mayLoadFile(const QString& path, bool byItself);
    void followLoadedFile(const QString& path, bool byItself);
    // A program loaded without a file (from a link): its text, unnamed, so
    // that saving asks where.
    void followLoadedBytes(const std::string& bytes);
    // Before something replaces the text: asks save, discard or cancel when
    // there are unsaved changes. True when the caller may go on.
    bool mayDiscardChanges();

    // Moves the cursor to the line that unit's command at address comes from.
    void goToCell(int unit, int address);

    QString path() const { return QString::fromStdString(m_doc.path()); }
    bool hasUnsavedChanges() const;
    QString text() const;
    CodeEditor* codeEditor() const { return m_editor; }
    // The view of a text too big for the code editor, while it shows one.
    LineView* lineView() const { return m_large; }

    // What the program provides.
    std::function<bool()> mayLoad;  // false while a run is in progress
    std::function<void(const std::string& bytes, const std::string& name)> loadBytes;
    // The text the machine holds was saved as this file, which is now the machine's.
    std::function<void(const QString& path)> machineFileSaved;
    // A line of units first..last at address was chosen; first > last marks nothing.
    std::function<void(int first, int last, int address)> markCells;
    // Modal parts, replaceable in tests.
    std::function<int(QMessageBox& box)> execBox = [](QMessageBox& box) { return box.exec(); };
    std::function<QString(const QString& suggested)> chooseSavePath;

    // Controls, by which tests and assistive technology find them.
    QListView* problemList = nullptr;
    QLineEdit* findText = nullptr;
    QLabel* statusText = nullptr;  // the caret's line in words, or what was just done
    QLabel* encodingText = nullptr;
    QWidget* utf8Bar = nullptr;
    QPushButton* convertButton = nullptr;
    QAction* saveAction = nullptr;
    QAction* loadAction = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildFindBar(QWidget* bar);
    void buildUtf8Bar();
    void showStatus(const QString& text);
    void sayCaretLine();
    void showText(const ProgramText& text);
    void watch();
    bool openAt(const QString& path, const std::string& bytes);
    bool writeTo(const QString& path);
    void showBox(QMessageBox::Icon icon, const QString& text);
    void find(bool backward);
    void onDiskChanged();
    bool askReplaceByDisk();
    void onCursorMoved();
    void updateTitle();
    void showModified();
    QString fileName() const;
    std::string currentText() const;
    // The text is shown by the LineView, being too big for the text widget.
    bool isLarge() const;
    QWidget* shownText() const;
    int currentLine() const;
    void goToLine(int line);

    CodeEditor* m_editor;
    ProblemListModel* m_problems;
    ProgramHighlighter* m_highlighter;
    LineView* m_large;
    QStackedWidget* m_texts;
    QWidget* m_findBar = nullptr;
    EditorDocument& m_doc;
    double m_zoom = 1;
    QFileSystemWatcher m_watcher;
    QTimer m_settle;
    int m_markedLine = -1;
    QString m_saidLine;  // the caret's line as the status last said it
    bool m_followingTable = false;
};

}  // namespace zynt::gui
