#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <string>

#include "all_proc.h"
#include "button_pictures.h"
#include "loader.h"
#include "window_fixture.h"

using namespace zynt;
using zynt::gui::StringGrid;

namespace {

// n lines "1" for ПУ0, the way a long program file fills the table.
std::string Lines(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += "1\n";
    return text;
}

// The corner cell's colour, away from its text, as the grid shows it.
QColor CornerColour(StringGrid& grid) {
    const QRect corner(grid.verticalHeader()->x(), grid.horizontalHeader()->y(),
                       grid.verticalHeader()->width(), grid.horizontalHeader()->height());
    return PixelAt(grid, corner.right() - 2, corner.bottom() - 2);
}

QColor CellColour(StringGrid& grid, int column, int row) {
    const QRect cell = grid.visualRect(grid.model()->index(row - 1, column - 1));
    const QPoint inGrid = grid.viewport()->mapTo(&grid, cell.bottomRight() - QPoint(2, 2));
    return PixelAt(grid, inGrid.x(), inGrid.y());
}

}  // namespace

class ProgramTableWindowTest : public QObject {
    Q_OBJECT

private slots:
    void startUpShowsHeadersAndMarksTheCorner();
    void windowAndControlsStandWhereTheyBelong();
    void cellsAreNeverEditable();
    void markedCellIsHighlightedWithoutFocus();
    void markingNeverScrolls();
    void userSelectionBecomesTheCoresSelection();
    void gridGrowsAndKeepsItsRows();
    void loadShowsTheTableFromItsFirstRow();
    void closingOnlyHides();
    void closeButtonShowsAnOpenDoor();
    void cornerTextStaysInPlaceWhenMarked();
    void longFileNameRunsUnderTheCloseButton();
    void aCommandAsLongAsAWholeLineShowsItsHead();
};

void ProgramTableWindowTest::startUpShowsHeadersAndMarksTheCorner() {
    Windows w;
    StringGrid& prog = *w.programs.programGrid;
    QAbstractItemModel& model = *prog.model();
    QCOMPARE(prog.cornerText(), "к\\ПУ");
    QCOMPARE(model.columnCount(), 10);
    QCOMPARE(model.rowCount(), 17);
    for (int u = 0; u < kUnits; ++u) {
        QCOMPARE(model.headerData(u, Qt::Horizontal).toString(), QString("   %1").arg(u));
    }
    for (int a = 0; a < 17; ++a) {
        const QString header = a < 10 ? QString("   %1").arg(a) : QString("  %1").arg(a);
        QCOMPARE(model.headerData(a, Qt::Vertical).toString(), header);
    }
    QCOMPARE(prog.markedCell(), QPoint(0, 0));
    QVERIFY(!prog.selectionModel()->hasSelection());
    QCOMPARE(w.m.ProgramTable.selectedColumn(), 0);
    QCOMPARE(w.m.ProgramTable.selectedRow(), 0);
    QCOMPARE(w.programs.fileCaption->text(), "Файл:");
    QCOMPARE(w.programs.fileName->text(), "нет файла");

    w.m.FileName = "sum.zy";
    w.programs.refreshFileName();
    QCOMPARE(w.programs.fileName->text(), "sum.zy");
    QVERIFY(w.programs.fileName->width() >= w.programs.fileName->sizeHint().width());
}

void ProgramTableWindowTest::windowAndControlsStandWhereTheyBelong() {
    Windows w;
    ProgramTableWindow& form = w.programs;
    QCOMPARE(form.windowTitle(), " Программы для ПУ0 - ПУ9");
    QCOMPARE(form.size(), QSize(407, 506));
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(form.font().pixelSize(), 11);
    QCOMPARE(form.closeButton->font().pixelSize(), 11);
    QCOMPARE(form.programGrid->font().pixelSize(), 13);
    QCOMPARE(form.fileName->font().pixelSize(), 13);

    QCOMPARE(form.programGrid->geometry(), QRect(8, 8, 390, 457));
    QCOMPARE(form.closeButton->geometry(), QRect(176, 472, 81, 25));
    QCOMPARE(form.closeButton->text(), "Закрыть");
    QVERIFY(!form.closeButton->icon().isNull());
    QCOMPARE(form.fileCaption->pos(), QPoint(8, 480));
    QCOMPARE(form.fileName->pos(), QPoint(48, 480));
    QCOMPARE(form.programGrid->objectName(), "prog");

    // Cells of 32 x 24 between one-pixel lines; headers as large as a cell and its line.
    StringGrid& prog = *form.programGrid;
    for (const QModelIndex& index : {prog.model()->index(0, 0), prog.model()->index(16, 9)}) {
        QCOMPARE(prog.visualRect(index).size(), QSize(32, 24));
    }
    QCOMPARE(prog.rowViewportPosition(1) - prog.rowViewportPosition(0), 25);
    QCOMPARE(prog.columnViewportPosition(1) - prog.columnViewportPosition(0), 33);
    QCOMPARE(prog.verticalHeader()->width(), 33);
    QCOMPARE(prog.horizontalHeader()->height(), 25);
    QVERIFY(prog.showGrid());

    // All 18 rows are in view at start, without a scroll bar.
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(!prog.verticalScrollBar()->isVisible());
    QVERIFY(prog.rowViewportPosition(16) + prog.rowHeight(16) <= prog.viewport()->height());
}

