#pragma once

#include <QSortFilterProxyModel>

#include <vector>

namespace quorvane {

// The names list as the user narrows it: a text found in any column (letter
// case aside), and optionally only the names the rules change or only those
// without a prompt.
class NamesFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit NamesFilterModel(QObject* parent = nullptr);

    void setText(const QString& text);
    void setOnlyChanged(bool only);
    void setOnlyWithoutPrompt(bool only);
    // Only the names whose flag in `rows` (one per source row, not owned) is
    // set: those with a word the voice guesses. Null shows every name.
    void setOnlyRows(const std::vector<bool>* rows);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    bool m_onlyChanged = false;
    bool m_onlyWithoutPrompt = false;
    const std::vector<bool>* m_onlyRows = nullptr;
};

} // namespace quorvane
