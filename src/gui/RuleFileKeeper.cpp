#include "RuleFileKeeper.h"

#include "RuleFileWatch.h"
#include "common/FileError.h"
#include "common/MessageBox.h"
#include "common/Translation.h"
#include "model/RuleFilePlace.h"
#include "model/SettingsLocation.h"
#include "model/UserChoices.h"
#include "model/UserTexts.h"
#include "substitute/PronunciationRule.h"

#include <cerrno>

namespace quorvane {
namespace {

constexpr const char* kExampleRuleFile = "pronunciation.txt";
// How soon a change of the rule file is looked at again while the rules are in use.
constexpr int kRetryMs = 200;

} // namespace

RuleFileKeeper::RuleFileKeeper(Host& host, UserChoices& choices, PerlEvaluator& perl,
                               MessageBox& messages, const std::filesystem::path& dataFolder,
                               QObject* parent)
    : QObject(parent), m_host(host), m_choices(choices), m_perl(perl), m_messages(messages),
      m_dataFolder(dataFolder), m_systemFolders(RuleFilePlace::systemFolders(dataFolder)),
      m_rules(perl, messages), m_watch(new RuleFileWatch(this)) {
    connect(m_watch, &RuleFileWatch::changed, this, &RuleFileKeeper::fileChanged);
    m_retry.setSingleShot(true);
    m_retry.setInterval(kRetryMs);
    connect(&m_retry, &QTimer::timeout, this, &RuleFileKeeper::fileChanged);
}

RuleFileKeeper::~RuleFileKeeper() = default;

std::string RuleFileKeeper::apply(const std::string& text) {
    // A rule that fails shows its box from inside Apply, whose event loop
    // must not swap the rules under it.
    const InUse applying(m_users);
    return m_choices.applyRules(m_rules, text);
}

std::string RuleFileKeeper::ruleFile() const {
    return m_choices.ruleFilePath();
}

// --- Loading and watching ----------------------------------------------------

void RuleFileKeeper::loadStored() {
    // A stored rule file on the drive is not loaded; choosing it with "..."
    // is naming it.
    if (m_choices.passOverDriveRuleFile(
            m_messages,
            tr("Choose it with the \"...\" button beside Regexps to use it.").toStdString()))
        m_host.showChoices();
    watch();
    if (m_choices.ruleFile.empty())
        return;
    try {
        const InUse loading(m_users);
        m_rules.SetRuleFile(m_choices.ruleFilePath());
    } catch (...) {
        m_host.endProgram();
        return;
    }
    reportUnreadable();
}

void RuleFileKeeper::choose(QWidget* owner) {
    m_host.readControls();
    // A first choice starts at the shipped example rules, where there are any.
    std::string initialName = m_choices.ruleFilePath();
    if (initialName.empty() && !m_dataFolder.empty())
        initialName = (m_dataFolder / kExampleRuleFile).string();
    const auto chosen = m_host.chooseFile(false,
                                          {tr("Open Substition File").toStdString(), initialName,
                                           tr("Text Files (*.txt)").toStdString(), "txt"},
                                          owner);
    if (!chosen)
        return;
    m_choices.ruleFile = setting(*chosen);
    m_host.showChoices();
    reload();
}

void RuleFileKeeper::setRegexps(bool on) {
    m_choices.useRegExp = on;
    emit rulesChanged();
}

void RuleFileKeeper::reload() {
    watch();
    try {
        const InUse loading(m_users);
        m_rules.SetRuleFile(m_choices.ruleFilePath());
    } catch (...) {
        m_host.endProgram();
    }
    reportUnreadable();
    emit rulesChanged();
}

void RuleFileKeeper::watch() {
    // Taken before the file is read: an edit made while it is read is a
    // later state, and is loaded in turn. The file watched is the one
    // loaded: a bare name lies beside the settings file, wherever the
    // working folder has moved since.
    m_watch->watch(m_choices.ruleFilePath());
}

void RuleFileKeeper::fileChanged() {
    // The rules in use are not swapped under their users: a pass keeps the
    // rules it started with, so its prompts agree with each other; a box a
    // failing rule opened runs inside the rules, as a slice of the Names
    // window's reading does. The edit is loaded once they are done. Other
    // modal windows (the main window itself, run modally; a file dialog)
    // hold no rules and do not hold the edit back.
    if (m_users > 0) {
        m_retry.start();
        return;
    }
    reloadEdited();
}

void RuleFileKeeper::reloadEdited() {
    // An edit is no choice the user made in this window: an invalid line is
    // left out with one warning, not a box per line that offers to end the
    // program, and the same trouble is not told again at the next save.
    std::vector<InvalidRule> invalid;
    m_rules.setInvalidRuleHandler([&invalid](const InvalidRule& rule) {
        invalid.push_back(rule);
        return MessageAnswer::Ok;
    });
    watch();
    m_rules.SetRuleFile(m_choices.ruleFilePath());
    m_rules.setInvalidRuleHandler({});
    std::string trouble = editedRuleFileText(m_watch->path(), invalid);
    if (const auto& failure = m_rules.readFailure();
        failure && (m_choices.useRegExp || failure->errorNumber() == EFBIG))
        trouble = unreadableRuleFileText(failure->path(), failure->reason()) + "\n" +
                  tr("No substitution rules apply until it can be read again.").toStdString();
    if (!trouble.empty() && trouble != m_troubleShown)
        m_messages.show(trouble, MB_ICONWARNING);
    m_troubleShown = trouble;
    emit rulesChanged();
}

void RuleFileKeeper::reportUnreadable() {
    // With Regexps ticked the window promises rewritten names; a rule file
    // that cannot be read would quietly break that promise.
    // A file too large to be a rule file is said either way: the file the
    // user chose will never work as it is.
    const auto& failure = m_rules.readFailure();
    if (!failure || (!m_choices.useRegExp && failure->errorNumber() != EFBIG))
        return;
    m_messages.show(unreadableRuleFileText(failure->path(), failure->reason()) + "\n" +
                        tr("No substitution rules apply until a rule file that can be read is "
                           "chosen with the \"...\" button beside Regexps.")
                            .toStdString(),
                    MB_ICONWARNING);
}

std::string RuleFileKeeper::setting(const std::filesystem::path& chosen) const {
    // The next start looks for a bare name beside the settings file, where
    // stored settings keep their rule files; any other file needs its full
    // path to be found again.
    std::error_code error;
    if (std::filesystem::equivalent(chosen.parent_path(), m_settingsFile.parent_path(), error))
        return chosen.filename().string();
    return std::filesystem::absolute(chosen, error).string();
}

void RuleFileKeeper::use(const std::string& ruleFile) {
    m_host.readControls();
    if (ruleFile != m_choices.ruleFilePath())
        m_choices.ruleFile = setting(ruleFile);
    m_choices.useRegExp = true;
    m_host.showChoices();
    reload();
}

void RuleFileKeeper::edit(const std::function<bool(const std::filesystem::path&)>& open) {
    m_host.readControls();
    if (m_choices.ruleFile.empty()) {
        m_messages.show(tr("No rule file is chosen. Choose one with the \"...\" button beside "
                           "Regexps, or make one with \"Fix pronunciation...\" in the Names "
                           "window.")
                            .toStdString(),
                        MB_ICONINFORMATION);
        return;
    }
    std::error_code error;
    const std::filesystem::path file = std::filesystem::absolute(m_choices.ruleFilePath(), error);
    if (!std::filesystem::is_regular_file(file, error)) {
        m_messages.show(filledIn(tr("The rule file %1 is not there. Choose another with the "
                                    "\"...\" button beside Regexps.")
                                     .toStdString(),
                                 {file.string()}),
                        MB_ICONWARNING);
        return;
    }
    if (!open(file))
        m_messages.show(filledIn(tr("Unable to open the rule file %1: no program to edit text "
                                    "files was found. Open it in a text editor yourself.")
                                     .toStdString(),
                                 {file.string()}),
                        MB_ICONWARNING);
}

// --- Fixes -------------------------------------------------------------------

RuleFileKeeper::FixPlace RuleFileKeeper::fixPlace(const std::string& ruleFile) const {
    FixPlace place{ruleFile, std::nullopt, {}};
    if (ruleFile.empty())
        return place;
    if (const auto why = RuleFilePlace::whyNotToWrite(ruleFile, m_systemFolders)) {
        place.copy = RuleFilePlace::copyName(SettingsLocation::configHome(), ruleFile);
        place.whyCopied = *why;
    }
    return place;
}

std::string RuleFileKeeper::whatOkDoes() const {
    const FixPlace place = fixPlace(ruleFile());
    // Said before OK, so that nothing after it comes as a surprise.
    if (place.ruleFile.empty())
        return filledIn(tr("No rule file is chosen. On OK you choose a rule file or name a new "
                           "one; the rule is added to it (to a copy of it in %1 when it is a file "
                           "of installed software or one you cannot write) and Regexps is ticked "
                           "in the main window.")
                            .toStdString(),
                        {SettingsLocation::configHome().string()});
    if (place.copy && m_choices.useRegExp)
        return filledIn(tr("On OK the rule is added to %1, a copy of %2 made now, because %3. "
                           "The copy becomes the rule file (Save Settings keeps the choice for "
                           "the next start).")
                            .toStdString(),
                        {place.copy->string(), place.ruleFile, place.whyCopied});
    if (place.copy)
        return filledIn(tr("On OK the rule is added to %1, a copy of %2 made now, because %3. "
                           "The copy becomes the rule file (Save Settings keeps the choice for "
                           "the next start), and Regexps is ticked in the main window so that "
                           "the rules apply.")
                            .toStdString(),
                        {place.copy->string(), place.ruleFile, place.whyCopied});
    if (m_choices.useRegExp)
        return filledIn(tr("On OK the rule is added to %1.").toStdString(), {place.ruleFile});
    return filledIn(tr("On OK the rule is added to %1, and Regexps is ticked in the main window "
                       "so that the rules apply.")
                        .toStdString(),
                    {place.ruleFile});
}

PronunciationFix RuleFileKeeper::fixFor(const std::string& name) const {
    // The rule goes after every rule of the file, so it is built on what
    // they make of the name, whether Regexps is on now or not.
    return PronunciationFix(m_perl, m_messages, ruleFile(), name);
}

std::optional<std::string> RuleFileKeeper::chosenRuleFile(QWidget* owner) {
    std::string chosen = ruleFile();
    if (!chosen.empty())
        return chosen;
    // The rule is added to the file chosen, never replacing it.
    const auto picked = m_host.chooseFile(true,
                                          {tr("Choose or Create a Rule File").toStdString(),
                                           ruleFile(), tr("Text Files (*.txt)").toStdString(),
                                           "txt", false},
                                          owner);
    if (!picked)
        return std::nullopt;
    return picked->string();
}

bool RuleFileKeeper::addFix(const std::string& name, const std::string& said, QWidget* owner) {
    const auto chosen = chosenRuleFile(owner);
    if (!chosen)
        return false;
    // Built on the file as it is now, the one chosen just now included.
    const PronunciationFix fix(m_perl, m_messages, *chosen, name);
    if (!fix.possible()) {
        m_messages.show(fixImpossibleText(name, *chosen), MB_ICONINFORMATION);
        return false;
    }
    if (fix.changesNothing(said)) {
        m_messages.show(fixChangesNothingText(name, fix.before()), MB_ICONINFORMATION);
        return false;
    }
    return addRuleTo(*chosen, fix.rule(said));
}

bool RuleFileKeeper::addRule(const std::string& rule, QWidget* owner) {
    const auto chosen = chosenRuleFile(owner);
    return chosen && addRuleTo(*chosen, rule);
}

bool RuleFileKeeper::addRuleTo(const std::string& chosen, const std::string& rule) {
    const auto file = fileToWrite(fixPlace(chosen));
    if (!file || !append(*file, rule))
        return false;
    m_lastFix = AddedRule{*file, rule};
    use(*file);
    return true;
}

std::optional<std::string> RuleFileKeeper::fileToWrite(const FixPlace& place) {
    // The Fix window said where the rule goes; nothing is asked again.
    if (!place.copy)
        return place.ruleFile;
    try {
        std::error_code error;
        if (std::filesystem::exists(place.ruleFile, error))
            RuleFilePlace::copy(place.ruleFile, *place.copy);
    } catch (const FileError& error) {
        m_messages.show(filledIn(tr("Unable to copy the rule file to %1: %2").toStdString(),
                                 {place.copy->string(), error.reason()}),
                        MB_ICONWARNING);
        return std::nullopt;
    }
    return place.copy->string();
}

bool RuleFileKeeper::append(const std::string& ruleFile, const std::string& rule) {
    try {
        PronunciationRule::appendTo(ruleFile, rule);
        return true;
    } catch (const FileError& error) {
        m_messages.show(filledIn(tr("Unable to add the rule to %1: %2").toStdString(),
                                 {ruleFile, error.reason()}),
                        MB_ICONWARNING);
    } catch (const RuleRefused& refused) {
        m_messages.show(refused.what(), MB_ICONWARNING);
    }
    return false;
}

void RuleFileKeeper::undoLastFix() {
    if (!m_lastFix)
        return;
    try {
        PronunciationRule::removeLast(m_lastFix->ruleFile, m_lastFix->rule);
    } catch (const FileError& error) {
        m_messages.show(filledIn(tr("Unable to take the rule back from %1: %2").toStdString(),
                                 {m_lastFix->ruleFile, error.reason()}),
                        MB_ICONWARNING);
        return;
    } catch (const RuleRefused& refused) {
        m_messages.show(refused.what(), MB_ICONWARNING);
        return;
    }
    const std::string file = m_lastFix->ruleFile;
    m_lastFix.reset();
    use(file);
}

} // namespace quorvane
