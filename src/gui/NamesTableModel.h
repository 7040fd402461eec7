#pragma once

#include <functional>
#include <string>

#include <QAbstractTableModel>

namespace quorvane {

class NameCatalogue;

// The names list as a table: one row per catalogue row, read from the
// catalogue's compact store when shown, never copied into items.
class NamesTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Kind, AsWritten, AfterRules, File, Prompt, Count, ColumnCount };
    // Answer true or false, for the filter's check boxes.
    // NeedsMakingRole: the prompt is missing, or says something else than
    // the name would be spoken now.
    enum Role { ChangedByRulesRole = Qt::UserRole, NeedsMakingRole };

    explicit NamesTableModel(QObject* parent = nullptr);

    // Shows `catalogue` (not owned; null shows nothing) from its first row.
    void setCatalogue(const NameCatalogue* catalogue);
    // How a changed prompt's tooltip names its voices.
    void setVoiceNames(std::function<std::string(const std::string& tokenId)> voiceName);
    // The catalogue has more rows than the table shows: show them.
    void showNewRows();
    // Every row's spelling after the rules (and so its prompt's state), or
    // its count, has changed.
    void spellingsChanged();
    void countsChanged();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const NameCatalogue* m_catalogue = nullptr;
    std::function<std::string(const std::string& tokenId)> m_voiceName;
    int m_shown = 0;
};

} // namespace quorvane
