#pragma once

#include "CNamesDlg.h"
#include "FilePicker.h"
#include "RuleFileKeeper.h"
#include "common/FileError.h"
#include "common/MessageBox.h"
#include "common/TextFile.h"
#include "device/DeviceLocator.h"
#include "device/MountTable.h"
#include "generate/GenerationRun.h"
#include "generate/WorkerPool.h"
#include "model/UserChoices.h"
#include "model/VoiceSetup.h"
#include "speech/ResultCodes.h"
#include "speech/SpeechEngine.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QSlider;
class QSocketNotifier;
class QTimer;

namespace Ui {
class CPromptDlg;
}

namespace quorvane {

class GuessedWordCount;
class MountWatch;
class CHelpDlg;
class PerlEvaluator;
struct SettingsKey;

// Opens `path` as the desktop opens it: a folder in the file manager, a file
// in the program for its type. False when no program could be started.
bool openOnDesktop(const std::filesystem::path& path);

// What the main window uses from the world outside it; tests replace parts.
struct PromptServices {
    MessageBox& messages;
    FilePicker& files;
    PerlEvaluator& perl;
    // Finds the drive; reports a missing drive or profile index itself.
    std::function<DeviceLocation(MessageBox&)> locateDevice = locateSystemDevice;
    // Finds the drive again when the mounts change, quiet when it is not there.
    std::function<std::optional<DeviceLocation>(MessageBox&)> findDevice = findSystemDevice;
    // The mount table whose changes make the window look for the drive again.
    std::filesystem::path mountTable = MountTable::kSystemPath;
    // The voice and the categories the Voice list and the audio output come from.
    VoiceSources voice{};
    // Render worker processes of a pass (0: one per core), and their
    // program (empty: the one installed beside the program).
    int renderWorkers = 0;
    std::filesystem::path renderWorkerProgram = {};
    // The settings file; empty means quorvane.ini in the working folder.
    std::filesystem::path settingsFile{};
    // The user named the settings file (--config): it is read even from
    // inside the drive's folder.
    bool settingsNamed = false;
    // Opens a folder in the desktop's file manager; false when it could not.
    // Tests record the folder instead of opening anything.
    std::function<bool(const std::filesystem::path&)> openFolder = openOnDesktop;
    // Opens a file in the desktop's program for its type (the rule file in
    // a text editor); false when no program could be started.
    std::function<bool(const std::filesystem::path&)> openFile = openOnDesktop;
    // Where the installed example files are; empty when there are none.
    std::filesystem::path dataFolder{};
    // How long Sample and Save As WAV may speak one text before it is
    // stopped, as a pass ends a rendering that hangs.
    std::chrono::milliseconds speakingLimit = WorkerPool::kLongestRendering;
};

// The main window: the user's choices (shown in its controls and kept in the
// settings file), the voice, and Go. The rule file's life is its
// RuleFileKeeper's; the Names window asks this window for names, speech and
// the rule file through CNamesDlg::Host.
class CPromptDlg : public QDialog, private RuleFileKeeper::Host, private CNamesDlg::Host {
    Q_OBJECT
public:
    explicit CPromptDlg(PromptServices services, QWidget* parent = nullptr);
    ~CPromptDlg() override;

    // True when construction created the voice: only then may the window run.
    bool isInitialized() const { return m_bInitialized; }

    // Initialises the window, then runs it modally unless initialisation
    // already ended it (cancel at an invalid rule). Answers the dialog code.
    int DoModal();
    void OnInitDialog();

    // Copies controls to members (save = true) or members to controls.
    void UpdateData(bool save);

    // Handlers.
    void OnGo();
    void OnSample();
    void OnSelchangeVoice();
    void OnSelchangeFormat();
    void OnHScroll(QSlider* slider);
    void OnBrowseRuleFile();
    void OnBrowseDebugFile();
    void OnBrowseDatabase();
    void OnBrowseOutput();
    // Writes the sample text, as Sample would speak it, into a WAV file the
    // user names.
    void OnSaveSampleAsWave();
    // Opens the rule file in the desktop's text editor.
    void OnEditRules();
    void SaveSettings();
    void OnSysCommand(unsigned id);
    // Selects the Loudness list's target nearest `lufs`.
    void SelectLoudnessTarget(int lufs);
    // Replace Changed is greyed out, and says why, while Always Replace wins.
    void ShowWhichReplaceWins();
    // Opens the user's guide (F1, Help), or brings it to the front.
    void OnHelp();
    CHelpDlg* helpWindow() const;
    void OnCancel();
    // The mounts changed: a drive plugged in fills the empty path fields.
    void OnMountsChanged();
    // Opens the Names window (or brings it up to date and to the front).
    void OnNames();
    CNamesDlg* namesWindow() const;
    // The status line under the window, cleared again after a few seconds.
    void showStatus(const std::string& text);

