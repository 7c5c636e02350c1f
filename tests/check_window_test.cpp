// The check window inside the whole program, offscreen: F7, a task from a
// cases file or the built-in list, the rows with the first wrong number
// marked, and a failed case run in the windows up to the tick that went wrong.
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <limits>

#include "link_round_program.h"
#include "program_fixture.h"

namespace {

using zynt_test::Examples;

// ПУ0 sends each of two numbers to ПУ1, which adds one and sends it back.
constexpr const char* kAddOne = ">P0\nR\nO1\nI1\nW\nR\nO1\nI1\nW\n>P1\nI\n1\nO\nI\n1\nO\n";
constexpr const char* kCases =
    "# Прибавить единицу к каждому из двух чисел.\n"
    "такты: 100\n"
    "верно: 3 4 -> 4 5\n"
    "неверно: 3 4 -> 9 5\n"
    "мало чисел: 3 -> 4 5\n";

class CheckWindowTest : public QObject {
    Q_OBJECT

private slots:
    void f7ChecksAFileTaskAndMarksTheFirstWrongNumber() {
        zynt_test::Program p;
        QTemporaryDir dir;
        QVERIFY(p.showActive(p.f));
        p.load(zynt_test::WriteFile(dir, "add_one.zy", kAddOne));
        CheckWindow& w = p.windows.check;
        // Before any check the columns are named, not numbered.
        QCOMPARE(w.Table->horizontalHeaderItem(0)->text(), QStringLiteral("Случай"));
        p.ui.nextFile = zynt_test::WriteFile(dir, "cases.txt", kCases);
        p.click(w.FileButton);
        QCOMPARE(w.TaskList->currentText(), QStringLiteral("файл cases.txt"));
        QCOMPARE(w.Statement->toPlainText(),
                 QStringLiteral("Прибавить единицу к каждому из двух чисел."));

        QTest::keyClick(&p.f, Qt::Key_F7);
        QVERIFY(w.isVisible());
        QCOMPARE(w.Table->rowCount(), 3);
        QCOMPARE(w.Summary->text(), QStringLiteral("Пройдено случаев: 1 из 3."));
        QCOMPARE(w.Table->horizontalHeaderItem(5)->text(), QStringLiteral("Тактов (цель 100)"));
        QCOMPARE(w.Table->accessibleName(), QStringLiteral("Случаи проверки"));
        const QStringList marks{w.Table->item(0, 4)->text(), w.Table->item(1, 4)->text(),
                                w.Table->item(2, 4)->text()};
        QCOMPARE(marks, (QStringList{QStringLiteral("✓"), QStringLiteral("✗"), QStringLiteral("✗")}));
        QCOMPARE(w.Table->item(2, 3)->text(), QStringLiteral("4 ошибка"));
        QVERIFY(w.Table->item(2, 6)->text().startsWith(
            QStringLiteral("ошибка при выполнении: Нет данных в строке ввода!!!")));

        // The wrong number stands out; the row says which it is.
        auto* got = qobject_cast<QLabel*>(w.Table->cellWidget(1, 3));
        QVERIFY(got);
        QVERIFY(got->text().contains(QStringLiteral("<u>4</u>")));
        QVERIFY(!w.Table->cellWidget(0, 3));
        QVERIFY(w.Table->item(1, 0)->data(Qt::AccessibleDescriptionRole).toString().contains(
            QStringLiteral("первое неверное число №1, 4")));
        // The first failed case is chosen, its reason in full below.
        QCOMPARE(w.Table->currentRow(), 1);
        QVERIFY(w.Why->toPlainText().contains(QStringLiteral("первое неверное число — №1: 4 вместо 9")));

        // The windows' machine did not run.
        QCOMPARE(p.m.ClockCount, 0);
        QVERIFY(p.m.ScreenLines.empty());
        QCOMPARE(p.buttons(), zynt_test::kIdle);
    }

