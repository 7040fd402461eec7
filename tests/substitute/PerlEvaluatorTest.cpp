/*
 * Runs substitution rules through one embedded Perl interpreter and checks the resulting text, the
 * errors raised and the state left behind. evaluate() compiles a rule and applies it to a text in
 * place, and substitute() returns the result instead. The text reaches the rule as the Perl
 * variable $string, which a rule may change, undefine or spoil. The interpreter is shared, so
 * package variables and damage outlive a rule; tests therefore keep to package names of their own,
 * and several follow a harmful rule with an ordinary one.
 */
#include "substitute/PerlEvaluator.h"

#include "SharedEvaluator.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <ostream>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

using namespace quorvane;

namespace {

// Compiles `rule` and applies it to `text`, as loading a rule file and then
// applying it does. Either step may raise PerlError.
void evaluate(std::string& text, const std::string& rule) {
    // A second evaluator in the process is refused with std::logic_error, so tests borrow this one
    // instead of constructing their own.
    PerlEvaluator& perl = test::sharedEvaluator();
    // The rule is compiled while the arguments are evaluated, before the text is handed over, so a
    // rule that does not compile cannot have touched it.
    perl.EvalSubstitution(text, perl.compileSubstitution(rule));
}

// Works on its own copy of the text. Tests that need to see the text after an error call
// evaluate() instead, since an exception leaves nothing to return.
std::string substitute(std::string text, const std::string& rule) {
    evaluate(text, rule);
    return text;
}

struct SubstitutionCase {
    // Becomes part of the test's name through the generator at the instantiation, so it must be
    // unique in its table and use only letters, digits and underscores.
    const char* name;
    std::string text;
    std::string rule;
    std::string expected;
};

void PrintTo(const SubstitutionCase& c, std::ostream* out) {
    *out << c.name;
}

class Substitutions : public testing::TestWithParam<SubstitutionCase> {};

TEST_P(Substitutions, GiveWhatPerlGives) {
    const SubstitutionCase& c = GetParam();
    EXPECT_EQ(substitute(c.text, c.rule), c.expected);
}

// Some rows fix less obvious results. A wide character comes back as UTF-8, U+263A as E2 98 BA,
// while bytes that are not valid UTF-8 pass through. A NUL ends the result, so "a\0c" becomes "a".
// The comma operator lets a rule go on after its substitution, as when it undefines $string, which
// gives an empty text. Percent directives stay literal.
INSTANTIATE_TEST_SUITE_P(
    Rules, Substitutions,
    testing::Values(
        SubstitutionCase{"global", "Rock & Roll & Blues", "s/&/and/g", "Rock and Roll and Blues"},
        SubstitutionCase{"no_match", "Abbey Road", "s/xyz/q/", "Abbey Road"},
        SubstitutionCase{"case_insensitive", "A feat. B", "s/\\bfeat\\.?\\s/featuring /gi",
                         "A featuring B"},
        SubstitutionCase{"capture", "Track #12", "s/#(\\d+)/number $1/g", "Track number 12"},
        SubstitutionCase{"other_delimiters", "a/b", "s{/}{ slash }", "a slash b"},
        SubstitutionCase{"empty_text_anchored", "", "s/^/X/", "X"},
        SubstitutionCase{"empty_text_untouched", "", "s/a/b/", ""},
        SubstitutionCase{"percent_in_rule", "100%", "s/%/ percent/", "100 percent"},
        SubstitutionCase{"format_directives_in_rule", "x", "s/x/%s%d%n/", "%s%d%n"},
        SubstitutionCase{"utf8_literal_in_rule", "Caf\xc3\xa9 Tacvba", "s/\xc3\xa9/e/g",
                         "Cafe Tacvba"},
        SubstitutionCase{"wide_character_comes_back_as_utf8", "a", "s/a/\\x{263a}/",
                         "\xe2\x98\xba"},
        SubstitutionCase{"bytes_not_utf8_kept", "\xff\xfe\x80 a", "s/a/b/", "\xff\xfe\x80 b"},
        SubstitutionCase{"undefined_result_is_empty", "abc", "s/a//, undef $string", ""},
        SubstitutionCase{"nul_cuts_result", "abc", "s/b/\\0/", "a"},
        SubstitutionCase{"trailing_blanks_in_rule", "a&b", "s/&/ and /g   ", "a and b"},
        SubstitutionCase{"replacement_code", "abc", "s/b/uc 'x'/e", "aXc"},
        SubstitutionCase{"capture_in_replacement_code", "x1y", "s/x(\\d)/$1/e", "1y"},
        SubstitutionCase{"code_block_in_pattern", "abc", "s/b(?{ $Block::seen = 1 })/B/", "aBc"},
        SubstitutionCase{"named_sub_defined_in_rule", "abc",
                         "s/(b)/sub Named::up { uc $_[0] } Named::up($1)/e", "aBc"}),
    [](const auto& info) { return std::string(info.param.name); });

// The text is data: none of it may ever be compiled as Perl.
class TextIsData : public testing::TestWithParam<std::string> {};

TEST_P(TextIsData, ComesBackUnchangedAndNothingRuns) {
    test::TempDir dir;
    // The file does not exist yet. Texts holding a touch command create it if any part of them is
    // run, by Perl or by a shell.
    const auto marker = dir / "ran";
    std::string text = GetParam();
    // 6 is the length of MARKER. The search starts from the front each time, so the path put in
    // must not contain that word itself.
    for (std::string::size_type at; (at = text.find("MARKER")) != std::string::npos;)
        text.replace(at, 6, marker.string());

    // The first rule matches nothing, so the text just goes in and out. The second passes all of
    // it through $1, which shows that captured text is not interpolated again.
    EXPECT_EQ(substitute(text, "s/zzzz/y/"), text);
    EXPECT_EQ(substitute(text, "s/^(.*)$/[$1]/s"), "[" + text + "]");
    // Checked apart from the text, because a command could run and still leave the result as
    // expected.
    EXPECT_FALSE(std::filesystem::exists(marker));
}

// Quotes, brackets and trailing backslashes would close or unbalance a literal if the text were
// pasted into Perl source; the $, @ and backtick forms would be expanded or run inside one.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextIsData,
    testing::Values("it's", "say \"hi\"", "back\\slash", "two \\\\ in a row", "trailing\\",
                    "$HOME costs $5", "mail@example.com @ARGV", "a)b", "(", "# not a comment",
                    "one; two", "@{[ system('touch MARKER') ]}", "${\\ system(\"touch MARKER\")}",
                    "`touch MARKER`", "'); system('touch MARKER'); ('", "\"; die; \"",
                    "${\\ die 'boom'}", "%s %n %d", "$(touch MARKER)",
                    "@{[ system \"touch MARKER\" ]}", "\\\\\\", "\\$string \\@_ \\%ENV"));

