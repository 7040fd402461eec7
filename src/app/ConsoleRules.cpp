/*
 * Checks in turn that rules are on, that Perl runs and that a rule file is named, then has the
 * caller's set read that file. The first obstacle is shown through the message box and ends the
 * attempt.
 */
#include "ConsoleRules.h"

#include "common/MessageBox.h"
#include "substitute/PerlEvaluator.h"
#include "substitute/SubstitutionSet.h"

#include <filesystem>

namespace quorvane {

bool loadRules(const SavedSettings& settings, SubstitutionSet& rules, PerlEvaluator& perl,
               MessageBox& messages) {
    // Rules turned off count as success, and the set is left untouched.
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
    try {
        rules.SetRuleFile(settings.ruleFile);
    } catch (const SubstitutionCancelled&) {
        return false; // never: this message box answers OK
    }
    // The set keeps a failed read to itself, so it has to be asked after the load.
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
