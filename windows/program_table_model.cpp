#include "program_table_model.h"

#include "text_limits.h"

#include "shown_text.h"

namespace zynt::gui {
namespace {

// Given as a plain int, which every Qt 6 view reads.
constexpr int kTextAlignment = Qt::AlignLeft | Qt::AlignVCenter;

}  // namespace

ProgramTableModel::ProgramTableModel(const ProgramTable& table, QObject* parent)
    : QAbstractTableModel(parent), m_table(table), m_rows(table.rowCount() - 1) {}

int ProgramTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int ProgramTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ProgramTable::kColumns - 1;
}

QVariant ProgramTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    switch (role) {
        case Qt::DisplayRole:
            return zynt::FromUtf8(
                layout::ShownHead(m_table.command(index.column() + 1, index.row() + 1), layout::kCellTextBytes));
        case Qt::TextAlignmentRole:
            return kTextAlignment;
        default:
            return {};
    }
}

QVariant ProgramTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::TextAlignmentRole) return kTextAlignment;
    if (role != Qt::DisplayRole) return {};
    return zynt::FromUtf8(orientation == Qt::Horizontal ? ProgramTable::columnHeader(section + 1)
                                                        : ProgramTable::rowHeader(section + 1));
}

Qt::ItemFlags ProgramTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void ProgramTableModel::tableChanged() {
    const int known = m_rows;
    const int rows = m_table.rowCount() - 1;
    if (rows > known) {
        beginInsertRows({}, known, rows - 1);
        m_rows = rows;
        endInsertRows();
    }
    if (known > 0) emit dataChanged(index(0, 0), index(known - 1, columnCount() - 1));
}

}  // namespace zynt::gui
