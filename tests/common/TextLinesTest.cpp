/*
 * Checks two ways of cutting lines off the front of a string_view: takeLine stops at a last line
 * without an end, takeLineOrRest gives that one too. Both shorten the view they are passed, which
 * is how the helper loops advance and finish.
 */
#include "common/TextLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quorvane;

namespace {

struct Case {
    std::string text;
    std::vector<std::string> wholeLines; // takeLine until it gives nothing
    std::string leftOver;                // what it leaves
    std::vector<std::string> allLines;   // takeLineOrRest until the text is used up
};

std::vector<std::string> wholeLinesOf(std::string_view& rest) {
    std::vector<std::string> lines;
    // An empty line is still a value and does not end the loop: "\n\n" gives two empty lines.
    while (const auto line = takeLine(rest))
        lines.emplace_back(*line);
    return lines;
}

std::vector<std::string> allLinesOf(std::string_view rest) {
    // The view is taken by value, so the caller's text is not used up. A carriage return stays
    // part of its line.
    std::vector<std::string> lines;
    while (!rest.empty())
        lines.emplace_back(takeLineOrRest(rest));
    return lines;
}

} // namespace

TEST(TextLinesTest, CutsLinesAndKeepsALastLineWithoutEndApart) {
    const Case cases[] = {
        {"", {}, "", {}},
        {"one\ntwo\n", {"one", "two"}, "", {"one", "two"}},
        {"one\ntwo", {"one"}, "two", {"one", "two"}},
        {"\n\n", {"", ""}, "", {"", ""}},
        {"crlf\r\nend", {"crlf\r"}, "end", {"crlf\r", "end"}},
        {"no end", {}, "no end", {"no end"}},
    };
    for (const Case& c : cases) {
        std::string_view rest = c.text;
        EXPECT_EQ(wholeLinesOf(rest), c.wholeLines) << c.text;
        EXPECT_EQ(rest, c.leftOver) << c.text;
        EXPECT_EQ(allLinesOf(c.text), c.allLines) << c.text;
    }
}
