#pragma once

#include <QSortFilterProxyModel>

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

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    bool m_onlyChanged = false;
    bool m_onlyWithoutPrompt = false;
};

} // namespace quorvane
