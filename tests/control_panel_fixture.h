#pragma once

// What the control panel's tests share: ways to look at the windows as a user
// sees them, and the start of a test program on a lab machine's locale.

#include <QApplication>
#include <QImage>
#include <QObject>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTableView>
#include <QTest>

#include "zynt_application.h"

namespace zynt_test {

inline QString FocusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("(none)");
}

// Tab from the first control visits the others in order and comes back to
// it; Shift+Tab goes the same way back.
inline void CheckTabCycle(QWidget& window, const QList<QWidget*>& order) {
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    order.front()->setFocus(Qt::TabFocusReason);
    QCOMPARE(FocusName(), order.front()->objectName());
    const qsizetype n = order.size();
    for (qsizetype i = 1; i <= n; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(FocusName(), order[i % n]->objectName());
    }
    for (qsizetype i = n - 1; i >= 0; --i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(FocusName(), order[i]->objectName());
    }
}

// Grid cell (column, row), headers counted, in the grid's own coordinates:
// cells of 32 x 24 between one-pixel lines, inside the grid's frame.
inline QRect GridCell(const QTableView& grid, int column, int row) {
    const int frame = grid.frameWidth();
    return {frame + column * 33, frame + row * 25, 32, 24};
}

// The colour a grid cell shows away from its text.
inline QColor GridCellColour(QTableView& grid, int column, int row) {
    return grid.grab().toImage().pixelColor(GridCell(grid, column, row).bottomRight() -
                                            QPoint(2, 2));
}

inline void ClickGridCell(QTableView& grid, int column, int row) {
    const QPoint at = GridCell(grid, column, row).center();
    QWidget* target = grid.childAt(at);
    if (!target) target = &grid;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&grid, at));
}

// How many pixels of a button's outermost ring differ from the window
// around it: a drawn button frame changes most of them, a flat button none.
inline int FramePixels(QWidget& button) {
    QWidget* window = button.window();
    const QRect place(button.mapTo(window, QPoint(0, 0)), button.size());
    const QImage image = window->grab(place.adjusted(-1, -1, 1, 1)).toImage();
    const QColor around = image.pixelColor(0, 0);
    int differ = 0;
    for (int x = 1; x <= place.width(); ++x) {
        for (int y : {1, place.height()}) differ += image.pixelColor(x, y) != around;
    }
    for (int y = 2; y < place.height(); ++y) {
        for (int x : {1, place.width()}) differ += image.pixelColor(x, y) != around;
    }
    return differ;
}

// The style's hint for how long the pointer rests before a tool tip shows,
// shortened; tool tips still come through the same timer and events.
class QuickTipStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_ToolTip_WakeUpDelay) return 20;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

// The application's style with quick tool tips while it lives.
class QuickTips {
public:
    QuickTips() : m_name(QApplication::style()->name()) {
        QApplication::setStyle(new QuickTipStyle(QStyleFactory::create(m_name)));
    }
    ~QuickTips() { QApplication::setStyle(m_name); }
    QuickTips(const QuickTips&) = delete;
    QuickTips& operator=(const QuickTips&) = delete;

private:
    QString m_name;
};

// Runs the test object as a program on a lab machine: the system's language
// is not Russian, and pixels are not scaled.
inline int RunOnLabMachine(QObject& test, int argc, char** argv) {
    qputenv("LANG", "C.UTF-8");
    for (const char* category : {"LC_ALL", "LC_MESSAGES", "LC_TIME", "LC_NUMERIC"})
        qunsetenv(category);
    ZyntApplication::UseUnscaledPixels();
    ZyntApplication::UseRussianLocale();
    ZyntApplication app(argc, argv);
    return QTest::qExec(&test, argc, argv);
}

}  // namespace zynt_test
