#include "problem_list_model.h"

#include "editor_texts.h"
#include "shown_text.h"

namespace zynt::gui {
namespace {

QString levelText(ProblemLevel level) {
    switch (level) {
        case ProblemLevel::Error:
            return FromUtf8(layout::kEditorErrorLevel);
        case ProblemLevel::Warning:
            return FromUtf8(layout::kEditorWarningLevel);
        case ProblemLevel::Note:
            return FromUtf8(layout::kEditorNoteLevel);
    }
    return {};
}

}  // namespace

ProblemListModel::ProblemListModel(const ProgramAnalysis& analysis, QObject* parent)
    : QAbstractListModel(parent), m_analysis(analysis) {}

void ProblemListModel::refresh() {
    if (m_shown == m_analysis.problems()) return;
    beginResetModel();
    m_shown = m_analysis.problems();
    endResetModel();
}

int ProblemListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_analysis.entries().size());
}

QVariant ProblemListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const ProblemEntry& entry = m_analysis.entries()[static_cast<std::size_t>(index.row())];
    const Problem& first = m_analysis.problems()[entry.first];
    switch (role) {
        case Qt::DisplayRole:
            return levelText(LevelOf(first.kind)) +
                   QString::fromStdString(m_analysis.entryText(entry));
        case Qt::ToolTipRole:
            return QString::fromStdString(m_analysis.message(first));
        case kLineRole:
            return static_cast<int>(first.line);
        default:
            return {};
    }
}

}  // namespace zynt::gui
