#include "check_window.h"

#include <QComboBox>
#include <algorithm>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "built_in_tasks.h"
#include "check_table.h"
#include "check_texts.h"
#include "program_file.h"
#include "shown_text.h"
#include "window_style.h"

namespace {

using zynt::FromUtf8;
namespace layout = zynt::layout;

constexpr int kClientWidth = 760;
constexpr int kClientHeight = 420;
constexpr int kGotColumn = 3;
constexpr int kFontPixels = 13;

QString Escaped(const std::string& text) {
    return FromUtf8(text).toHtmlEscaped();
}

// The got cell with its first wrong number marked, as rich text.
QString MarkedGot(const zynt::CheckRow& row) {
    QString html = Escaped(row.gotBefore);
    if (!row.gotWrong.empty()) {
        if (!html.isEmpty()) html += QLatin1Char(' ');
        html += QStringLiteral("<b style=\"color:#c00000\"><u>%1</u></b>").arg(Escaped(row.gotWrong));
    }
    if (!row.gotAfter.empty()) html += QLatin1Char(' ') + Escaped(row.gotAfter);
    return html;
}

QPlainTextEdit* ReadOnlyText(QWidget* parent, const char* name, std::string_view accessible) {
    auto* text = new QPlainTextEdit(parent);
    text->setObjectName(QString::fromLatin1(name));
    text->setReadOnly(true);
    text->setAccessibleName(FromUtf8(accessible));
    text->setTabChangesFocus(true);
    return text;
}

}  // namespace

