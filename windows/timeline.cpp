#include "timeline.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <fstream>

#include "file_dialog.h"
#include "shape_painter.h"
#include "shown_text.h"
#include "svg_writer.h"
#include "timeline_canvas.h"
#include "timeline_description.h"
#include "utf8_path.h"
#include "window_style.h"
#include "window_texts.h"
#include "windows_ui.h"

namespace {

constexpr int kClientWidth = 992;
constexpr int kClientHeight = 300;  // until the first showing places the window
// Zoom steps of Ctrl + wheel: pixels per tick.
constexpr double kTickWidths[] = {2, 3, 4, 6, 8, 12, 16, 24, 32, 48};
constexpr int kStartZoom = 6;
// Ticks the scroll range reaches past the last recorded one.
constexpr zynt::Tick kTailTicks = 2;
// Pixels of background a saved picture keeps under its lowest shape.
constexpr double kPngMargin = 4;

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFocusPolicy(Qt::NoFocus);  // the arrow keys belong to the picture
    return button;
}

}  // namespace

TimelineWindow::TimelineWindow(zynt::Machine& machine, zynt::RunControl& control, QWidget* parent)
    : QWidget(parent), m_machine(machine), m_control(control) {
    setObjectName(QStringLiteral("timeline"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(zynt::FromUtf8(zynt::layout::kTimelineCaption));
    setAttribute(Qt::WA_QuitOnClose, false);
    zynt::gui::ShowToolTipsWhenInactive(*this);
    setFont(zynt::gui::SansFont(13));
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(400, kMinClientHeight);
    resize(kClientWidth, kClientHeight);
    m_view.tickWidth = kTickWidths[kStartZoom];

    BackButton = MakeButton(this, "BackButton", zynt::FromUtf8(zynt::layout::kBackText));
    BackButton->setToolTip(zynt::FromUtf8(zynt::layout::kBackTip));
    ForwardButton = MakeButton(this, "ForwardButton", zynt::FromUtf8(zynt::layout::kForwardText));
    ForwardButton->setToolTip(zynt::FromUtf8(zynt::layout::kForwardTip));
    SaveButton = MakeButton(this, "SaveButton", zynt::FromUtf8(zynt::layout::kSaveText));
    // No key does what it does, so Tab must reach it.
    SaveButton->setFocusPolicy(Qt::StrongFocus);
    SaveButton->installEventFilter(this);
    TickLabel = new QLabel(this);
    TickLabel->setObjectName(QStringLiteral("TickLabel"));
    // Wide enough for any count, so that a new text never moves the layout.
    TickLabel->setFixedWidth(TickLabel->fontMetrics().horizontalAdvance(
        zynt::FromUtf8(zynt::layout::kTickText).arg("0000000000").arg("0000000000")));
    Canvas = new zynt::gui::TimelineCanvas(*this);
    setFocusProxy(Canvas);
    Scroll = new QScrollBar(Qt::Horizontal, this);
    Scroll->setObjectName(QStringLiteral("Scroll"));
    Scroll->setAccessibleName(QStringLiteral("Прокрутка по тактам"));
    Scroll->setFocusPolicy(Qt::NoFocus);
    Scroll->setSingleStep(1);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 4, 8, 4);
    // Else it takes the column's zero spacing, and the buttons and the tick text touch.
    bar->setSpacing(6);
    bar->addWidget(BackButton);
    bar->addWidget(ForwardButton);
    bar->addSpacing(16);
    bar->addWidget(TickLabel);
    bar->addStretch();
    bar->addWidget(SaveButton);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(bar);
    column->addWidget(Canvas, 1);
    column->addWidget(Scroll);

    connect(BackButton, &QPushButton::clicked, this, [this] {
        stepBack();
        showCursor();
    });
    connect(ForwardButton, &QPushButton::clicked, this, [this] {
        stepForward();
        showCursor();
    });
    connect(SaveButton, &QPushButton::clicked, this, &TimelineWindow::save);
    connect(Scroll, &QScrollBar::actionTriggered, this, [this] {
        // The action moves the slider only after this signal.
        QMetaObject::invokeMethod(this, &TimelineWindow::userScrolled, Qt::QueuedConnection);
    });
    connect(Scroll, &QScrollBar::valueChanged, this, [this](int value) {
        m_view.firstTick = value + 1;
        Canvas->update();
    });
    m_saveDialog = [this](const QStringList& filters) -> std::optional<QString> {
        QFileDialog dialog(this, zynt::FromUtf8(zynt::layout::kPictureSaveTitle));
        zynt::gui::PrepareFileDialog(dialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilters(filters);
        dialog.selectFile(zynt::FromUtf8(zynt::layout::kPictureName) + QStringLiteral(".svg"));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        const QString path = dialog.selectedFiles().front();
        const QString filter = dialog.selectedNameFilter();
        // A name typed without its ending gets that of the chosen kind.
        if (QFileInfo(path).suffix().isEmpty())
            return path + (filter.contains(QStringLiteral("*.png")) ? QStringLiteral(".png")
                                                                    : QStringLiteral(".svg"));
        return path;
    };
}

void TimelineWindow::setSyncAll(std::function<void(bool)> syncAll) {
    m_syncAll = std::move(syncAll);
}

void TimelineWindow::setSaveDialog(
    std::function<std::optional<QString>(const QStringList&)> dialog) {
    m_saveDialog = std::move(dialog);
}

bool TimelineWindow::stale() const {
    return !m_control.recordReplayable();
}

zynt::TimelineInput TimelineWindow::layoutInput() const {
    const std::optional<zynt::Deadlock>& deadlock = m_control.deadlock();
    if (stale()) return {nullptr, nullptr, m_machine.PanelVisible, -1};
    return {&m_control.record(), deadlock ? &*deadlock : nullptr, m_machine.PanelVisible,
            m_control.currentTick()};
}

zynt::TimelineView TimelineWindow::view() const {
    zynt::TimelineView shown = m_view;
    shown.width = Canvas->width();
    shown.height = Canvas->height();
    return shown;
}

zynt::TimelinePicture TimelineWindow::visiblePicture() const {
    return zynt::LayoutTimeline(layoutInput(), view());
}

bool TimelineWindow::clockOff() const {
    return !m_control.timer().enabled();
}

void TimelineWindow::goToTick(zynt::Tick tick) {
    if (stale() || !m_control.goToTick(tick)) return;
    markCommand(tick);
    if (m_syncAll)
        m_syncAll(false);  // the timeline is among the windows it refreshes
    else
        refreshLive();
}

void TimelineWindow::markCommand(zynt::Tick tick) {
    const int u = m_markedUnit;
    const zynt::UnitRun* run = m_control.record().at(u, tick);
    // Tick 0 is the moment after "Пуск": every unit stands on its first command.
    const zynt::Word address = run ? run->address : m_machine.PC[u];
    const zynt::GridCell cell = zynt::ProgramTable::cellOf(u, address);
    m_machine.ui->markCell(cell.column, cell.row);
}

void TimelineWindow::markUnit(int u) {
    if (u >= 0 && u < zynt::kUnits) m_markedUnit = u;
}

void TimelineWindow::stepBack() {
    const zynt::Tick now = m_control.currentTick();
    if (now > 0) goToTick(now - 1);
}

void TimelineWindow::stepForward() {
    if (!clockOff()) return;
    const zynt::Tick now = m_control.currentTick();
    if (now < lastTick()) return goToTick(now + 1);
    // At the end of the record a step-mode run takes one new tick.
    if (!m_control.takeNextTick()) return;
    if (m_syncAll)
        m_syncAll(false);
    else
        refreshLive();
}

bool TimelineWindow::tickKey(int key) {
    switch (key) {
        case Qt::Key_Left:
            stepBack();
            break;
        case Qt::Key_Right:
            stepForward();
            break;
        case Qt::Key_Home:
            goToTick(0);
            break;
        case Qt::Key_End:
            goToTick(lastTick());
            break;
        default:
            return false;
    }
    showCursor();
    return true;
}

// Whatever the user scrolled to, a key or button that asks for a tick shows it.
void TimelineWindow::showCursor() {
    m_follow = true;
    updateRange();
    followCursor();
    Canvas->update();
}

void TimelineWindow::keyPressEvent(QKeyEvent* event) {
    if (!tickKey(event->key())) QWidget::keyPressEvent(event);
}

// A push button would move the focus on the arrows; here they move the tick.
bool TimelineWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == SaveButton && event->type() == QEvent::KeyPress &&
        tickKey(static_cast<QKeyEvent*>(event)->key())) {
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

double TimelineWindow::wholeRunTickWidth() const {
    const double room = Canvas->width() - zynt::kTimelineLabelWidth;
    return room / double(std::max<zynt::Tick>(1, lastTick() + kTailTicks));
}

void TimelineWindow::zoom(int steps, double atX) {
    if (steps == 0) return;
    const double* const begin = std::begin(kTickWidths);
    const double* const end = std::end(kTickWidths);
    const double* now = std::lower_bound(begin, end, m_view.tickWidth);
    // A width between two steps (the whole run's) is one step in from the smaller.
    if (steps > 0 && now != end && *now != m_view.tickWidth) --steps;
    const long index = std::clamp<long>((now - begin) + steps, 0, (end - begin) - 1);
    // Zooming out stops where the whole run fills the picture.
    const double widest = std::min(wholeRunTickWidth(), kTickWidths[std::size(kTickWidths) - 1]);
    const double width = std::max(begin[index], std::min(widest, m_view.tickWidth));
    if (width == m_view.tickWidth) return;
    // The tick under the mouse stays under it.
    const double anchor = std::max(0.0, atX - zynt::kTimelineLabelWidth);
    const double tickAtMouse = double(m_view.firstTick) + anchor / m_view.tickWidth;
    m_view.tickWidth = width;
    updateRange();
    Scroll->setValue(int(std::llround(tickAtMouse - anchor / m_view.tickWidth)) - 1);
    userScrolled();
    Canvas->update();
}

void TimelineWindow::userScrolled() {
    const zynt::Tick now = m_control.currentTick();
    const zynt::Tick columns = zynt::ColumnsFor(m_view, Canvas->width());
    m_follow = now >= m_view.firstTick && now < m_view.firstTick + columns;
}

void TimelineWindow::updateRange() {
    const zynt::Tick last = lastTick();
    const zynt::Tick columns = std::max<zynt::Tick>(1, zynt::ColumnsFor(m_view, Canvas->width()));
    const auto bounded = [](zynt::Tick t) { return int(std::min<zynt::Tick>(t, INT32_MAX)); };
    Scroll->setPageStep(bounded(columns));
    if (clockOff()) {
        // The range ends a little past the run, the last page full of it.
        Scroll->setMaximum(bounded(std::max<zynt::Tick>(0, last + kTailTicks - columns)));
        return;
    }
    // While the run grows the last tick may stand anywhere in the view, as
    // following leaves it. The range grows a page at a time: a scroll bar
    // that changes costs a repaint, and a run changes it every tick.
    const zynt::Tick needed = std::max<zynt::Tick>(0, last - 1);
    if (needed > Scroll->maximum() || needed + 2 * columns < Scroll->maximum())
        Scroll->setMaximum(bounded(needed + columns));
}

void TimelineWindow::followCursor() {
    const zynt::Tick now = std::max<zynt::Tick>(1, m_control.currentTick());
    const zynt::Tick columns = std::max<zynt::Tick>(1, zynt::ColumnsFor(m_view, Canvas->width()));
    zynt::Tick first = m_view.firstTick;
    // A page at a time, the cursor then a quarter in: the picture moves seldom.
    if (now < first || now >= first + columns - 1)
        first = std::max<zynt::Tick>(1, now - columns / 4);
    Scroll->setValue(int(first - 1));
    m_view.firstTick = Scroll->value() + 1;  // kept inside the range
}

zynt::Tick TimelineWindow::lastTick() const {
    return stale() ? 0 : m_control.record().lastTick();
}

void TimelineWindow::refreshLive() {
    const bool isStale = stale();
    const Shown now{lastTick(),
                    isStale ? 0 : m_control.currentTick(),
                    !isStale && m_control.deadlock().has_value(),
                    isStale,
                    m_machine.PanelVisible,
                    clockOff()};
    if (now == m_shown) return;
    const Shown before = m_shown;
    if (now.last < before.last) {
        // A new run, or the ticks after a jump run anew: the picture starts afresh.
        m_follow = true;
        m_view.firstTick = 1;
    }
    m_shown = now;
    if (!isVisible()) return;
    const zynt::Tick firstBefore = m_view.firstTick;
    updateRange();
    if (m_follow) followCursor();
    showTickText();
    const bool grewAtCursor = before.last >= 0 && before.cursor == before.last &&
                              now.cursor == now.last && now.last > before.last;
    const bool sameFrame = before.deadlock == now.deadlock && before.stale == now.stale &&
                           before.rows == now.rows && firstBefore == m_view.firstTick;
    if (!grewAtCursor || !sameFrame) return Canvas->update();
    // Only the newest columns, the cursor and the texts beside them change.
    const double left = zynt::ColumnLeft(m_view, before.last) - zynt::kTimelineTextReach;
    const double right = zynt::ColumnLeft(m_view, now.last + 1) + zynt::kTimelineTextReach;
    Canvas->update(QRectF(left, 0, right - left, Canvas->height()).toAlignedRect());
}

void TimelineWindow::showTickText() {
    TickLabel->setText(
        zynt::FromUtf8(zynt::layout::kTickText).arg(m_shown.cursor).arg(m_shown.last));
    Canvas->describe(QString::fromStdString(zynt::TickDescription(layoutInput())));
}

void TimelineWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_shown.last = -1;  // the hidden window skipped its drawing
    refreshLive();
    if (!m_wasShown && !event->spontaneous()) {
        m_wasShown = true;
        emit firstShown();
    }
}

void TimelineWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateRange();
    if (m_follow) followCursor();
}

void TimelineWindow::save() {
    if (!m_saveDialog) return;
    const std::optional<QString> path =
        m_saveDialog(zynt::NameFilters(zynt::layout::kPictureTypes));
    if (path && !saveTo(*path)) {
        QMessageBox::critical(this, QStringLiteral("Ошибка"),
                              QStringLiteral("Не удалось записать файл %1").arg(*path));
    }
}

bool TimelineWindow::saveTo(const QString& path) {
    if (path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) {
        // The picture as the window shows it, without the empty band under the rows.
        zynt::TimelinePicture picture = visiblePicture();
        picture.height =
            std::min(picture.height, std::ceil(zynt::ShapesBottom(picture)) + kPngMargin);
        QImage image(int(picture.width), int(picture.height), QImage::Format_RGB32);
        QPainter painter(&image);
        zynt::gui::PaintShapes(painter, picture);
        painter.end();
        return image.save(path, "PNG");
    }
    std::ofstream out(zynt::PathFromUtf8(path.toStdString()), std::ios::binary);
    zynt::WriteSvg(zynt::LayoutWholeRun(layoutInput()), out);
    return bool(out.flush());
}
