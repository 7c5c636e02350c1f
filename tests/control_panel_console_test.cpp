// ПУ0's console on the control panel: the input line and the output screen,
// driven through real key presses and runs, offscreen.

#include <QAccessible>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <QToolTip>
#include <QTreeView>
#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "control_panel_fixture.h"
#include "program_fixture.h"
#include "text_limits.h"

using namespace zynt_test;

class ControlPanelConsoleTest : public QObject {
    Q_OBJECT

private slots:
    void runTakesWhateverTheInputLineHolds();
    void loadedInputLineShowsItsBeginning();
    void wrappedNumbersReadAsOne();
    void longScreenScrolledAnywhereStartsWithAWholeNumber();
    void outputScreenShowsItsFocus();
    void longInputAndHugeMessagesAreCut();
    void tickRefreshCostsTheSameForAnyInputLine();

private:
    QTemporaryDir m_dir;
};

void ControlPanelConsoleTest::runTakesWhateverTheInputLineHolds() {
    Program p;
    ControlPanel& f = p.f;
    p.load(WriteFile(m_dir, "reads.zy", ">P0\nR\nW\n"));
    p.chooseSpeed(kVeryFast);

    // A screen reader sets the field through the accessibility interface.
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(f.inputLine);
    QVERIFY(field);
    field->setText(QAccessible::Value, QStringLiteral("5"));
    QCOMPARE(f.inputLine->text(), QStringLiteral("5"));
    p.click(f.startButton);
    QVERIFY(WaitFor([&] { return p.idle(); }));
    QVERIFY(p.ui.boxes.empty());
    QCOMPARE(f.outputScreen->toPlainText(), QStringLiteral("5"));

    // So does code, and the user's pasting.
    f.inputLine->setText(QStringLiteral("7"));
    p.click(f.startButton);
    QVERIFY(WaitFor([&] { return p.idle(); }));
    QCOMPARE(f.outputScreen->toPlainText(), QStringLiteral("7"));

    // A load that sets the line still sets the field, and the run reads it.
    p.load(WriteFile(m_dir, "reads_eight.zy", ">D\n8\n>P0\nR\nW\n"));
    QCOMPARE(f.inputLine->text(), QStringLiteral("8"));
    p.click(f.startButton);
    QVERIFY(WaitFor([&] { return p.idle(); }));
    QCOMPARE(f.outputScreen->toPlainText(), QStringLiteral("8"));
    QVERIFY(p.ui.boxes.empty());
}

