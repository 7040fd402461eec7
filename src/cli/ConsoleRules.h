#pragma once

#include "model/SettingsKeys.h"

#include <filesystem>
#include <string>

namespace quorvane {

class MessageBox;
class PerlEvaluator;
class SubstitutionSet;

// Reads the settings `file` into `settings`, unless the file lies inside the
// drive's folder `driveRoot` and the user did not name it (`named`): a drive
// is not the user's, so its settings are left unread, and the user hears why.
// An unreadable settings file is treated like a missing one, as in the window.
void readUserSettings(const std::filesystem::path& file, bool named, const std::string& driveRoot,
                      SavedSettings& settings, MessageBox& messages);

// A rule file the settings name that lies inside the drive's folder is not
// run: the rules are turned off, and the user hears why.
void passOverDriveRules(SavedSettings& settings, const std::string& driveRoot,
                        MessageBox& messages);

// Loads the rules the settings turn on. False, after saying why, when they
// are on but cannot work: a pass would quietly make names the user did not
// ask for. An invalid rule is said where it is, with Perl's reason, and
// skipped: a terminal has no Cancel to press.
bool loadRules(const SavedSettings& settings, SubstitutionSet& rules, PerlEvaluator& perl,
               MessageBox& messages);

} // namespace quorvane
