#pragma once

namespace quorvane {

class MessageBox;
class PerlEvaluator;
class SubstitutionSet;
class UserChoices;

// Loads the rules the choices turn on. False, after saying why, when they
// are on but cannot work: a pass would quietly make names the user did not
// ask for. An invalid rule is said where it is, with Perl's reason, and
// skipped: a terminal has no Cancel to press.
bool loadRules(const UserChoices& choices, SubstitutionSet& rules, PerlEvaluator& perl,
               MessageBox& messages);

} // namespace quorvane
