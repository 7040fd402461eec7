/*
 * Narrows the names list to rows that meet all active conditions: the per-row flags, the two roles
 * answered by NamesTableModel, and the base class's text match. Each setter stores its condition
 * and has the rows filtered again.
 */
#include "NamesFilterModel.h"

#include "NamesTableModel.h"

namespace quorvane {

NamesFilterModel::NamesFilterModel(QObject* parent) : QSortFilterProxyModel(parent) {
    setFilterKeyColumn(-1); // any column
    setFilterCaseSensitivity(Qt::CaseInsensitive);
    setSortCaseSensitivity(Qt::CaseInsensitive);
}

void NamesFilterModel::setText(const QString& text) {
    setFilterFixedString(text);
}

void NamesFilterModel::setOnlyChanged(bool only) {
    m_onlyChanged = only;
    invalidateRowsFilter();
}

void NamesFilterModel::setOnlyWithoutPrompt(bool only) {
    m_onlyWithoutPrompt = only;
    invalidateRowsFilter();
}

// The vector is read through the pointer at each filtering, so after changing its contents the
// owner must call this again.
void NamesFilterModel::setOnlyRows(const std::vector<bool>* rows) {
    m_onlyRows = rows;
    invalidateRowsFilter();
}

bool NamesFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    // A row beyond the end of the flags counts as not set, so an empty vector hides every row.
    if (m_onlyRows &&
        (static_cast<std::size_t>(sourceRow) >= m_onlyRows->size() || !(*m_onlyRows)[sourceRow]))
        return false;
    const QModelIndex first = sourceModel()->index(sourceRow, 0, sourceParent);
    if (m_onlyChanged && !first.data(NamesTableModel::ChangedByRulesRole).toBool())
        return false;
    if (m_onlyWithoutPrompt && !first.data(NamesTableModel::NeedsMakingRole).toBool())
        return false;
    return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}

} // namespace quorvane
