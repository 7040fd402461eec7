#pragma once

#include "FilePicker.h"
#include "substitute/PronunciationFix.h"
#include "substitute/SubstitutionSet.h"

#include <QObject>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace quorvane {

class MessageBox;
class PerlEvaluator;
class RuleFileWatch;
class UserChoices;

// The rule file's whole life in the window: chosen with "...", loaded at
// start and when chosen, watched and loaded again when another program
// edits it, applied to names, opened in a text editor, and added to by the
// Names window's fixes (a copy made first where the file is not the user's
// to change) and taken back by Undo. The main window and the Names window
// both use it; rulesChanged() tells whoever shows names after the rules.
class RuleFileKeeper : public QObject {
    Q_OBJECT
public:
    // What the keeper needs of the window whose controls show the rule file.
    class Host {
    public:
        // The controls' values into the choices, and the choices back into
        // the controls.
        virtual void readControls() = 0;
        virtual void showChoices() = 0;
        // A file dialog in front of `owner`; nothing when cancelled.
        virtual std::optional<std::filesystem::path>
        chooseFile(bool toWrite, const FileRequest& request, QWidget* owner) = 0;
        // The user ended the program at an invalid rule.
        virtual void endProgram() = 0;

    protected:
        ~Host() = default;
    };

    // Counts one user of the rules for its life: an edit of the file is
    // not loaded under it, but once the last user is done.
    class InUse {
    public:
        explicit InUse(int& users) : m_users(users) { ++m_users; }
        ~InUse() { --m_users; }
        InUse(const InUse&) = delete;
        InUse& operator=(const InUse&) = delete;

    private:
        int& m_users;
    };

    // The rule file and Regexps are `choices`'; `dataFolder` holds the
    // installed example rules (empty: none).
    RuleFileKeeper(Host& host, UserChoices& choices, PerlEvaluator& perl, MessageBox& messages,
                   const std::filesystem::path& dataFolder, QObject* parent = nullptr);
    ~RuleFileKeeper() override;

    SubstitutionSet& rules() { return m_rules; }
    // The settings file a bare rule-file name is stored beside.
    void setSettingsFile(const std::filesystem::path& file) { m_settingsFile = file; }

    // `text` through the rules when Regexps is on.
    std::string apply(const std::string& text);
    // Held for as long as the rules must stay as they are (a pass, a slice
    // of the Names window's reading).
    [[nodiscard]] InUse hold() { return InUse(m_users); }

    // Loads the stored rule file at start; one on the drive is passed over.
    void loadStored();
    // Lets the user choose the rule file, in front of `owner`, and loads it.
    void choose(QWidget* owner);
    // Regexps was ticked or cleared: what every name becomes changes.
    void setRegexps(bool on);
    // Opens the rule file with `open` (the desktop's text editor), or says
    // why it cannot.
    void edit(const std::function<bool(const std::filesystem::path&)>& open);

    // The rule file as the window names it now; empty: none.
    std::string ruleFile() const;
    // What OK of the Fix window will do to the rule file, said before OK.
    std::string whatOkDoes() const;
    // The fix of `name` on the rules of the file in use.
    PronunciationFix fixFor(const std::string& name) const;
    // Adds the rule that has `name` said as `said`, or `rule`, to the rule
    // file (chosen now, in front of `owner`, when none is), makes that file
    // the rule file with Regexps on and loads it. False, after saying why,
    // when nothing was added.
    bool addFix(const std::string& name, const std::string& said, QWidget* owner);
    bool addRule(const std::string& rule, QWidget* owner);
    // Whether there is a fix to take back, and takes it back.
    bool canUndoFix() const { return m_lastFix.has_value(); }
    void undoLastFix();

signals:
    // The rules, or whether they apply, changed.
    void rulesChanged();

private:
    // Where a fix's rule goes: the rule file, or a copy of it made first.
    struct FixPlace {
        std::string ruleFile; // empty: none chosen yet
        std::optional<std::filesystem::path> copy;
        std::string whyCopied;
    };
    // The rule the last fix added and the file it went to, for Undo.
    struct AddedRule {
        std::string ruleFile;
        std::string rule;
    };

    // Loads the rule file the usual way; Cancel at an invalid rule ends the program.
    void reload();
    // The rule file is read now: from here on an edit of it is a later state.
    void watch();
    void fileChanged();
    // Loads an edited rule file again and says once what is wrong with it.
    void reloadEdited();
    void reportUnreadable();
    // How a chosen file is stored: a bare name beside the settings file.
    std::string setting(const std::filesystem::path& chosen) const;
    // Makes `ruleFile` the rule file with Regexps on, and loads it.
    void use(const std::string& ruleFile);
    FixPlace fixPlace(const std::string& ruleFile) const;
    // The rule file a fix goes to: the one in use, or one the user chooses now.
    std::optional<std::string> chosenRuleFile(QWidget* owner);
    // Adds `rule` to `chosen` (or to its copy, where it cannot be written).
    bool addRuleTo(const std::string& chosen, const std::string& rule);
    // The file the rule is written to: the rule file, or its copy made now.
    std::optional<std::string> fileToWrite(const FixPlace& place);
    bool append(const std::string& ruleFile, const std::string& rule);

    Host& m_host;
    UserChoices& m_choices;
    PerlEvaluator& m_perl;
    MessageBox& m_messages;
    std::filesystem::path m_dataFolder;
    // Folders of installed software: their rule files are copied before a fix.
    std::vector<std::filesystem::path> m_systemFolders;
    std::filesystem::path m_settingsFile;
    SubstitutionSet m_rules;
    RuleFileWatch* m_watch;
    QTimer m_retry;
    // How many are inside the rules now (applying or loading them, a box
    // of theirs open, a pass): an edit waits until none is.
    int m_users = 0;
    // What was last said about the edited rule file, so it is said once.
    std::string m_troubleShown;
    std::optional<AddedRule> m_lastFix;
};

} // namespace quorvane