CheckWindow::CheckWindow(zynt::Machine& machine, zynt::RunControl& control, QWidget* parent)
    : QWidget(parent), m_machine(machine), m_control(control) {
    setObjectName(QStringLiteral("check"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(FromUtf8(layout::kCheckCaption));
    setAttribute(Qt::WA_QuitOnClose, false);
    zynt::gui::ShowToolTipsWhenInactive(*this);
    setFont(zynt::gui::SansFont(kFontPixels));
    resize(kClientWidth, kClientHeight);

    auto* label = new QLabel(FromUtf8(layout::kTaskLabel), this);
    TaskList = new QComboBox(this);
    TaskList->setObjectName(QStringLiteral("TaskList"));
    TaskList->setAccessibleName(FromUtf8(layout::kTaskListName));
    label->setBuddy(TaskList);
    TaskList->addItem(FromUtf8(layout::kNoTask));
    for (const zynt::BuiltInTask& task : zynt::BuiltInTasks())
        TaskList->addItem(FromUtf8(zynt::TaskTitle(task)));
    FileButton = new QPushButton(FromUtf8(layout::kTaskFileButton), this);
    FileButton->setObjectName(QStringLiteral("FileButton"));
    FileButton->setToolTip(FromUtf8(layout::kTaskFileTip));
    CheckButton = new QPushButton(FromUtf8(layout::kCheckButton), this);
    CheckButton->setObjectName(QStringLiteral("CheckButton"));
    CheckButton->setToolTip(QStringLiteral("%1 (%2)").arg(FromUtf8(layout::kCheckTip),
                                                          FromUtf8(layout::kCheckKey)));
    CheckButton->setDefault(true);

    Statement = ReadOnlyText(this, "Statement", layout::kStatementName);
    Table = new QTableWidget(0, int(layout::kCheckColumns.size()), this);
    Table->setObjectName(QStringLiteral("Cases"));
    Table->setAccessibleName(FromUtf8(layout::kCasesName));
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->setSelectionMode(QAbstractItemView::SingleSelection);
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setTabKeyNavigation(false);
    Table->verticalHeader()->hide();
    Table->horizontalHeader()->setStretchLastSection(true);
    // Named columns before the first check too, not Qt's numbers.
    showHeads();
    Table->installEventFilter(this);
    Summary = new QLabel(FromUtf8(layout::kNotChecked), this);
    Summary->setObjectName(QStringLiteral("Summary"));
    Why = ReadOnlyText(this, "Why", layout::kWhyName);
    Note = new QLabel(this);
    Note->setObjectName(QStringLiteral("Note"));
    Note->setWordWrap(true);
    auto* hint = new QLabel(FromUtf8(layout::kReplayHint), this);
    hint->setWordWrap(true);

    auto* bar = new QHBoxLayout;
    bar->addWidget(label);
    bar->addWidget(TaskList, 1);
    bar->addWidget(FileButton);
    bar->addWidget(CheckButton);
    auto* column = new QVBoxLayout(this);
    column->addLayout(bar);
    column->addWidget(Statement, 2);
    column->addWidget(Summary);
    column->addWidget(Table, 5);
    column->addWidget(Why, 1);
    column->addWidget(hint);
    column->addWidget(Note);
    showStatement();

    connect(TaskList, &QComboBox::currentIndexChanged, this, &CheckWindow::taskChosen);
    connect(FileButton, &QPushButton::clicked, this, [this] {
        if (!m_chooseFile) return;
        if (const auto path = m_chooseFile()) chooseTaskFile(*path);
    });
    connect(CheckButton, &QPushButton::clicked, this, &CheckWindow::check);
    connect(Table, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { replay(row); });
    connect(Table, &QTableWidget::currentCellChanged, this, [this] { showWhy(); });
}

void CheckWindow::taskChosen(int index) {
    const auto tasks = zynt::BuiltInTasks();
    if (index >= 1 && index <= int(tasks.size()))
        m_task = zynt::ReadTask(tasks[std::size_t(index - 1)].cases);
    else if (index > int(tasks.size()))
        m_task = m_fileTask;
    else
        m_task.reset();
    m_check = {};
    fillTable();
    showStatement();
}

bool CheckWindow::chooseTaskFile(const std::string& path) {
    const zynt::FileContent content = zynt::ReadProgramFile(path);
    if (!content.error.empty()) {
        Note->setText(FromUtf8(content.error));
        return false;
    }
    m_fileTask = zynt::ReadTask(content.bytes);
    const QString name = FromUtf8(layout::kTaskFromFile).arg(QFileInfo(FromUtf8(path)).fileName());
    const int fileIndex = int(zynt::BuiltInTasks().size()) + 1;
    if (TaskList->count() > fileIndex) TaskList->setItemText(fileIndex, name);
    else TaskList->addItem(name);
    // The same index again still takes the new file.
    if (TaskList->currentIndex() == fileIndex) taskChosen(fileIndex);
    else TaskList->setCurrentIndex(fileIndex);
    Note->clear();
    return true;
}

void CheckWindow::showStatement() {
    QString text;
    if (m_task) {
        for (const std::string& line : m_task->statement) text += FromUtf8(line) + QLatin1Char('\n');
        if (!m_task->error.empty())
            text += FromUtf8(zynt::CheckSummary(zynt::CheckTask(m_machine, *m_task)));
    }
    Statement->setPlainText(text.trimmed());
}

void CheckWindow::check() {
    if (!m_task) {
        Note->setText(FromUtf8(layout::kChooseTask));
        return;
    }
    m_check = zynt::CheckTask(m_machine, *m_task);
    Note->clear();
    fillTable();
}

void CheckWindow::showHeads() {
    QStringList heads;
    for (const std::string& head : zynt::CheckHeads(m_check)) heads << FromUtf8(head);
    Table->setHorizontalHeaderLabels(heads);
}

void CheckWindow::fillTable() {
    showHeads();
    Table->setRowCount(int(m_check.rows.size()));
    for (int r = 0; r < Table->rowCount(); ++r) {
        const zynt::CheckRow& row = m_check.rows[std::size_t(r)];
        const std::vector<std::string> cells = zynt::CheckCells(m_check, row);
        const QString description = FromUtf8(zynt::RowDescription(m_check, row));
        for (int c = 0; c < int(cells.size()); ++c) {
            auto* item = new QTableWidgetItem(FromUtf8(cells[std::size_t(c)]));
            item->setData(Qt::AccessibleDescriptionRole, description);
            if (c == 4) item->setForeground(row.passed ? QColor(0, 128, 0) : QColor(192, 0, 0));
            Table->setItem(r, c, item);
        }
        Table->removeCellWidget(r, kGotColumn);
        if (!row.gotWrong.empty()) {
            auto* got = new QLabel(MarkedGot(row));
            got->setTextFormat(Qt::RichText);
            got->setAccessibleName(FromUtf8(row.got()));
            got->setAccessibleDescription(description);
            got->setContentsMargins(3, 0, 3, 0);
            // The item under it keeps the plain text for copying and for screen readers.
            Table->item(r, kGotColumn)->setForeground(Qt::transparent);
            Table->setCellWidget(r, kGotColumn, got);
        }
    }
    Table->resizeColumnsToContents();
    Summary->setText(m_task ? FromUtf8(zynt::CheckSummary(m_check)) : QString());
    if (m_check.rows.empty() && m_check.error.empty())
        Summary->setText(FromUtf8(layout::kNotChecked));
    // The first failed case is where the student looks first.
    const auto failed = std::find_if(m_check.rows.begin(), m_check.rows.end(),
                                     [](const zynt::CheckRow& row) { return !row.passed; });
    if (failed != m_check.rows.end()) Table->setCurrentCell(int(failed - m_check.rows.begin()), 0);
    showWhy();
}

void CheckWindow::showWhy() {
    const int r = Table->currentRow();
    const bool shown = r >= 0 && r < int(m_check.rows.size());
    Why->setPlainText(shown ? FromUtf8(m_check.rows[std::size_t(r)].why) : QString());
}

void CheckWindow::replay(int row) {
    if (row < 0 || row >= int(m_check.rows.size())) return;
    const zynt::ReplayAnswer answer =
        zynt::ReplayCase(m_machine, m_control, m_check, std::size_t(row));
    Note->setText(FromUtf8(
        zynt::ReplayText(answer, m_check.rows[std::size_t(row)], m_machine.ClockCount)));
    if (answer == zynt::ReplayAnswer::Started && m_afterReplay) m_afterReplay();
}

bool CheckWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Table && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            replay(Table->currentRow());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CheckWindow::setZoom(double zoom) {
    setFont(zynt::gui::SansFont(int(kFontPixels * zoom + 0.5)));
}
