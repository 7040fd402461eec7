// Which rules may be compiled a second time, joined with their neighbours:
// only those that run no code and read nothing but $string and their own
// match. Anything else must be answered false.
#include "substitute/PlainSubstitution.h"

#include <gtest/gtest.h>

#include <string>

using namespace quorvane;

namespace {

struct RuleCase {
    const char* rule;
    bool plain;
};

void PrintTo(const RuleCase& c, std::ostream* out) {
    *out << c.rule;
}

class PlainSubstitutionTest : public testing::TestWithParam<RuleCase> {};

TEST_P(PlainSubstitutionTest, TellsPlainSubstitutionsFromCode) {
    EXPECT_EQ(isPlainSubstitution(GetParam().rule), GetParam().plain);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, PlainSubstitutionTest,
    testing::Values(
        // Plain.
        RuleCase{R"(s/&/ and /g)", true}, RuleCase{R"(s/(\d+)%/$1 percent/g)", true},
        RuleCase{R"(s/^\s+|\s+$//g)", true}, RuleCase{R"(s/(a)(b)/${2}x$1$&/)", true},
        RuleCase{R"(s#a/b#c#i)", true}, RuleCase{R"(s/\$5/five dollars/)", true},
        RuleCase{R"(s/\/x\{2}/y\@z/  )", true}, RuleCase{R"(s/a@/ at /)", true},
        RuleCase{R"(s/x(?:a|b)$/y/)", true},
        // Code that runs, or may run, when the rule is applied or compiled.
        RuleCase{R"(s/a/uc $&/e)", false}, RuleCase{R"(s/a/b/ee)", false},
        RuleCase{R"(s/(?{ print 1 })a/b/)", false}, RuleCase{R"(s/(??{ 'a' })/b/)", false},
        RuleCase{R"(s/(*{ 1 })a/b/)", false}, RuleCase{R"(s/a/@{[ system 'x' ]}/)", false},
        RuleCase{R"(s/a/${\ join '', 1}/)", false}, RuleCase{R"(s/a/$1[f()]/)", false},
        RuleCase{R"(s/a/$1{f()}/)", false}, RuleCase{R"(s/a/$1->[0]/)", false},
        RuleCase{R"(s/a/b/, print 1)", false}, RuleCase{R"(s/a/b/ and die)", false},
        RuleCase{R"(sub f { 1 } s/a/b/)", false}, RuleCase{R"(s{a}{b})", false},
        RuleCase{R"(s (a)(b))", false}, RuleCase{R"(s /a/b/)", false},
        // Reads something other than its own match, or depends on an earlier one.
        RuleCase{R"(s/$x/y/)", false}, RuleCase{R"(s/a/$x/)", false},
        RuleCase{R"(s/a/@list/)", false}, RuleCase{R"(s/@{x}//)", false},
        RuleCase{R"(s/$1/y/)", false}, RuleCase{R"(s//y/)", false}, RuleCase{R"(s/$x/y/o)", false},
        RuleCase{R"(s/a/$/)", false},
        // Not a whole substitution.
        RuleCase{R"(s/a/b)", false}, RuleCase{R"(s/a/b/ # note)", false}, RuleCase{"s", false},
        RuleCase{"say 1", false}));

} // namespace
