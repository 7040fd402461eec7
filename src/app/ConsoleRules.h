#pragma once

#include "SettingsKeys.h"

namespace quorvane {

class MessageBox;
class PerlEvaluator;
class SubstitutionSet;

// Loads the rules the settings turn on. False, after saying why, when they
// are on but cannot work: a pass would quietly make names the user did not
// ask for.
bool loadRules(const SavedSettings& settings, SubstitutionSet& rules, PerlEvaluator& perl,
               MessageBox& messages);

} // namespace quorvane
