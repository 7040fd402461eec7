#include "CPromptDlg.h"

#include "CAboutDlg.h"
#include "CHelpDlg.h"
#include "CGenerateDlg.h"
#include "CNamesDlg.h"
#include "ComboVoiceList.h"
#include "ControlIds.h"
#include "SpeakingWait.h"
#include "common/FileError.h"
#include "common/Translation.h"
#include "model/GuessedWordCount.h"
#include "model/PrefixSearch.h"
#include "model/SettingsKeys.h"
#include "model/SettingsLocation.h"
#include "model/UserTexts.h"
#include "device/MountWatch.h"
#include "speech/AudioFormatTable.h"
#include "speech/PromptLeveller.h"
#include "ui_CPromptDlg.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QIcon>
#include <QKeyEvent>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSocketNotifier>
#include <QTimer>
#include <QUrl>

#include <algorithm>

// Resources of a static library must be registered by hand.
static void initResources() {
    Q_INIT_RESOURCE(quorvane);
}

namespace quorvane {
namespace {

// Long enough to be read, short enough not to be taken for the state of now.
constexpr int kStatusShownMs = 5000;

// Shows the wait cursor for the life of the object.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

CPromptDlg::CPromptDlg(PromptServices services, QWidget* parent)
    : QDialog(parent), m_services(std::move(services)), m_ui(std::make_unique<Ui::CPromptDlg>()),
      m_ruleFile(std::make_unique<RuleFileKeeper>(static_cast<RuleFileKeeper::Host&>(*this),
                                                  m_choices, m_services.perl, m_services.messages,
                                                  m_services.dataFolder)) {
    initResources();
    m_ui->setupUi(this);
    m_ctlVolume = m_ui->sliderVolume;
    m_ctlRate = m_ui->sliderRate;
    m_ctlVoice = m_ui->comboVoice;
    m_ctlFormat = m_ui->comboFormat;
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    // Without a voice nothing can be spoken: say so and go no further.
    m_voice = std::make_unique<VoiceSetup>(m_services.messages, m_services.voice);
    if (!m_voice->created()) {
        m_services.messages.show(ttsFailureText(), MB_ICONWARNING);
        return;
    }
    // Sample and Save As WAV wait for the voice without holding the window.
    m_voice->speech().setSpeechWait(
        SpeakingWait(this, m_services.messages, m_services.speakingLimit));
    m_choices.pass.workers = m_services.renderWorkers;
    m_choices.pass.workerProgram = m_services.renderWorkerProgram;
    LocateDevice();
    connectHandlers();
    watchMounts();
    m_bInitialized = true;
}

CPromptDlg::~CPromptDlg() {
    qApp->removeEventFilter(this);
    // The Names window uses the rule file, which goes with this window.
    delete m_namesDlg.data();
    m_voice.reset();
}

void CPromptDlg::connectHandlers() {
    connect(m_ui->buttonGo, &QPushButton::clicked, this, &CPromptDlg::OnGo);
    connect(m_ui->buttonClose, &QPushButton::clicked, this, &CPromptDlg::OnCancel);
    connect(m_ui->buttonSaveSettings, &QPushButton::clicked, this, &CPromptDlg::SaveSettings);
    connect(m_ui->buttonSample, &QPushButton::clicked, this, &CPromptDlg::OnSample);
    connect(m_ui->buttonRuleFile, &QPushButton::clicked, this, &CPromptDlg::OnBrowseRuleFile);
    connect(m_ui->buttonDebugFile, &QPushButton::clicked, this, &CPromptDlg::OnBrowseDebugFile);
    connect(m_ui->buttonNames, &QPushButton::clicked, this, &CPromptDlg::OnNames);
    // Ticking or clearing Regexps changes what every name becomes. Only the
    // box is read: a tick that UpdateData(false) shows arrives while the
    // other controls are still being filled.
    connect(m_ui->checkRegexps, &QCheckBox::toggled, m_ruleFile.get(),
            &RuleFileKeeper::setRegexps);
    connect(m_ui->buttonDatabaseFile, &QPushButton::clicked, this, &CPromptDlg::OnBrowseDatabase);
    connect(m_ui->buttonOutputDir, &QPushButton::clicked, this, &CPromptDlg::OnBrowseOutput);
    // A folder the user typed is theirs; the drive's own is held to the drive.
    connect(m_ui->editOutput, &QLineEdit::textEdited, this,
            [this] { m_choices.outputFromDrive = false; });
    connect(m_ui->buttonSaveWav, &QPushButton::clicked, this, &CPromptDlg::OnSaveSampleAsWave);
    connect(m_ui->buttonEditRules, &QPushButton::clicked, this, &CPromptDlg::OnEditRules);
    connect(m_ui->buttonAbout, &QPushButton::clicked, this,
            [this] { OnSysCommand(IDM_ABOUTBOX); });
    connect(m_ui->buttonHelp, &QPushButton::clicked, this, &CPromptDlg::OnHelp);
    m_statusClear.setSingleShot(true);
    m_statusClear.setInterval(kStatusShownMs);
    connect(&m_statusClear, &QTimer::timeout, m_ui->labelStatus, &QLabel::clear);
    // Only a choice made by the user counts as a selection change; filling
    // and selecting from code calls the handlers itself where it must.
    connect(m_ctlVoice, qOverload<int>(&QComboBox::activated), this, &CPromptDlg::OnSelchangeVoice);
    connect(m_ctlFormat, qOverload<int>(&QComboBox::activated), this,
            &CPromptDlg::OnSelchangeFormat);
    // Every position the thumb passes applies at once, dragging included.
    // Positions set from code block these signals and apply explicitly.
    for (QSlider* slider : {m_ctlRate, m_ctlVolume})
        connect(slider, &QSlider::valueChanged, this, [this, slider] { OnHScroll(slider); });
    // Like the sliders, the box acts on the voice at once, so Sample, Speak
    // and Hear it sound as the prompts will.
    connect(m_ui->checkTrimAndLevel, &QCheckBox::toggled, this, [this](bool ticked) {
        m_voice->setTrimAndLevel(ticked);
        m_ui->comboLoudness->setEnabled(ticked);
    });
    connect(m_ui->comboLoudness, qOverload<int>(&QComboBox::activated), this,
            [this] { m_voice->setLoudnessTarget(m_ui->comboLoudness->currentData().toInt()); });
    m_replaceChangedTip = m_ui->checkReplaceChanged->toolTip();
    connect(m_ui->checkAlwaysReplace, &QCheckBox::toggled, this,
            &CPromptDlg::ShowWhichReplaceWins);
    qApp->installEventFilter(this);
}

void CPromptDlg::ShowWhichReplaceWins() {
    // Always Replace speaks every prompt again, changed or not: Replace
    // Changed keeps its tick for later but has nothing to decide meanwhile.
    const bool always = m_ui->checkAlwaysReplace->isChecked();
    m_ui->checkReplaceChanged->setEnabled(!always);
    m_ui->checkReplaceChanged->setToolTip(
        always ? tr("Not used while \"Always Replace Output Files\" is ticked: every prompt is "
                    "spoken again, changed or not. Untick it to speak again only the changed "
                    "prompts.")
               : m_replaceChangedTip);
}

void CPromptDlg::setUpWindowMenu() {
    // The window manager owns the window menu here, so the About item lives
    // in the window's context menu and on the About button; F1 opens the
    // guide, where a user looks for help.
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    auto* about = new QAction(tr("&About Quorvane..."), this);
    connect(about, &QAction::triggered, this, [this] { OnSysCommand(IDM_ABOUTBOX); });
    addAction(separator);
    addAction(about);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, &CPromptDlg::OnHelp);
}

void CPromptDlg::OnHelp() {
    // One guide window, raised again when asked for again.
    if (m_helpWindow == nullptr)
        m_helpWindow = new CHelpDlg(this);
    m_helpWindow->show();
    m_helpWindow->raise();
    m_helpWindow->activateWindow();
}

CHelpDlg* CPromptDlg::helpWindow() const {
    return m_helpWindow;
}

namespace {

void exchangeCheck(QCheckBox* box, bool& member, bool save) {
    if (save)
        member = box->isChecked();
    else
        box->setChecked(member);
}

void exchangeText(QLineEdit* edit, std::string& member, bool save) {
    if (save)
        member = edit->text().toStdString();
    else
        edit->setText(QString::fromStdString(member));
}

} // namespace

void CPromptDlg::ExchangeSetting(const SettingsKey& key, bool save) {
    // The voice's lists and sliders act on the voice the moment they change,
    // so they are only read here; LoadSettings shows the stored values.
    std::visit(
        [&](auto field) {
            auto& member = field(m_choices);
            using Value = std::remove_reference_t<decltype(member)>;
            if constexpr (std::is_same_v<Value, bool>) {
                exchangeCheck(findChild<QCheckBox*>(key.control), member, save);
            } else if constexpr (std::is_same_v<Value, int>) {
                if (!save)
                    return;
                if (auto* slider = findChild<QSlider*>(key.control))
                    member = slider->value();
                else if (auto* list = findChild<QComboBox*>(key.control);
                         list && list->currentIndex() >= 0)
                    member = list->currentData().toInt();
            } else if (auto* edit = findChild<QLineEdit*>(key.control)) {
                exchangeText(edit, member, save);
            } else if (save) {
                member = SelectedText(findChild<QComboBox*>(key.control));
            }
        },
        key.field);
}

void CPromptDlg::UpdateData(bool save) {
    for (const SettingsKey& key : kSettingsKeys)
        ExchangeSetting(key, save);
    if (!save)
        m_ui->labelProcessed->setText(QString::fromStdString(m_strProcessedText));
    exchangeCheck(m_ui->checkDebugOutput, m_bDebugOutput, save);
    exchangeText(m_ui->editDebugFile, m_strDebugFile, save);
    if (save)
        m_strSampleText = m_ui->editSample->toPlainText().toStdString();
    else
        m_ui->editSample->setPlainText(QString::fromStdString(m_strSampleText));
}

int CPromptDlg::DoModal() {
    OnInitDialog();
    if (m_bEndedDuringInit)
        return QDialog::Rejected;
    return exec();
}

void CPromptDlg::OnInitDialog() {
    UpdateData(false);
    setUpWindowMenu();
    QIcon icons;
    icons.addFile(":/icons/icon16.png", QSize(16, 16));
    icons.addFile(":/icons/icon32.png", QSize(32, 32));
    setWindowIcon(icons);
    LocateSettingsFile();
    m_strSampleText = tr("Enter text you wish spoken here.").toStdString();
    UpdateData(false);
    InitSpeechControls();
    ShowSliderValues();
    LoadSettings();
    m_ui->checkPlaylist->setFocus();
}

HRESULT CPromptDlg::InitSpeechControls() {
    for (const auto& row : AudioFormatTable::rows())
        m_ctlFormat->addItem(
            QString::fromUtf8(row.label.data(), static_cast<int>(row.label.size())), row.code);
    m_ctlFormat->setCurrentIndex(m_voice->formatRow());
    ComboVoiceList voices(*m_ctlVoice);
    for (std::size_t i = 0; i < m_voice->voiceNames().size(); ++i)
        voices.setItemData(voices.addString(m_voice->voiceNames()[i]), m_voice->voiceTokens()[i]);
    voices.setCurSel(m_voice->voiceIndex());
    for (const int target : PromptLeveller::kLoudnessTargets)
        m_ui->comboLoudness->addItem(tr("%1 LUFS").arg(target), target);
    SelectLoudnessTarget(PromptLeveller::kDefaultTarget);
    m_ui->comboLoudness->setEnabled(m_ui->checkTrimAndLevel->isChecked());
    const QSignalBlocker quietRate(m_ctlRate);
    m_ctlRate->setRange(kRateRange.low, kRateRange.high);
    m_ctlRate->setValue(m_voice->rate());
    const QSignalBlocker quietVolume(m_ctlVolume);
    m_ctlVolume->setRange(kVolumeRange.low, kVolumeRange.high);
    m_ctlVolume->setValue(m_voice->volume());
    return m_voice->setUpResult();
}

void CPromptDlg::SelectLoudnessTarget(int lufs) {
    // A value the list does not offer (typed into the settings file) takes
    // the nearest it does, as the voice does.
    m_ui->comboLoudness->setCurrentIndex(
        m_ui->comboLoudness->findData(PromptLeveller::nearestTarget(lufs)));
}

void CPromptDlg::OnSelchangeVoice() {
    m_voice->selectVoice(m_ctlVoice->currentIndex());
}

void CPromptDlg::OnSelchangeFormat() {
    m_voice->selectFormat(m_ctlFormat->currentIndex());
}

void CPromptDlg::OnHScroll(QSlider* slider) {
    ApplySliderPosition(slider);
}

void CPromptDlg::ShowSliderValues() {
    m_ui->labelRateValue->setNum(m_ctlRate->value());
    m_ui->labelVolumeValue->setNum(m_ctlVolume->value());
}

void CPromptDlg::ApplySliderPosition(QSlider* slider) {
    ShowSliderValues();
    const int position = slider->value();
    if (slider == m_ctlVolume)
        m_voice->setVolume(position);
    else if (slider == m_ctlRate)
        m_voice->setRate(position);
}

void CPromptDlg::OnSample() {
    UpdateData(true);
    WaitCursor wait;
    const std::string spoken = m_ruleFile->apply(m_strSampleText);
    m_strProcessedText = spoken;
    UpdateData(false);
    if (Speakable(spoken))
        m_voice->speech().SpeakAndWait(spoken);
}

bool CPromptDlg::Speakable(const std::string& spoken) {
    if (spoken.size() <= kLongestSpokenText)
        return true;
    m_services.messages.show(SpeechEngine::SpeakErrorText(spoken) + textTooLongReason(spoken),
                             MB_OK);
    return false;
}

void CPromptDlg::LocateDevice() {
    m_choices.locatedAt(m_services.locateDevice(m_services.messages));
}

// A drive plugged in after start-up is found without a restart. The kernel
// signals each change of the mount table, so nothing looks on a timer.
void CPromptDlg::watchMounts() {
    m_mountWatch = std::make_unique<MountWatch>(m_services.mountTable);
    if (!m_mountWatch->isWatching())
        return; // no mount table to watch: the drive is found at start only
    m_mountNotifier =
        new QSocketNotifier(m_mountWatch->descriptor(), QSocketNotifier::Exception, this);
    connect(m_mountNotifier, &QSocketNotifier::activated, this, &CPromptDlg::OnMountsChanged);
}

void CPromptDlg::OnMountsChanged() {
    // What the user typed is never replaced, and a pass keeps its paths.
    if (m_pRun != nullptr || !m_ui->editDatabase->text().isEmpty() ||
        !m_ui->editOutput->text().isEmpty())
        return;
    const std::optional<DeviceLocation> found = m_services.findDevice(m_services.messages);
    if (!found)
        return;
    m_choices.locatedAt(*found);
    m_ui->editDatabase->setText(QString::fromStdString(m_strDatabaseFile));
    m_ui->editOutput->setText(QString::fromStdString(m_strOutputDir));
}

void CPromptDlg::OnBrowseRuleFile() {
    m_ruleFile->choose(this);
}

void CPromptDlg::OnBrowseDebugFile() {
    UpdateData(true);
    const auto chosen =
        chooseFile(true,
                   {tr("Open Debug Output File").toStdString(), m_strDebugFile,
                    tr("Text Files (*.txt)").toStdString(), "txt"},
                   this);
    if (!chosen)
        return;
    m_strDebugFile = chosen->filename().string();
    UpdateData(false);
}

void CPromptDlg::OnBrowseDatabase() {
    UpdateData(true);
    const auto chosen = m_services.files.openFile(
        this, {tr("Choose the Track Database").toStdString(), m_strDatabaseFile,
               tr("Track Databases (artist.db *.db);;All Files (*)").toStdString(), ""});
    if (!chosen)
        return;
    m_strDatabaseFile = chosen->string();
    UpdateData(false);
}

void CPromptDlg::OnBrowseOutput() {
    UpdateData(true);
    const auto chosen = m_services.files.chooseFolder(
        this, {tr("Choose the Output Directory").toStdString(), m_strOutputDir, "", ""});
    if (!chosen)
        return;
    m_strOutputDir = chosen->string();
    m_choices.outputFromDrive = false;
    UpdateData(false);
}

void CPromptDlg::OnSaveSampleAsWave() {
    UpdateData(true);
    if (const auto saved = saveAsWave(this, m_strSampleText, "sample.wav"))
        showStatus(filledIn(tr("Saved %1").toStdString(), {saved->string()}));
}

std::optional<std::filesystem::path> CPromptDlg::saveAsWave(QWidget* owner,
                                                            const std::string& text,
                                                            const std::string& suggestedName) {
    // A text a pass would not speak is refused before a file is asked for.
    const std::string spoken = m_ruleFile->apply(text);
    if (!Speakable(spoken))
        return std::nullopt;
    const auto chosen =
        m_services.files.saveFile(owner, {tr("Save As WAV").toStdString(), suggestedName,
                                          tr("WAV Files (*.wav)").toStdString(), "wav"});
    if (!chosen)
        return std::nullopt;
    WaitCursor wait;
    // Rendered beside the file and renamed over it when whole: a failure
    // leaves an older file of that name as it was, and says why itself.
    if (FAILED(m_voice->speech().SpeakToWaveFile(*chosen, spoken)))
        return std::nullopt;
    return chosen;
}

void CPromptDlg::OnEditRules() {
    m_ruleFile->edit(m_services.openFile);
}

void CPromptDlg::showStatus(const std::string& text) {
    m_ui->labelStatus->setText(QString::fromStdString(text));
    m_statusClear.start();
}

std::optional<std::filesystem::path> CPromptDlg::chooseFile(bool toWrite,
                                                            const FileRequest& request,
                                                            QWidget* owner) {
    // In front of the window that asked, which stays in front of the main one.
    const auto chosen = toWrite ? m_services.files.saveFile(owner, request)
                                : m_services.files.openFile(owner, request);
    // A bare name is found in the current folder, so the current folder
    // follows the choice.
    if (chosen)
        QDir::setCurrent(QString::fromStdString(chosen->parent_path().string()));
    return chosen;
}

void CPromptDlg::OnSysCommand(unsigned id) {
    if (id == IDM_ABOUTBOX) {
        CAboutDlg about(this);
        about.exec();
    }
}

void CPromptDlg::OnCancel() {
    if (!isVisible())
        m_bEndedDuringInit = true;
    QDialog::reject();
}

void CPromptDlg::reject() {
    // Escape never ends the window (see eventFilter); the close box and
    // Alt+F4 arrive here and end it like Close.
    OnCancel();
}

bool CPromptDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != this)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->modifiers() & Qt::AltModifier) != 0)
        return QDialog::eventFilter(watched, event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // Enter never presses a button or ends the window; in the sample
        // text it speaks the sample instead of breaking the line.
        if (QApplication::focusWidget() == m_ui->editSample) {
            UpdateData(true);
            OnSample();
        }
        return true;
    }
    if (key->key() == Qt::Key_Escape)
        return true;
    return QDialog::eventFilter(watched, event);
}

