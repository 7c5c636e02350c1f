#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "machine.h"
#include "program_table_model.h"
#include "string_grid.h"

// The program table window: the core's program table as a grid, its one
// marked cell, and the name of the loaded file.
class ProgramTableWindow : public QWidget {
    Q_OBJECT

public:
    explicit ProgramTableWindow(zynt::Machine& machine, QWidget* parent = nullptr);

    // Shows the core's selection (column, row), headers counted, without scrolling.
    void markCell(int column, int row);
    // Marks one row's cells of units first..last, as a line of the program
    // editor fills them; the core's selection is the first of them.
    void markCells(int firstUnit, int lastUnit, int address);
    // After a load or a translation: new rows appear, all cells are read anew.
    void tableChanged();
    // The file name shown follows the machine's.
    void refreshFileName();

    // The controls, each with its objectName, by which tests and traces find it.
    // "Закрыть" comes first in the tab order, so it has the focus when the window opens.
    QPushButton* closeButton = nullptr;            // BitBtn1
    zynt::gui::StringGrid* programGrid = nullptr;  // prog
    QLabel* fileCaption = nullptr;                 // Label1
    QLabel* fileName = nullptr;                    // FN2

signals:
    // The user asked to see where a command cell comes from (double click or
    // the context menu): unit and address, or -1, -1 from a header.
    void editRequested(int unit, int address);
    // The user selected a command cell.
    void commandSelected(int unit, int address);

private:
    void showStartState();
    void onCloseClicked();

    zynt::Machine& m_machine;
    zynt::gui::ProgramTableModel* m_model;
    std::uint64_t m_shownClearings = 0;
};
