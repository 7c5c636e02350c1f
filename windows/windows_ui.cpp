/*
 * Passes the machine's requests on to the windows and runs the message box and open dialog. Window
 * pointers stay null until attach, and each use checks for that or tolerates it. Refreshing is a
 * pull: syncAll tells the windows to reread the machine, and showBox does so before its box opens.
 * The last accepted file choice carries over to the next dialog.
 */
#include "windows_ui.h"

#include <QFileDialog>
#include <QMessageBox>

#include "control_panel.h"
#include "file_dialog.h"
#include "file_types.h"
#include "program_table_window.h"
#include "shown_text.h"
#include "text_limits.h"
#include "unit_state_window.h"
#include "window_texts.h"

namespace zynt {
namespace {

QMessageBox::Icon IconOf(BoxKind kind) {
    switch (kind) {
        case BoxKind::Error:
            return QMessageBox::Critical;
        case BoxKind::Warning:
            return QMessageBox::Warning;
        case BoxKind::Information:
            return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

void WindowsUi::attach(ControlPanel& panel, UnitStateWindow& units, ProgramTableWindow& programs) {
    // The pointers are borrowed: the windows must outlive every later call made through this
    // object.
    m_panel = &panel;
    m_units = &units;
    m_programs = &programs;
}

void WindowsUi::syncAll(bool tableTouched) {
    if (m_programs) {
        // Rows are reread only on request, but the file name is refreshed on every call.
        if (tableTouched) m_programs->tableChanged();
        m_programs->refreshFileName();
    }
    if (m_units) m_units->refreshLive();
    if (m_panel) m_panel->syncFromMachine(tableTouched);
    if (m_alsoRefresh) m_alsoRefresh();
}

void WindowsUi::ShowUnit(int u) {
    if (m_units) m_units->ShowUnit(u);
}

void WindowsUi::markCell(int column, int row) {
    // A mark requested before attach is dropped, not kept for later.
    if (!m_programs) return;
    // The mark may lie in rows that a load has just added.
    m_programs->tableChanged();
    m_programs->markCell(column, row);
}

void WindowsUi::showBox(BoxKind kind, const std::string& text) {
    syncAll(true);
    QMessageBox box(IconOf(kind), FromUtf8(layout::BoxTitle(kind)),
                    ShownText(text, layout::kBoxTextBytes), QMessageBox::Ok, boxParent());
    // Otherwise Qt guesses the format, and a message containing something like <b> could be
    // rendered as markup.
    box.setTextFormat(Qt::PlainText);
    execBox(box);
}

std::optional<std::string> WindowsUi::chooseFile(const std::string& filter) {
    const QStringList filters = NameFilters(filter);
    // Applies only while no filter has been remembered; the first entry then becomes the
    // preselected one.
    if (m_last.filter.isEmpty() && !filters.isEmpty()) m_last.filter = filters.front();
    const std::optional<FileChoice> choice = execFileDialog(filters, m_last);
    // Cancelling returns before m_last is assigned, so the earlier path and filter survive.
    if (!choice) return std::nullopt;
    m_last = *choice;
    return choice->path.toStdString();
}

void WindowsUi::execBox(QMessageBox& box) {
    box.exec();
}

std::optional<WindowsUi::FileChoice> WindowsUi::execFileDialog(const QStringList& filters,
                                                               const FileChoice& last) {
    QFileDialog dialog(boxParent());
    gui::PrepareFileDialog(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // A typed name need not exist: the loader reports what cannot be read.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(last.filter);
    if (!last.path.isEmpty()) dialog.selectFile(last.path);
    // Acceptance without a selected file counts as cancelling, which keeps front() off an empty
    // list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return FileChoice{dialog.selectedFiles().front(), dialog.selectedNameFilter()};
}

QWidget* WindowsUi::boxParent() const {
    // Null before attach, which gives the box or dialog no parent.
    return m_panel;
}

QStringList NameFilters(std::string_view filter) {
    QStringList filters;
    for (const layout::FileType& type : layout::FileTypes(filter)) {
        // Outside Windows "*.*" would leave out every name without a dot.
        const QString pattern =
            type.pattern == "*.*" ? QStringLiteral("*") : FromUtf8(type.pattern);
        // "Text|*.txt|All|*.*" gives "Text (*.txt)" and "All (*)". Both arguments go into one arg
        // call, so a "%2" inside a name is not replaced.
        filters << QStringLiteral("%1 (%2)").arg(FromUtf8(type.name), pattern);
    }
    return filters;
}

}  // namespace zynt
