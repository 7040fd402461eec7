/*
 * Presents the words of a guessed-word table as a flat, read-only grid with the names that hold
 * each word. show() takes the sources and builds a list of indexes into the table, leaving out
 * heard words unless they are wanted; the row count comes from that list, and data() goes from a
 * view row back to the word. The table and names are kept as pointers, so they must stay alive
 * until show() is given others.
 */
#include "WordsTableModel.h"

#include "common/PrintableText.h"
#include "generate/GuessedWordTable.h"
#include "generate/NameCatalogue.h"

#include <QLocale>

namespace quorvane {
namespace {

// Line ends are escaped so that a name or word containing one still fills a single line of its
// cell or tooltip.
QString text(std::string_view bytes) {
    const std::string shown = printableText(bytes, LineEnds::Escaped);
    return QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
}

// Names shown in the Held By column, and in a row's tooltip.
constexpr std::size_t kNamesInColumn = 3;
constexpr std::size_t kNamesInTooltip = 25;

} // namespace

WordsTableModel::WordsTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void WordsTableModel::show(const GuessedWordTable* table, const NameCatalogue* names,
                           IsHeard heard, bool showHeard) {
    // The reset makes views drop their old indexes, since the same row number may now mean another
    // word.
    beginResetModel();
    m_table = table;
    m_names = names;
    m_heard = std::move(heard);
    m_shown.clear();
    if (m_table)
        for (std::size_t i = 0; i < m_table->words().size(); ++i)
            if (showHeard || !m_heard(m_table->words()[i].key))
                m_shown.push_back(i);
    endResetModel();
}

int WordsTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_shown.size());
}

int WordsTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

// Joins at most `most` names and counts the rest: 5 rows with a `most` of 3 give three names and
// "and 2 more", while exactly 3 rows give no such ending.
QString WordsTableModel::heldBy(std::size_t word, std::size_t most,
                                const QString& separator) const {
    const auto& rows = m_table->words()[word].rows;
    QString names;
    for (std::size_t i = 0; i < rows.size() && i < most; ++i)
        names += (i == 0 ? QString() : separator) + text(m_names->row(rows[i]).asWritten);
    if (rows.size() > most)
        names += separator + tr("and %1 more").arg(QLocale().toString(qlonglong(rows.size() - most)));
    return names;
}

QVariant WordsTableModel::data(const QModelIndex& index, int role) const {
    // Without names the rows are still counted but every cell stays blank, as heldBy() needs the
    // catalogue.
    if (!index.isValid() || !m_table || !m_names || index.row() >= rowCount())
        return {};
    const std::size_t word = wordAt(index.row());
    const GuessedWordTable::Word& entry = m_table->words()[word];
    if (role == Qt::ToolTipRole)
        return heldBy(word, kNamesInTooltip, "\n");
    if (role == Qt::TextAlignmentRole && index.column() == Names)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Word:
        return text(entry.spelling);
    case Names:
        return QLocale().toString(qlonglong(entry.rows.size()));
    case Heard:
        // Asked afresh at each call, whereas the rows were filtered in show(): a word heard since
        // then can read "yes" in a list meant to leave heard words out, until show() runs again.
        return m_heard(entry.key) ? tr("yes") : tr("no");
    case HeldBy:
        return heldBy(word, kNamesInColumn, "; ");
    default:
        return {};
    }
}

QVariant WordsTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Word:
        return tr("Word");
    case Names:
        return tr("Names");
    case Heard:
        return tr("Heard");
    case HeldBy:
        return tr("Held by");
    default:
        return {};
    }
}

} // namespace quorvane
