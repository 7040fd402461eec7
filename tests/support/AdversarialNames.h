#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace quorvane::test {

// A catalogue name made to find the slow paths of a rewriting rule.
struct AdversarialName {
    std::string label;
    std::string text;
};

// `piece` repeated up to `bytes` bytes, whole pieces only, so that a
// multi-byte character is never cut.
inline std::string repeatedUpTo(const std::string& piece, std::size_t bytes) {
    std::string text;
    text.reserve(bytes);
    while (text.size() + piece.size() <= bytes)
        text += piece;
    return text;
}

// Names of the catalogue's line limit (64 KiB) that drive backtracking
// regular expressions into quadratic or worse time: runs of each character
// the shipped rules treat specially, short patterns repeated (half a match
// over and over), and a long run followed by the one character that lets a
// match almost succeed at its end.
inline std::vector<AdversarialName> adversarialNames(std::size_t bytes = 64 * 1024) {
    std::vector<AdversarialName> names;
    // The run that made the first example rule take 31 s at 64,000 characters
    // goes first, so that a slow rule fails fast.
    const std::vector<std::string> runs = {
        "(", "[", ")", "]", " ", "\t", "-", ",", ".", "&", "/", "+", "'", "#", "\"", "1",
        "0", "I", "V", "X", "M", "C", "N", "s", "a", "\xE2\x80\x93" /* en dash */,
        "\xE2\x80\x94" /* em dash */, "\xC3\xA9" /* e acute */};
    for (const std::string& run : runs)
        names.push_back({"run of '" + run + "'", repeatedUpTo(run, bytes)});
    const std::vector<std::string> patterns = {
        "( ",     "(a",   "(deluxe ", "(deluxe",  "(1",    "[x",      "a ",     " -",
        "- ",     "1 ",   "19",       "1981-",    "n' ",   " & ",     "a+",     "#1",
        "No. ",   "No.",  "Part ",    "Part I",   "Vol ",  "vol. ",   "80s ",   "'8",
        "feat ",  "ft. ", "vs ",      " - 1999",  "re-master ", "Remastered 2011 ",
        "Pt. ",   "Op. ", "  x",      "St. ",     "of St ", "Main St", "Disc 1/", "CD1",
        "a-182",  "A IV", "A XII,",   "Henry II ",
        "A'" /* every letter a word start, none followed by a space */};
    for (const std::string& pattern : patterns)
        names.push_back({"repeats of '" + pattern + "'", repeatedUpTo(pattern, bytes)});
    const auto runThen = [&](const std::string& label, const std::string& run,
                             const std::string& end, const std::string& start = {}) {
        names.push_back(
            {label, start + repeatedUpTo(run, bytes - end.size() - start.size()) + end});
    };
    runThen("spaces, then a dash", " ", "-");
    runThen("spaces, then ' - Single'", " ", " - Single");
    runThen("brackets, then a release tag", "(", "remastered");
    runThen("a release tag, then spaces", " ", "", "(deluxe");
    runThen("a release tag, then separators", ", ", "", "(deluxe");
    runThen("release words without a closing bracket", "deluxe edition ", "", "(");
    runThen("digits, then a tag", "1", " deluxe)", "(");
    runThen("a year, then dashes", "-", "1995", "1981");
    runThen("a title word, then numerals", "I", "", "Part ");
    runThen("spaces, then an ampersand inside a word", " ", "x&y");
    return names;
}

} // namespace quorvane::test