struct FailureCase {
    const char* name;
    std::string text;
    std::string rule;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class FailingRules : public testing::TestWithParam<FailureCase> {};

TEST_P(FailingRules, RaisePerlErrorAndLeaveTextUnchanged) {
    std::string text = GetParam().text;
    // The error may come from compiling or from applying the rule; both must arrive as PerlError.
    EXPECT_THROW(evaluate(text, GetParam().rule), PerlError);
    EXPECT_EQ(text, GetParam().text);
}

// In dies_after_changing_string, $string already holds "Xbc" when die runs, yet the caller's text
// must stay "abc". An exit in a rule must raise an error and not end the process. The explicit
// length of 8 keeps the NUL and the parenthesis after it, where a plain literal would be cut at
// the NUL.
INSTANTIATE_TEST_SUITE_P(
    Rules, FailingRules,
    testing::Values(FailureCase{"unterminated", "abc", "s/a/b"},
                    FailureCase{"comment_swallows_parenthesis", "abc", "s/a/b/ # a note"},
                    FailureCase{"bad_modifier", "abc", "s/a/b/Q"},
                    FailureCase{"bad_pattern", "abc", "s/(/x/"},
                    FailureCase{"unbalanced_delimiters", "abc", "s{a}{b"},
                    FailureCase{"die_in_replacement", "abc", "s/b/die 'no'/e"},
                    FailureCase{"die_in_pattern_code_block", "abc", "s/b(?{ die 'no' })/B/"},
                    FailureCase{"dies_after_changing_string", "abc", "s/a/X/, die"},
                    FailureCase{"lone_s", "abc", "s"},
                    FailureCase{"exit_fails_instead_of_ending", "abc", "s/a/exit 3/e"},
                    FailureCase{"nul_in_rule", "abc", std::string("s/a/b/\0)", 8)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PerlEvaluator, PackageVariablesCarryToLaterRules) {
    // The code sets the variable and then yields '', so the text stays "a". The next rule is
    // compiled separately and still reads the value.
    EXPECT_EQ(substitute("a", "s/^/$Carry::word = 'kept'; ''/e"), "a");
    EXPECT_EQ(substitute("b", "s/^/$Carry::word /"), "kept b");
}

// Texts go in as bytes even when an earlier rule left $string flagged as
// characters: one byte is one Perl character.
TEST(PerlEvaluator, TextsStayByteStringsAfterRuleDecodedString) {
    // The rule turns the five bytes into four characters, and the result must still come back as
    // the same five bytes.
    EXPECT_EQ(substitute("caf\xc3\xa9", "s/^//, utf8::decode($string)"), "caf\xc3\xa9");
    // The dot must take one byte, \xc3, and leave \xa9 behind. If $string were still treated as
    // characters, the whole é would go.
    EXPECT_EQ(substitute("\xc3\xa9t\xc3\xa9", "s/^.//"), "\xa9t\xc3\xa9");
    EXPECT_EQ(substitute("\xff a", "s/a/b/"), "\xff b");
}

TEST(PerlEvaluator, CleanEvaluationAfterErrorRaisesNothing) {
    std::string text = "abc";
    EXPECT_THROW(evaluate(text, "s/b/die 'x'/e"), PerlError);
    // The text is still "abc" after the failed rule. An error kept from that rule must not be
    // raised again for this one.
    EXPECT_NO_THROW(evaluate(text, "s/b/B/"));
    EXPECT_EQ(text, "aBc");
}

TEST(PerlEvaluator, DieOnlyOnSomeTexts) {
    // Compiles without error; whether it fails depends on the text: 7 is put back as it was, while
    // 12 is above 9 and dies.
    const std::string rule = "s/(\\d+)/$1 > 9 ? die : $1/e";
    EXPECT_EQ(substitute("Track 7", rule), "Track 7");
    std::string text = "Track 12";
    EXPECT_THROW(evaluate(text, rule), PerlError);
    EXPECT_EQ(text, "Track 12");
}

// A rule can leave $string read-only, tied or overloaded. The next text must
// still go in and out without ending the process.
TEST(PerlEvaluator, SurvivesRulesThatSpoilTheStringVariable) {
    std::string text = "a";
    // Whether this rule raises an error is left open; what counts is that the next text can still
    // be stored in $string.
    try {
        evaluate(text, "s/^//, Internals::SvREADONLY($string, 1)");
    } catch (const PerlError&) {
    }
    EXPECT_EQ(substitute("abc", "s/a/A/"), "Abc");

    text = "a";
    // The eval returns 1, so && goes on to tie $string. The substitution itself has finished by
    // then; the error comes from FETCH, when the tied variable is read for the result.
    EXPECT_THROW(evaluate(text, "s/^//, eval q{package Spoil::Tie; sub TIESCALAR { bless {} } "
                                "sub FETCH { die 'fetch' } sub STORE {} 1} && "
                                "tie($string, 'Spoil::Tie')"),
                 PerlError);
    EXPECT_EQ(text, "a");
    EXPECT_EQ(substitute("abc", "s/b/B/"), "aBc");

    text = "a";
    // Here $string ends up holding an object whose conversion to a string dies, so the error again
    // comes from fetching the result.
    EXPECT_THROW(evaluate(text, "s/^//, eval q{package Spoil::Obj; use overload q{\"\"} => "
                                "sub { die 'str' }; 1} && ($string = bless {}, 'Spoil::Obj')"),
                 PerlError);
    EXPECT_EQ(substitute("abc", "s/c/C/"), "abC");
}

// Compile-time code of a rule runs when the rule is compiled, and never again
// however many texts the rule is applied to.
TEST(PerlEvaluator, CompiledRuleIsNotCompiledAgainPerText) {
    PerlEvaluator& perl = test::sharedEvaluator();
    // The counter must be reset before the compilation below, because the BEGIN block raises it to
    // 1 at that point.
    substitute("", "s/^/$Once::compiled = 0; ''/e");
    const CompiledRule rule = perl.compileSubstitution("s/a/BEGIN { $Once::compiled++ } 'b'/ge");
    EXPECT_EQ(substitute("", "s/^/$Once::compiled/"), "1");
    // The three texts hold five letters a in all, and "banana" becomes "bbnbnb". Compiling again
    // for each text would leave the counter at 4 instead of 1.
    for (const std::string name : {"a", "banana", "cab"}) {
        std::string text = name;
        perl.EvalSubstitution(text, rule);
        EXPECT_EQ(text.find('a'), std::string::npos) << text;
    }
    EXPECT_EQ(substitute("", "s/^/$Once::compiled/"), "1");
}

// Compiled rules are bound to the glob of $main::string; a rule that removes
// it from the symbol table must not leave later rules working on another one.
TEST(PerlEvaluator, RulesKeepSeeingTheTextAfterStringGlobIsDeleted) {
    PerlEvaluator& perl = test::sharedEvaluator();
    // Compiled before the glob is deleted and applied after it. The last check compiles a new rule
    // after the deletion, so old and new rules must both still reach the text.
    const CompiledRule before = perl.compileSubstitution("s/a/A/");
    std::string removed = "abc";
    evaluate(removed, "s/^//, delete $main::{string}");

    std::string text = "abc";
    perl.EvalSubstitution(text, before);
    EXPECT_EQ(text, "Abc");
    EXPECT_EQ(substitute("abc", "s/b/B/"), "aBc");
}

// The failure handler may do what a message box's event loop can: apply
// rules again. The rules after the failed one still run on their own text.
TEST(PerlEvaluator, FailureHandlerMayApplyRulesItself) {
    PerlEvaluator& perl = test::sharedEvaluator();
    std::vector<CompiledRule> rules;
    // On "axby" the first rule gives "Axby", the second dies at x, the third gives "AxBy" and the
    // fourth dies at y. The handler therefore gets the zero-based positions 1 and 3.
    for (const char* rule : {"s/a/A/", "s/x/die/e", "s/b/B/", "s/y/die/e"})
        rules.push_back(perl.compileSubstitution(rule));
    const CompiledRule upper = perl.compileSubstitution("s/(.*)/\\U$1/");

    std::vector<std::size_t> failed;
    std::string text = "axby";
    perl.applyRulesInTurn(text, rules, [&](std::size_t index) {
        failed.push_back(index);
        std::string other = "zzz";
        // Applied while the outer run is under way and through the same interpreter, so "zzz" must
        // not take the place of the text the remaining rules work on.
        perl.EvalSubstitution(other, upper);
        EXPECT_EQ(other, "ZZZ");
    });
    EXPECT_EQ(text, "AxBy");
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(failed, (std::vector<std::size_t>{1, 3}));
}

TEST(PerlEvaluator, SecondInstanceIsRefused) {
    // Makes sure the first instance exists, even when this test runs alone.
    test::sharedEvaluator();
    EXPECT_THROW(PerlEvaluator second, std::logic_error);
    // The refused constructor must not have shut down the interpreter that the shared instance is
    // using.
    EXPECT_TRUE(test::sharedEvaluator().isRunning());
}

} // namespace