void ProgramTableWindowTest::cellsAreNeverEditable() {
    Windows w;
    SetColumn(w.m, 0, {"1"});
    w.programs.tableChanged();
    w.programs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.programs));
    StringGrid& prog = *w.programs.programGrid;
    const QModelIndex cell = prog.model()->index(0, 0);
    QVERIFY(!(cell.flags() & Qt::ItemIsEditable));

    const QPoint centre = prog.visualRect(cell).center();
    QTest::mouseDClick(prog.viewport(), Qt::LeftButton, {}, centre);
    QTest::keyClick(&prog, Qt::Key_F2);
    QTest::keyClick(&prog, Qt::Key_X);
    QCOMPARE(prog.findChildren<QLineEdit*>().size(), 0);
    QCOMPARE(cell.data().toString(), "1");
}

void ProgramTableWindowTest::markedCellIsHighlightedWithoutFocus() {
    Windows w;
    w.programs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.programs));
    StringGrid& prog = *w.programs.programGrid;
    QVERIFY(!prog.hasFocus());
    const QColor highlight = prog.palette().color(QPalette::Highlight);

    QCOMPARE(CornerColour(prog), highlight);
    QVERIFY(CellColour(prog, 3, 5) != highlight);

    w.programs.markCell(3, 5);
    QCOMPARE(prog.markedCell(), QPoint(3, 5));
    QCOMPARE(CellColour(prog, 3, 5), highlight);
    QVERIFY(CornerColour(prog) != highlight);

    // Unmarking puts the highlight back on the corner only.
    w.programs.markCell(0, 0);
    QVERIFY(!prog.selectionModel()->hasSelection());
    QVERIFY(CellColour(prog, 3, 5) != highlight);
    QCOMPARE(CornerColour(prog), highlight);

    // With the focus, neither the corner nor a marked cell is filled.
    w.programs.activateWindow();
    prog.setFocus();
    QTRY_VERIFY(prog.hasFocus());
    QVERIFY(CornerColour(prog) != highlight);
    w.programs.markCell(3, 5);
    QVERIFY(CellColour(prog, 3, 5) != highlight);
}

void ProgramTableWindowTest::markingNeverScrolls() {
    Windows w;
    SetColumn(w.m, 0, std::vector<std::string>(1000, "1"));
    w.programs.tableChanged();
    w.programs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.programs));
    QScrollBar& scroll = *w.programs.programGrid->verticalScrollBar();
    QVERIFY(scroll.isVisible());
    QCOMPARE(scroll.value(), 0);

    w.programs.markCell(1, 900);
    QCOMPARE(w.programs.programGrid->markedCell(), QPoint(1, 900));
    QCOMPARE(scroll.value(), 0);

    // Marked while hidden, the cell is not scrolled to when the window reappears.
    w.programs.close();
    w.programs.markCell(2, 700);
    w.programs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.programs));
    QCoreApplication::processEvents();
    QCOMPARE(w.programs.programGrid->markedCell(), QPoint(2, 700));
    QCOMPARE(scroll.value(), 0);

    // Keyboard navigation still follows the current cell.
    w.programs.markCell(1, 17);
    w.programs.programGrid->setFocus();
    for (int i = 0; i < 3; ++i) QTest::keyClick(w.programs.programGrid, Qt::Key_Down);
    QCOMPARE(w.programs.programGrid->markedCell(), QPoint(1, 20));
    QVERIFY(scroll.value() > 0);
}

void ProgramTableWindowTest::userSelectionBecomesTheCoresSelection() {
    Windows w;
    w.programs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.programs));
    StringGrid& prog = *w.programs.programGrid;
    const QRect cell = prog.visualRect(prog.model()->index(6, 3));
    QTest::mouseClick(prog.viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(w.m.ProgramTable.selectedColumn(), 4);
    QCOMPARE(w.m.ProgramTable.selectedRow(), 7);
    QVERIFY(!prog.cornerMarked());

    // The core's own marks do not echo back into it.
    w.programs.markCell(0, 0);
    QCOMPARE(w.m.ProgramTable.selectedColumn(), 4);
}

void ProgramTableWindowTest::loadShowsTheTableFromItsFirstRow() {
    QTemporaryDir dir;
    Windows w;
    StringGrid& prog = *w.programs.programGrid;
    w.programs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.programs));
    QScrollBar& rows = *prog.verticalScrollBar();

    QVERIFY(LoadProgramFile(w.m, WriteProgramFile(dir, "long.zy", Lines(200))));
    w.programs.tableChanged();
    QTest::qWait(0);  // the view takes its new rows in
    rows.setValue(rows.maximum());
    QVERIFY(rows.value() > 0);
    // Cells changed without a load (a translation's replacements) keep the place.
    w.m.ProgramTable.setCell(1, 1, "2");
    w.programs.tableChanged();
    QCOMPARE(rows.value(), rows.maximum());

    QVERIFY(LoadProgramFile(w.m, WriteProgramFile(dir, "short.zy", "R\nW\n")));
    w.programs.tableChanged();
    QTest::qWait(0);
    QCOMPARE(rows.value(), 0);
    QCOMPARE(prog.indexAt(QPoint(1, 1)).row(), 0);
}