// --- Settings ---------------------------------------------------------------

void CPromptDlg::LocateSettingsFile() {
    m_settingsFile = m_services.settingsFile.empty()
                         ? SettingsLocation::settingsFile(std::nullopt, false)
                         : m_services.settingsFile;
    m_ruleFile->setSettingsFile(m_settingsFile);
    m_ui->buttonSaveSettings->setToolTip(
        tr("Save the choices of this window to %1; the next start restores them. Nothing is "
           "saved otherwise.")
            .arg(QString::fromStdString(m_settingsFile.string())));
}

std::string CPromptDlg::SelectedText(QComboBox* list) const {
    return list->currentIndex() < 0 ? std::string() : list->currentText().toStdString();
}

void CPromptDlg::SelectByPrefix(QComboBox* list, const std::string& text) {
    std::vector<std::string> items;
    for (int i = 0; i < list->count(); ++i)
        items.push_back(list->itemText(i).toStdString());
    list->setCurrentIndex(quorvane::selectByPrefix(items, text, list->currentIndex()));
}

void CPromptDlg::LoadSettings() {
    // A key the file lacks keeps what the controls show.
    UpdateData(true);
    m_choices.readSettingsFile(
        m_settingsFile, m_services.settingsNamed, m_services.messages,
        tr("Start the program in another folder, or name the file with --config.").toStdString());
    SelectByPrefix(m_ctlVoice, m_choices.voice);
    // The sliders keep their thumbs within range, as a stored 15 must give 10.
    const QSignalBlocker quietRate(m_ctlRate);
    const QSignalBlocker quietVolume(m_ctlVolume);
    m_ctlRate->setValue(m_choices.rate);
    m_ctlVolume->setValue(m_choices.volume);
    SelectByPrefix(m_ctlFormat, m_choices.format);
    UpdateData(false);
    OnSelchangeVoice();
    OnSelchangeFormat();
    ApplySliderPosition(m_ctlRate);
    ApplySliderPosition(m_ctlVolume);
    m_voice->setTrimAndLevel(m_choices.trimAndLevel);
    SelectLoudnessTarget(m_choices.loudnessTarget);
    m_voice->setLoudnessTarget(m_ui->comboLoudness->currentData().toInt());
    m_ruleFile->loadStored();
}

