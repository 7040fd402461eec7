#include "CNamesDlg.h"

#include "CFixPronunciationDlg.h"
#include "CWordsView.h"
#include "NamesFilterModel.h"
#include "NamesTableModel.h"
#include "RuleFileKeeper.h"
#include "common/MessageBox.h"
#include "common/Translation.h"
#include "model/UserTexts.h"
#include "substitute/PronunciationFix.h"
#include "ui_CNamesDlg.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QCheckBox>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace quorvane {
namespace {

// Work per turn of the event loop: short enough that typing and scrolling
// never wait on it, long enough that the list fills in well under a second
// per ten thousand names.
constexpr int kSliceMs = 15;
constexpr std::size_t kUnitsPerCheck = 64;
// Typing is let to pause this long before a hundred thousand rows are filtered.
constexpr int kFilterDelayMs = 150;
// Long enough to be read, short enough not to be taken for the state of now.
constexpr int kStatusShownMs = 5000;

} // namespace

CNamesDlg::CNamesDlg(MessageBox& messages, Host& host, QWidget* parent)
    : QDialog(parent), m_messages(messages), m_host(host), m_ruleFile(host.ruleFile()),
      m_ui(std::make_unique<Ui::CNamesDlg>()), m_model(new NamesTableModel(this)),
      m_filter(new NamesFilterModel(this)) {
    m_ui->setupUi(this);
    // Non-modal and a window of its own, beside the main window.
    setWindowFlags(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_model->setVoiceNames(
        [this](const std::string& tokenId) { return m_host.voiceName(tokenId); });
    m_filter->setSourceModel(m_model);
    m_ui->tableNames->setModel(m_filter);
    m_ui->tableNames->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_ui->tableNames->setSortingEnabled(true);
    m_ui->tableNames->verticalHeader()->hide();
    sizeColumns();
    m_ui->tableNames->installEventFilter(this);
    connect(m_ui->tableNames->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CNamesDlg::enableButtons);

    m_fill.setInterval(0);
    connect(&m_fill, &QTimer::timeout, this, &CNamesDlg::fillListSlice);
    m_filterDelay.setSingleShot(true);
    m_filterDelay.setInterval(kFilterDelayMs);
    connect(&m_filterDelay, &QTimer::timeout, this, [this] {
        m_filter->setText(m_ui->editFilter->text());
        showCount();
    });
    connect(m_ui->editFilter, &QLineEdit::textChanged, this, [this] { m_filterDelay.start(); });
    connect(m_ui->checkChanged, &QCheckBox::toggled, this, [this](bool on) {
        m_filter->setOnlyChanged(on);
        showCount();
    });
    connect(m_ui->checkMissing, &QCheckBox::toggled, this, [this](bool on) {
        m_filter->setOnlyWithoutPrompt(on);
        showCount();
    });
    connect(m_ui->buttonSpeak, &QPushButton::clicked, this, &CNamesDlg::OnSpeak);
    connect(m_ui->buttonSpeakWritten, &QPushButton::clicked, this, &CNamesDlg::OnSpeakAsWritten);
    connect(m_ui->buttonFix, &QPushButton::clicked, this, &CNamesDlg::OnFixPronunciation);
    connect(m_ui->buttonUndoFix, &QPushButton::clicked, this, &CNamesDlg::OnUndoLastFix);
    connect(m_ui->buttonPlayPrompt, &QPushButton::clicked, this, &CNamesDlg::OnPlayPrompt);
    connect(m_ui->buttonSaveWav, &QPushButton::clicked, this, &CNamesDlg::OnSaveAsWave);
    connect(m_ui->buttonRemoveOrphans, &QPushButton::clicked, this, &CNamesDlg::OnRemoveOrphans);
    connect(m_ui->buttonClose, &QPushButton::clicked, this, &QDialog::close);
    m_statusClear.setSingleShot(true);
    m_statusClear.setInterval(kStatusShownMs);
    connect(&m_statusClear, &QTimer::timeout, m_ui->labelStatus, &QLabel::clear);
    connect(&m_ruleFile, &RuleFileKeeper::rulesChanged, this, &CNamesDlg::rulesChanged);
    addWordsTab();
    reload();
}

// The names and the words the voice guesses in them are two tabs of the
// window; the buttons below the tabs that act on a name show only with the names.
void CNamesDlg::addWordsTab() {
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName("tabsNamesWords");
    tabs->setAccessibleName(tr("Names or words"));
    tabs->setToolTip(tr("Every name, or the words of the names that the voice has to guess"));
    auto* namesPage = new QWidget(tabs);
    auto* namesLayout = new QVBoxLayout(namesPage);
    namesLayout->setContentsMargins(0, 0, 0, 0);
    m_ui->layout->removeItem(m_ui->filterRow);
    m_ui->filterRow->setParent(nullptr);
    namesLayout->addLayout(m_ui->filterRow);
    m_ui->layout->removeWidget(m_ui->tableNames);
    namesLayout->addWidget(m_ui->tableNames, 1);
    auto* onlyGuessed = new QCheckBox(tr("only names with a word the voice guesses"), namesPage);
    onlyGuessed->setObjectName("checkGuessed");
    onlyGuessed->setAccessibleName(tr("only names with a word the voice guesses"));
    onlyGuessed->setToolTip(tr("Shows only the names that hold a word the voice has no "
                               "dictionary entry for and that you have not yet heard"));
    m_ui->filterRow->addWidget(onlyGuessed);
    m_wordsView = new CWordsView(
        WordsServices{m_messages, [this](const std::string& text) { m_host.speak(text); },
                      [this](const std::string& rule) { return addRule(rule); },
                      [this] { return m_ruleFile.whatOkDoes(); }},
        tabs);
    tabs->addTab(namesPage, tr("&Names"));
    tabs->addTab(m_wordsView, tr("&Words"));
    m_ui->layout->insertWidget(0, tabs, 1);
    connect(onlyGuessed, &QCheckBox::toggled, this, [this](bool on) {
        m_filter->setOnlyRows(on ? &m_wordsView->rowsToHear() : nullptr);
        showCount();
    });
    connect(m_wordsView, &CWordsView::rowsToHearChanged, this, [this, onlyGuessed] {
        if (onlyGuessed->isChecked()) {
            m_filter->setOnlyRows(&m_wordsView->rowsToHear());
            showCount();
        }
    });
    connect(tabs, &QTabWidget::currentChanged, this, [this, tabs] {
        const bool names = tabs->currentIndex() == 0;
        // Undo and the orphans act on the rule file and the drive, not on
        // a name, so they stay with the words too.
        const QWidget* kept[] = {m_ui->buttonClose, m_ui->labelCount, m_ui->buttonUndoFix,
                                 m_ui->buttonRemoveOrphans};
        for (QHBoxLayout* row : {m_ui->buttonRow, m_ui->fixRow})
            for (int i = 0; i < row->count(); ++i) {
                QWidget* widget = row->itemAt(i)->widget();
                if (widget && std::find(std::begin(kept), std::end(kept), widget) == std::end(kept))
                    widget->setVisible(names);
            }
    });
}

CNamesDlg::~CNamesDlg() {
    // The models must not look at the catalogue while both go.
    m_wordsView->clear();
    m_model->setCatalogue(nullptr);
}

// The short columns fit the widest text they can hold, measured once: fitting
// them to the rows would measure every row again as rows arrive. The three
// name columns share what is left of the window, so the table never needs a
// horizontal scroll bar.
void CNamesDlg::sizeColumns() {
    QHeaderView* header = m_ui->tableNames->horizontalHeader();
    header->setStretchLastSection(false);
    const QFontMetrics cells(m_ui->tableNames->font());
    // The cell's own margins and the grid line.
    const int margin =
        2 * (m_ui->tableNames->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1) + 8;
    const auto widest = [&](int column, const std::vector<std::string>& texts) {
        int width = header->sectionSizeHint(column);
        for (const std::string& text : texts)
            width = std::max(width, cells.horizontalAdvance(QString::fromStdString(text)) + margin);
        header->setSectionResizeMode(column, QHeaderView::Interactive);
        header->resizeSection(column, width);
    };
    std::vector<std::string> kinds;
    for (NameKind kind : {NameKind::EmptyDisc, NameKind::UnnamedDisc, NameKind::Playlist,
                          NameKind::Track, NameKind::Artist, NameKind::Album, NameKind::Genre})
        kinds.emplace_back(nameKindText(kind));
    widest(NamesTableModel::Kind, kinds);
    // The state words; a prompt under another spelling adds its file's
    // name, too long to size a column by: the user widens it for that.
    std::vector<std::string> states;
    for (PromptState state : {PromptState::Missing, PromptState::Current, PromptState::Changed,
                              PromptState::Elsewhere, PromptState::Edited})
        states.emplace_back(promptStateText(state));
    widest(NamesTableModel::Prompt, states);
    // A count of a million names still fits.
    widest(NamesTableModel::Count, {"9999999"});
    for (int column : {NamesTableModel::AsWritten, NamesTableModel::AfterRules,
                       NamesTableModel::File})
        header->setSectionResizeMode(column, QHeaderView::Stretch);
}

void CNamesDlg::reload() {
    if (m_inSlice) {
        m_reloadWaiting = true; // once the slice under way has ended
        return;
    }
    m_fill.stop();
    m_wordsView->clear();
    m_model->setCatalogue(nullptr);
    NameSources sources = m_host.nameSources();
    m_outputDir = sources.outputDir;
    // Taken before the files are read: a change made while they are read
    // is a later state.
    m_stamp = CatalogueStamp::of(sources);
    m_wordsView->setVoiceToken(sources.render ? sources.render->voiceTokenId : std::string());
    m_catalogue = std::make_unique<NameCatalogue>(std::move(sources), throughTheRules(),
                                                  m_messages, passReportText);
    if (m_catalogue->open()) {
        m_model->setCatalogue(m_catalogue.get());
        m_fill.start();
    } else {
        m_orphansAsked = false; // the database that cannot be read was said
    }
    showCount();
}

void CNamesDlg::showStatus(const std::string& text) {
    m_ui->labelStatus->setText(QString::fromStdString(text));
    m_statusClear.start();
}

NameCatalogue::Substitute CNamesDlg::throughTheRules() {
    return [this](const std::string& text) { return m_ruleFile.apply(text); };
}

void CNamesDlg::rulesChanged() {
    if (m_inSlice) {
        m_rulesWaiting = true; // once the slice under way has ended
        return;
    }
    m_catalogue->setSubstitute(throughTheRules());
    if (m_catalogue->size() > 0 || !m_catalogue->filled())
        m_fill.start();
}

void CNamesDlg::fillListSlice() {
    // A message box shown on the way (an unreadable playlist, a failing
    // rule) runs its own event loop, in which this timer fires again and
    // the rule file's watcher may report; neither may touch the reading or
    // the rules while a step is still inside them.
    if (m_inSlice)
        return;
    m_inSlice = true;
    const RuleFileKeeper::InUse rulesInUse = m_ruleFile.hold();
    QElapsedTimer slice;
    slice.start();
    const bool wasFilled = m_catalogue->filled();
    bool done = false;
    while (!done && slice.elapsed() < kSliceMs)
        done = m_catalogue->fillSome(kUnitsPerCheck) && m_catalogue->respellSome(kUnitsPerCheck);
    m_model->showNewRows();
    if (!wasFilled && m_catalogue->filled())
        m_model->countsChanged(); // counts grew while rows were shown
    if (done) {
        m_fill.stop();
        m_model->spellingsChanged();
        m_wordsView->build(*m_catalogue);
    }
    showCount();
    m_inSlice = false;
    if (std::exchange(m_reloadWaiting, false))
        reload();
    else if (std::exchange(m_rulesWaiting, false))
        rulesChanged();
    else if (m_catalogue->filled() && std::exchange(m_orphansAsked, false))
        removeOrphansOfFreshCatalogue();
}

void CNamesDlg::showCount() {
    const QLocale locale;
    const auto names = static_cast<qlonglong>(m_catalogue ? m_catalogue->size() : 0);
    QString text;
    if (m_catalogue && !m_catalogue->filled())
        text = tr("Reading: %1 of about %2 names")
                   .arg(locale.toString(static_cast<qlonglong>(m_catalogue->namesRead())),
                        locale.toString(static_cast<qlonglong>(m_catalogue->namesExpected())));
    else if (!m_catalogue)
        text = tr("%Ln name(s), %1 shown", nullptr, int(names)).arg(QString("0"));
    else
        // A pass hands a name over each time the catalogue gives it, and its
        // summary counts so; this list holds each kind and name once.
        text = tr("%Ln name(s), %1 shown (%2 as a pass counts them, %3 files)", nullptr,
                  int(names))
                   .arg(locale.toString(qlonglong(m_filter->rowCount())),
                        locale.toString(static_cast<qlonglong>(m_catalogue->namesRead())),
                        locale.toString(static_cast<qlonglong>(m_catalogue->fileCount())));
    if (m_catalogue && m_catalogue->filled() && !m_catalogue->respelled())
        text += tr("; applying the rules again");
    m_ui->labelCount->setText(text);
    enableButtons();
}

void CNamesDlg::enableButtons() {
    const bool selected = selectedRow().has_value();
    m_ui->buttonSpeak->setEnabled(selected);
    m_ui->buttonSpeakWritten->setEnabled(selected);
    m_ui->buttonFix->setEnabled(selected);
    m_ui->buttonUndoFix->setEnabled(m_ruleFile.canUndoFix());
    m_ui->buttonPlayPrompt->setEnabled(selectedPrompt().has_value());
    m_ui->buttonSaveWav->setEnabled(selected);
    // Orphans are known only once every name is read.
    m_ui->buttonRemoveOrphans->setEnabled(m_catalogue && m_catalogue->filled());
}

void CNamesDlg::OnRemoveOrphans() {
    if (!m_catalogue || !m_catalogue->filled())
        return;
    // The drive may have changed since the list was read (a track renamed,
    // a pass of the command line, other choices in the main window): the
    // orphans are judged on the files as they are now.
    if (CatalogueStamp::of(m_host.nameSources()) != m_stamp) {
        m_orphansAsked = true;
        reload();
        return;
    }
    removeOrphansOfFreshCatalogue();
}

void CNamesDlg::removeOrphansOfFreshCatalogue() {
    if (!m_catalogue->orphansKnown()) {
        m_messages.show(orphansUnknownText(), MB_ICONINFORMATION);
        return;
    }
    std::vector<std::string> fileNames;
    for (const RecordedPrompt* orphan : m_catalogue->orphans())
        fileNames.push_back(orphan->fileName);
    const std::size_t count = fileNames.size();
    const std::string outputDir = m_outputDir;
    if (count == 0) {
        m_messages.show(filledIn(tr("No orphaned prompts in %1: every prompt this program made "
                                    "there is used by a name of the drive.")
                                     .toStdString(),
                                 {outputDir}),
                        MB_ICONINFORMATION);
        return;
    }
    if (m_messages.show(removeOrphansQuestion(fileNames, outputDir),
                        MB_OKCANCEL | MB_ICONQUESTION) != MessageAnswer::Ok)
        return;
    const OrphanRemoval removal = m_catalogue->removeOrphans();
    if (removal.heldBy) {
        m_messages.show(folderHeldText(outputDir, *removal.heldBy), MB_ICONWARNING);
        return;
    }
    m_messages.show(orphansRemovedText(removal, count),
                    removal.failures.empty() ? MB_ICONINFORMATION : MB_ICONWARNING);
    reload();
}

std::optional<std::size_t> CNamesDlg::selectedRow() const {
    const QModelIndex current = m_ui->tableNames->currentIndex();
    if (!current.isValid() || !m_ui->tableNames->selectionModel()->isRowSelected(current.row()))
        return std::nullopt;
    return static_cast<std::size_t>(m_filter->mapToSource(current).row());
}

bool CNamesDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_ui->tableNames && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        OnSpeak();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void CNamesDlg::OnSpeak() {
    m_player.stop();
    if (const auto row = selectedRow())
        m_host.speak(std::string(m_catalogue->row(*row).afterRules));
}

void CNamesDlg::OnSpeakAsWritten() {
    m_player.stop();
    if (const auto row = selectedRow())
        m_host.speak(std::string(m_catalogue->row(*row).asWritten));
}

void CNamesDlg::OnSaveAsWave() {
    const auto row = selectedRow();
    if (!row)
        return;
    // Said here, where the user asked, not behind this window in the main one.
    if (const auto saved = m_host.saveAsWave(this, std::string(m_catalogue->row(*row).asWritten),
                                             std::string(m_catalogue->row(*row).fileName)))
        showStatus(filledIn(tr("Saved %1").toStdString(), {saved->string()}));
}

void CNamesDlg::OnFixPronunciation() {
    const auto row = selectedRow();
    if (!row)
        return;
    const std::string name(m_catalogue->row(*row).asWritten);
    const PronunciationFix fix = m_ruleFile.fixFor(name);
    CFixPronunciationDlg ask(name, fix.before(), m_ruleFile.whatOkDoes(),
                             [this](const std::string& text) { m_host.speak(text); }, this);
    ask.setObjectName("CFixPronunciationDlg");
    ask.setOutcome(fix.possible(),
                   [&fix](const std::string& said) { return fix.outcome(said); });
    // What the user typed is never lost: a rule that could not be added
    // leaves the window open with it, after the box that says why.
    ask.setAcceptCheck([this, &ask, name] {
        const bool added = m_ruleFile.addFix(name, ask.said(), this);
        enableButtons();
        return added;
    });
    ask.exec();
}

bool CNamesDlg::addRule(const std::string& rule) {
    const bool added = m_ruleFile.addRule(rule, this);
    enableButtons();
    return added;
}

void CNamesDlg::OnUndoLastFix() {
    m_ruleFile.undoLastFix();
    enableButtons();
}

std::optional<std::filesystem::path> CNamesDlg::selectedPromptPath() const {
    const auto row = selectedRow();
    if (!row || m_outputDir.empty())
        return std::nullopt;
    const NameCatalogue::Row name = m_catalogue->row(*row);
    const std::string_view file =
        name.presence == PromptPresence::OtherSpelling ? name.presentAs : name.fileName;
    return std::filesystem::path(m_outputDir) / std::string(file);
}

std::optional<std::filesystem::path> CNamesDlg::selectedPrompt() const {
    const auto path = selectedPromptPath();
    std::error_code error;
    if (!path || !std::filesystem::exists(std::filesystem::symlink_status(*path, error)))
        return std::nullopt;
    return path;
}

void CNamesDlg::OnPlayPrompt() {
    // The file may have gone since the list was read: the player says so.
    const auto prompt = selectedPromptPath();
    if (!prompt)
        return;
    m_host.speak({}); // what the voice was saying stops
    const std::string why = m_player.play(*prompt);
    if (!why.empty())
        m_messages.show(filledIn(tr("Unable to play %1: %2.").toStdString(), {prompt->string(), why}),
                        MB_ICONWARNING);
}

} // namespace quorvane
