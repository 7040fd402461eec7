#pragma once

#include "generate/NameCatalogue.h"
#include "speech/PromptPlayer.h"

#include <QDialog>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ui {
class CNamesDlg;
}

namespace quorvane {

class MessageBox;
class NamesFilterModel;
class NamesTableModel;

// What the Names window uses of the main window.
struct NamesServices {
    MessageBox& messages;
    // The catalogue files and output folder the main window's controls name now.
    std::function<NameSources()> sources{};
    // A name through the rules as the main window applies them now.
    std::function<std::string(const std::string&)> applyRules{};
    // Speaks with the main window's voice, rate and volume without waiting for the end.
    std::function<void(const std::string&)> speak{};
    // The rule file as the main window names it (empty: none), and whether Regexps is on.
    std::function<std::string()> ruleFile{};
    std::function<bool()> regexpsOn{};
    // Lets the user choose or create a rule file; nothing when cancelled.
    std::function<std::optional<std::filesystem::path>()> chooseRuleFile{};
    // Makes `ruleFile` the main window's rule file, ticks Regexps and loads
    // the rules the usual way, boxes for invalid rules included.
    std::function<void(const std::string& ruleFile)> useRuleFile{};
    // Loads the main window's rule file again the usual way.
    std::function<void()> reloadRules{};
    // Folders of installed software: a rule file there is copied before a
    // rule is added (RuleFilePlace::systemFolders).
    std::vector<std::filesystem::path> systemFolders{};
    // Asks for a WAV file (offering `fileName`) and writes the name into
    // it, through the rules, as the main window's Save As WAV does.
    std::function<void(const std::string& name, const std::string& fileName)> saveAsWave{};
    // The voice of a token id as the main window's Voice list names it.
    std::function<std::string(const std::string& tokenId)> voiceName{};
};

// The Names window: every name the current settings would hand over, as
// written and after the rules, with its prompt's file and whether it exists.
// It fills in the background, a slice per turn of the event loop, and lets
// the user hear a name and fix how it is said with a new rule.
class CNamesDlg : public QDialog {
    Q_OBJECT
public:
    CNamesDlg(NamesServices services, QWidget* parent);
    ~CNamesDlg() override;

    // Reads the catalogue again from the main window's current choices.
    void reload();
    // The rules (or Regexps) changed: the "after the rules" column follows.
    void rulesChanged();
    // True while names are still being read or respelled.
    bool busy() const { return m_work.isActive(); }
    // True while a slice of the reading is under way: the rules are in use.
    bool applyingRules() const { return m_working; }

    void OnSpeak();
    void OnSpeakAsWritten();
    void OnFixPronunciation();
    void OnUndoLastFix();
    void OnPlayPrompt();
    // Whether the prompt played last is still being played.
    bool playingPrompt() const { return m_player.playing(); }
    void OnSaveAsWave();
    void OnRemoveOrphans();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sizeColumns();
    void doSomeWork();
    void showCount();
    void enableButtons();
    std::optional<std::size_t> selectedRow() const;
    std::string whatOkDoes(const std::string& ruleFile, bool regexps) const;
    bool addFix(const std::string& name, const std::string& said);
    std::optional<std::string> ruleFileToWrite(const std::string& ruleFile);
    bool appendRule(const std::string& ruleFile, const std::string& rule);
    // The selected name's prompt file in the output folder, when there is one.
    std::optional<std::filesystem::path> selectedPrompt() const;

    NamesServices m_services;
    std::unique_ptr<Ui::CNamesDlg> m_ui;
    NamesTableModel* m_model;
    NamesFilterModel* m_filter;
    std::unique_ptr<NameCatalogue> m_catalogue;
    QTimer m_work;
    bool m_working = false;
    bool m_reloadWaiting = false;
    bool m_rulesWaiting = false;
    QTimer m_filterDelay;
    // The output folder the list was read for.
    std::string m_outputDir;
    // The rule the last fix added and the file it went to, for Undo Last Fix.
    struct AddedRule {
        std::string ruleFile;
        std::string rule;
    };
    std::optional<AddedRule> m_lastFix;
    PromptPlayer m_player;
};

} // namespace quorvane
