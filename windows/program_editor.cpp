#include "program_editor.h"

#include <QAccessible>
#include <QAction>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

#include "code_editor.h"
#include "line_view.h"
#include "editor_texts.h"
#include "file_dialog.h"
#include "loader.h"
#include "problem_list_model.h"
#include "program_file.h"
#include "program_highlighter.h"
#include "shown_text.h"
#include "window_style.h"
#include "windows_ui.h"

namespace zynt::gui {
namespace {

constexpr int kSettleMs = 150;

enum class Answer { Saved, Discarded, Cancelled };

QString unnamed() {
    return FromUtf8(layout::kEditorUnnamed);
}

// A file under one name however it is reached, for the document to compare.
QString FileKey(const QString& path) {
    const QFileInfo info(path);
    return info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
}

// A shared text as a menu entry, with its key letter marked.
QString Mnemonic(std::string_view text, QChar key) {
    QString shown = FromUtf8(text);
    const qsizetype at = shown.indexOf(key);
    if (at >= 0) shown.insert(at, QLatin1Char('&'));
    return shown;
}

QAction* menuAction(QMenu* menu, const QString& text, const QList<QKeySequence>& keys) {
    QAction* action = menu->addAction(text);
    action->setShortcuts(keys);
    return action;
}

// The editor's own sizes at 100 %: the text a little larger than the windows'.
constexpr int kTextPixels = 14;
constexpr int kWindowPixels = 13;

}  // namespace

void ProgramEditorWindow::setZoom(double zoom) {
    const double ratio = zoom / m_zoom;
    m_zoom = zoom;
    const QFont text = MonoFont(int(std::floor(kTextPixels * zoom + 1e-9)));
    m_editor->setFont(text);
    m_large->setFont(text);
    setFont(SansFont(int(std::floor(kWindowPixels * zoom + 1e-9))));
    resize((QSizeF(size()) * ratio).toSize());
}

ProgramEditorWindow::ProgramEditorWindow(EditorDocument& doc, QWidget* parent)
    : QMainWindow(parent),
      m_editor(new CodeEditor(this)),
      m_problems(new ProblemListModel(m_editor->analysis(), this)),
      m_highlighter(new ProgramHighlighter(m_editor->analysis(), m_editor->document())),
      m_large(new LineView(m_editor->sharedAnalysis(), this)),
      m_texts(new QStackedWidget(this)),
      m_doc(doc) {
    setObjectName(QStringLiteral("ProgramEditor"));
    setAttribute(Qt::WA_QuitOnClose, false);
    ShowToolTipsWhenInactive(*this);
    m_editor->setFont(MonoFont(kTextPixels));
    m_large->setFont(MonoFont(kTextPixels));
    m_texts->addWidget(m_editor);
    m_texts->addWidget(m_large);

    problemList = new QListView(this);
    problemList->setObjectName(QStringLiteral("problemList"));
    problemList->setAccessibleName(FromUtf8(layout::kEditorProblemsName));
    problemList->setModel(m_problems);
    problemList->setUniformItemSizes(true);
    problemList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const auto goToEntry = [this](const QModelIndex& index) {
        goToLine(index.data(ProblemListModel::kLineRole).toInt());
        shownText()->setFocus();
    };
    connect(problemList, &QListView::clicked, this, goToEntry);
    connect(problemList, &QListView::activated, this, goToEntry);
    // Tab passes over an empty list; in a full one the focus stands on an entry.
    const auto followEntries = [this] {
        const bool any = m_problems->rowCount() > 0;
        problemList->setFocusPolicy(any ? Qt::StrongFocus : Qt::NoFocus);
        if (any && !problemList->currentIndex().isValid())
            problemList->selectionModel()->setCurrentIndex(m_problems->index(0, 0),
                                                           QItemSelectionModel::NoUpdate);
    };
    connect(m_problems, &QAbstractItemModel::modelReset, this, followEntries);
    followEntries();

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(m_texts);
    splitter->addWidget(problemList);
    splitter->setStretchFactor(0, 4);
    splitter->setStretchFactor(1, 1);
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    buildUtf8Bar();
    column->addWidget(utf8Bar);
    column->addWidget(splitter);
    m_findBar = new QWidget(central);
    buildFindBar(m_findBar);
    column->addWidget(m_findBar);
    setCentralWidget(central);

    statusText = new QLabel(this);
    statusText->setObjectName(QStringLiteral("statusText"));
    statusText->setAccessibleName(FromUtf8(layout::kEditorStatusName));
    statusBar()->addWidget(statusText, 1);
    encodingText = new QLabel(this);
    encodingText->setObjectName(QStringLiteral("encodingText"));
    statusBar()->addPermanentWidget(encodingText);
    buildMenus();

    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    connect(&m_settle, &QTimer::timeout, this, &ProgramEditorWindow::onDiskChanged);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, &m_settle, [this] { m_settle.start(); });
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, &m_settle, [this] {
        if (!m_watcher.files().contains(path())) m_settle.start();
    });
    connect(m_editor, &CodeEditor::analysed, m_problems, &ProblemListModel::refresh);
    connect(m_editor, &CodeEditor::analysed, this, &ProgramEditorWindow::sayCaretLine);
    connect(m_editor, &QPlainTextEdit::cursorPositionChanged, this,
            &ProgramEditorWindow::onCursorMoved);
    connect(m_editor->document(), &QTextDocument::contentsChanged, this,
            &ProgramEditorWindow::showModified);
    connect(m_large, &LineView::analysed, m_problems, &ProblemListModel::refresh);
    connect(m_large, &LineView::analysed, this, &ProgramEditorWindow::sayCaretLine);
    connect(m_large, &LineView::cursorMoved, this, &ProgramEditorWindow::onCursorMoved);
    connect(m_large, &LineView::textChanged, this, &ProgramEditorWindow::showModified);
    showText(m_doc.newFile());
    resize(640, 600);
}

