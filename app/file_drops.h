#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QMimeData;
class QWidget;

namespace zynt {

// Loads a file dropped on a window: the first local file of the drop, and
// only while may() allows. A drop of anything else is left to the control
// under it, as before (text dropped on the input line, for one).
class FileDrops : public QObject {
public:
    FileDrops(std::function<bool()> may, std::function<void(const QString&)> load,
              QObject* parent = nullptr);

    // Takes file drops anywhere on window, also over its controls that take
    // drops of their own.
    void watch(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString fileOf(const QMimeData* data) const;

    std::function<bool()> m_may;
    std::function<void(const QString&)> m_load;
};

// The first local file among the dropped addresses; empty when there is none.
QString FirstLocalFile(const QMimeData& data);

}  // namespace zynt
