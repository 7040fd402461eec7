/*
 * Checks that filledIn puts arguments into numbered places and that translated goes through an
 * installed lookup, or uses the source text when there is none.
 */
#include "common/Translation.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvane {
namespace {

TEST(TranslationTest, FillsEachPlaceOnceAndNeverReadsAnArgumentAsAPlace) {
    // Inserted text is not searched again: with "%2" as first argument, its place shows "%2" and
    // not the second argument. A place without an argument stays as written.
    const struct {
        std::string filled;
        const char* expected;
    } cases[] = {
        {filledIn("Unable to open %1: %2", {"a.txt", "No such file"}),
         "Unable to open a.txt: No such file"},
        {filledIn("%2 before %1", {"one", "two"}), "two before one"},
        {filledIn("%1 twice %1", {"x"}), "x twice x"},
        // A name of the drive that looks like a place is only text.
        {filledIn("Made %1 from %2", {"%2", "%1%"}), "Made %2 from %1%"},
        {filledIn("100% of %1", {"names"}), "100% of names"},
        {filledIn("left %3 alone", {"a"}), "left %3 alone"},
        {filledIn("ends with %", {}), "ends with %"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.filled, c.expected);
}

TEST(TranslationTest, AnInstalledLookupWordsTheTextAndRemovingItGivesTheTextAsWritten) {
    EXPECT_EQ(translated("Test", "%n prompt(s)", nullptr, 3), "3 prompt(s)");
    Translation::install([](const char* context, const char* source, const char*, int n) {
        return std::string(context) + "|" + source + "|" + std::to_string(n);
    });
    // Without a count the lookup receives -1.
    EXPECT_EQ(translated("Test", "Hello"), "Test|Hello|-1");
    // The lookup outlives the test unless removed, and would then word the texts of later tests.
    Translation::install({});
    EXPECT_EQ(translated("Test", "Hello"), "Hello");
}

} // namespace
} // namespace quorvane
