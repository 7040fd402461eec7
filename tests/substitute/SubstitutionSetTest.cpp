#include "substitute/SubstitutionSet.h"

#include "common/TextEncoding.h"
#include "substitute/PerlEvaluator.h"

#include "NonRegularFile.h"
#include "RecordingMessageBox.h"
#include "SharedEvaluator.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <ostream>
#include <filesystem>
#include <string>
#include <vector>

using namespace quorvane;

namespace {

using Rules = std::vector<std::string>;

// The value of a Perl expression, evaluated in the interpreter the rules share.
std::string perlValue(const std::string& expression) {
    PerlEvaluator& perl = test::sharedEvaluator();
    std::string text;
    perl.EvalSubstitution(text, perl.compileSubstitution("s/^/" + expression + "/e"));
    return text;
}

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

class NonRegularRuleFile : public SubstitutionSetTest,
                           public testing::WithParamInterface<test::NonRegularFile> {};

// A FIFO or device chosen as the rule file would block or never end; it
// counts as unreadable: no rules, and no message.
TEST_P(NonRegularRuleFile, GivesEmptyListSilently) {
    load("s/a/b/\n");
    GetParam().make(dir / "odd.txt");
    set.SetRuleFile((dir / "odd.txt").string());
    EXPECT_TRUE(set.rules().empty());
    EXPECT_TRUE(box.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, NonRegularRuleFile, testing::ValuesIn(test::nonRegularFiles()),
                         [](const auto& info) { return test::nonRegularFileName(info); });

// A rule file past its bounds is refused whole, before any rule of it is
// compiled (a BEGIN block in its first rule would count), and the reason
// states the bound; a file at the bounds loads.
struct BoundCase {
    const char* name;
    std::size_t rules;        // plain rules after the counting one
    std::size_t commentBytes; // a comment line of this many bytes per 1,000 of them
    bool loads;
    const char* reason;
};

class RuleFileBounds : public SubstitutionSetTest, public testing::WithParamInterface<BoundCase> {};

TEST_P(RuleFileBounds, AFileOverABoundIsRefusedBeforeAnyRuleCompiles) {
    const BoundCase& bound = GetParam();
    perlValue("$Bound::count = 0");
    std::string contents = "s/a/BEGIN { ++$Bound::count } 'A'/ge\n";
    const std::string comment = "#" + std::string(900, 'c') + "\n";
    while (contents.size() + comment.size() <= bound.commentBytes)
        contents += comment;
    contents += std::string(bound.commentBytes - std::min(bound.commentBytes, contents.size()),
                            '#');
    contents += "\n";
    for (std::size_t i = 0; i < bound.rules; ++i)
        contents += "s/x" + std::to_string(i) + "/y/\n";
    load(contents);
    EXPECT_EQ(perlValue("$Bound::count"), bound.loads ? "1" : "0");
    EXPECT_EQ(set.rules().size(), bound.loads ? bound.rules + 1 : 0u);
    EXPECT_TRUE(box.shown.empty());
    if (bound.loads) {
        EXPECT_FALSE(set.readFailure());
        return;
    }
    ASSERT_TRUE(set.readFailure());
    EXPECT_EQ(set.readFailure()->errorNumber(), EFBIG);
    EXPECT_NE(set.readFailure()->reason().find(bound.reason), std::string::npos)
        << set.readFailure()->reason();
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, RuleFileBounds,
    testing::Values(
        BoundCase{"most_rules", SubstitutionSet::kMostRules - 1, 0, true, ""},
        BoundCase{"one_rule_too_many", SubstitutionSet::kMostRules, 0, false,
                  "it holds more than 10000 rules, the most a rule file may hold"},
        BoundCase{"largest_file", 0, SubstitutionSet::kLargestRuleFile - 1, true, ""},
        BoundCase{"one_byte_too_large", 0, SubstitutionSet::kLargestRuleFile, false,
                  " bytes, and a rule file may hold at most 512 KiB"}),
    [](const auto& info) { return std::string(info.param.name); });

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

// What one rule leaves in $string reaches the next rule as the text would
// after going out and back in: plain bytes, cut at a NUL. A rule that leaves
// something that cannot be read as a text fails, and its change is undone.
struct ChainCase {
    const char* name;
    std::string rules; // the rule file
    std::string text;
    std::string expected;
    std::vector<int> failedLines; // lines of the rules reported as failed, in order
};

void PrintTo(const ChainCase& c, std::ostream* out) {
    *out << c.name;
}

class RuleChain : public SubstitutionSetTest, public testing::WithParamInterface<ChainCase> {};

TEST_P(RuleChain, NextRuleSeesPlainBytes) {
    const ChainCase& c = GetParam();
    load(c.rules);
    ASSERT_TRUE(box.shown.empty()) << box.texts().front();
    EXPECT_EQ(set.Apply(c.text), c.expected);
    Rules failures;
    for (const int line : c.failedLines)
        failures.push_back("Substitution failure with: " + set.rules().at(line - 1));
    EXPECT_EQ(box.texts(), failures);
}

INSTANTIATE_TEST_SUITE_P(
    Chains, RuleChain,
    testing::Values(
        ChainCase{"wide_character_as_utf8_bytes",
                  "s/a/\\x{263a}/\ns/^.//\n",
                  "ab",
                  "\x98\xba"
                  "b",
                  {}},
        ChainCase{"decoded_text_as_bytes",
                  "s/^//, utf8::decode($string)\ns/^.//\n",
                  "\xc3\xa9t\xc3\xa9",
                  "\xa9t\xc3\xa9",
                  {}},
        ChainCase{"nul_cuts_before_next_rule", "s/b/\\0/\ns/$/!/\n", "abc", "a!", {}},
        ChainCase{"undefined_as_empty", "s/a//, undef $string\ns/^/x/\n", "abc", "x", {}},
        ChainCase{"number_as_text", "s/^//, $string = 2 ** 3\ns/$/!/\n", "abc", "8!", {}},
        ChainCase{"read_only_replaced",
                  "s/^//, Internals::SvREADONLY($string, 1)\ns/a/A/\n",
                  "abc",
                  "Abc",
                  {}},
        ChainCase{"tied_fails_and_is_undone",
                  "s/a/A/\n"
                  "s/x/X/ && eval q{package Chain::Tie; sub TIESCALAR { bless {} } "
                  "sub FETCH { 'tied' } sub STORE {} 1} && tie($string, 'Chain::Tie')\n"
                  "s/b/B/\n",
                  "axb",
                  "AxB",
                  {2}},
        ChainCase{"overloaded_fails_and_is_undone",
                  "s/x/X/ && eval q{package Chain::Obj; use overload q{\"\"} => sub { 'obj' }; "
                  "1} && ($string = bless {}, 'Chain::Obj')\n"
                  "s/b/B/\n",
                  "xb",
                  "xB",
                  {1}},
        ChainCase{"first_and_last_fail", "s/x/die/e\ns/a/A/\ns/y/die/e\n", "xay", "xAy", {1, 3}},
        // Plain substitutions in a row run together; one of them can still
        // die (a regex that recurses for ever on an x) and is told apart.
        ChainCase{"plain_rule_dying_among_plain_rules",
                  "s/a/A/\ns/x((?1))//\ns/b/B/\n",
                  "axb",
                  "AxB",
                  {2}},
        ChainCase{"plain_rules_around_a_rule_with_code",
                  "s/a/A/\ns/b/B/\ns/c/uc 'd'/e\ns/D/E/\ns/x((?1))//\ns/E/F/\ns/x((?1))//\n",
                  "abcx",
                  "ABFx",
                  {5, 7}}),
    [](const auto& info) { return std::string(info.param.name); });

// A rule can fail on one name after it has already changed the text; that
// name keeps the text it had before the rule, the later rules still run, and
// the next name is unaffected.
TEST_F(SubstitutionSetTest, RuleFailingAfterChangingTextLeavesNoTraceOnNextName) {
    const std::string halfway = "s/o/0/g, $string =~ /Bad/ && die";
    load("s/^/[/\n" + halfway + "\ns/$/]/\n");
    ASSERT_EQ(set.rules().size(), 3u);

    EXPECT_EQ(set.Apply("Good Song"), "[G00d S0ng]");
    EXPECT_EQ(set.Apply("Bad Song"), "[Bad Song]");
    EXPECT_EQ(set.Apply("Good Song"), "[G00d S0ng]");
    EXPECT_EQ(box.texts(), (Rules{"Substitution failure with: " + halfway}));
}

// Passes its trial (nothing to match in the empty text) and then fails on
// every name: one box per name, the other rules applied each time.
TEST_F(SubstitutionSetTest, RuleFailingOnEveryNameIsReportedForEachName) {
    const std::string always = "s/./die 'no'/e";
    load("s/a/A/\n" + always + "\ns/b/B/\n");
    ASSERT_EQ(set.rules().size(), 3u);
    EXPECT_EQ(set.Apply("ab"), "AB");
    EXPECT_EQ(set.Apply("cab"), "cAB");
    EXPECT_EQ(set.Apply("bad"), "BAd");
    EXPECT_EQ(box.texts(), Rules(3, "Substitution failure with: " + always));
}

// Package variables, $_ and subroutines that one rule leaves behind are seen
// by later rules, on the same name and on later names.
TEST_F(SubstitutionSetTest, RulesSharePackageStateAcrossRulesAndNames) {
    perlValue("$Shared::count = 0");
    load("s/^/++$Shared::count; ''/e\n"
         "s/^/$_ = 'last'; *Shared::twice = sub { $_[0] x 2 }; ''/e\n"
         "s/(\\w+)$/Shared::twice($1)/e\n"
         "s/$/ #$Shared::count $_/\n");
    ASSERT_EQ(set.rules().size(), 4u);
    // The trial at load counted once already.
    EXPECT_EQ(set.Apply("go"), "gogo #2 last");
    EXPECT_EQ(set.Apply("one two"), "one twotwo #3 last");
    EXPECT_TRUE(box.shown.empty());
}

// Compile-time code runs once per loading of the file, never per name.
TEST_F(SubstitutionSetTest, EachRuleIsCompiledOnceWhenTheFileLoads) {
    perlValue("$Compile::count = 0");
    load("s/a/BEGIN { ++$Compile::count } 'A'/ge\n");
    EXPECT_EQ(perlValue("$Compile::count"), "1");
    for (const std::string name : {"a", "banana", "cab", ""})
        set.Apply(name);
    EXPECT_EQ(set.Apply("abc"), "Abc");
    EXPECT_EQ(perlValue("$Compile::count"), "1");

    set.SetRuleFile(set.ruleFileName());
    EXPECT_EQ(perlValue("$Compile::count"), "2");
}

// Names are data even when they hold Perl or shell code, through rules that
// capture and reinsert them.
TEST_F(SubstitutionSetTest, NamesHoldingCodeStayData) {
    const auto marker = dir / "ran";
    load("s/^(.*)$/<$1>/s\ns/(\\W)/$1/ge\ns/&/ and /g\n");
    for (std::string name : {"@{[ system \"touch MARKER\" ]}", "$(touch MARKER)",
                             "`touch MARKER` & \\", "${\\ system('touch MARKER')}"}) {
        name.replace(name.find("MARKER"), 6, marker.string());
        std::string expected = "<" + name + ">";
        if (const auto at = expected.find('&'); at != std::string::npos)
            expected.replace(at, 1, " and ");
        EXPECT_EQ(set.Apply(name), expected);
    }
    EXPECT_FALSE(std::filesystem::exists(marker));
    EXPECT_TRUE(box.shown.empty());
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
