#include "CNamesDlg.h"

#include "CFixPronunciationDlg.h"
#include "NamesFilterModel.h"
#include "NamesTableModel.h"
#include "common/FileError.h"
#include "common/MessageBox.h"
#include "model/UserTexts.h"
#include "substitute/PronunciationRule.h"
#include "ui_CNamesDlg.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>

#include <iterator>
#include <utility>

#include <iterator>

namespace quorvane {
namespace {

// Work per turn of the event loop: short enough that typing and scrolling
// never wait on it, long enough that the list fills in well under a second
// per ten thousand names.
constexpr int kSliceMs = 15;
constexpr std::size_t kUnitsPerCheck = 64;
// Typing is let to pause this long before a hundred thousand rows are filtered.
constexpr int kFilterDelayMs = 150;
// How soon a change of the rule file is looked at again when the rules were in use.
constexpr int kRuleFileRetryMs = 200;

std::optional<std::filesystem::file_time_type> modificationTime(const std::string& path) {
    std::error_code error;
    const auto time = std::filesystem::last_write_time(path, error);
    if (error)
        return std::nullopt;
    return time;
}

} // namespace

CNamesDlg::CNamesDlg(NamesServices services, QWidget* parent)
    : QDialog(parent), m_services(std::move(services)), m_ui(std::make_unique<Ui::CNamesDlg>()),
      m_model(new NamesTableModel(this)), m_filter(new NamesFilterModel(this)) {
    m_ui->setupUi(this);
    // Non-modal and a window of its own, beside the main window.
    setWindowFlags(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_filter->setSourceModel(m_model);
    m_ui->tableNames->setModel(m_filter);
    m_ui->tableNames->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_ui->tableNames->setSortingEnabled(true);
    m_ui->tableNames->verticalHeader()->hide();
    m_ui->tableNames->horizontalHeader()->setStretchLastSection(true);
    // Fixed widths: fitting columns to their contents would measure every
    // row again as rows arrive.
    const int widths[] = {90, 230, 230, 230, 70};
    for (int column = 0; column < int(std::size(widths)); ++column)
        m_ui->tableNames->setColumnWidth(column, widths[column]);
    m_ui->tableNames->installEventFilter(this);
    connect(m_ui->tableNames->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CNamesDlg::enableButtons);

    m_work.setInterval(0);
    connect(&m_work, &QTimer::timeout, this, &CNamesDlg::doSomeWork);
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
    connect(m_ui->buttonRemoveOrphans, &QPushButton::clicked, this, &CNamesDlg::OnRemoveOrphans);
    connect(m_ui->buttonClose, &QPushButton::clicked, this, &QDialog::close);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &CNamesDlg::onRuleFileChanged);
    m_ruleFileRetry.setSingleShot(true);
    m_ruleFileRetry.setInterval(kRuleFileRetryMs);
    connect(&m_ruleFileRetry, &QTimer::timeout, this, &CNamesDlg::onRuleFileChanged);
    reload();
}

CNamesDlg::~CNamesDlg() {
    // The model must not look at the catalogue while both go.
    m_model->setCatalogue(nullptr);
}

void CNamesDlg::reload() {
    if (m_working) {
        m_reloadWaiting = true; // once the slice under way has ended
        return;
    }
    m_work.stop();
    m_model->setCatalogue(nullptr);
    m_catalogue = std::make_unique<NameCatalogue>(m_services.sources(), m_services.applyRules,
                                                  m_services.messages);
    watchRuleFile();
    if (m_catalogue->open()) {
        m_model->setCatalogue(m_catalogue.get());
        m_work.start();
    }
    showCount();
}

void CNamesDlg::rulesChanged() {
    if (m_working) {
        m_rulesWaiting = true; // once the slice under way has ended
        return;
    }
    watchRuleFile();
    m_catalogue->setSubstitute(m_services.applyRules);
    if (m_catalogue->size() > 0 || !m_catalogue->filled())
        m_work.start();
}

void CNamesDlg::doSomeWork() {
    // A message box shown on the way (an unreadable playlist, a failing
    // rule) runs its own event loop, in which this timer fires again and
    // the rule file's watcher may report; neither may touch the reading or
    // the rules while a step is still inside them.
    if (m_working)
        return;
    m_working = true;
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
        m_work.stop();
        m_model->spellingsChanged();
    }
    showCount();
    m_working = false;
    if (std::exchange(m_reloadWaiting, false))
        reload();
    else if (std::exchange(m_rulesWaiting, false))
        rulesChanged();
}

void CNamesDlg::showCount() {
    const QLocale locale;
    const auto names = static_cast<qlonglong>(m_catalogue ? m_catalogue->size() : 0);
    QString text;
    if (m_catalogue && !m_catalogue->filled())
        text = tr("Reading: %1 of about %2 names")
                   .arg(locale.toString(static_cast<qlonglong>(m_catalogue->namesRead())),
                        locale.toString(static_cast<qlonglong>(m_catalogue->namesExpected())));
    else
        text = tr("%1 names, %2 shown")
                   .arg(locale.toString(names), locale.toString(qlonglong(m_filter->rowCount())));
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
    // Orphans are known only once every name is read.
    m_ui->buttonRemoveOrphans->setEnabled(m_catalogue && m_catalogue->filled());
}