void CPromptDlg::SaveSettings() {
    UpdateData(true);
    try {
        m_choices.writeSettingsFile(m_settingsFile);
        showStatus(filledIn(tr("Settings saved to %1").toStdString(), {m_settingsFile.string()}));
    } catch (const FileError& error) {
        // A save that silently fails would leave the user believing the
        // choices were kept.
        m_services.messages.show(filledIn(tr("Unable to save settings to %1: %2").toStdString(),
                                          {m_settingsFile.string(), error.reason()}),
                                 MB_ICONWARNING);
    }
}

// --- Generation -------------------------------------------------------------

void CPromptDlg::OnGo() {
    UpdateData(true);
    const std::string leaving = m_choices.outputLeavingDriveText(
        tr("To write there all the same, type or choose the folder in the Output Directory field.")
            .toStdString());
    if (!leaving.empty()) {
        m_services.messages.show(leaving, MB_ICONWARNING);
        return;
    }
    m_choices.findProfileBesideDatabase(m_services.messages);
    RunOptions options = PassOptions();
    GuessedWordCount words = GuessedWordCount::forPass(options);
    GenerationRun run(std::move(options), m_services.messages,
                      words.counting([this](const std::string& text) {
                          return m_ruleFile->apply(text);
                      }),
                      passReportText);
    if (!run.open()) {
        if (const auto& holder = run.folderHeldBy())
            m_services.messages.show(folderHeldText(run.options().outputDir, *holder),
                                     MB_ICONWARNING);
        return;
    }
    m_pRun = &run;
    bool quitting = false;
    {
        // The pass keeps the rules it started with, so its prompts agree.
        const RuleFileKeeper::InUse passRules = m_ruleFile->hold();
        CGenerateDlg progress(this, run);
        quitting = progress.DoModal() == CGenerateDlg::kFailed;
    }
    m_pRun = nullptr;
    run.finish();
    // A program on its way out asks nothing more.
    if (!quitting)
        ShowPassSummary(run, &words);
    // The pass made prompts the Names window lists as missing.
    if (m_namesDlg)
        m_namesDlg->reload();
}

