#include "substitute/SubstitutionSet.h"

#include "common/TextEncoding.h"
#include "substitute/PerlEvaluator.h"

#include "RecordingMessageBox.h"
#include "SharedEvaluator.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <ostream>
#include <filesystem>
#include <string>
#include <vector>

using namespace quorvane;

namespace {

using Rules = std::vector<std::string>;

class SubstitutionSetTest : public testing::Test {
protected:
    // Writes `contents` as the rule file and loads it.
    void load(const std::string& contents) {
        dir.write("rules.txt", contents);
        set.SetRuleFile((dir / "rules.txt").string());
    }

    std::string invalidBox(const std::string& line) {
        return "Invalid substitution: " + line + "\nPress CANCEL to terminate.";
    }

    test::TempDir dir;
    test::RecordingMessageBox box;
    SubstitutionSet set{test::sharedEvaluator(), box};
};

TEST_F(SubstitutionSetTest, StartsEmptyAndLeavesTextsAlone) {
    EXPECT_TRUE(set.rules().empty());
    EXPECT_TRUE(set.ruleFileName().empty());
    EXPECT_EQ(set.Apply("Rock & Roll"), "Rock & Roll");
    EXPECT_TRUE(box.shown.empty());
}

struct FileCase {
    const char* name;
    std::string contents;
    Rules expected;
};

void PrintTo(const FileCase& c, std::ostream* out) {
    *out << c.name;
}

class RuleFileFormat : public SubstitutionSetTest, public testing::WithParamInterface<FileCase> {};

TEST_P(RuleFileFormat, KeepsLinesStartingWithLowercaseS) {
    load(GetParam().contents);
    EXPECT_EQ(set.rules(), GetParam().expected);
    EXPECT_TRUE(box.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, RuleFileFormat,
    testing::Values(FileCase{"empty", "", {}},
                    FileCase{
                        "only_other_lines",
                        "# comment\n\n S/a/b/\n\ts/a/b/\nS/a/b/\ntr/a/b/\ny/a/b/\nnote s/a/b/\n",
                        {}},
                    FileCase{"lf", "s/a/b/\n# note\ns/c/d/g\n", {"s/a/b/", "s/c/d/g"}},
                    FileCase{"crlf", "s/a/b/\r\n# note\r\ns/c/d/g\r\n", {"s/a/b/", "s/c/d/g"}},
                    FileCase{"last_line_without_end", "s/a/b/\ns/c/d/", {"s/a/b/", "s/c/d/"}},
                    FileCase{"trailing_blanks_kept", "s/&/ and /g  \t\n", {"s/&/ and /g  \t"}},
                    FileCase{"exactly_1022",
                             "s/x/y/" + std::string(1016, ' ') + "\ns/y/z/\n",
                             {"s/x/y/" + std::string(1016, ' '), "s/y/z/"}},
                    FileCase{"1030_rest_is_a_rule",
                             "s/x/y/" + std::string(1016, ' ') + "s/y/zz/ \n",
                             {"s/x/y/" + std::string(1016, ' '), "s/y/zz/ "}},
                    FileCase{"1030_rest_is_not_a_rule",
                             "s/x/y/" + std::string(1016, ' ') + "#comment\n",
                             {"s/x/y/" + std::string(1016, ' ')}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SubstitutionSetTest, AppliesRulesInFileOrder) {
    load("s/&/and/g\r\ns/and/und/\r\n");
    EXPECT_EQ(set.Apply("Rock & Roll & Blues"), "Rock und Roll and Blues");
}

TEST_F(SubstitutionSetTest, TrailingBlanksWorkLikeTheRuleWithoutThem) {
    load("s/&/ and /g   \n");
    EXPECT_EQ(set.Apply("a&b"), "a and b");
}

TEST_F(SubstitutionSetTest, CutOffRestOfLongLineRunsAsItsOwnRule) {
    load("s/x/y/" + std::string(1016, ' ') + "s/y/zz/ \n");
    EXPECT_EQ(set.Apply("x"), "zz");
}

TEST_F(SubstitutionSetTest, LongInvalidLineIsAskedAboutOnceAndItsRestSkipped) {
    const std::string first = "s/a/" + std::string(1018, 'b');
    load(first + "/ # note\n");
    EXPECT_TRUE(set.rules().empty());
    EXPECT_EQ(box.texts(), (Rules{invalidBox(first)}));
}

TEST_F(SubstitutionSetTest, InvalidLineAskedAboutAndLeftOutOnOk) {
    box.setNextAnswer(MessageAnswer::Ok);
    load("s/a/b/\ns/c/d/ # why\ns/e/f/\n");
    EXPECT_EQ(set.rules(), (Rules{"s/a/b/", "s/e/f/"}));
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, invalidBox("s/c/d/ # why"));
    EXPECT_EQ(box.shown[0].caption, "Invalid Substitution");
    EXPECT_EQ(box.shown[0].style, MB_ICONQUESTION | MB_OKCANCEL);
}

TEST_F(SubstitutionSetTest, CancelAtInvalidLineStopsLoading) {
    box.setNextAnswer(MessageAnswer::Cancel);
    dir.write("rules.txt", "s/a/b/\ns/unterminated\ns/also bad\n");
    const std::string name = (dir / "rules.txt").string();
    EXPECT_THROW(set.SetRuleFile(name), SubstitutionCancelled);
    EXPECT_EQ(box.texts(), (Rules{invalidBox("s/unterminated")}));
    EXPECT_EQ(set.ruleFileName(), name);
}

TEST_F(SubstitutionSetTest, ReloadingTheSameFileTriesEveryLineAgain) {
    load("s/a/b/\ns/bad\n");
    dir.write("rules.txt", "s/a/b/\ns/bad\ns/c/d/\n");
    set.SetRuleFile(set.ruleFileName());
    EXPECT_EQ(set.rules(), (Rules{"s/a/b/", "s/c/d/"}));
    EXPECT_EQ(box.texts(), (Rules{invalidBox("s/bad"), invalidBox("s/bad")}));
}

TEST_F(SubstitutionSetTest, MissingOrUnreadableFileGivesEmptyListSilently) {
    load("s/a/b/\n");
    EXPECT_FALSE(set.readFailure());
    const std::string missing = (dir / "missing.txt").string();
    set.SetRuleFile(missing);
    EXPECT_TRUE(set.rules().empty());
    EXPECT_EQ(set.ruleFileName(), missing);
    ASSERT_TRUE(set.readFailure());
    EXPECT_EQ(set.readFailure()->path(), missing);
    EXPECT_EQ(set.readFailure()->reason(), "No such file or directory");

    std::filesystem::create_directory(dir / "folder.txt");
    set.SetRuleFile((dir / "folder.txt").string());
    EXPECT_TRUE(set.rules().empty());
    EXPECT_TRUE(set.readFailure());
    EXPECT_TRUE(box.shown.empty());

    load("s/c/d/\n"); // a later readable file clears the failure
    EXPECT_FALSE(set.readFailure());
}

TEST_F(SubstitutionSetTest, BareNameIsFoundInCurrentDirectory) {
    dir.write("bare.txt", "s/a/b/\n");
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    set.SetRuleFile("bare.txt");
    std::filesystem::current_path(previous);
    EXPECT_EQ(set.rules(), (Rules{"s/a/b/"}));
}

// A rule whose replacement dies on some names passes its trial on the empty
// text and fails only on those names.
TEST_F(SubstitutionSetTest, RuleFailingOnSomeTextsIsReportedForEachAndSkipped) {
    const std::string picky = "s/(\\d+)/$1 > 9 ? die : \"#$1\"/e";
    load("s/Track/Song/\n" + picky + "\ns/Song/Tune/\n");
    ASSERT_EQ(set.rules().size(), 3u);
    EXPECT_TRUE(box.shown.empty());

    EXPECT_EQ(set.Apply("Track 7"), "Tune #7");
    EXPECT_EQ(set.Apply("Track 12"), "Tune 12");
    EXPECT_EQ(set.Apply("Track 3"), "Tune #3");
    EXPECT_EQ(set.Apply("Track 99"), "Tune 99");

    ASSERT_EQ(box.shown.size(), 2u);
    for (const auto& shown : box.shown) {
        EXPECT_EQ(shown.text, "Substitution failure with: " + picky);
        EXPECT_EQ(shown.caption, "Failed");
        EXPECT_EQ(shown.style, MB_OK);
    }
}

TEST_F(SubstitutionSetTest, Windows1252RuleMatchesUtf8Name) {
    load(encodeWindows1252("s/Caf\xc3\xa9/Cafe/\n"));
    EXPECT_EQ(set.rules(), (Rules{"s/Caf\xc3\xa9/Cafe/"}));
    EXPECT_EQ(set.Apply("Caf\xc3\xa9 Tacvba"), "Cafe Tacvba");
}

TEST_F(SubstitutionSetTest, Utf8RuleFileIsTakenAsItIs) {
    load("s/\xc3\xa9/e/g\n");
    EXPECT_EQ(set.Apply("\xc3\xa9t\xc3\xa9"), "ete");
}

} // namespace