    // Operations the rest of the program calls.
    void LocateDevice();
    void LocateSettingsFile();
    void LoadSettings();

    const std::filesystem::path& settingsFile() const { return m_settingsFile; }
    // The active profile's folder on the drive; no control shows it.
    const std::string& profileDir() const { return m_strProfileDir; }
    SubstitutionSet& substitutions() { return m_ruleFile->rules(); }
    const std::shared_ptr<SpVoice>& voice() const { return m_voice->voice(); }
    const std::shared_ptr<SpAudio>& audioOutput() const { return m_voice->audioOutput(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    // What the user chose; the controls show it.
    UserChoices m_choices;
    // Members bound to controls, named as the controls they mirror: the
    // choices the model holds, and the window's own texts.
    std::string& m_strDatabaseFile = m_choices.pass.databaseFile;
    bool& m_bPlaylist = m_choices.pass.categories.playlist;
    std::string& m_strOutputDir = m_choices.pass.outputDir;
    std::string m_strProcessedText;
    bool& m_bDebugOutput = m_choices.pass.debugOutput;
    std::string& m_strDebugFile = m_choices.pass.debugFile;
    std::string m_strSampleText;
    std::string& m_strProfileDir = m_choices.pass.profileDir;
    // The found drive's root folder: settings and rule files there are not
    // the user's. Empty without a drive.
    std::string& m_strDriveRoot = m_choices.driveRoot;

    void connectHandlers();
    void watchMounts();
    void setUpWindowMenu();
    HRESULT InitSpeechControls();
    // Copies one saved choice between its control and the model.
    void ExchangeSetting(const SettingsKey& key, bool save);
    void ApplySliderPosition(QSlider* slider);
    std::string SelectedText(QComboBox* list) const;
    void SelectByPrefix(QComboBox* list, const std::string& text);
    RunOptions PassOptions() const;
    // The box that closes a pass, with what the run's own summary leaves out.
    void ShowPassSummary(const GenerationRun& run, const GuessedWordCount* words = nullptr);
    std::string PlaylistsSkippedText() const;
    void ShowSliderValues();
    // A file dialog in front of `owner`.
    std::optional<std::filesystem::path> chooseFile(bool toWrite, const FileRequest& request,
                                                    QWidget* owner) override;
    // Asks for a WAV file, in a file dialog in front of `owner`, and renders
    // `text` (after the rules) into it. Answers the file when it was written.
    std::optional<std::filesystem::path> saveAsWave(QWidget* owner, const std::string& text,
                                                    const std::string& suggestedName) override;
    // False, after saying why, when `spoken` is longer than a pass speaks.
    bool Speakable(const std::string& spoken);
    // The rest of what the Names window and the rule file use of this window.
    NameSources nameSources() override;
    void speak(const std::string& text) override;
    std::string voiceName(const std::string& tokenId) override;
    RuleFileKeeper& ruleFile() override;
    void readControls() override;
    void showChoices() override;
    void endProgram() override;

    PromptServices m_services;
    std::unique_ptr<Ui::CPromptDlg> m_ui;
    bool m_bInitialized = false;
    bool m_bEndedDuringInit = false;
    QSlider* m_ctlVolume = nullptr;
    QSlider* m_ctlRate = nullptr;
    QComboBox* m_ctlVoice = nullptr;
    QComboBox* m_ctlFormat = nullptr;
    std::unique_ptr<RuleFileKeeper> m_ruleFile;
    std::unique_ptr<VoiceSetup> m_voice;
    std::filesystem::path m_settingsFile;
    QPointer<CNamesDlg> m_namesDlg;
    QPointer<CHelpDlg> m_helpWindow;
    QString m_replaceChangedTip;
    // The pass under way; null between passes.
    GenerationRun* m_pRun = nullptr;
    std::unique_ptr<MountWatch> m_mountWatch;
    QSocketNotifier* m_mountNotifier = nullptr;
    QTimer m_statusClear;
};

} // namespace quorvane