void ProgramTableWindowTest::gridGrowsAndKeepsItsRows() {
    QTemporaryDir dir;
    Windows w;
    QAbstractItemModel& model = *w.programs.programGrid->model();
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    QVERIFY(LoadProgramFile(w.m, WriteProgramFile(dir, "long.zy", Lines(30))));
    w.programs.tableChanged();
    const int grown = w.m.ProgramTable.rowCount() - 1;
    QVERIFY(grown > 30);
    QCOMPARE(model.rowCount(), grown);
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(inserted.first().at(1).toInt(), 17);
    QCOMPARE(reset.size(), 0);
    QCOMPARE(model.headerData(17, Qt::Vertical).toString(), " 17");
    QCOMPARE(model.index(29, 0).data().toString(), "1");

    QVERIFY(LoadProgramFile(w.m, WriteProgramFile(dir, "short.zy", "R\n2\n")));
    w.programs.tableChanged();
    QCOMPARE(model.rowCount(), grown);
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(model.index(0, 0).data().toString(), "R");
    QCOMPARE(model.index(2, 0).data().toString(), "");
    QCOMPARE(model.index(29, 0).data().toString(), "");
    QCOMPARE(model.headerData(29, Qt::Vertical).toString(), " 29");
}

void ProgramTableWindowTest::closingOnlyHides() {
    Windows w;
    ProgramTableWindow& form = w.programs;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.markCell(5, 3);
    const QPointer<ProgramTableWindow> alive(&form);
    const QPoint where = form.pos();

    QTest::mouseClick(form.closeButton, Qt::LeftButton);
    QVERIFY(alive);
    QVERIFY(!form.isVisible());
    form.show();
    QCOMPARE(form.programGrid->markedCell(), QPoint(5, 3));
    QCOMPARE(form.pos(), where);

    QVERIFY(form.close());
    QVERIFY(alive);
    QVERIFY(!form.isVisible());
}

void ProgramTableWindowTest::closeButtonShowsAnOpenDoor() {
    Windows w;
    const auto picture = [](const QIcon& icon) {
        return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    const QImage shown = picture(w.programs.closeButton->icon());
    QCOMPARE(shown, gui::ButtonPicture(layout::Picture::Close)
                        .toImage()
                        .convertToFormat(QImage::Format_ARGB32));
    QVERIFY(shown != picture(w.programs.style()->standardIcon(QStyle::SP_DialogCloseButton)));
}

// The first column of the corner cell where its text shows.
int CornerTextLeft(StringGrid& grid) {
    const QRect corner(grid.verticalHeader()->x(), grid.horizontalHeader()->y(),
                       grid.verticalHeader()->width(), grid.horizontalHeader()->height());
    const QImage image = grid.grab(corner).toImage();
    const QColor face = image.pixelColor(image.width() - 3, image.height() - 3);
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 2; y < image.height() - 3; ++y) {
            if (qAbs(image.pixelColor(x, y).lightness() - face.lightness()) > 80) return x;
        }
    }
    return -1;
}

void ProgramTableWindowTest::cornerTextStaysInPlaceWhenMarked() {
    Windows w;
    StringGrid& prog = *w.programs.programGrid;
    const int marked = CornerTextLeft(prog);
    w.programs.markCell(2, 2);
    const int plain = CornerTextLeft(prog);
    QVERIFY(plain > 0);
    QCOMPARE(marked, plain);
}

// A file of one 200,000-character line: its cell gives the view only the
// head of it, so that drawing the table lays out a few hundred characters.
void ProgramTableWindowTest::aCommandAsLongAsAWholeLineShowsItsHead() {
    Windows w;
    w.m.ProgramTable.setCell(1, 1, std::string(200000, '1'));
    w.programs.tableChanged();
    const QString shown = w.programs.programGrid->model()->index(0, 0).data().toString();
    QCOMPARE(shown, QString(256, QLatin1Char('1')) + QStringLiteral("…"));
}

void ProgramTableWindowTest::longFileNameRunsUnderTheCloseButton() {
    Windows w;
    ProgramTableWindow& form = w.programs;
    w.m.FileName = "a_rather_long_name_of_a_program_file.zy";
    form.refreshFileName();
    const QRect overlap = form.fileName->geometry() & form.closeButton->geometry();
    QVERIFY(!overlap.isEmpty());
    // The button stays on top: drawn over the name and reached by clicks.
    QCOMPARE(form.childAt(overlap.center()), form.closeButton);
}

QTEST_MAIN(ProgramTableWindowTest)
#include "program_table_window_test.moc"
