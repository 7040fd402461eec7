/*
 * Presents a NameCatalogue as a table, fetching the row from the catalogue each time a cell is
 * asked for. m_shown is the number of rows the views have been told of; it lags behind a growing
 * catalogue until showNewRows announces the rest. Changes in the catalogue are not noticed here,
 * so showNewRows, spellingsChanged or countsChanged has to be called after them.
 */
#include "NamesTableModel.h"

#include "common/PrintableText.h"
#include "generate/NameCatalogue.h"
#include "model/UserTexts.h"

namespace quorvane {
namespace {

// A cell is one line; a control character in a name shows as its escape.
QString text(std::string_view bytes) {
    const std::string shown = printableText(bytes, LineEnds::Escaped);
    return QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
}

} // namespace

NamesTableModel::NamesTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void NamesTableModel::setCatalogue(const NameCatalogue* catalogue) {
    beginResetModel();
    m_catalogue = catalogue;
    // The reset leaves no rows; showNewRows then adds those of the new catalogue as an ordinary
    // insertion.
    m_shown = 0;
    endResetModel();
    showNewRows();
}

void NamesTableModel::setVoiceNames(
    std::function<std::string(const std::string& tokenId)> voiceName) {
    m_voiceName = std::move(voiceName);
}

void NamesTableModel::showNewRows() {
    const int available = m_catalogue ? static_cast<int>(m_catalogue->size()) : 0;
    // With 100 rows shown and 250 available, rows 100 to 249 are inserted. A smaller catalogue
    // changes nothing here; setCatalogue is what starts again from zero.
    if (available <= m_shown)
        return;
    beginInsertRows({}, m_shown, available - 1);
    m_shown = available;
    endInsertRows();
}

// The range from AfterRules to Prompt takes in File, which lies between them. Without rows there
// is no valid last index, hence the test.
void NamesTableModel::spellingsChanged() {
    if (m_shown > 0)
        emit dataChanged(index(0, AfterRules), index(m_shown - 1, Prompt));
}

void NamesTableModel::countsChanged() {
    if (m_shown > 0)
        emit dataChanged(index(0, Count), index(m_shown - 1, Count));
}

int NamesTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_shown;
}

int NamesTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant NamesTableModel::data(const QModelIndex& index, int role) const {
    // Bounded by m_shown, not by the catalogue's size, which may already be larger than what the
    // views know.
    if (!m_catalogue || !index.isValid() || index.row() >= m_shown)
        return {};
    const NameCatalogue::Row row = m_catalogue->row(static_cast<std::size_t>(index.row()));
    switch (role) {
    case ChangedByRulesRole:
        return row.changedByRules();
    case NeedsMakingRole:
        return row.state == PromptState::Missing || row.state == PromptState::Changed;
    case Qt::ToolTipRole:
        // What the drive says now, beside what the After the rules column says it would.
        if (index.column() == Prompt && row.state == PromptState::Changed && row.recorded &&
            m_catalogue->render()) {
            // Calling an empty std::function throws, so without a lookup the voice's id stands in
            // for its name.
            VoiceNameOf voiceName = m_voiceName;
            if (!voiceName)
                voiceName = [](const std::string& id) { return id; };
            return QString::fromStdString(printableText(
                changedPromptText(*row.recorded, row.afterRules, *m_catalogue->render(),
                                  voiceName),
                LineEnds::Kept));
        }
        return {};
    case Qt::DisplayRole:
        break;
    default:
        return {};
    }
    switch (index.column()) {
    case Kind:
        return text(nameKindText(row.kind));
    case AsWritten:
        return text(row.asWritten);
    case AfterRules:
        return text(row.afterRules);
    case File:
        return text(row.fileName);
    case Prompt:
        return text(promptColumnText(row));
    case Count:
        return static_cast<qulonglong>(row.count); // sorts as a number
    default:
        return {};
    }
}

QVariant NamesTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Row headers are left to the base class, which numbers them from 1.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Kind:
        return tr("Kind");
    case AsWritten:
        return tr("As written");
    case AfterRules:
        return tr("After the rules");
    case File:
        return tr("File");
    case Prompt:
        return tr("Prompt");
    case Count:
        return tr("Count");
    default:
        return {};
    }
}

} // namespace quorvane