bool openOnDesktop(const std::filesystem::path& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path.string())));
}

std::string CPromptDlg::PlaylistsSkippedText() const {
    if (!m_bPlaylist || !m_strProfileDir.empty())
        return {};
    return playlistsSkippedText(m_strDriveRoot, true, {});
}

void CPromptDlg::ShowPassSummary(const GenerationRun& run, const GuessedWordCount* words) {
    const std::string playlists = PlaylistsSkippedText();
    const std::string extra = playlists.empty() ? std::string() : "\n" + playlists;
    const std::string summary = passSummaryText(run, SummaryLayout::Box, words);
    if (run.options().debugOutput) {
        // Lost lines were reported instead; a count would read as success.
        if (run.passFailed())
            return;
        m_services.messages.show(summary + extra, MB_ICONINFORMATION);
        return;
    }
    // The prompts are what the user came for: offer to look at them. The
    // failed names, one a line, are folded away behind the box's details.
    const std::string failed = failedNamesText(run.failures());
    const std::string detailsHint =
        failed.empty()
            ? std::string()
            : "\n" + tr("Show Details... lists each name that failed and why.").toStdString();
    // Enter closes the summary; the folder opens only on its own button.
    const MessageAnswer answer = m_services.messages.offer(
        summary + extra + detailsHint, failed, tr("Open Output Folder").toStdString(),
        MB_ICONINFORMATION);
    if (answer == MessageAnswer::Ok && !m_services.openFolder(run.options().outputDir))
        m_services.messages.show(
            filledIn(tr("Unable to open the folder %1: no program to show folders was found.")
                         .toStdString(),
                     {run.options().outputDir}),
            MB_ICONWARNING);
}

