#include "language/UserLanguages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvane {
namespace {

using Languages = std::vector<std::string>;

TEST(UserLanguagesTest, FollowsTheVariablesAsGettextDoes) {
    const struct {
        const char* why;
        LocaleVariables variables;
        Languages expected;
    } cases[] = {
        {"nothing set is the C locale", {}, {}},
        {"LANG alone", {.lang = "de_DE.UTF-8"}, {"de_DE", "de"}},
        {"a modifier is dropped", {.lang = "de_AT.UTF-8@euro"}, {"de_AT", "de"}},
        {"a bare language", {.lang = "de"}, {"de"}},
        {"LC_MESSAGES over LANG", {.lcMessages = "fr_FR.UTF-8", .lang = "de_DE.UTF-8"},
         {"fr_FR", "fr"}},
        {"LC_ALL over both", {.lcAll = "de_CH.UTF-8", .lcMessages = "fr_FR", .lang = "en_US"},
         {"de_CH", "de"}},
        {"LANGUAGE over the locale", {.language = "de", .lang = "fr_FR.UTF-8"}, {"de"}},
        {"LANGUAGE's list in order",
         {.language = "fr:de_DE:de", .lang = "de_DE.UTF-8"},
         {"fr", "de_DE", "de"}},
        {"empty entries are skipped", {.language = ":de::", .lang = "en_US.UTF-8"}, {"de"}},
        {"LANGUAGE is ignored in the C locale", {.language = "de", .lang = "C"}, {}},
        {"and in POSIX", {.language = "de", .lcAll = "POSIX", .lang = "de_DE.UTF-8"}, {}},
        {"and in C.UTF-8", {.language = "de", .lang = "C.UTF-8"}, {}},
        {"LC_ALL=C wins over a German LANG", {.lcAll = "C", .lang = "de_DE.UTF-8"}, {}},
        {"LANGUAGE=C is English", {.language = "C", .lang = "de_DE.UTF-8"}, {}},
        {"English stops the list", {.language = "en_GB:de", .lang = "de_DE.UTF-8"}, {}},
        {"after a wanted language, English still stops it",
         {.language = "fr:en:de", .lang = "de_DE.UTF-8"},
         {"fr"}},
        {"an English locale is English", {.lang = "en_US.UTF-8"}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(userLanguages(c.variables), c.expected) << c.why;
}

} // namespace
} // namespace quorvane
