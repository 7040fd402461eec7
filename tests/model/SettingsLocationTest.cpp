/*
 * Checks where the settings file is looked for and whether a path lies on the drive. The first
 * part sets environment variables and compares the resulting path. The second builds a small
 * folder tree with a symbolic link and asks isInside about paths that reach it directly, by dots
 * or through the link.
 */
#include "model/SettingsLocation.h"

#include "ScopedVariable.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

using namespace quorvane;
using quorvane::test::TempDir;

namespace {

using quorvane::test::ScopedVariable;

TEST(SettingsLocationTest, TheConfigurationFolderFollowsTheDesktopRules) {
    // HOME stays fixed for the whole test, so the fallback path under .config can be predicted
    // whatever account runs it.
    ScopedVariable home("HOME", "/home/ann");
    {
        ScopedVariable config("XDG_CONFIG_HOME", "/srv/cfg");
        EXPECT_EQ(SettingsLocation::settingsFile(std::nullopt, true),
                  "/srv/cfg/quorvane/quorvane.ini");
    }
    // Unset, empty and relative values must all lead to the same fallback under HOME; only an
    // absolute folder is taken, as in the block above.
    for (const char* ignored : {static_cast<const char*>(nullptr), "", "relative/cfg"}) {
        ScopedVariable config("XDG_CONFIG_HOME", ignored);
        EXPECT_EQ(SettingsLocation::settingsFile(std::nullopt, true),
                  "/home/ann/.config/quorvane/quorvane.ini")
            << (ignored ? ignored : "unset");
    }
    EXPECT_EQ(SettingsLocation::settingsFile(std::filesystem::path("/x/my.ini"), true), "/x/my.ini")
        << "a named file wins";
}

struct InsideCase {
    const char* name;
    const char* file; // relative to the scratch folder
    bool inside;
};

class SettingsLocationInside : public testing::TestWithParam<InsideCase> {};

// The drive is <scratch>/drive; <scratch>/link points into it.
TEST_P(SettingsLocationInside, SeesThroughDotsAndLinks) {
    TempDir scratch;
    // drive2 shares its first letters with drive, so a plain comparison of leading characters
    // would wrongly count its files as inside.
    scratch.write("drive/sub/rules.txt", "");
    scratch.write("drive2/rules.txt", "");
    std::filesystem::create_directory_symlink(scratch / "drive" / "sub", scratch / "link");
    // The root is passed with a trailing slash, yet the row "drive", which has none, must still
    // count as inside.
    EXPECT_EQ(
        SettingsLocation::isInside(scratch / GetParam().file, (scratch / "drive").string() + "/"),
        GetParam().inside);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsLocationInside,
    testing::Values(InsideCase{"InTheRoot", "drive/quorvane.ini", true},
                    InsideCase{"Below", "drive/sub/rules.txt", true},
                    InsideCase{"TheRootItself", "drive", true},
                    InsideCase{"ANameThatStartsAlike", "drive2/rules.txt", false},
                    InsideCase{"OutByDots", "drive/../drive2/rules.txt", false},
                    InsideCase{"InByDots", "drive2/../drive/rules.txt", true},
                    InsideCase{"ThroughALink", "link/rules.txt", true},
                    InsideCase{"Beside", "quorvane.ini", false}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty root means that no drive is known, so it must not act as a prefix that every path
// matches.
TEST(SettingsLocationTest, NoDriveHoldsNothing) {
    EXPECT_FALSE(SettingsLocation::isInside("/tmp/quorvane.ini", ""));
}

} // namespace
