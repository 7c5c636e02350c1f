#include "zynt_application.h"

#include <QMessageBox>
#include <exception>

void ZyntApplication::UseUnscaledPixels() {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_SCALE_FACTOR", "1");
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
}

ZyntApplication::ZyntApplication(int& argc, char** argv) : QApplication(argc, argv) {
    reportError = [](const QString& text) {
        QMessageBox::critical(activeWindow(), QStringLiteral("Ошибка"), text);
    };
}

bool ZyntApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        reportError(QString::fromLocal8Bit(e.what()));
    }
    return false;
}