void CNamesDlg::OnRemoveOrphans() {
    if (!m_catalogue || !m_catalogue->filled())
        return;
    if (!m_catalogue->orphansKnown()) {
        m_services.messages.show(kOrphansUnknownText, MB_ICONINFORMATION);
        return;
    }
    const std::size_t count = m_catalogue->orphans().size();
    const std::string outputDir = m_services.sources().outputDir;
    if (count == 0) {
        m_services.messages.show("No orphaned prompts in " + outputDir +
                                     ": every prompt this program made there is used by a name "
                                     "of the drive.",
                                 MB_ICONINFORMATION);
        return;
    }
    if (m_services.messages.show(removeOrphansQuestion(count, outputDir),
                                 MB_OKCANCEL | MB_ICONQUESTION) != MessageAnswer::Ok)
        return;
    const OrphanRemoval removal = m_catalogue->removeOrphans();
    std::string report = "Removed " + std::to_string(removal.removed) + " of " +
                         std::to_string(count) + " orphaned prompts.";
    for (const std::string& failure : removal.failures)
        report += "\nKept " + failure;
    m_services.messages.show(report,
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
    if (const auto row = selectedRow())
        m_services.speak(std::string(m_catalogue->row(*row).afterRules));
}

void CNamesDlg::OnSpeakAsWritten() {
    if (const auto row = selectedRow())
        m_services.speak(std::string(m_catalogue->row(*row).asWritten));
}

std::string CNamesDlg::whatOkDoes(const std::string& ruleFile, bool regexps) const {
    if (ruleFile.empty())
        return "No rule file is chosen. On OK you choose a rule file or name a new one; the rule "
               "is added to it and Regexps is ticked in the main window.";
    if (!regexps)
        return "On OK the rule is added to " + ruleFile +
               ", and Regexps is ticked in the main window so that the rules apply.";
    return "On OK the rule is added to " + ruleFile + ".";
}

void CNamesDlg::OnFixPronunciation() {
    const auto row = selectedRow();
    if (!row)
        return;
    const std::string name(m_catalogue->row(*row).asWritten);
    std::string ruleFile = m_services.ruleFile();
    CFixPronunciationDlg ask(name, std::string(m_catalogue->row(*row).afterRules),
                             whatOkDoes(ruleFile, m_services.regexpsOn()), m_services.speak, this);
    ask.setObjectName("CFixPronunciationDlg");
    if (ask.exec() != QDialog::Accepted)
        return;
    const auto rule = PronunciationRule::make(name, ask.said());
    if (!rule) {
        m_services.messages.show("A name or text that holds a line end cannot become a rule.",
                                 MB_ICONWARNING);
        return;
    }
    if (ruleFile.empty()) {
        const auto chosen = m_services.chooseRuleFile();
        if (!chosen)
            return;
        ruleFile = chosen->string();
    }
    if (!appendRule(ruleFile, *rule))
        return;
    m_services.useRuleFile(ruleFile);
    m_loadedRulesTime = modificationTime(m_services.ruleFile());
    rulesChanged();
}

bool CNamesDlg::appendRule(const std::string& ruleFile, const std::string& rule) {
    try {
        PronunciationRule::appendTo(ruleFile, rule);
        return true;
    } catch (const FileError& error) {
        m_services.messages.show("Unable to add the rule to " + ruleFile + ": " + error.reason(),
                                 MB_ICONWARNING);
    } catch (const RuleRefused& refused) {
        m_services.messages.show(refused.what(), MB_ICONWARNING);
    }
    return false;
}

void CNamesDlg::watchRuleFile() {
    if (!m_watcher.files().isEmpty())
        m_watcher.removePaths(m_watcher.files());
    m_watchedFile = m_services.ruleFile();
    m_loadedRulesTime = modificationTime(m_watchedFile);
    if (!m_watchedFile.empty())
        m_watcher.addPath(QString::fromStdString(m_watchedFile));
}

void CNamesDlg::onRuleFileChanged() {
    // Rules are reloaded only when none is in use: not inside a slice of the
    // reading, and not while a modal window runs (a pass, or a box that a
    // rule's failure opened in the middle of applying the rules).
    if (m_working || QApplication::activeModalWidget() != nullptr) {
        m_ruleFileRetry.start();
        return;
    }
    // An editor that saves by renaming a new file over the old one ends the
    // watch; it starts again on the new file.
    const auto time = modificationTime(m_watchedFile);
    if (time && time == m_loadedRulesTime) {
        watchRuleFile();
        return; // our own change, already loaded
    }
    m_services.reloadRules();
    rulesChanged();
}

} // namespace quorvane
