#include "substitute/PronunciationRule.h"

#include "common/FileError.h"
#include "substitute/SubstitutionSet.h"

#include "RecordingMessageBox.h"
#include "SharedEvaluator.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace quorvane;
using namespace quorvane::test;

namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct SaidCase {
    std::string name, said, text, expected;
};

class PronunciationRuleTest : public testing::Test {
protected:
    std::filesystem::path rules() const { return dir / "rules.txt"; }

    // The text after the rule file, loaded as the window loads it.
    std::string apply(const std::string& text) {
        SubstitutionSet set(sharedEvaluator(), messages);
        set.SetRuleFile(rules().string());
        EXPECT_TRUE(messages.shown.empty()) << messages.texts()[0];
        return set.Apply(text);
    }

    TempDir dir;
    RecordingMessageBox messages;
};

// Each name is matched literally and only as a whole word, whatever Perl
// would make of its characters, and the said text comes out as typed.
TEST_F(PronunciationRuleTest, TheRuleReplacesExactlyTheNameAsAWholeWord) {
    const std::vector<SaidCase> cases = {
        {"Sade", "Shah day", "Sade and Sadeness by Sade", "Shah day and Sadeness by Shah day"},
        {"AC/DC", "A C D C", "AC/DC live", "A C D C live"},
        {"Ke$ha", "Kesha", "Ke$ha; Keha", "Kesha; Keha"},
        {"St. Louis", "Saint Louis", "St. Louis Blues, St  Louis", "Saint Louis Blues, St  Louis"},
        {"a\\Eb", "ok", "x a\\Eb x", "x ok x"},
        {"@home", "at home", "@home", "at home"},
        {"(Live)", "live", "Song (Live)", "Song live"},
        {"Mambo No. 5", "Mambo number 5", "Mambo No. 5 (A Little Bit of...)",
         "Mambo number 5 (A Little Bit of...)"},
        {"Bj\xC3\xB6rk", "Byerk", "Bj\xC3\xB6rk", "Byerk"},
        {"Cash", "$1 \\ /@x", "Cash", "$1 \\ /@x"},
    };
    for (const SaidCase& c : cases) {
        std::filesystem::remove(rules());
        const std::string rule = PronunciationRule::make(c.name, c.said);
        PronunciationRule::appendTo(rules(), rule);
        EXPECT_EQ(apply(c.text), c.expected) << rule;
    }
}

// A name can hold any byte; its rule is still one line of printable text
// (a NUL cut the line where the file was read), and it loads and matches
// that name.
TEST_F(PronunciationRuleTest, ControlBytesAreWrittenAsEscapesThatStillMatch) {
    const std::vector<SaidCase> cases = {
        {std::string("a\0b", 3), "ab", std::string("x a\0b y", 7), "x ab y"},
        {"Art\x1b]0;TITLE\x07", "Art", "Art\x1b]0;TITLE\x07 live", "Art live"},
        {"CR\rLF\n", "C R", "CR\rLF\n", "C R"},
        {"del\x7f", "Del", "del\x7f", "Del"},
        {"Tab\tbed", "Tabbed", "Tab\tbed", "Tabbed"},
        {"Esc", "E\x1b[2J\nx", "Esc", "E\x1b[2J\nx"},
    };
    for (const SaidCase& c : cases) {
        std::filesystem::remove(rules());
        const std::string rule = PronunciationRule::make(c.name, c.said);
        PronunciationRule::appendTo(rules(), rule);
        const std::string written = readFile(rules());
        EXPECT_EQ(written, rule + "\n");
        for (const char byte : rule)
            EXPECT_TRUE((static_cast<unsigned char>(byte) >= 0x20 && byte != 0x7F) || byte == '\t')
                << "byte " << int(byte) << " in " << rule;
        EXPECT_EQ(apply(c.text), c.expected) << rule;
    }
}

