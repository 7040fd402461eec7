#pragma once

#include "generate/CatalogueStamp.h"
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

class CWordsView;
class MessageBox;
class PerlEvaluator;
class NamesFilterModel;
class NamesTableModel;

// What the Names window uses of the main window.
struct NamesServices {
    MessageBox& messages;
    // Tries a fix's rule on the text the rules before it leave.
    PerlEvaluator& perl;
    // The catalogue files and output folder the main window's controls name now.
    std::function<NameSources()> sources{};
    // A name through the rules as the main window applies them now.
    std::function<std::string(const std::string&)> applyRules{};
    // Speaks with the main window's voice, rate and volume without waiting for the end.
    std::function<void(const std::string&)> speak{};
    // The rule file as the main window names it (empty: none), and whether Regexps is on.
    std::function<std::string()> ruleFile{};
    std::function<bool()> regexpsOn{};
    // Lets the user choose or create a rule file, in a file dialog in front
    // of `owner`; nothing when cancelled.
    std::function<std::optional<std::filesystem::path>(QWidget* owner)> chooseRuleFile{};
    // Makes `ruleFile` the main window's rule file, ticks Regexps and loads
    // the rules the usual way, boxes for invalid rules included.
    std::function<void(const std::string& ruleFile)> useRuleFile{};
    // Loads the main window's rule file again the usual way.
    std::function<void()> reloadRules{};
    // Folders of installed software: a rule file there is copied before a
    // rule is added (RuleFilePlace::systemFolders).
    std::vector<std::filesystem::path> systemFolders{};
    // Asks for a WAV file (offering `fileName`, in a file dialog in front of
    // `owner`) and writes the name into it, through the rules, as the main
    // window's Save As WAV does. Answers the file written; nothing when none was.
    std::function<std::optional<std::filesystem::path>(QWidget* owner, const std::string& name,
                                                       const std::string& fileName)>
        saveAsWave{};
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
    // The window's own status line, cleared again after a few seconds.
    void showStatus(const std::string& text);
    // The view of the words the voice guesses, in its own tab.
    CWordsView& wordsView() { return *m_wordsView; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sizeColumns();
    void doSomeWork();
    void showCount();
    void enableButtons();
    std::optional<std::size_t> selectedRow() const;
    // Where a fix's rule goes: the rule file, or a copy of it made first.
    struct FixPlace {
        std::string ruleFile; // empty: none chosen yet
        std::optional<std::filesystem::path> copy;
        std::string whyCopied;
    };
    FixPlace fixPlace(const std::string& ruleFile) const;
    std::string whatOkDoes(const FixPlace& place, bool regexps) const;
    bool addFix(const std::string& name, const std::string& said);
    std::optional<std::string> ruleFileToWrite(const FixPlace& place);
    // Asks about the orphaned prompts of a catalogue read since its files last changed.
    void removeOrphansOfFreshCatalogue();
    // The rule file a fix goes to: the one in use, or one the user chooses now.
    std::optional<std::string> chosenRuleFile();
    // Adds `rule` to `chosen` (or to its copy, where it cannot be written).
    bool addRuleTo(const std::string& chosen, const std::string& rule);
    bool addRule(const std::string& rule);
    void addWordsTab();
    bool appendRule(const std::string& ruleFile, const std::string& rule);
    // The selected name's prompt file in the output folder, there or not.
    std::optional<std::filesystem::path> selectedPromptPath() const;
    // The same when the folder holds it.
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
    // The catalogue's files as they were when the list was read.
    CatalogueStamp m_stamp;
    // Remove Orphaned Prompts waits for the list being read again.
    bool m_orphansAsked = false;
    QTimer m_statusClear;
    // The rule the last fix added and the file it went to, for Undo Last Fix.
    struct AddedRule {
        std::string ruleFile;
        std::string rule;
    };
    std::optional<AddedRule> m_lastFix;
    PromptPlayer m_player;
    CWordsView* m_wordsView = nullptr;
};

} // namespace quorvane
