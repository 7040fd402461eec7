#include "CPromptDlg.h"

#include "CAboutDlg.h"
#include "CGenerateDlg.h"
#include "CNamesDlg.h"
#include "ComboVoiceList.h"
#include "ControlIds.h"
#include "model/IniFile.h"
#include "model/PrefixSearch.h"
#include "model/SettingsKeys.h"
#include "model/SettingsLocation.h"
#include "common/FileError.h"
#include "device/MountWatch.h"
#include "generate/PromptRenderer.h"
#include "speech/AudioFormatTable.h"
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
#include <QUrl>

#include <algorithm>

// Resources of a static library must be registered by hand.
static void initResources() {
    Q_INIT_RESOURCE(quorvane);
}

namespace quorvane {
namespace {

constexpr const char* kDefaultSampleText = "Enter text you wish spoken here.";
constexpr const char* kAboutMenuText = "&About Quorvane...";
constexpr const char* kTextFilter = "Text Files (*.txt)";
constexpr const char* kExampleRuleFile = "pronunciation.txt";
constexpr int kRateMin = -10, kRateMax = 10, kVolumeMin = 0, kVolumeMax = 100;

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
      m_substitutions(m_services.perl, m_services.messages) {
    initResources();
    m_ui->setupUi(this);
    m_ctlVolume = m_ui->sliderVolume;
    m_ctlRate = m_ui->sliderRate;
    m_ctlVoice = m_ui->comboVoice;
    m_ctlFormat = m_ui->comboFormat;
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    // Without a voice nothing can be spoken: say so and go no further.
    m_services.createVoice(m_cpVoice);
    if (!m_cpVoice) {
        m_services.messages.show(
            "Unable to initialize TTS engine. It probably isn't installed. The program will "
            "terminate.",
            MB_ICONWARNING);
        return;
    }
    m_speech = std::make_unique<SpeechEngine>(m_cpVoice, m_services.messages);
    LocateDevice();
    connectHandlers();
    watchMounts();
    m_bInitialized = true;
}

CPromptDlg::~CPromptDlg() {
    qApp->removeEventFilter(this);
    // The audio output goes before the voice that may still point at it.
    m_cpAudioOut.reset();
    m_speech.reset();
    m_cpVoice.reset();
}

void CPromptDlg::connectHandlers() {
    connect(m_ui->buttonGo, &QPushButton::clicked, this, &CPromptDlg::OnGo);
    connect(m_ui->buttonClose, &QPushButton::clicked, this, &CPromptDlg::OnCancel);
    connect(m_ui->buttonSaveSettings, &QPushButton::clicked, this, &CPromptDlg::SaveSettings);
    connect(m_ui->buttonSample, &QPushButton::clicked, this, &CPromptDlg::OnSample);
    connect(m_ui->buttonRuleFile, &QPushButton::clicked, this, &CPromptDlg::OnBrowseRuleFile);
    connect(m_ui->buttonDebugFile, &QPushButton::clicked, this, &CPromptDlg::OnBrowseDebugFile);
    connect(m_ui->buttonNames, &QPushButton::clicked, this, &CPromptDlg::OnNames);
    // Only a choice made by the user counts as a selection change; filling
    // and selecting from code calls the handlers itself where it must.
    connect(m_ctlVoice, qOverload<int>(&QComboBox::activated), this, &CPromptDlg::OnSelchangeVoice);
    connect(m_ctlFormat, qOverload<int>(&QComboBox::activated), this,
            &CPromptDlg::OnSelchangeFormat);
    // Every position the thumb passes applies at once, dragging included.
    // Positions set from code block these signals and apply explicitly.
    for (QSlider* slider : {m_ctlRate, m_ctlVolume})
        connect(slider, &QSlider::valueChanged, this, [this, slider] { OnHScroll(slider); });
    qApp->installEventFilter(this);
}

void CPromptDlg::setUpWindowMenu() {
    // The window manager owns the window menu here, so the About item lives
    // in the window's context menu and on F1.
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    auto* about = new QAction(QString::fromUtf8(kAboutMenuText), this);
    connect(about, &QAction::triggered, this, [this] { OnSysCommand(IDM_ABOUTBOX); });
    addAction(separator);
    addAction(about);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, [this] { OnSysCommand(IDM_ABOUTBOX); });
}

void CPromptDlg::UpdateData(bool save) {
    const auto check = [save](QCheckBox* box, bool& member) {
        if (save)
            member = box->isChecked();
        else
            box->setChecked(member);
    };
    const auto text = [save](QLineEdit* edit, std::string& member) {
        if (save)
            member = edit->text().toStdString();
        else
            edit->setText(QString::fromStdString(member));
    };
    check(m_ui->checkAlbum, m_bAlbum);
    check(m_ui->checkAlwaysReplace, m_bAlwaysReplace);
    check(m_ui->checkArtist, m_bArtist);
    text(m_ui->editDatabase, m_strDatabaseFile);
    check(m_ui->checkGenre, m_bGenre);
    check(m_ui->checkPlaylist, m_bPlaylist);
    check(m_ui->checkTrack, m_bTrack);
    text(m_ui->editOutput, m_strOutputDir);
    if (!save)
        m_ui->labelProcessed->setText(QString::fromStdString(m_strProcessedText));
    text(m_ui->editRuleFile, m_strRuleFile);
    check(m_ui->checkDebugOutput, m_bDebugOutput);
    text(m_ui->editDebugFile, m_strDebugFile);
    check(m_ui->checkRegexps, m_bRegexps);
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
    m_strSampleText = kDefaultSampleText;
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
    HRESULT result = S_OK;
    SelectCurrentFormat(result);
    if (FAILED(result))
        return result;
    ComboVoiceList voices(*m_ctlVoice);
    result = m_speech->FillVoiceList(voices, m_services.voicesCategory);
    if (FAILED(result))
        return result;
    m_speech->CreateDefaultAudioOutput(m_services.audioOutputCategory, m_cpAudioOut);
    result = m_cpVoice->GetRate(m_rate);
    if (FAILED(result))
        return result;
    const QSignalBlocker quietRate(m_ctlRate);
    m_ctlRate->setRange(kRateMin, kRateMax);
    m_ctlRate->setValue(static_cast<int>(m_rate));
    result = m_cpVoice->GetVolume(m_volume);
    if (FAILED(result))
        return result;
    const QSignalBlocker quietVolume(m_ctlVolume);
    m_ctlVolume->setRange(kVolumeMin, kVolumeMax);
    m_ctlVolume->setValue(m_volume);
    return result;
}

void CPromptDlg::SelectCurrentFormat(HRESULT& result) {
    const OutputFormat current = m_speech->GetOutputFormat();
    if (!current.obtained) {
        m_ctlFormat->setCurrentIndex(0);
        return;
    }
    result = current.formatResult;
    if (FAILED(result))
        return;
    const auto row = AudioFormatTable::rowOfCode(CodeFromFormat(current.format));
    m_formatRow = row.value_or(-1);
    m_ctlFormat->setCurrentIndex(m_formatRow);
}

void CPromptDlg::OnSelchangeVoice() {
    m_speech->ChangeVoice(ComboVoiceList::tokenAt(*m_ctlVoice, m_ctlVoice->currentIndex()));
}

void CPromptDlg::OnSelchangeFormat() {
    const int index = m_ctlFormat->currentIndex();
    m_speech->ChangeFormat(m_cpAudioOut, index < 0 ? -1 : m_ctlFormat->itemData(index).toInt());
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
        m_speech->ChangeVolume(position);
    else if (slider == m_ctlRate)
        m_speech->ChangeRate(position);
}

void CPromptDlg::OnSample() {
    UpdateData(true);
    WaitCursor wait;
    const std::string spoken = ApplySubstitutions(m_strSampleText);
    m_strProcessedText = spoken;
    UpdateData(false);
    m_speech->SpeakAndWait(spoken);
}

std::string CPromptDlg::ApplySubstitutions(const std::string& text) {
    return m_bRegexps ? m_substitutions.Apply(text) : text;
}

void CPromptDlg::LocateDevice() {
    const DeviceLocation found = m_services.locateDevice(m_services.messages);
    m_strDatabaseFile = found.databaseFile;
    m_strOutputDir = found.outputDir;
    m_strProfileDir = found.profileDir;
    m_strDriveRoot = found.root;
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
    m_strDatabaseFile = found->databaseFile;
    m_strOutputDir = found->outputDir;
    m_strProfileDir = found->profileDir;
    m_strDriveRoot = found->root;
    m_ui->editDatabase->setText(QString::fromStdString(m_strDatabaseFile));
    m_ui->editOutput->setText(QString::fromStdString(m_strOutputDir));
}

void CPromptDlg::OnBrowseRuleFile() {
    UpdateData(true);
    // A first choice starts at the shipped example rules, where there are any.
    std::string initialName = m_strRuleFile;
    if (initialName.empty() && !m_services.dataFolder.empty())
        initialName = (m_services.dataFolder / kExampleRuleFile).string();
    const auto chosen =
        chooseFile(false, {"Open Substition File", initialName, kTextFilter, "txt"});
    if (!chosen)
        return;
    m_strRuleFile = RuleFileSetting(*chosen);
    UpdateData(false);
    ReloadRuleFile();
}

void CPromptDlg::ReloadRuleFile() {
    try {
        m_substitutions.SetRuleFile(m_strRuleFile);
    } catch (...) {
        OnCancel();
    }
    if (m_namesDlg)
        m_namesDlg->rulesChanged();
}

std::string CPromptDlg::RuleFileSetting(const std::filesystem::path& chosen) const {
    // The next start looks for a bare name beside the settings file, where
    // stored settings keep their rule files; any other file needs its full
    // path to be found again.
    std::error_code error;
    if (std::filesystem::equivalent(chosen.parent_path(), m_settingsFile.parent_path(), error))
        return chosen.filename().string();
    return std::filesystem::absolute(chosen, error).string();
}

void CPromptDlg::OnBrowseDebugFile() {
    UpdateData(true);
    const auto chosen =
        chooseFile(true, {"Open Debug Output File", m_strDebugFile, kTextFilter, "txt"});
    if (!chosen)
        return;
    m_strDebugFile = chosen->filename().string();
    UpdateData(false);
}

std::optional<std::filesystem::path> CPromptDlg::chooseFile(bool toWrite,
                                                            const FileRequest& request) {
    const auto chosen = toWrite ? m_services.files.saveFile(this, request)
                                : m_services.files.openFile(this, request);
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
    std::error_code error;
    m_settingsFile = m_services.settingsFile.empty()
                         ? std::filesystem::current_path(error) / kSettingsFileName
                         : m_services.settingsFile;
    m_ui->buttonSaveSettings->setToolTip(
        QString::fromStdString("Save the choices of this window to " + m_settingsFile.string() +
                               "; the next start restores them. Nothing is saved otherwise."));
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

SavedSettings CPromptDlg::ControlSettings() const {
    SavedSettings settings;
    settings.playlist = m_bPlaylist;
    settings.artist = m_bArtist;
    settings.album = m_bAlbum;
    settings.track = m_bTrack;
    settings.genre = m_bGenre;
    settings.alwaysReplace = m_bAlwaysReplace;
    settings.useRegExp = m_bRegexps;
    settings.ruleFile = m_strRuleFile;
    settings.voice = SelectedText(m_ctlVoice);
    settings.rate = m_ctlRate->value();
    settings.volume = m_ctlVolume->value();
    settings.format = SelectedText(m_ctlFormat);
    return settings;
}

bool CPromptDlg::SettingsCameWithTheDrive() const {
    std::error_code error;
    return !m_services.settingsNamed &&
           SettingsLocation::isInside(m_settingsFile, m_strDriveRoot) &&
           std::filesystem::exists(m_settingsFile, error);
}

void CPromptDlg::LoadSettings() {
    IniFile file(m_settingsFile);
    if (SettingsCameWithTheDrive()) {
        m_services.messages.show(
            SettingsLocation::ignoredSettingsText(
                m_settingsFile, m_strDriveRoot,
                "Start the program in another folder, or name the file with --config."),
            MB_ICONWARNING);
    } else {
        try {
            file = IniFile::load(m_settingsFile);
        } catch (const FileError&) {
            // An unreadable settings file is treated like a missing one.
        }
    }
    SavedSettings settings = ControlSettings();
    readSettings(file, settings);
    m_bPlaylist = settings.playlist;
    m_bArtist = settings.artist;
    m_bAlbum = settings.album;
    m_bTrack = settings.track;
    m_bGenre = settings.genre;
    m_bAlwaysReplace = settings.alwaysReplace;
    m_bRegexps = settings.useRegExp;
    m_strRuleFile = settings.ruleFile;
    SelectByPrefix(m_ctlVoice, settings.voice);
    // The sliders keep their thumbs within range, as a stored 15 must give 10.
    const QSignalBlocker quietRate(m_ctlRate);
    const QSignalBlocker quietVolume(m_ctlVolume);
    m_ctlRate->setValue(settings.rate);
    m_ctlVolume->setValue(settings.volume);
    SelectByPrefix(m_ctlFormat, settings.format);
    UpdateData(false);
    OnSelchangeVoice();
    OnSelchangeFormat();
    ApplySliderPosition(m_ctlRate);
    ApplySliderPosition(m_ctlVolume);
    PassOverDriveRuleFile();
    if (!m_strRuleFile.empty()) {
        try {
            m_substitutions.SetRuleFile(m_strRuleFile);
        } catch (...) {
            OnCancel();
            return;
        }
        ReportUnreadableRuleFile();
    }
}

void CPromptDlg::PassOverDriveRuleFile() {
    // A stored rule file on the drive is not loaded: loading runs a rule's
    // compile-time code. Choosing it with "..." is naming it.
    std::error_code error;
    const auto ruleFile = std::filesystem::absolute(m_strRuleFile, error);
    if (m_strRuleFile.empty() || !SettingsLocation::isInside(ruleFile, m_strDriveRoot))
        return;
    m_services.messages.show(SettingsLocation::ignoredRuleFileText(
                                 ruleFile, m_strDriveRoot,
                                 "Choose it with the \"...\" button beside Regexps to use it."),
                             MB_ICONWARNING);
    m_strRuleFile.clear();
    m_bRegexps = false;
    UpdateData(false);
}

void CPromptDlg::ReportUnreadableRuleFile() {
    // With Regexps ticked the window promises rewritten names; a rule file
    // that cannot be read would quietly break that promise.
    const auto& failure = m_substitutions.readFailure();
    if (!m_bRegexps || !failure)
        return;
    std::error_code error;
    const auto shown = std::filesystem::absolute(failure->path(), error);
    m_services.messages.show("Unable to open the rule file " + shown.string() + ": " +
                                 failure->reason() +
                                 "\nNo substitution rules apply until a rule file that can be "
                                 "read is chosen with the \"...\" button beside Regexps.",
                             MB_ICONWARNING);
}

void CPromptDlg::SaveSettings() {
    UpdateData(true);
    try {
        // The configuration folder of a menu start may not exist yet.
        std::error_code error;
        std::filesystem::create_directories(m_settingsFile.parent_path(), error);
        IniFile settings = IniFile::load(m_settingsFile);
        writeSettings(settings, ControlSettings());
        settings.save();
    } catch (const FileError& error) {
        // A save that silently fails would leave the user believing the
        // choices were kept.
        m_services.messages.show("Unable to save settings to " + m_settingsFile.string() + ": " +
                                     error.reason(),
                                 MB_ICONWARNING);
    }
}

// --- Generation -------------------------------------------------------------

void CPromptDlg::OnGo() {
    UpdateData(true);
    GenerationRun run(PassOptions(), m_services.messages,
                      [this](const std::string& text) { return ApplySubstitutions(text); });
    if (!run.open())
        return;
    m_pRun = &run;
    bool quitting = false;
    {
        CGenerateDlg progress(this, run);
        quitting = progress.DoModal() == CGenerateDlg::kFailed;
    }
    m_pRun = nullptr;
    run.finish(false);
    // A program on its way out asks nothing more.
    if (!quitting)
        ShowPassSummary(run);
    // The pass made prompts the Names window lists as missing.
    if (m_namesDlg)
        m_namesDlg->reload();
}

bool openInFileManager(const std::filesystem::path& folder) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(folder.string())));
}

