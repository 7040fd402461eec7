#pragma once

#include <string>
#include <vector>

namespace quorvane {

// The variables that choose the language of messages, as the C library and
// gettext read them.
struct LocaleVariables {
    std::string language;   // LANGUAGE: a list of languages, "de:fr"
    std::string lcAll;      // LC_ALL
    std::string lcMessages; // LC_MESSAGES
    std::string lang;       // LANG

    static LocaleVariables fromEnvironment();
};

// The languages to word texts in, most wanted first, as gettext chooses
// them: the locale is the first of LC_ALL, LC_MESSAGES and LANG that is set;
// when it is C or POSIX the user reads English, whatever LANGUAGE says;
// otherwise LANGUAGE's list, when set, comes before the locale. Each entry
// is followed by its bare language ("de_AT.UTF-8" gives "de_AT", "de"). The
// list ends where English is asked for ("C" or "en..." in LANGUAGE): English
// is what the texts are written in, so an empty list means English.
std::vector<std::string> userLanguages(const LocaleVariables& variables);

} // namespace quorvane