    void enterOnAFailedCaseRunsItUpToTheWrongTick() {
        zynt_test::Program p;
        QTemporaryDir dir;
        QVERIFY(p.showActive(p.f));
        p.load(zynt_test::WriteFile(dir, "add_one.zy", kAddOne));
        CheckWindow& w = p.windows.check;
        QVERIFY(w.chooseTaskFile(zynt_test::WriteFile(dir, "cases.txt", kCases).toStdString()));
        p.windows.bringUpCheck();
        const zynt::Word wrongTick = *w.lastCheck().rows[1].pauseTick;

        // A passed case has nothing to look into.
        w.Table->setCurrentCell(0, 0);
        w.Table->setFocus();
        QTest::keyClick(w.Table, Qt::Key_Return);
        QCOMPARE(p.m.ClockCount, 0);

        w.Table->setCurrentCell(1, 0);
        QTest::keyClick(w.Table, Qt::Key_Return);
        QCOMPARE(p.f.inputLine->text(), QStringLiteral("3 4"));
        QCOMPARE(p.m.ClockCount, wrongTick);
        QCOMPARE(p.m.ScreenLines, std::vector<std::string>{"4"});
        QCOMPARE(p.buttons(), zynt_test::kPaused);
        QVERIFY(p.timeline.isVisible());
        QCOMPARE(p.timeline.layoutInput().cursor, zynt::Tick(wrongTick));
        QCOMPARE(w.Note->text(), QStringLiteral("Случай «неверно» запущен и остановлен на такте %1.")
                                     .arg(wrongTick));

        // "Дальше" goes on to the end of the case.
        p.veryFast();
        p.click(p.f.continueButton);
        QVERIFY(zynt_test::WaitFor([&p] { return p.idle(); }));
        QCOMPARE(p.m.ScreenLines, (std::vector<std::string>{"4", "5"}));

        // Another load makes the check stale: the case is not run on it.
        p.load(zynt_test::WriteFile(dir, "other.zy", ">P0\n1\n"));
        const zynt::Word clock = p.m.ClockCount;
        w.replay(1);
        QCOMPARE(p.m.ClockCount, clock);
        QVERIFY(w.Note->text().contains(QStringLiteral("ещё раз")));
    }

    void aCheckOfTwentyCasesTakesAtMost100Ms() {
        zynt_test::Program p;
        QTemporaryDir dir;
        QVERIFY(p.showActive(p.f));
        p.load(zynt_test::WriteFile(dir, "link.zy", LinkRoundProgram()));
        std::string cases = "# Двадцать случаев.\n";
        for (int i = 0; i < 20; ++i)
            cases += "случай " + std::to_string(i) + ": " + std::to_string(i * 7 - 50) + " -> " +
                     std::to_string(i * 7 - 50 + 117) + "\n";
        CheckWindow& w = p.windows.check;
        QVERIFY(w.chooseTaskFile(zynt_test::WriteFile(dir, "cases.txt", cases).toStdString()));
        p.windows.bringUpCheck();
        qint64 best = std::numeric_limits<qint64>::max();
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer clock;
            clock.start();
            p.click(w.CheckButton);
            best = std::min(best, clock.nsecsElapsed());
        }
        QCOMPARE(w.lastCheck().passed, std::size_t(20));
        qInfo("check of 250 commands on 20 cases, table filled: best %.2f ms", double(best) / 1e6);
        QVERIFY(best <= 100'000'000);
    }

    void theBuiltInRelayPassedByItsReference() {
        zynt_test::Program p;
        QVERIFY(p.showActive(p.f));
        p.load(QStringLiteral(ZYNT_EXAMPLES "/course/01_relay/reference.zy"));
        CheckWindow& w = p.windows.check;
        QCOMPARE(w.TaskList->count(), 9);  // none chosen, then the eight tasks
        w.TaskList->setCurrentIndex(1);
        QCOMPARE(w.TaskList->currentText(), QStringLiteral("Эстафета"));
        QVERIFY(w.Statement->toPlainText().startsWith(QStringLiteral("Эстафета.")));
        p.click(w.CheckButton);
        QVERIFY(w.Table->rowCount() >= 5);
        for (int r = 0; r < w.Table->rowCount(); ++r) QCOMPARE(w.Table->item(r, 4)->text(), QStringLiteral("✓"));
        QCOMPARE(w.Table->currentRow(), -1);
    }
};

}  // namespace

QTEST_MAIN(CheckWindowTest)
#include "check_window_test.moc"
