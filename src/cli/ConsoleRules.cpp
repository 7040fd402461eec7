#include "ConsoleRules.h"

#include "model/IniFile.h"
#include "model/SettingsLocation.h"
#include "common/FileError.h"
#include "common/MessageBox.h"
#include "substitute/PerlEvaluator.h"
#include "substitute/SubstitutionSet.h"

namespace quorvane {
namespace {

MessageAnswer reportInvalidRule(MessageBox& messages, const InvalidRule& invalid) {
    std::string text = invalid.file + ":" + std::to_string(invalid.line) +
                       ": invalid substitution, skipped: " + invalid.rule;
    if (!invalid.reason.empty())
        text += "\n  " + invalid.reason;
    messages.show(text, MB_ICONWARNING);
    return MessageAnswer::Ok;
}

} // namespace

void readUserSettings(const std::filesystem::path& file, bool named, const std::string& driveRoot,
                      SavedSettings& settings, MessageBox& messages) {
    if (!named && SettingsLocation::isInside(file, driveRoot)) {
        std::error_code error;
        if (std::filesystem::exists(file, error))
            messages.show(SettingsLocation::ignoredSettingsText(file, driveRoot,
                                                                "Name it with --config to use it."),
                          MB_ICONWARNING);
        return;
    }
    try {
        readSettings(IniFile::load(file), settings);
    } catch (const FileError&) {
        // Unreadable: as if missing.
    }
}

void passOverDriveRules(SavedSettings& settings, const std::string& driveRoot,
                        MessageBox& messages) {
    if (!settings.useRegExp || settings.ruleFile.empty())
        return;
    std::error_code error;
    const auto ruleFile = std::filesystem::absolute(settings.ruleFile, error);
    if (!SettingsLocation::isInside(ruleFile, driveRoot))
        return;
    messages.show(SettingsLocation::ignoredRuleFileText(ruleFile, driveRoot,
                                                        "Name it with --rules to use it."),
                  MB_ICONWARNING);
    settings.useRegExp = false;
}

bool loadRules(const SavedSettings& settings, SubstitutionSet& rules, PerlEvaluator& perl,
               MessageBox& messages) {
    if (!settings.useRegExp)
        return true;
    if (!perl.isRunning()) {
        messages.show("Unable to start the Perl interpreter. Substitution rules will not work.",
                      MB_ICONWARNING);
        return false;
    }
    if (settings.ruleFile.empty()) {
        messages.show("No rule file: give one with --rules, or turn the rules off with --no-rules.",
                      MB_ICONWARNING);
        return false;
    }
    rules.setInvalidRuleHandler(
        [&messages](const InvalidRule& invalid) { return reportInvalidRule(messages, invalid); });
    try {
        rules.SetRuleFile(settings.ruleFile);
    } catch (const SubstitutionCancelled&) {
        return false; // never: invalid rules are skipped here
    }
    if (const auto& failure = rules.readFailure()) {
        std::error_code error;
        messages.show("Unable to open the rule file " +
                          std::filesystem::absolute(failure->path(), error).string() + ": " +
                          failure->reason(),
                      MB_ICONWARNING);
        return false;
    }
    return true;
}

} // namespace quorvane