std::string CPromptDlg::PlaylistsSkippedText() const {
    if (!m_bPlaylist || !m_strProfileDir.empty())
        return {};
    if (m_strDriveRoot.empty())
        return "Playlist titles were skipped: they are read from the active profile of a drive "
               "labelled DUZOVI, and no such drive was found (the paths were typed by hand).";
    return "Playlist titles were skipped: " + m_strDriveRoot +
           "Profiles/Profiles.ini names no active profile.";
}

void CPromptDlg::ShowPassSummary(const GenerationRun& run) {
    const std::string playlists = PlaylistsSkippedText();
    const std::string extra = playlists.empty() ? std::string() : "\n" + playlists;
    if (run.options().debugOutput) {
        // Lost lines were reported instead; a count would read as success.
        if (run.passFailed())
            return;
        m_services.messages.show(
            (run.cancelled() ? "Generation cancelled.\n" : "Generation finished.\n") +
                std::to_string(run.counts().namesHandedOver) + " names written to " +
                run.options().debugFile + extra,
            MB_ICONINFORMATION);
        return;
    }
    // The prompts are what the user came for: offer to look at them.
    const MessageAnswer answer =
        m_services.messages.show(run.summary() + extra + "\n\nPress OK to open the output folder.",
                                 MB_OKCANCEL | MB_ICONINFORMATION);
    if (answer == MessageAnswer::Ok && !m_services.openFolder(run.options().outputDir))
        m_services.messages.show("Unable to open the folder " + run.options().outputDir +
                                     ": no program to show folders was found.",
                                 MB_ICONWARNING);
}