// The rule joins the file in its own encoding and line end, after its last line.
TEST_F(PronunciationRuleTest, TheFileKeepsItsEncodingAndLineEnds) {
    const std::string rule = PronunciationRule::make("Caf\xC3\xA9", "Kafay");
    const struct {
        std::string before, after;
    } cases[] = {
        {"", rule + "\n"},
        {"s/a/b/\n", "s/a/b/\n" + rule + "\n"},
        {"s/a/b/", "s/a/b/\n" + rule + "\n"},
        {"# notes\r\ns/a/b/\r\n", "# notes\r\ns/a/b/\r\n" + rule + "\r\n"},
        {"# Caf\xE9\r\n", "# Caf\xE9\r\ns/(?<!\\w)Caf\xE9(?!\\w)/Kafay/g\r\n"},
    };
    for (const auto& c : cases) {
        dir.write("rules.txt", c.before);
        PronunciationRule::appendTo(rules(), rule);
        EXPECT_EQ(readFile(rules()), c.after) << c.before;
    }
}

TEST_F(PronunciationRuleTest, ARuleFileThatIsALinkStaysALink) {
    dir.write("kept/rules.txt", "s/a/b/\n");
    std::filesystem::create_symlink(dir / "kept" / "rules.txt", rules());
    PronunciationRule::appendTo(rules(), "s/c/d/");
    EXPECT_TRUE(std::filesystem::is_symlink(rules()));
    EXPECT_EQ(readFile(dir / "kept" / "rules.txt"), "s/a/b/\ns/c/d/\n");
}

TEST_F(PronunciationRuleTest, ARuleTheFileCannotTakeLeavesItAsItWas) {
    const std::string windows1252 = "# Caf\xE9\n";
    const struct {
        std::string before, rule;
    } cases[] = {
        {windows1252, PronunciationRule::make("\xE6\x9D\xB1\xE4\xBA\xAC", "Tokyo")},
        {"s/a/b/\n", PronunciationRule::make(std::string(1100, 'x'), "y")},
    };
    for (const auto& c : cases) {
        dir.write("rules.txt", c.before);
        EXPECT_THROW(PronunciationRule::appendTo(rules(), c.rule), RuleRefused);
        EXPECT_EQ(readFile(rules()), c.before);
    }
    std::filesystem::remove(rules());
    std::filesystem::create_directory(rules());
    EXPECT_THROW(PronunciationRule::appendTo(rules(), "s/a/b/"), FileError);
}

// Undo of a fix: the rule appendTo added comes off again, in any encoding and
// line end; the file's own last line without a line end keeps the one the
// rule's line brought.
TEST_F(PronunciationRuleTest, TheLastRuleAddedComesOffAgain) {
    const std::string rule = PronunciationRule::make("Caf\xC3\xA9", "Kafay");
    const struct {
        std::string before, afterUndo;
    } cases[] = {
        {"", ""},
        {"s/a/b/\n", "s/a/b/\n"},
        {"s/a/b/", "s/a/b/\n"},
        {"# notes\r\ns/a/b/\r\n", "# notes\r\ns/a/b/\r\n"},
        {"# Caf\xE9\r\n", "# Caf\xE9\r\n"},
    };
    for (const auto& c : cases) {
        dir.write("rules.txt", c.before);
        PronunciationRule::appendTo(rules(), rule);
        PronunciationRule::removeLast(rules(), rule);
        EXPECT_EQ(readFile(rules()), c.afterUndo) << c.before;
    }
}

TEST_F(PronunciationRuleTest, ARuleThatIsNoLongerLastStays) {
    const std::string rule = "s/(?<!\\w)Rock(?!\\w)/Rok/g";
    const std::string cases[] = {
        "s/a/b/\n" + rule + "\ns/c/d/\n", // a line after it
        "s/a/b/\n" + rule + "\n\n",       // an empty line after it
        "s/a/b/\n" + rule + " \n",         // edited
        "s/a/b/\n",                        // taken out by hand
    };
    for (const auto& before : cases) {
        dir.write("rules.txt", before);
        EXPECT_THROW(PronunciationRule::removeLast(rules(), rule), RuleRefused) << before;
        EXPECT_EQ(readFile(rules()), before);
    }
    std::filesystem::remove(rules());
    EXPECT_THROW(PronunciationRule::removeLast(rules(), rule), RuleRefused);
    EXPECT_FALSE(std::filesystem::exists(rules()));
}

} // namespace