void ControlPanelConsoleTest::loadedInputLineShowsItsBeginning() {
    Program p;
    ControlPanel& f = p.f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    const QString line = QStringLiteral("5 26 27 28 29 30 31 32 33 34 35 36 37 38 39 40");
    p.load(WriteFile(m_dir, "long_line.zy", ">D\n" + line.toStdString() + "\n>P0\nR\n"));
    QCOMPARE(f.inputLine->text(), line);
    QCOMPARE(f.inputLine->cursorPosition(), 0);
    // The field shows "5 26", not the end of the line.
    QLineEdit head;
    head.setFont(f.inputLine->font());
    head.resize(f.inputLine->size());
    head.setText(line);
    head.setCursorPosition(0);
    const auto shown = [](QWidget& w) {
        return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    QCOMPARE(shown(*f.inputLine), shown(head));
}

void ControlPanelConsoleTest::wrappedNumbersReadAsOne() {
    Program p;
    ControlPanel& f = p.f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    p.m.ScreenLines = {"1234567", "5", "-2147483648"};
    f.syncFromMachine();
    QTextDocument& text = *f.outputScreen->document();
    QCOMPARE(text.blockCount(), 3);
    QVERIFY(text.findBlockByNumber(0).lineCount() >= 2);  // the box still wraps
    QCOMPARE(text.findBlockByNumber(1).lineCount(), 1);
    QCOMPARE(f.outputScreen->toPlainText(), QStringLiteral("1234567\n5\n-2147483648"));

    // The margin beside a wrapped number is marked; beside a whole one it is blank.
    const QImage shown = f.outputScreen->viewport()->grab().toImage();
    const auto marked = [&](int number, int line) {
        const QTextBlock block = text.findBlockByNumber(number);
        QTextCursor at(block);
        at.setPosition(block.position() + block.layout()->lineAt(line).textStart());
        const int y = f.outputScreen->cursorRect(at).center().y();
        return shown.pixelColor(1, y).lightness() < 128;
    };
    QVERIFY(marked(0, 1));
    QVERIFY(!marked(1, 0));

    // Scrolling line by line steps over the continuation lines.
    p.m.ScreenLines.assign(30, "-2147483648");
    f.syncFromMachine();
    QScrollBar& bar = *f.outputScreen->verticalScrollBar();
    const int lines = text.findBlockByNumber(0).lineCount();
    QVERIFY(lines >= 2);
    bar.setValue(0);
    bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(bar.value(), lines);
    bar.triggerAction(QAbstractSlider::SliderSingleStepSub);
    QCOMPARE(bar.value(), 0);
    // The newest number stays reachable at the end.
    bar.triggerAction(QAbstractSlider::SliderToMaximum);
    QCOMPARE(bar.value(), bar.maximum());
}

// Dragged or paged to anywhere in a long screen, the view's top line is the
// first line of a number, read from what the view lays out there.
void ControlPanelConsoleTest::longScreenScrolledAnywhereStartsWithAWholeNumber() {
    Program p;
    ControlPanel& f = p.f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    for (int i = 0; i < 600; ++i) p.m.ScreenLines.push_back(i % 3 == 0 ? "5" : "-2147483648");
    f.syncFromMachine();
    QScrollBar& bar = *f.outputScreen->verticalScrollBar();
    const auto topLineStartsANumber = [&] {
        QCoreApplication::processEvents();
        const QTextCursor top = f.outputScreen->cursorForPosition(QPoint(8, 3));
        const QTextLine line = top.block().layout()->lineForTextPosition(top.positionInBlock());
        return line.isValid() && line.lineNumber() == 0;
    };
    // The end stays reachable, and may start inside a number.
    const int end = bar.maximum();
    for (int at : {end / 7, end / 3, end / 2 + 1, 2 * end / 3 + 1, end - 5}) {
        bar.setSliderPosition(at);
        QVERIFY2(topLineStartsANumber(),
                 qPrintable(QStringLiteral("dragged to %1 of %2").arg(at).arg(end)));
    }
    bar.setValue(0);
    for (int page = 0; page < 20; ++page) {
        bar.triggerAction(QAbstractSlider::SliderPageStepAdd);
        QVERIFY2(topLineStartsANumber(), qPrintable(QStringLiteral("page %1 down").arg(page + 1)));
    }
    for (int page = 0; page < 20; ++page) {
        bar.triggerAction(QAbstractSlider::SliderPageStepSub);
        QVERIFY2(topLineStartsANumber(), qPrintable(QStringLiteral("page %1 up").arg(page + 1)));
    }
}

void ControlPanelConsoleTest::outputScreenShowsItsFocus() {
    Program p;
    QVERIFY(p.showActive(p.f));
    p.f.inputLine->setFocus();
    QTRY_VERIFY(p.f.inputLine->hasFocus());
    const QImage unfocused = p.f.outputScreen->viewport()->grab().toImage();
    p.f.outputScreen->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(p.f.outputScreen->hasFocus());
    QVERIFY(p.f.outputScreen->viewport()->grab().toImage() != unfocused);
}

void ControlPanelConsoleTest::longInputAndHugeMessagesAreCut() {
    Program p;
    ControlPanel& f = p.f;
    std::string line;
    while (line.size() < 3'000'000) line += "1 ";
    p.load(WriteFile(m_dir, "long.zy", ">D\n" + line + "\n>P0\nR\nR+\nR+\nW\n"));
    QCOMPARE(f.inputLine->text().size(), qsizetype(line.size()));

    p.chooseSpeed(kVeryFast);
    p.click(f.startButton);
    QVERIFY(f.unreadInput->text().size() < 300);
    QVERIFY(f.unreadInput->text().endsWith(QStringLiteral("…")));
    QVERIFY(WaitFor([&] { return p.idle(); }));
    QCOMPARE(f.outputScreen->toPlainText(), QStringLiteral("3"));
    QVERIFY(f.unreadInput->text().startsWith(QStringLiteral("1 1 ")));

    // A run that stops on the million-character token reports it cut short.
    p.load(WriteFile(m_dir, "bad_token.zy", ">D\n" + std::string(1'000'000, 'x') + "\n>P0\nR\n"));
    p.click(f.startButton);
    QVERIFY(WaitFor([&] { return p.ui.boxes.size() == 1; }));
    const QString text = p.ui.boxes[0].text;
    QVERIFY(text.startsWith(QStringLiteral("Неверное число в строке ввода xxx")));
    QVERIFY(text.size() <= qsizetype(zynt::layout::kBoxTextBytes) + 1);
    QVERIFY(text.endsWith(QStringLiteral("…")));
}

// The fastest of a few batches of refreshes as each timer event does them,
// in microseconds per refresh.
double TickRefreshMicros(zynt::WindowsUi& ui) {
    constexpr int kBatches = 5, kRefreshes = 40;
    double best = 1e9;
    for (int batch = 0; batch < kBatches; ++batch) {
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < kRefreshes; ++i) ui.syncAll();
        best = std::min(best, clock.nsecsElapsed() / 1e3 / kRefreshes);
    }
    return best;
}

void ControlPanelConsoleTest::tickRefreshCostsTheSameForAnyInputLine() {
    if (qEnvironmentVariableIsSet("ZYNT_SKIP_LONG")) QSKIP("a long load, run on its own");
    Program p;
    p.load(WriteFile(m_dir, "short_input.zy", ">D\n1\n>P0\nR\n"));
    const double shortLine = TickRefreshMicros(p.ui);
    std::string line;
    while (line.size() < 16'000'000) line += "1 ";
    p.load(WriteFile(m_dir, "long_input.zy", ">D\n" + line + "\n>P0\nR\n"));
    QCOMPARE(p.f.inputLine->text().size(), qsizetype(line.size()));
    const double longLine = TickRefreshMicros(p.ui);
    qInfo("refresh: %.1f us with a short input line, %.1f us with a 16 MB one", shortLine,
          longLine);
    // Reading the whole line at every tick would cost a millisecond or more.
    QVERIFY(longLine < shortLine * 4 + 50);
}

int main(int argc, char** argv) {
    ControlPanelConsoleTest test;
    return RunOnLabMachine(test, argc, argv);
}

#include "control_panel_console_test.moc"
