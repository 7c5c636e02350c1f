#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "machine.h"
#include "program_table_model.h"
#include "string_grid.h"

// The program table window: the core's program table as a grid, its one
// marked cell, and the name of the loaded file.
class TForm2 : public QWidget {
    Q_OBJECT

public:
    explicit TForm2(zynt::Machine& machine, QWidget* parent = nullptr);

    // Shows the core's selection (column, row), headers counted, without scrolling.
    void markCell(int column, int row);
    // After a load or a translation: new rows appear, all cells are read anew.
    void tableChanged();
    // FN2 follows the machine's file name.
    void refreshFileName();

    // BitBtn1 comes first in the tab order, so it has the focus when the window opens.
    QPushButton* BitBtn1;
    zynt::gui::StringGrid* prog;
    QLabel* Label1;
    QLabel* FN2;

private:
    void FormCreate();
    void BitBtn1Click();

    zynt::Machine& m_machine;
    zynt::gui::ProgramTableModel* m_model;
    std::uint64_t m_shownClearings = 0;
};
