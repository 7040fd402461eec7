#pragma once

#include <QAbstractTableModel>

#include <functional>
#include <string_view>
#include <vector>

namespace quorvane {

class GuessedWordTable;
class NameCatalogue;

// The Words view as a table: one row per word the voice guesses (those
// shown: the words not yet heard, or every word), most held first, with
// how many names hold it and those names.
class WordsTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Word, Names, Heard, HeldBy, ColumnCount };
    using IsHeard = std::function<bool(std::string_view key)>;

    explicit WordsTableModel(QObject* parent = nullptr);

    // Shows the words of `table` (not owned; null shows nothing), those
    // heard only when `showHeard`.
    void show(const GuessedWordTable* table, const NameCatalogue* names, IsHeard heard,
              bool showHeard);
    // The index in the table's words() of a shown row.
    std::size_t wordAt(int row) const { return m_shown[static_cast<std::size_t>(row)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString heldBy(std::size_t word, std::size_t most, const QString& separator) const;

    const GuessedWordTable* m_table = nullptr;
    const NameCatalogue* m_names = nullptr;
    IsHeard m_heard;
    std::vector<std::size_t> m_shown;
};

} // namespace quorvane
