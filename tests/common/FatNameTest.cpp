/*
 * Checks three rules for text by tables: which names FAT takes for one file, how many UTF-16 units
 * a name fills, and how a long text is shortened for a message. Each table has a case struct, a
 * parameterized suite with one comparison, and a list of values. The name in a case becomes the
 * end of the test's name, so within a list it must be unique and hold only ASCII letters, digits
 * and underscores.
 */
#include "common/Characters.h"
#include "common/FatName.h"

#include <gtest/gtest.h>

using namespace quorvane;

namespace {

struct FoldCase {
    const char* name;
    std::string a;
    std::string b;
    bool sameFile;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FoldCase. Printing the name alone keeps bytes that are not UTF-8 out of the test output.
void PrintTo(const FoldCase& c, std::ostream* out) {
    *out << c.name;
}

class FatFolding : public testing::TestWithParam<FoldCase> {};

// Two names are one file on the drive exactly when FAT folds them alike.
TEST_P(FatFolding, NamesAreOneFileWhenEqualAfterFolding) {
    // Only the equality of the two folded forms is checked, never a folded form itself.
    EXPECT_EQ(FatName::folded(GetParam().a) == FatName::folded(GetParam().b), GetParam().sameFile);
}

// The pairs sit where a shortcut would go wrong. In Latin Extended-A the capital is even in some
// ranges (U+0100 with U+0101) and odd in others (U+0139 with U+013A), so one parity rule cannot
// serve both. The division and multiplication signs lie 32 apart, as Latin-1 letter pairs do, yet
// must stay different. In a name that is not UTF-8 the ASCII t still folds, but the byte E9 does
// not become C9.
INSTANTIATE_TEST_SUITE_P(
    Names, FatFolding,
    testing::Values(FoldCase{"ascii", "ABBA.wav", "abba.wav", true},
                    FoldCase{"ascii_mixed", "Pop.wav", "POP.WAV", true},
                    FoldCase{"different_letters", "Pop.wav", "Pip.wav", false},
                    FoldCase{"latin1_e_acute", "Caf\xC3\xA9", "CAF\xC3\x89", true},
                    FoldCase{"latin1_y_diaeresis_to_latin_extended", "\xC3\xBF", "\xC5\xB8", true},
                    FoldCase{"latin1_sharp_s_has_no_simple_upper", "\xC3\x9F", "SS", false},
                    FoldCase{"latin1_division_sign_is_not_a_letter", "\xC3\xB7", "\xC3\x97", false},
                    FoldCase{"extended_a_even_pairs", "\xC4\x81", "\xC4\x80", true},     // ā Ā
                    FoldCase{"extended_a_odd_pairs", "\xC4\xBA", "\xC4\xB9", true},      // ĺ Ĺ
                    FoldCase{"extended_a_z_caron", "\xC5\xBE", "\xC5\xBD", true},        // ž Ž
                    FoldCase{"extended_a_o_double_acute", "\xC5\x91", "\xC5\x90", true}, // ő Ő
                    FoldCase{"extended_a_neighbours_differ", "\xC4\x80", "\xC4\x82", false}, // Ā Ă
                    FoldCase{"dotless_i", "\xC4\xB1", "I", true},
                    FoldCase{"long_s", "\xC5\xBF", "S", true},
                    FoldCase{"greek", "\xCE\xB1\xCE\xB2", "\xCE\x91\xCE\x92", true},
                    FoldCase{"cyrillic", "\xD0\xB4\xD0\xB0", "\xD0\x94\xD0\x90", true},
                    FoldCase{"not_utf8_kept", "\xE9t\xE9", "\xE9T\xE9", true},
                    FoldCase{"not_utf8_not_folded", "\xE9", "\xC9", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The expected length is in UTF-16 code units, the measure in which FAT limits a long name to 255.
struct LengthCase {
    const char* name;
    std::string text;
    std::size_t units;
};

void PrintTo(const LengthCase& c, std::ostream* out) {
    *out << c.name;
}

class Utf16Lengths : public testing::TestWithParam<LengthCase> {};

TEST_P(Utf16Lengths, CountsWhatALongNameHolds) {
    EXPECT_EQ(FatName::utf16Length(GetParam().text), GetParam().units);
}

// The euro sign is three bytes but one unit, and U+1F3B5 is four bytes and a surrogate pair, so
// two. FF can never begin a character and C3 lacks its second byte, so each counts as one unit.
INSTANTIATE_TEST_SUITE_P(
    Names, Utf16Lengths,
    testing::Values(LengthCase{"ascii", "Abba.wav", 8},
                    LengthCase{"two_byte_letters", "\xC3\xA9\xC3\xA9", 2},
                    LengthCase{"three_byte_letters", "\xE2\x82\xAC", 1},
                    LengthCase{"outside_the_bmp_takes_two", "\xF0\x9F\x8E\xB5", 2},
                    // 255 units in 765 bytes: past a 255-byte count, within FAT.
                    LengthCase{"bytes_are_not_units",
                               [] {
                                   std::string s;
                                   for (int i = 0; i < 255; ++i)
                                       s += "\xE2\x82\xAC";
                                   return s;
                               }(),
                               255},
                    LengthCase{"stray_bytes_one_each", "\xFF\xC3", 2}, LengthCase{"empty", "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct QuoteCase {
    const char* name;
    std::string text;
    std::string quoted;
};

void PrintTo(const QuoteCase& c, std::ostream* out) {
    *out << c.name;
}

class MessageQuotes : public testing::TestWithParam<QuoteCase> {};

TEST_P(MessageQuotes, QuoteAtMostTwoHundredCharacters) {
    EXPECT_EQ(quotedInMessage(GetParam().text), GetParam().quoted);
}

// The mark comes on top of the 200 characters kept, so a shortened text is 201 characters long.
const std::string kEllipsis = "\xE2\x80\xA6";

INSTANTIATE_TEST_SUITE_P(
    Names, MessageQuotes,
    testing::Values(QuoteCase{"short", "Abba", "Abba"},
                    QuoteCase{"exactly_200", std::string(200, 'x'), std::string(200, 'x')},
                    QuoteCase{"201", std::string(201, 'x'), std::string(200, 'x') + kEllipsis},
                    QuoteCase{"65_kib", std::string(65536, '('), std::string(200, '(') + kEllipsis},
                    // Characters, not bytes: a two-byte letter is not cut in two.
                    QuoteCase{"two_byte_letters",
                              [] {
                                  std::string s;
                                  for (int i = 0; i < 300; ++i)
                                      s += "\xC3\xA9";
                                  return s;
                              }(),
                              [] {
                                  // Of 300 letters 200 stay, 400 bytes, and the ellipsis adds
                                  // three. A limit counted in bytes would have kept only 100
                                  // letters.
                                  std::string s;
                                  for (int i = 0; i < 200; ++i)
                                      s += "\xC3\xA9";
                                  return s + "\xE2\x80\xA6";
                              }()}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
