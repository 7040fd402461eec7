/*
 * Checks how userLanguages turns the four locale variables into an ordered list of wanted
 * languages. A single table drives the test: a row gives the reason, the variables in the order
 * LANGUAGE, LC_ALL, LC_MESSAGES, LANG, and the list expected from them. An empty list means that
 * nothing but English is wanted, so the C locale and an English one give the same answer.
 */
#include "language/UserLanguages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvane {
namespace {

using Languages = std::vector<std::string>;

// The first non-empty of LC_ALL, LC_MESSAGES and LANG names the locale; LANGUAGE replaces it
// unless that locale is C or POSIX. With "fr:en:de" the walk keeps fr, meets en and stops, so de
// is never reached.
TEST(UserLanguagesTest, FollowsTheVariablesAsGettextDoes) {
    const struct {
        const char* why;
        LocaleVariables variables; // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
        Languages expected;
    } cases[] = {
        {"nothing set is the C locale", {"", "", "", ""}, {}},
        {"LANG alone", {"", "", "", "de_DE.UTF-8"}, {"de_DE", "de"}},
        {"a modifier is dropped", {"", "", "", "de_AT.UTF-8@euro"}, {"de_AT", "de"}},
        {"a bare language", {"", "", "", "de"}, {"de"}},
        {"LC_MESSAGES over LANG", {"", "", "fr_FR.UTF-8", "de_DE.UTF-8"},
         {"fr_FR", "fr"}},
        {"LC_ALL over both", {"", "de_CH.UTF-8", "fr_FR", "en_US"},
         {"de_CH", "de"}},
        {"LANGUAGE over the locale", {"de", "", "", "fr_FR.UTF-8"}, {"de"}},
        {"LANGUAGE's list in order",
         {"fr:de_DE:de", "", "", "de_DE.UTF-8"},
         {"fr", "de_DE", "de"}},
        {"empty entries are skipped", {":de::", "", "", "en_US.UTF-8"}, {"de"}},
        {"LANGUAGE is ignored in the C locale", {"de", "", "", "C"}, {}},
        {"and in POSIX", {"de", "POSIX", "", "de_DE.UTF-8"}, {}},
        {"and in C.UTF-8", {"de", "", "", "C.UTF-8"}, {}},
        {"LC_ALL=C wins over a German LANG", {"", "C", "", "de_DE.UTF-8"}, {}},
        {"LANGUAGE=C is English", {"C", "", "", "de_DE.UTF-8"}, {}},
        {"English stops the list", {"en_GB:de", "", "", "de_DE.UTF-8"}, {}},
        {"after a wanted language, English still stops it",
         {"fr:en:de", "", "", "de_DE.UTF-8"},
         {"fr"}},
        {"an English locale is English", {"", "", "", "en_US.UTF-8"}, {}},
    };
    // EXPECT rather than ASSERT lets the rows after a failing one still run, and the reason
    // printed tells which row failed.
    for (const auto& c : cases)
        EXPECT_EQ(userLanguages(c.variables), c.expected) << c.why;
}

} // namespace
} // namespace quorvane
