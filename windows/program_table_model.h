#pragma once

#include <QAbstractTableModel>

#include "program_table.h"

namespace zynt::gui {

// The program table's command cells as a read-only model: model row r,
// column c is the table's cell (c + 1, r + 1). The header row and column are
// the model's header data.
class ProgramTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit ProgramTableModel(const ProgramTable& table, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Catches up with the table after a load or a translation: announces the
    // rows added since the last call and the change of all the others.
    void tableChanged();

private:
    const ProgramTable& m_table;
    int m_rows;  // the rows the views know of
};

}  // namespace zynt::gui
