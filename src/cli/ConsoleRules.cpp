/*
 * Decides whether a command may go on with the rules its choices ask for. The checks run from the
 * cheapest need to the last: rules turned on, Perl running, a file named, the file read. The first
 * that fails shows its message and answers false.
 */
#include "ConsoleRules.h"

#include "common/MessageBox.h"
#include "model/UserChoices.h"
#include "model/UserTexts.h"
#include "substitute/PerlEvaluator.h"
#include "substitute/SubstitutionSet.h"
#include "common/Translation.h"

namespace quorvane {
namespace {

// Answering Ok is what lets the load carry on past the invalid rule.
MessageAnswer reportInvalidRule(MessageBox& messages, const InvalidRule& invalid) {
    messages.show(invalidRuleText(invalid), MB_ICONWARNING);
    return MessageAnswer::Ok;
}

} // namespace

bool loadRules(const UserChoices& choices, SubstitutionSet& rules, PerlEvaluator& perl,
               MessageBox& messages) {
    // Rules turned off count as success, and the set is left untouched.
    if (!choices.useRegExp)
        return true;
    if (!perl.isRunning()) {
        messages.show(perlFailureText(), MB_ICONWARNING);
        return false;
    }
    if (choices.ruleFile.empty()) {
        messages.show(translated("ConsoleRules", "No rule file: give one with --rules, or turn "
                                                 "the rules off with --no-rules."),
                      MB_ICONWARNING);
        return false;
    }
    // Set before the load, which is when invalid rules turn up. It holds messages by reference, so
    // the message box must outlive its use by the rules.
    rules.setInvalidRuleHandler(
        [&messages](const InvalidRule& invalid) { return reportInvalidRule(messages, invalid); });
    try {
        rules.SetRuleFile(choices.ruleFilePath());
    } catch (const SubstitutionCancelled&) {
        return false; // never: invalid rules are skipped here
    }
    if (const auto& failure = rules.readFailure()) {
        messages.show(unreadableRuleFileText(failure->path(), failure->reason()), MB_ICONWARNING);
        return false;
    }
    return true;
}

} // namespace quorvane