RunOptions CPromptDlg::PassOptions() const {
    RunOptions options;
    options.databaseFile = m_strDatabaseFile;
    options.profileDir = m_strProfileDir;
    options.categories = {m_bPlaylist, m_bTrack, m_bArtist, m_bAlbum, m_bGenre};
    options.outputDir = m_strOutputDir;
    options.alwaysReplace = m_bAlwaysReplace;
    options.debugOutput = m_bDebugOutput;
    options.debugFile = m_strDebugFile;
    if (!m_bDebugOutput)
        options.render = CurrentRenderSettings(*m_speech);
    options.workers = m_services.renderWorkers;
    options.workerProgram = m_services.renderWorkerProgram;
    return options;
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
        NamesServices names{m_services.messages};
        names.sources = [this] {
            UpdateData(true);
            return NameSources{m_strDatabaseFile,
                               m_strProfileDir,
                               {m_bPlaylist, m_bTrack, m_bArtist, m_bAlbum, m_bGenre},
                               m_strOutputDir};
        };
        names.applyRules = [this](const std::string& text) { return ApplySubstitutions(text); };
        names.speak = [this](const std::string& text) { m_speech->SpeakWithoutWaiting(text); };
        names.ruleFile = [this] { return m_strRuleFile; };
        names.regexpsOn = [this] { return m_bRegexps; };
        names.chooseRuleFile = [this] {
            return chooseFile(true,
                              {"Choose or Create a Rule File", m_strRuleFile, kTextFilter, "txt"});
        };
        names.useRuleFile = [this](const std::string& ruleFile) {
            UpdateData(true);
            m_strRuleFile = ruleFile == m_strRuleFile ? ruleFile : RuleFileSetting(ruleFile);
            m_bRegexps = true;
            UpdateData(false);
            ReloadRuleFile();
        };
        names.reloadRules = [this] { ReloadRuleFile(); };
        m_namesDlg = new CNamesDlg(std::move(names), this);
        m_namesDlg->setObjectName("CNamesDlg");
        // Ticking or clearing Regexps changes what every name becomes.
        connect(m_ui->checkRegexps, &QCheckBox::toggled, m_namesDlg, [this] {
            UpdateData(true);
            m_namesDlg->rulesChanged();
        });
    }
    m_namesDlg->show();
    m_namesDlg->raise();
    m_namesDlg->activateWindow();
}

} // namespace quorvane
