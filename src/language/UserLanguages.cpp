/*
 * Turns the locale variables of the environment into an ordered list of language names without
 * duplicates. The variables are first copied into a LocaleVariables, and the choice is then made
 * from that copy alone, without reading the environment again.
 */
#include "UserLanguages.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace quorvane {

namespace {

// An unset variable and an empty one both come back as an empty string, so later steps need only
// test for empty.
std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

// "de_DE.UTF-8@euro" without its codeset and modifier: "de_DE".
std::string_view withoutCodeset(std::string_view name) {
    return name.substr(0, name.find_first_of(".@"));
}

bool isCLocale(std::string_view locale) {
    const std::string_view name = withoutCodeset(locale);
    return name.empty() || name == "C" || name == "POSIX";
}

bool isEnglish(std::string_view name) {
    return name == "en" || name.starts_with("en_");
}

} // namespace

LocaleVariables LocaleVariables::fromEnvironment() {
    return {variable("LANGUAGE"), variable("LC_ALL"), variable("LC_MESSAGES"), variable("LANG")};
}

std::vector<std::string> userLanguages(const LocaleVariables& variables) {
    std::string locale = variables.lcAll;
    if (locale.empty())
        locale = variables.lcMessages;
    if (locale.empty())
        locale = variables.lang;
    // An empty locale counts as C here, so with none of the three variables set LANGUAGE is
    // ignored too.
    if (isCLocale(locale))
        return {};
    const std::string wanted = variables.language.empty() ? locale : variables.language;
    std::vector<std::string> languages;
    const auto add = [&languages](std::string_view name) {
        if (!name.empty() && std::find(languages.begin(), languages.end(), name) == languages.end())
            languages.emplace_back(name);
    };
    std::string_view rest = wanted;
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        // Without a colon the count is npos and the entry is all that remains.
        const std::string_view entry = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        if (entry.empty())
            continue;
        const std::string_view name = withoutCodeset(entry);
        if (isCLocale(entry) || isEnglish(name))
            break;
        add(name);
        // A name without '_' is added whole again and dropped as a duplicate: "de_AT:de:fr" gives
        // "de_AT", "de", "fr".
        add(name.substr(0, name.find('_')));
    }
    return languages;
}

} // namespace quorvane
