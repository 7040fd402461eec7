#pragma once

#include "generate/CatalogueStamp.h"
#include "generate/NameCatalogue.h"
#include "speech/PromptPlayer.h"

#include <QDialog>
#include <QTimer>

#include <filesystem>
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
class NamesFilterModel;
class NamesTableModel;
class RuleFileKeeper;

// The Names window: every name the current settings would hand over, as
// written and after the rules, with its prompt's file and whether it exists.
// It fills in the background, a slice per turn of the event loop, and lets
// the user hear a name and fix how it is said with a new rule.
class CNamesDlg : public QDialog {
    Q_OBJECT
public:
    // What the Names window uses of the main window.
    class Host {
    public:
        // The catalogue files and output folder the main window's controls name now.
        virtual NameSources nameSources() = 0;
        // Speaks with the main window's voice, rate and volume without
        // waiting for the end; an empty text stops what is being said.
        virtual void speak(const std::string& text) = 0;
        // Asks for a WAV file (offering `fileName`, in a file dialog in front
        // of `owner`) and writes the name into it, through the rules, as the
        // main window's Save As WAV does. Answers the file written; nothing
        // when none was.
        virtual std::optional<std::filesystem::path>
        saveAsWave(QWidget* owner, const std::string& name, const std::string& fileName) = 0;
        // The voice of a token id as the main window's Voice list names it.
        virtual std::string voiceName(const std::string& tokenId) = 0;
        // The rule file the main window uses, which fixes are added to.
        virtual RuleFileKeeper& ruleFile() = 0;

    protected:
        ~Host() = default;
    };

    CNamesDlg(MessageBox& messages, Host& host, QWidget* parent);
    ~CNamesDlg() override;

    // Reads the catalogue again from the main window's current choices.
    void reload();
    // The rules (or Regexps) changed: the "after the rules" column follows.
    void rulesChanged();
    // True while names are still being read or put through the rules.
    bool fillingList() const { return m_fill.isActive(); }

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
    // Reads names and puts them through the rules for one slice of time.
    void fillListSlice();
    void showCount();
    void enableButtons();
    std::optional<std::size_t> selectedRow() const;
    // Asks about the orphaned prompts of a catalogue read since its files last changed.
    void removeOrphansOfFreshCatalogue();
    void addWordsTab();
    // Names through the rules of the main window, as they apply now.
    NameCatalogue::Substitute throughTheRules();
    // Adds a word's rule as a fix adds its rule.
    bool addRule(const std::string& rule);
    // The selected name's prompt file in the output folder, there or not.
    std::optional<std::filesystem::path> selectedPromptPath() const;
    // The same when the folder holds it.
    std::optional<std::filesystem::path> selectedPrompt() const;

    MessageBox& m_messages;
    Host& m_host;
    RuleFileKeeper& m_ruleFile;
    std::unique_ptr<Ui::CNamesDlg> m_ui;
    NamesTableModel* m_model;
    NamesFilterModel* m_filter;
    std::unique_ptr<NameCatalogue> m_catalogue;
    QTimer m_fill;
    // A slice is under way: what it reads and the rules stay as they are.
    bool m_inSlice = false;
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
    PromptPlayer m_player;
    CWordsView* m_wordsView = nullptr;
};

} // namespace quorvane
