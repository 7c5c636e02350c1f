#pragma once

#include <QAbstractListModel>

#include "program_analysis.h"

namespace zynt::gui {

// The problems of the editor's text as a list, one entry per line and
// reason, each beginning with its level in words. It is read anew only when
// the problems changed, so typing in a comment keeps the list as it stands.
class ProblemListModel : public QAbstractListModel {
public:
    static constexpr int kLineRole = Qt::UserRole;

    ProblemListModel(const ProgramAnalysis& analysis, QObject* parent = nullptr);

    // After the analysis changed.
    void refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const ProgramAnalysis& m_analysis;
    std::vector<Problem> m_shown;
};

}  // namespace zynt::gui