ProgramEditorWindow::~ProgramEditorWindow() = default;

void ProgramEditorWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(Mnemonic(layout::kEditorFileMenu, u'Ф'));
    connect(menuAction(file, Mnemonic(layout::kEditorNewFile, u'Н'),
                       {QKeySequence(Qt::CTRL | Qt::Key_N)}),
            &QAction::triggered, this, &ProgramEditorWindow::newFile);
    saveAction =
        menuAction(file, Mnemonic(layout::kEditorSave, u'С'), {QKeySequence(Qt::CTRL | Qt::Key_S)});
    connect(saveAction, &QAction::triggered, this, &ProgramEditorWindow::save);
    connect(menuAction(file, Mnemonic(layout::kEditorSaveAs, u'к'),
                       {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}),
            &QAction::triggered, this, &ProgramEditorWindow::saveAs);
    file->addSeparator();
    loadAction = menuAction(
        file, Mnemonic(layout::kEditorLoad, u'З'),
        {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    connect(loadAction, &QAction::triggered, this, &ProgramEditorWindow::loadIntoMachine);
    file->addSeparator();
    connect(menuAction(file, Mnemonic(layout::kEditorClose, u'З'), {}), &QAction::triggered, this,
            &QWidget::close);

    QMenu* edit = menuBar()->addMenu(Mnemonic(layout::kEditorEditMenu, u'П'));
    QAction* undo = menuAction(edit, Mnemonic(layout::kEditorUndo, u'О'), {QKeySequence::Undo});
    // Ctrl+Y first, as the menu and the README name it; the platform's own key works too.
    QAction* redo = menuAction(edit, Mnemonic(layout::kEditorRedo, u'П'),
                               {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence::Redo});
    undo->setEnabled(false);
    redo->setEnabled(false);
    connect(undo, &QAction::triggered, this, [this] { isLarge() ? m_large->undo() : m_editor->undo(); });
    connect(redo, &QAction::triggered, this, [this] { isLarge() ? m_large->redo() : m_editor->redo(); });
    connect(m_editor, &QPlainTextEdit::undoAvailable, undo, &QAction::setEnabled);
    connect(m_editor, &QPlainTextEdit::redoAvailable, redo, &QAction::setEnabled);
    connect(m_large, &LineView::undoAvailable, undo, &QAction::setEnabled);
    connect(m_large, &LineView::redoAvailable, redo, &QAction::setEnabled);
    edit->addSeparator();
    connect(
        menuAction(edit, Mnemonic(layout::kEditorFind, u'Н'), {QKeySequence(Qt::CTRL | Qt::Key_F)}),
        &QAction::triggered, this, [this] {
            m_findBar->show();
            findText->setFocus();
            findText->selectAll();
        });
    connect(menuAction(edit, Mnemonic(layout::kEditorFindNext, u'д'), {QKeySequence(Qt::Key_F3)}),
            &QAction::triggered, this, [this] { find(false); });
    connect(menuAction(edit, Mnemonic(layout::kEditorFindBack, u'з'),
                       {QKeySequence(Qt::SHIFT | Qt::Key_F3)}),
            &QAction::triggered, this, [this] { find(true); });

    QToolBar* tools = addToolBar(FromUtf8(layout::kEditorToolsName));
    tools->setObjectName(QStringLiteral("editorTools"));
    tools->setMovable(false);
    // The button that a narrow window shows for actions without room.
    if (auto* more = tools->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        more->setAccessibleName(FromUtf8(layout::kEditorMoreTools));
    tools->addAction(loadAction);
    tools->addAction(saveAction);
    for (QAction* action : {loadAction, saveAction}) {
        action->setToolTip(
            QStringLiteral("%1 (%2)").arg(action->text().remove(QLatin1Char('&')),
                                          action->shortcut().toString(QKeySequence::NativeText)));
    }
}

void ProgramEditorWindow::buildFindBar(QWidget* bar) {
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);
    auto* caption = new QLabel(FromUtf8(layout::kEditorFindCaption), bar);
    findText = new QLineEdit(bar);
    findText->setObjectName(QStringLiteral("findText"));
    findText->setAccessibleName(FromUtf8(layout::kEditorFindName));
    caption->setBuddy(findText);
    auto* next = new QPushButton(FromUtf8(layout::kEditorFindNextButton), bar);
    auto* back = new QPushButton(FromUtf8(layout::kEditorFindBackButton), bar);
    auto* hide = new QPushButton(FromUtf8(layout::kEditorFindHide), bar);
    next->setAccessibleName(FromUtf8(layout::kEditorFindNext));
    back->setAccessibleName(FromUtf8(layout::kEditorFindBack));
    hide->setAccessibleName(FromUtf8(layout::kEditorFindHideName));
    row->addWidget(caption);
    row->addWidget(findText, 1);
    for (QPushButton* b : {next, back, hide}) {
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    connect(findText, &QLineEdit::returnPressed, this, [this] { find(false); });
    connect(next, &QPushButton::clicked, this, [this] { find(false); });
    connect(back, &QPushButton::clicked, this, [this] { find(true); });
    connect(hide, &QPushButton::clicked, this, [this] {
        m_findBar->hide();
        shownText()->setFocus();
    });
    bar->hide();
}

void ProgramEditorWindow::buildUtf8Bar() {
    utf8Bar = new QWidget(this);
    utf8Bar->setObjectName(QStringLiteral("utf8Bar"));
    utf8Bar->setAccessibleName(FromUtf8(layout::kEditorUtf8Name));
    utf8Bar->setAutoFillBackground(true);
    QPalette palette = utf8Bar->palette();
    palette.setColor(QPalette::Window, QColor(0xFF, 0xF4, 0xC8));
    utf8Bar->setPalette(palette);
    auto* row = new QHBoxLayout(utf8Bar);
    row->setContentsMargins(6, 4, 6, 4);
    auto* said = new QLabel(FromUtf8(layout::kEditorUtf8Found), utf8Bar);
    said->setWordWrap(true);
    convertButton = new QPushButton(FromUtf8(layout::kEditorUtf8Convert), utf8Bar);
    convertButton->setAutoDefault(false);
    row->addWidget(said, 1);
    row->addWidget(convertButton);
    connect(convertButton, &QPushButton::clicked, this, &ProgramEditorWindow::convertFromUtf8);
    utf8Bar->hide();
}

void ProgramEditorWindow::convertFromUtf8() {
    if (!m_doc.offersUtf8()) return;
    const ProgramText converted = m_doc.convertFromUtf8();
    // One edit: undo brings the file's text back, and the text is unsaved.
    if (isLarge()) {
        m_large->replaceAll(converted.text);
    } else {
        QTextCursor all(m_editor->document());
        all.select(QTextCursor::Document);
        all.insertText(QString::fromStdString(converted.text));
    }
    utf8Bar->hide();
    goToLine(0);
    shownText()->setFocus();
    updateTitle();
    showStatus(FromUtf8(layout::kEditorUtf8Converted));
}

// The label's name stays; its text reaches assistive technology as its
// description, which Qt announces as it changes.
void ProgramEditorWindow::showStatus(const QString& text) {
    statusText->setText(text);
    statusText->setAccessibleDescription(text);
}

// The margin's words for the caret's line, where a screen reader reads them:
// the status line and the description of the text itself.
void ProgramEditorWindow::sayCaretLine() {
    const QString said = QString::fromStdString(
        m_editor->analysis().placeSentence(static_cast<std::size_t>(currentLine())));
    if (said == m_saidLine) return;
    m_saidLine = said;
    showStatus(said);
    shownText()->setAccessibleDescription(said);
}

void ProgramEditorWindow::find(bool backward) {
    const QString wanted = findText->text();
    if (wanted.isEmpty()) return;
    if (isLarge()) {
        if (!m_large->find(wanted, backward)) showStatus(FromUtf8(layout::kEditorNotFound).arg(wanted));
        return;
    }
    const QTextDocument::FindFlags flags =
        backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    if (m_editor->find(wanted, flags)) return;
    // From the other end once more before giving up.
    const QTextCursor kept = m_editor->textCursor();
    m_editor->moveCursor(backward ? QTextCursor::End : QTextCursor::Start);
    if (m_editor->find(wanted, flags)) return;
    m_editor->setTextCursor(kept);
    showStatus(FromUtf8(layout::kEditorNotFound).arg(wanted));
}

void ProgramEditorWindow::showText(const ProgramText& text) {
    m_markedLine = -1;
    // A text widget lays out every line at once; a big text goes to the
    // view that draws only the lines in sight.
    if (IsLargeText(text.text)) {
        if (!isLarge()) {
            m_editor->setPlainText(QString());
            m_texts->setCurrentWidget(m_large);
        }
        m_large->setText(text.text);
    } else {
        if (isLarge()) {
            // The analysis goes back to the empty text the widget holds.
            m_large->setText(std::string());
            m_texts->setCurrentWidget(m_editor);
        }
        m_editor->setPlainText(QString::fromStdString(text.text));
    }
    utf8Bar->setVisible(m_doc.offersUtf8());
    watch();
    updateTitle();
}

void ProgramEditorWindow::watch() {
    if (!m_watcher.files().isEmpty()) m_watcher.removePaths(m_watcher.files());
    if (!m_watcher.directories().isEmpty()) m_watcher.removePaths(m_watcher.directories());
    if (path().isEmpty()) return;
    m_watcher.addPath(QFileInfo(path()).absolutePath());
    m_watcher.addPath(path());
}

void ProgramEditorWindow::updateTitle() {
    setWindowTitle(FromUtf8(layout::kEditorCaption) + QStringLiteral(" — %1[*]").arg(fileName()));
    showModified();
    encodingText->setText(FromUtf8(layout::kEditorEncoding)
                              .arg(m_doc.lineEnd() == LineEnd::CrLf ? QStringLiteral("CR LF")
                                                                    : QStringLiteral("LF")));
}

void ProgramEditorWindow::showModified() {
    setWindowModified(hasUnsavedChanges());
}

QString ProgramEditorWindow::fileName() const {
    return QString::fromStdString(m_doc.name());
}

bool ProgramEditorWindow::hasUnsavedChanges() const {
    return m_doc.isModified(currentText());
}

std::string ProgramEditorWindow::currentText() const {
    if (isLarge()) return std::string(m_editor->analysis().allText());
    return text().toStdString();
}

bool ProgramEditorWindow::isLarge() const {
    return m_texts->currentWidget() == m_large;
}

QWidget* ProgramEditorWindow::shownText() const {
    return m_texts->currentWidget();
}

int ProgramEditorWindow::currentLine() const {
    return isLarge() ? m_large->currentLine() : m_editor->currentLine();
}

void ProgramEditorWindow::goToLine(int line) {
    if (isLarge()) {
        m_large->goToLine(line);
    } else {
        m_editor->goToLine(line);
    }
}

QString ProgramEditorWindow::text() const {
    // toPlainText() would turn a no-break space into a plain one, so what is
    // saved or loaded would differ from what was checked.
    if (isLarge()) return QString::fromStdString(currentText());
    return m_editor->document()->toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

void ProgramEditorWindow::showBox(QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, windowTitle().remove(QStringLiteral("[*]")), text, QMessageBox::Ok, this);
    execBox(box);
}

bool ProgramEditorWindow::openFile(const QString& path) {
    const FileContent file = ReadProgramFile(path.toStdString());
    if (!file.error.empty()) {
        showBox(QMessageBox::Critical, QString::fromStdString(file.error));
        return false;
    }
    return openAt(path, file.bytes);
}

bool ProgramEditorWindow::openAt(const QString& path, const std::string& bytes) {
    showText(m_doc.open(FileKey(path).toStdString(), bytes));
    return true;
}

void ProgramEditorWindow::newFile() {
    if (!mayDiscardChanges()) return;
    showText(m_doc.newFile());
}

bool ProgramEditorWindow::save() {
    return path().isEmpty() ? saveAs() : writeTo(path());
}

bool ProgramEditorWindow::saveAs() {
    const QString suggested = path().isEmpty() ? unnamed() : path();
    QString chosen;
    if (chooseSavePath) {
        chosen = chooseSavePath(suggested);
    } else {
        QFileDialog dialog(this, FromUtf8(layout::kEditorSaveAsTitle));
        PrepareFileDialog(dialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilters(NameFilters(kProgramFileFilter));
        dialog.setDefaultSuffix(QStringLiteral("zy"));
        dialog.selectFile(suggested);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = dialog.selectedFiles().front();
    }
    return !chosen.isEmpty() && writeTo(chosen);
}

// Nothing is written while a character has no byte: the text stays as it is, unsaved.
bool ProgramEditorWindow::writeTo(const QString& path) {
    const EditorDocument::Encoded encoded = m_doc.encodeToSave(currentText());
    if (!encoded.refusal.empty()) {
        showBox(QMessageBox::Warning, QString::fromStdString(encoded.refusal));
        return false;
    }
    QSaveFile file(path);
    const bool written =
        file.open(QIODevice::WriteOnly) &&
        file.write(encoded.bytes.data(), static_cast<qint64>(encoded.bytes.size())) ==
            static_cast<qint64>(encoded.bytes.size()) &&
        file.commit();
    if (!written) {
        showBox(QMessageBox::Critical,
                FromUtf8(layout::kEditorCannotWrite).arg(path, file.errorString()));
        return false;
    }
    const bool machines = m_doc.saved(FileKey(path).toStdString(), encoded.bytes);
    watch();
    updateTitle();
    if (machines && machineFileSaved) machineFileSaved(this->path());
    return true;
}

void ProgramEditorWindow::loadIntoMachine() {
    if (mayLoad && !mayLoad()) {
        showStatus(FromUtf8(layout::kEditorRunning));
        return;
    }
    const EditorDocument::Encoded encoded = m_doc.encodeToLoad(currentText());
    if (!encoded.refusal.empty()) {
        showBox(QMessageBox::Warning, QString::fromStdString(encoded.refusal));
        return;
    }
    if (loadBytes) loadBytes(encoded.bytes, fileName().toStdString());
}

namespace {

Answer ask(ProgramEditorWindow& window, const QString& name) {
    QMessageBox box(QMessageBox::Question, FromUtf8(layout::kEditorCaption),
                    FromUtf8(layout::kEditorAskSave).arg(name),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, &window);
    box.button(QMessageBox::Save)->setText(FromUtf8(layout::kEditorSave));
    box.button(QMessageBox::Discard)->setText(FromUtf8(layout::kEditorDiscard));
    box.button(QMessageBox::Cancel)->setText(FromUtf8(layout::kEditorCancel));
    box.setDefaultButton(QMessageBox::Save);
    switch (window.execBox(box)) {
        case QMessageBox::Save:
            return window.save() ? Answer::Saved : Answer::Cancelled;
        case QMessageBox::Discard:
            return Answer::Discarded;
        default:
            return Answer::Cancelled;
    }
}

}  // namespace

bool ProgramEditorWindow::mayDiscardChanges() {
    return !hasUnsavedChanges() || ask(*this, fileName()) != Answer::Cancelled;
}

bool ProgramEditorWindow::mayLoadFile(const QString& path, bool byItself) {
    if (!m_doc.asksBeforeLoad(FileKey(path).toStdString(), byItself, currentText()))
        return true;
    return ask(*this, fileName()) != Answer::Cancelled;
}

void ProgramEditorWindow::followLoadedFile(const QString& path, bool byItself) {
    const FileContent file = ReadProgramFile(path.toStdString());
    if (!file.error.empty()) return;
    const QString key = FileKey(path);
    if (m_doc.followsLoad(key.toStdString(), byItself, file.bytes, currentText()))
        openAt(key, file.bytes);
}

void ProgramEditorWindow::followLoadedBytes(const std::string& bytes) {
    if (m_doc.followsLoad({}, false, bytes, currentText())) showText(m_doc.open({}, bytes));
}

void ProgramEditorWindow::closeEvent(QCloseEvent* event) {
    if (!hasUnsavedChanges()) {
        event->accept();
        return;
    }
    switch (ask(*this, fileName())) {
        case Answer::Saved:
            event->accept();
            return;
        case Answer::Discarded:
            // The window keeps the file as it is on disk, to be shown again.
            showText(m_doc.revert());
            event->accept();
            return;
        case Answer::Cancelled:
            event->ignore();
            return;
    }
}

void ProgramEditorWindow::onDiskChanged() {
    if (path().isEmpty() || !QFileInfo::exists(path())) return;
    if (!m_watcher.files().contains(path())) m_watcher.addPath(path());
    const FileContent file = ReadProgramFile(path().toStdString());
    if (!file.error.empty()) return;
    switch (m_doc.diskChanged(file.bytes, currentText())) {
        case EditorDocument::DiskChange::Nothing:
            return;
        case EditorDocument::DiskChange::Ask:
            if (!askReplaceByDisk()) {
                // This change is answered; the next one asks again.
                m_doc.keepOverDisk(file.bytes);
                showModified();
                return;
            }
            break;
        case EditorDocument::DiskChange::Replace:
            break;
    }
    const int line = currentLine();
    openAt(path(), file.bytes);
    goToLine(line);
}

bool ProgramEditorWindow::askReplaceByDisk() {
    QMessageBox box(QMessageBox::Question, FromUtf8(layout::kEditorCaption),
                    FromUtf8(layout::kEditorDiskChanged).arg(fileName()),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.button(QMessageBox::Yes)->setText(FromUtf8(layout::kEditorDiskReplace));
    box.button(QMessageBox::No)->setText(FromUtf8(layout::kEditorDiskKeep));
    box.setDefaultButton(QMessageBox::No);
    return execBox(box) == QMessageBox::Yes;
}

void ProgramEditorWindow::onCursorMoved() {
    const int line = currentLine();
    if (line == m_markedLine) return;
    m_markedLine = line;
    m_saidLine.clear();  // said again on another line, even in the same words
    sayCaretLine();
    if (m_followingTable || !markCells) return;
    const std::vector<int> units =
        m_editor->analysis().unitsHolding(static_cast<std::size_t>(line));
    if (units.empty()) return;
    markCells(units.front(), units.back(), m_editor->analysis().line(line).address);
}

void ProgramEditorWindow::goToCell(int unit, int address) {
    const auto line = m_editor->analysis().lineOfCell(unit, address);
    if (!line) return;
    m_followingTable = true;
    goToLine(static_cast<int>(*line));
    m_followingTable = false;
}

}  // namespace zynt::gui
