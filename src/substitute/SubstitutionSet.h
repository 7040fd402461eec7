#pragma once

#include "common/FileError.h"
#include "common/MessageBox.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "PerlEvaluator.h"

namespace quorvane {

class MessageBox;

// A line of a rule file that is not a working rule.
struct InvalidRule {
    std::string file;
    std::size_t line = 0; // counted from 1
    std::string rule;
    std::string reason; // Perl's own words; empty when it gave none
};

// The user chose Cancel in the "Invalid Substitution" prompt while rules were
// loading; the program ends.
class SubstitutionCancelled : public std::exception {
public:
    const char* what() const noexcept override {
        return "loading the substitution rules was cancelled at an invalid rule";
    }
};

// The ordered rewriting rules of a rule file: Perl substitutions, one per
// line, applied in turn to every name before it is spoken or written out.
class SubstitutionSet {
public:
    // Longest line read whole; the rest of a longer line is read as the next
    // line. Rule files in use were written for readers that cut lines at
    // this length: a longer rule there became two lines, so it does here
    // too, and such a file means the same wherever it is read.
    static constexpr std::size_t kMaxLineLength = 1022;
    // The most a rule file may hold: its size, and the rules in it. Each
    // rule is compiled and kept compiled (a few kilobytes of Perl's memory
    // each, and a compile and a trial at loading), so a file of millions of
    // rules would take gigabytes and minutes before the first name. A
    // hand-made file holds a few thousand rules at most; a file past either
    // bound is refused whole, before its rules are compiled.
    static constexpr std::uintmax_t kLargestRuleFile = std::uintmax_t{512} << 10;
    static constexpr std::size_t kMostRules = 10000;
    // kLargestRuleFile as the messages say it: "512 KiB".
    static std::string largestRuleFileText();
    // The lines of `text` that are rules (start with a lowercase s), as a
    // loading counts them.
    static std::size_t countRules(std::string_view text);

    SubstitutionSet(PerlEvaluator& evaluator, MessageBox& messages);

    // What to do about an invalid rule instead of the "Invalid Substitution"
    // box: OK skips it, Cancel ends the loading. The command line says it
    // as file:line with Perl's reason, since a terminal has no Cancel.
    using InvalidRuleHandler = std::function<MessageAnswer(const InvalidRule&)>;
    void setInvalidRuleHandler(InvalidRuleHandler handler) { m_onInvalidRule = std::move(handler); }

    // Remembers `name` and loads its rules. Throws SubstitutionCancelled when
    // the user cancels at an invalid rule.
    void SetRuleFile(std::string name);

    // Rereads the rule file: every line that starts with a lowercase s is
    // compiled, tried on an empty text and kept when both work; the user is
    // asked about each one that fails (OK skips it, Cancel throws
    // SubstitutionCancelled). Rules are compiled here only, never per text. A
    // file that cannot be opened or read leaves the list empty without a
    // message; readFailure() then says why, for a caller that must tell the user.
    // A file past kLargestRuleFile or kMostRules leaves the list empty too,
    // with a readFailure() of EFBIG that states the bound.
    void LoadRules();

    // `text` after every rule in order. A rule that fails is reported in a
    // "Failed" box and skipped for this text. Never throws.
    std::string Apply(std::string text);

    const std::string& ruleFileName() const { return m_ruleFileName; }
    const std::vector<std::string>& rules() const { return m_rules; }
    // Why the last load found no file to read; empty when it read one.
    const std::optional<FileError>& readFailure() const { return m_readFailure; }

private:
    void readRules();
    std::optional<CompiledRule> compileAndTry(const std::string& line, std::string& reason);

    PerlEvaluator& m_evaluator;
    MessageBox& m_messages;
    std::string m_ruleFileName;
    std::vector<std::string> m_rules;     // the accepted lines, in file order
    std::vector<CompiledRule> m_compiled; // each line's rule, compiled when it loaded
    std::optional<FileError> m_readFailure;
    InvalidRuleHandler m_onInvalidRule;
};

} // namespace quorvane
