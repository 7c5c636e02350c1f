// The whole program on a real X screen of a given size, with a window
// manager, as a student first opens it: all four windows and the editor.
// From the windows' real geometry: nothing a student acts on or reads is
// covered by another window or cut by the screen's edge, and the editor
// leaves the run buttons clear. Each run keeps a picture of the screen.
//   ZYNT_SCREEN_NAME  the picture's name, e.g. 1366x768
//   ZYNT_SCREEN_ZOOM  a zoom the user chose earlier, in percent (optional)
//   ZYNT_SCREEN_SHOTS the folder for the pictures
//   ZYNT_SCREEN_RATE  set: also measure the tick rate at "очень быстро"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QTemporaryDir>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTest>

#include "control_panel_layout.h"
#include "program_fixture.h"
#include "unit_state_layout.h"
#include "zoom_steps.h"
#include "zynt_application.h"

using namespace zynt_test;

namespace {

// What a student acts on or reads, by window.
QList<QWidget*> Named(QWidget& window, std::initializer_list<const char*> names) {
    QList<QWidget*> controls;
    for (const char* name : names) {
        auto* control = window.findChild<QWidget*>(QString::fromLatin1(name));
        if (control) controls << control;
    }
    return controls;
}

QList<QWidget*> UnitPanels(QWidget& units) {
    QList<QWidget*> panels;
    for (const auto& row : zynt::layout::UnitStateLayout().rows) {
        if (row.kind != zynt::layout::Kind::Panel) continue;
        auto* panel = units.findChild<QWidget*>(QString::fromStdString(row.name));
        if (panel && panel->isVisible()) panels << panel;
    }
    return panels;
}

// A few points of the control, a pixel inside its edges, in screen pixels.
QList<QPoint> Points(const QWidget& control) {
    const QRect r = control.rect().adjusted(2, 2, -3, -3);
    QList<QPoint> points;
    for (const QPoint p : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight(), r.center()})
        points << control.mapToGlobal(p);
    return points;
}

// Why the control cannot be seen whole, or nothing.
QString Hidden(const QWidget& control) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QString name = control.window()->objectName() + QLatin1Char('/') + control.objectName();
    for (const QPoint& p : Points(control)) {
        if (!screen.contains(p)) return name + QStringLiteral(" reaches past the screen's edge");
        const QWidget* top = QApplication::widgetAt(p);
        if (!top || top->window() != control.window())
            return name + QStringLiteral(" is covered by ") +
                   (top ? top->window()->objectName() + QLatin1Char(' ') +
                              top->window()->windowTitle()
                        : QStringLiteral("nothing"));
    }
    return {};
}

}  // namespace

class ScreensTest : public QObject {
    Q_OBJECT

private slots:
    void everythingInSight();
};

void ScreensTest::everythingInSight() {
    if (const QByteArray zoom = qgetenv("ZYNT_SCREEN_ZOOM"); !zoom.isEmpty())
        QSettings().setValue(QStringLiteral("zoom"), zoom.toInt());
    Program p;
    p.windows.fitZoomAtStart();
    QVERIFY(p.showActive(p.f));  // the window keys act in the active window
    p.load(Examples("relay.zy"));
    QTest::keyClick(&p.f, Qt::Key_3, Qt::ControlModifier);
    QVERIFY(QTest::qWaitForWindowExposed(&p.timeline));
    QTest::keyClick(&p.f, Qt::Key_E, Qt::ControlModifier);
    QWidget* editor = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("ProgramEditor")) editor = window;
    QVERIFY(editor);
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    QTest::qWait(1000);  // the window manager frames and places them
    if (const QByteArray zoom = qgetenv("ZYNT_SCREEN_ZOOM"); !zoom.isEmpty())
        QCOMPARE(p.windows.zoom.percent(), zoom.toInt());

    const QString shots = qEnvironmentVariable("ZYNT_SCREEN_SHOTS");
    if (!shots.isEmpty()) {
        QDir().mkpath(shots);
        QGuiApplication::primaryScreen()->grabWindow(0).save(
            shots + QStringLiteral("/desktop-%1.png").arg(qEnvironmentVariable("ZYNT_SCREEN_NAME")));
    }

    QList<QWidget*> runButtons;
    for (const char* name : zynt::layout::kRunControls)
        runButtons << p.f.findChild<QWidget*>(QString::fromLatin1(name));
    for (QWidget* control : runButtons) QCOMPARE(Hidden(*control), QString());

    // The editor may cover the rest, but the four windows must not cover
    // each other's controls.
    editor->hide();
    QTest::qWait(200);
    QList<QWidget*> controls = runButtons;
    controls << Named(p.f, {"InputLine", "MyScreen", "takts", "SpeedButton1", "SpeedButton2",
                            "SpeedButton3"})
             << UnitPanels(p.windows.unitState)
             << Named(p.windows.programTable, {"Label1", "FN2", "BitBtn1"})
             << Named(p.timeline, {"Canvas", "Scroll", "BackButton", "ForwardButton", "SaveButton"});
    if (p.timeline.RowScroll->isVisible()) controls << p.timeline.RowScroll;
    QVERIFY(UnitPanels(p.windows.unitState).size() == zynt::kUnits);
    QStringList hidden;
    for (QWidget* control : controls) {
        if (const QString why = Hidden(*control); !why.isEmpty()) hidden << why;
    }
    QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(QStringLiteral("\n"))));

    // The timeline's rows stay readable: they scroll rather than squeeze.
    const double rows = (p.timeline.view().height - 26) / zynt::kUnits;
    QVERIFY(rows >= zynt::kTimelineReadableRowHeight || p.timeline.RowScroll->isVisible());

    if (qEnvironmentVariableIsEmpty("ZYNT_SCREEN_RATE")) return;
    // Ten busy units with every window drawn at this size; a measure, not a check.
    // 250 ticks, the longest run a unit's code holds: the measure must end before it.
    QString busy = QStringLiteral(">P09\n");
    for (int i = 0; i < 125; ++i) busy += QStringLiteral("1\nM+\n");
    QTemporaryDir dir;
    p.load(WriteFile(dir, "busy.zy", busy.toStdString()));
    p.veryFast();
    p.click(p.f.startButton);
    QTest::qWait(300);
    const auto before = p.m.ClockCount;
    QElapsedTimer clock;
    clock.start();
    // The real event loop: QTest::qWait sleeps between its rounds of events.
    QEventLoop loop;
    QTimer::singleShot(1800, &loop, &QEventLoop::quit);
    loop.exec();
    const auto ticks = p.m.ClockCount - before;
    QVERIFY2(p.m.ClockCount < 250, "the run ended inside the measure");
    qInfo("ticks/s at \"очень быстро\", four windows at %d %%: %.1f", p.windows.zoom.percent(),
          double(ticks) * 1000.0 / double(clock.elapsed()));
}

int main(int argc, char** argv) {
    ZyntApplication::UseWholeScales();
    ZyntApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("ZYNT-test"));
    ScreensTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "screens_test.moc"
