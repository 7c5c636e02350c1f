#include "file_dialog.h"

#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>

namespace zynt::gui {

void PrepareFileDialog(QFileDialog& dialog) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    auto* files = dialog.findChild<QFileSystemModel*>();
    auto* details = dialog.findChild<QTreeView*>();
    if (!files || !details) return;
    // The Russian sizes, types and dates are longer than the columns Qt gives them.
    QObject::connect(files, &QFileSystemModel::directoryLoaded, details, [details] {
        for (int column = 1; column < details->header()->count(); ++column)
            details->resizeColumnToContents(column);
    });
}

}  // namespace zynt::gui
