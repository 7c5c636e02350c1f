#include "program_table_window.h"

#include <QAction>
#include <QScrollBar>

#include "editor_texts.h"
#include "layout_builder.h"
#include "program_table_layout.h"
#include "shown_text.h"
#include "window_style.h"

using namespace zynt::gui;

ProgramTableWindow::ProgramTableWindow(zynt::Machine& machine, QWidget* parent)
    : QWidget(parent),
      m_machine(machine),
      m_model(new ProgramTableModel(machine.ProgramTable, this)) {
    const zynt::layout::WindowLayout& layout = zynt::layout::ProgramTableLayout();
    MakeFixedWindow(*this, Caption(layout), ClientSize(layout));
    move(layout.position->x, layout.position->y);
    setFont(ToQFont(layout.font));
    BuildControls(*this, layout);
    closeButton = NamedControl<QPushButton>(*this, "BitBtn1");
    programGrid = NamedControl<StringGrid>(*this, "prog");
    fileCaption = NamedControl<QLabel>(*this, "Label1");
    fileName = NamedControl<QLabel>(*this, "FN2");

    programGrid->setModel(m_model);
    connect(programGrid, &StringGrid::cellSelected, this,
            [this](int column, int row) { m_machine.ProgramTable.setSelection(column, row); });
    connect(programGrid, &StringGrid::cellSelected, this,
            [this](int column, int row) { emit commandSelected(column - 1, row - 1); });
    connect(programGrid, &StringGrid::cellActivated, this,
            [this](int column, int row) { emit editRequested(column - 1, row - 1); });
    auto* edit = new QAction(zynt::FromUtf8(zynt::layout::kEditorOpen), programGrid);
    connect(edit, &QAction::triggered, this, [this] {
        const QPoint cell = programGrid->markedCell();
        emit editRequested(std::max(cell.x(), 0) - 1, std::max(cell.y(), 0) - 1);
    });
    programGrid->addAction(edit);
    connect(closeButton, &QPushButton::clicked, this, &ProgramTableWindow::onCloseClicked);
    PutLabelsUnderControls(*this);
    showStartState();
}

void ProgramTableWindow::showStartState() {
    m_machine.ProgramTable.setSelection(0, 0);
    programGrid->markCell(0, 0);
    refreshFileName();
}

void ProgramTableWindow::markCell(int column, int row) {
    programGrid->markCell(column, row);
}

void ProgramTableWindow::markCells(int firstUnit, int lastUnit, int address) {
    const zynt::GridCell first = zynt::ProgramTable::cellOf(firstUnit, address);
    m_machine.ProgramTable.setSelection(first.column, first.row);
    programGrid->markCells(first.column, lastUnit + 1, first.row);
}

void ProgramTableWindow::tableChanged() {
    m_model->tableChanged();
    const std::uint64_t clearings = m_machine.ProgramTable.clearings();
    if (clearings == m_shownClearings) return;
    // A new program is read from its top, whatever the last one scrolled to.
    m_shownClearings = clearings;
    programGrid->scrollToTop();
    programGrid->horizontalScrollBar()->setValue(0);
}

void ProgramTableWindow::refreshFileName() {
    const QString name = QString::fromStdString(m_machine.FileName);
    if (fileName->text() == name) return;
    fileName->setText(name);
    fileName->adjustSize();
}

void ProgramTableWindow::onCloseClicked() {
    close();
}
