// The buttons' pictures, drawn by the desktop, against the images they were
// drawn as when they were made: a changed shape, colour or way of painting
// shows here. ZYNT_PICTURES_OUT=dir writes the images drawn now into dir.
#include "button_pictures.h"

#include <QImage>
#include <QTest>
#include <utility>

#include "window_layout.h"

namespace {

using zynt::layout::Picture;

const std::pair<Picture, const char*> kPictures[] = {
    {Picture::Hand, "hand"},         {Picture::Load, "load"},         {Picture::Start, "start"},
    {Picture::Stop, "stop"},         {Picture::Continue, "continue"}, {Picture::Units, "units"},
    {Picture::Programs, "programs"}, {Picture::Chart, "chart"},       {Picture::Close, "close"},
    {Picture::Bars, "bars"},
};

}  // namespace

class ButtonPicturesTest : public QObject {
    Q_OBJECT
private slots:
    void asMade_data();
    void asMade();
};

void ButtonPicturesTest::asMade_data() {
    QTest::addColumn<int>("picture");
    for (const auto& [picture, name] : kPictures) QTest::newRow(name) << int(picture);
}

void ButtonPicturesTest::asMade() {
    QFETCH(int, picture);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    const QImage drawn =
        zynt::gui::ButtonPicture(Picture(picture)).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(drawn.size(), QSize(16, 16));
    const QByteArray out = qgetenv("ZYNT_PICTURES_OUT");
    if (!out.isEmpty()) QVERIFY(drawn.save(QString::fromLocal8Bit(out) + "/" + name + ".png"));

    const QImage made = QImage(QStringLiteral(ZYNT_FIXTURES "/pictures/desktop/") + name + ".png")
                            .convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(!made.isNull(), qPrintable(name));
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            QVERIFY2(drawn.pixel(x, y) == made.pixel(x, y),
                     qPrintable(QStringLiteral("%1 at %2, %3: %4 instead of %5")
                                    .arg(name)
                                    .arg(x)
                                    .arg(y)
                                    .arg(drawn.pixel(x, y), 8, 16, QLatin1Char('0'))
                                    .arg(made.pixel(x, y), 8, 16, QLatin1Char('0'))));
        }
    }
}

QTEST_MAIN(ButtonPicturesTest)
#include "button_pictures_test.moc"
