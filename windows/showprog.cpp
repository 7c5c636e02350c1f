#include "showprog.h"

#include <QIcon>
#include <QScrollBar>

#include "button_pictures.h"
#include "window_style.h"

using namespace zynt::gui;

namespace {

constexpr int kCellWidth = 32;
constexpr int kCellHeight = 24;

}  // namespace

TForm2::TForm2(zynt::Machine& machine, QWidget* parent)
    : QWidget(parent),
      BitBtn1(new QPushButton(this)),
      prog(new StringGrid(kCellWidth, kCellHeight, this)),
      Label1(new QLabel(this)),
      FN2(new QLabel(this)),
      m_machine(machine),
      m_model(new ProgramTableModel(machine.ProgramTable, this)) {
    MakeFixedWindow(*this, " Программы для ПУ0 - ПУ9", {407, 506});
    move(192, 88);
    setFont(SansFont(11));

    prog->setObjectName("prog");
    prog->setFont(SansFont(13));
    prog->setGeometry(8, 8, 390, 457);
    prog->setModel(m_model);
    connect(prog, &StringGrid::cellSelected, this,
            [this](int column, int row) { m_machine.ProgramTable.setSelection(column, row); });

    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setText("Закрыть");
    BitBtn1->setIcon(QIcon(zynt::ClosePicture()));
    BitBtn1->setGeometry(176, 472, 81, 25);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm2::BitBtn1Click);

    Label1->setObjectName("Label1");
    Label1->setFont(SansFont(13));
    Label1->setText("Файл:");
    Label1->move(8, 480);
    Label1->adjustSize();

    FN2->setObjectName("FN2");
    FN2->setFont(SansFont(13));
    FN2->move(48, 480);

    setTabOrder(BitBtn1, prog);
    PutLabelsUnderControls(*this);
    FormCreate();
}

void TForm2::FormCreate() {
    prog->setCornerText("к\\ПУ");
    m_machine.ProgramTable.setSelection(0, 0);
    prog->markCell(0, 0);
    refreshFileName();
}

void TForm2::markCell(int column, int row) {
    prog->markCell(column, row);
}

void TForm2::tableChanged() {
    m_model->tableChanged();
    const std::uint64_t clearings = m_machine.ProgramTable.clearings();
    if (clearings == m_shownClearings) return;
    // A new program is read from its top, whatever the last one scrolled to.
    m_shownClearings = clearings;
    prog->scrollToTop();
    prog->horizontalScrollBar()->setValue(0);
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
