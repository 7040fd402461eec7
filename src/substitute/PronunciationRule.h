#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quorvane {

// A rule file cannot take a rule as asked; what() says why, for the user.
class RuleRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The rule that makes a name be said another way, and its place at the end
// of a rule file.
class PronunciationRule {
public:
    // A substitution that replaces `name`, standing as a whole word (no
    // letter, digit or underscore right before or after it), with `said`,
    // everywhere in a text. Every character of both that Perl would read as
    // anything but itself is escaped, so the rule matches the name exactly,
    // whatever it holds (AC/DC, Ke$ha, St. Louis, \E). A control byte but
    // tab (a NUL, ESC, a line end) is written as an escape such as \x00: a
    // rule is one line of printable text, which a NUL or a line end would cut.
    static std::string make(std::string_view name, std::string_view said);
    // The same for one word wherever it stands as a word, in any letter
    // case ("Metallica", "METALLICA"), so that one rule mends every name
    // that holds it.
    static std::string makeForWord(std::string_view word, std::string_view said);

    // Appends `rule` (UTF-8) as a last line of `ruleFile`, in the file's own
    // encoding (Windows-1252 when any line is not UTF-8) and line end, and
    // replaces the file whole, so that it never holds half a rule (a link
    // stays a link, the file it leads to replaced). A file that does not
    // exist is created. Throws FileError when the file cannot be
    // read or written, and RuleRefused when the rule is longer than a rule
    // line may be or the file's encoding cannot hold it.
    static void appendTo(const std::filesystem::path& ruleFile, const std::string& rule);

    // Takes `rule` (UTF-8) off the end of `ruleFile`, where appendTo put it,
    // and replaces the file whole as appendTo does. Throws RuleRefused, which
    // says why, when the file's last line is not that rule any more (the file
    // was edited since), and FileError when the file cannot be read or
    // written; the file is left as it was then.
    static void removeLast(const std::filesystem::path& ruleFile, const std::string& rule);
};

} // namespace quorvane
