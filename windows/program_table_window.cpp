#include "program_table_window.h"

#include "layout_builder.h"
#include "program_table_layout.h"
#include "window_style.h"

using namespace zynt::gui;

TForm2::TForm2(zynt::Machine& machine, QWidget* parent)
    : QWidget(parent),
      m_machine(machine),
      m_model(new ProgramTableModel(machine.ProgramTable, this)) {
    const zynt::layout::WindowLayout& layout = zynt::layout::ProgramTableLayout();
    MakeFixedWindow(*this, Caption(layout), ClientSize(layout));
    move(layout.position->x, layout.position->y);
    setFont(ToQFont(layout.font));
    BuildControls(*this, layout);
    BitBtn1 = NamedControl<QPushButton>(*this, "BitBtn1");
    prog = NamedControl<StringGrid>(*this, "prog");
    Label1 = NamedControl<QLabel>(*this, "Label1");
    FN2 = NamedControl<QLabel>(*this, "FN2");

    prog->setModel(m_model);
    connect(prog, &StringGrid::cellSelected, this,
            [this](int column, int row) { m_machine.ProgramTable.setSelection(column, row); });
    connect(BitBtn1, &QPushButton::clicked, this, &TForm2::BitBtn1Click);
    PutLabelsUnderControls(*this);
    FormCreate();
}

void TForm2::FormCreate() {
    m_machine.ProgramTable.setSelection(0, 0);
    prog->markCell(0, 0);
    refreshFileName();
}

void TForm2::markCell(int column, int row) {
    prog->markCell(column, row);
}

void TForm2::tableChanged() {
    m_model->tableChanged();
}

void TForm2::refreshFileName() {
    const QString name = QString::fromStdString(m_machine.FileName);
    if (FN2->text() == name) return;
    FN2->setText(name);
    FN2->adjustSize();
}

void TForm2::BitBtn1Click() {
    close();
}