RunOptions CPromptDlg::PassOptions() const {
    return m_choices.runOptions(m_voice->renderSettings());
}

// --- Names window -----------------------------------------------------------

CNamesDlg* CPromptDlg::namesWindow() const {
    return m_namesDlg;
}

void CPromptDlg::OnNames() {
    UpdateData(true);
    if (m_namesDlg) {
        m_namesDlg->reload();
    } else {
        m_namesDlg =
            new CNamesDlg(m_services.messages, static_cast<CNamesDlg::Host&>(*this), this);
        m_namesDlg->setObjectName("CNamesDlg");
    }
    m_namesDlg->show();
    m_namesDlg->raise();
    m_namesDlg->activateWindow();
}

// --- What the Names window and the rule file use of this window ---------------

NameSources CPromptDlg::nameSources() {
    UpdateData(true);
    m_choices.findProfileBesideDatabase(m_services.messages);
    NameSources sources = m_choices.nameSources();
    sources.render = m_voice->renderSettings();
    return sources;
}

void CPromptDlg::speak(const std::string& text) {
    if (Speakable(text))
        m_voice->speech().SpeakWithoutWaiting(text);
}

std::string CPromptDlg::voiceName(const std::string& tokenId) {
    return m_voice->voiceNameOf(tokenId);
}

RuleFileKeeper& CPromptDlg::ruleFile() {
    return *m_ruleFile;
}

void CPromptDlg::readControls() {
    UpdateData(true);
}

void CPromptDlg::showChoices() {
    UpdateData(false);
}

void CPromptDlg::endProgram() {
    OnCancel();
}

} // namespace quorvane
