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
#include <QShortcut>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <fstream>

#include "file_dialog.h"
#include "shape_painter.h"
#include "shown_text.h"
#include "stats_texts.h"
#include "svg_writer.h"
#include "timeline_canvas.h"
#include "timeline_description.h"
#include "timeline_moves.h"
#include "utf8_path.h"
#include "window_style.h"
#include "window_texts.h"
#include "windows_ui.h"

namespace {

constexpr int kClientWidth = 992;
constexpr int kClientHeight = 300;  // until the first showing places the window
// Pixels of background a saved picture keeps under its lowest shape.
constexpr double kPngMargin = 4;
// The critical path's toggle.
constexpr auto kPathKey = Qt::CTRL | Qt::Key_K;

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

    BackButton = MakeButton(this, "BackButton", zynt::FromUtf8(zynt::layout::kBackText));
    BackButton->setToolTip(zynt::FromUtf8(zynt::layout::kBackTip));
    ForwardButton = MakeButton(this, "ForwardButton", zynt::FromUtf8(zynt::layout::kForwardText));
    ForwardButton->setToolTip(zynt::FromUtf8(zynt::layout::kForwardTip));
    SaveButton = MakeButton(this, "SaveButton", zynt::FromUtf8(zynt::layout::kSaveText));
    // No key does what it does, so Tab must reach it.
    SaveButton->setFocusPolicy(Qt::StrongFocus);
    SaveButton->installEventFilter(this);
    PathButton = MakeButton(this, "PathButton", zynt::FromUtf8(zynt::layout::kPathToggleText));
    PathButton->setToolTip(zynt::FromUtf8(zynt::layout::kPathToggleTip));
    // Tab goes between the picture and "Сохранить…" alone; the toggle has its key.
    PathButton->setToolTip(QStringLiteral("%1 (%2)").arg(
        PathButton->toolTip(), QKeySequence(kPathKey).toString(QKeySequence::NativeText)));
    PathButton->setCheckable(true);
    auto* pathKey = new QShortcut(QKeySequence(kPathKey), this);
    pathKey->setAutoRepeat(false);
    connect(pathKey, &QShortcut::activated, PathButton, &QPushButton::click);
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
    RowScroll = new QScrollBar(Qt::Vertical, this);
    RowScroll->setObjectName(QStringLiteral("RowScroll"));
    RowScroll->setAccessibleName(QStringLiteral("Прокрутка по строкам"));
    RowScroll->setFocusPolicy(Qt::NoFocus);
    RowScroll->setSingleStep(int(zynt::kTimelineReadableRowHeight));
    RowScroll->hide();

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 4, 8, 4);
    // Else it takes the column's zero spacing, and the buttons and the tick text touch.
    bar->setSpacing(6);
    bar->addWidget(BackButton);
    bar->addWidget(ForwardButton);
    bar->addSpacing(16);
    bar->addWidget(TickLabel);
    bar->addStretch();
    bar->addWidget(PathButton);
    bar->addWidget(SaveButton);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(bar);
    auto* picture = new QHBoxLayout;
    picture->setSpacing(0);
    picture->addWidget(Canvas, 1);
    picture->addWidget(RowScroll);
    column->addLayout(picture, 1);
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
    connect(PathButton, &QPushButton::toggled, this, [this](bool on) {
        zynt::TimelineMarks marks = m_marks;
        marks.path = on;
        setMarks(marks);
    });
    connect(Scroll, &QScrollBar::actionTriggered, this, [this] {
        // The action moves the slider only after this signal.
        QMetaObject::invokeMethod(
            this, [this] { m_viewport.userScrolled(); }, Qt::QueuedConnection);
    });
    connect(Scroll, &QScrollBar::valueChanged, this, [this](int value) {
        m_viewport.showFrom(value + 1);
        Canvas->update();
    });
    connect(RowScroll, &QScrollBar::valueChanged, this, [this](int value) {
        m_viewport.showRowsFrom(value, m_viewport.lowestTop() + m_viewport.view().height);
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

zynt::TimelineInput TimelineWindow::layoutInput() const {
    return zynt::MarkedTimeline(zynt::TimelineInputOf(m_control, m_machine), m_control, m_marks,
                                m_figures.figures());
}

void TimelineWindow::setWaitsOf(int unit) {
    zynt::TimelineMarks marks = m_marks;
    marks.waitsOf = unit;
    setMarks(marks);
}

void TimelineWindow::setMarks(const zynt::TimelineMarks& marks) {
    if (marks == m_marks) return;
    m_marks = marks;
    if (m_marks.path) m_figures.refresh(m_control, m_machine);
    Canvas->update();
}

zynt::TimelinePicture TimelineWindow::visiblePicture() const {
    return zynt::LayoutTimeline(layoutInput(), view());
}

void TimelineWindow::goToTick(zynt::Tick tick) {
    if (zynt::TimelineGoTo(m_control, m_machine, tick, m_markedUnit)) synced();
}

void TimelineWindow::synced() {
    if (m_syncAll)
        m_syncAll(false);  // the timeline is among the windows it refreshes
    else
        refreshLive();
}

void TimelineWindow::markUnit(int u) {
    if (u >= 0 && u < zynt::kUnits) m_markedUnit = u;
}

void TimelineWindow::stepBack() {
    const zynt::Tick now = m_control.currentTick();
    if (now > 0) goToTick(now - 1);
}

void TimelineWindow::stepForward() {
    if (zynt::TimelineStepForward(m_control, m_machine, m_markedUnit)) synced();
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
            goToTick(zynt::TimelineLastTick(m_control));
            break;
        default:
            return false;
    }
    showCursor();
    return true;
}

// Whatever the user scrolled to, a key or button that asks for a tick shows it.
void TimelineWindow::showCursor() {
    m_viewport.reveal();
    showRange();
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

void TimelineWindow::zoomTicks(int steps, double atX) {
    const zynt::TimelineView before = m_viewport.view();
    m_viewport.zoom(steps, atX);
    if (m_viewport.view().tickWidth == before.tickWidth) return;
    showRange();
    Canvas->update();
}

void TimelineWindow::canvasResized() {
    // The picture is laid out in its own pixels and drawn scaled.
    m_viewport.resize(Canvas->width() / m_zoom, Canvas->height() / m_zoom);
    showRange();
}

void TimelineWindow::setZoom(double zoom) {
    const double ratio = zoom / m_zoom;
    m_zoom = zoom;
    setFont(zynt::gui::SansFont(int(std::floor(13 * zoom + 1e-9))));
    setMinimumSize(int(std::lround(400 * zoom)), int(std::lround(kMinClientHeight * zoom)));
    resize((QSizeF(size()) * ratio).toSize());
    canvasResized();
    Canvas->update();
}

void TimelineWindow::showRange() {
    const auto bounded = [](zynt::Tick t) { return int(std::min<zynt::Tick>(t, INT32_MAX)); };
    // A shorter range moves the slider, and the view with it, before it is set back.
    const zynt::Tick first = m_viewport.view().firstTick;
    Scroll->setPageStep(bounded(m_viewport.columns()));
    Scroll->setMaximum(bounded(m_viewport.lastFirstTick() - 1));
    Scroll->setValue(bounded(first - 1));
    showRowRange();
}

void TimelineWindow::showRowRange() {
    m_viewport.showRowsFrom(view().top, zynt::TimelinePictureHeight(layoutInput(), view()));
    const int lowest = int(std::ceil(m_viewport.lowestTop()));
    RowScroll->setRange(0, lowest);
    RowScroll->setPageStep(int(view().height));
    RowScroll->setValue(int(view().top));
    RowScroll->setVisible(lowest > 0);
}

void TimelineWindow::refreshLive() {
    const std::optional<zynt::TimelineRepaint> repaint =
        m_viewport.refresh(zynt::TimelineFactsOf(m_control, m_machine), isVisible());
    // The path changes with the tick anywhere in it, not only in the newest columns.
    const bool pathMoved = m_marks.path && isVisible() && m_figures.refresh(m_control, m_machine);
    if (!repaint && !pathMoved) return;
    if (!repaint) return Canvas->update();
    showRange();
    showTickText();
    if (repaint->all || m_marks.any()) return Canvas->update();
    const QRectF strip(repaint->left * m_zoom, 0, (repaint->right - repaint->left) * m_zoom,
                       Canvas->height());
    Canvas->update(strip.toAlignedRect());
}

void TimelineWindow::showTickText() {
    TickLabel->setText(zynt::FromUtf8(zynt::layout::kTickText)
                           .arg(m_viewport.shown().cursor)
                           .arg(m_viewport.shown().last));
    Canvas->describe(QString::fromStdString(zynt::TickDescription(layoutInput())));
}

void TimelineWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_viewport.forget();  // the hidden window skipped its drawing
    refreshLive();
    if (!m_wasShown && !event->spontaneous()) {
        m_wasShown = true;
        emit firstShown();
    }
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
