#include "SubstitutionSet.h"

#include "common/FileError.h"
#include "common/LineReader.h"
#include "common/MessageBox.h"
#include "common/TextEncoding.h"
#include "common/TextFile.h"
#include "common/Translation.h"

#include <utility>

#include <sys/stat.h>

namespace quorvane {

SubstitutionSet::SubstitutionSet(PerlEvaluator& evaluator, MessageBox& messages)
    : m_evaluator(evaluator), m_messages(messages) {}

void SubstitutionSet::SetRuleFile(std::string name) {
    m_ruleFileName = std::move(name);
    LoadRules();
}

void SubstitutionSet::LoadRules() {
    m_rules.clear();
    m_compiled.clear();
    m_readFailure.reset();
    try {
        readRules();
    } catch (const FileError& error) {
        // Missing or unreadable: no rules and no message here. A file that
        // fails half-way counts as unreadable rather than leaving half its rules.
        m_rules.clear();
        m_compiled.clear();
        m_readFailure = error;
    }
}

namespace {

std::string sizeText(std::uintmax_t bytes) {
    if (bytes % (std::uintmax_t{1} << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    if (bytes % 1024 == 0)
        return std::to_string(bytes >> 10) + " KiB";
    return filledIn(translated("SubstitutionSet", "%1 bytes"), {std::to_string(bytes)});
}

FileError tooLargeRuleFile(const std::filesystem::path& path, std::uintmax_t size) {
    return FileError::tooLarge(
        path, filledIn(translated("SubstitutionSet", "it holds %1 bytes, and a rule file may hold "
                                                     "at most %2; no rule of it was used"),
                       {std::to_string(size), SubstitutionSet::largestRuleFileText()}));
}

// A file larger than the bound is refused by the size of the open file,
// before a line of it is read.
void checkRuleFileSize(const TextFile& file) {
    struct stat status = {};
    if (::fstat(::fileno(file.stream()), &status) != 0)
        throw FileError::fromErrno(file.path(), "read");
    const auto size = static_cast<std::uintmax_t>(status.st_size);
    if (size > SubstitutionSet::kLargestRuleFile)
        throw tooLargeRuleFile(file.path(), size);
}

FileError tooManyRules(const std::filesystem::path& path) {
    return FileError::tooLarge(
        path, filledIn(translated("SubstitutionSet", "it holds more than %1 rules, the most a "
                                                     "rule file may hold; no rule of it was used"),
                       {std::to_string(SubstitutionSet::kMostRules)}));
}

} // namespace

std::string SubstitutionSet::largestRuleFileText() {
    return sizeText(kLargestRuleFile);
}

std::size_t SubstitutionSet::countRules(std::string_view text) {
    std::size_t rules = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        // A line longer than a rule line goes on as the next one.
        for (std::size_t at = start; at < end; at += kMaxLineLength)
            rules += text[at] == 's' ? 1 : 0;
        start = end + 1;
    }
    return rules;
}

void SubstitutionSet::readRules() {
    // Every rule line is read before the first is compiled, so a file past
    // a bound costs no compiling at all; the lines kept are bounded by the
    // file's size.
    struct RuleLine {
        std::size_t number;
        std::string text;
    };
    std::vector<RuleLine> lines;
    {
        // A bare name is taken relative to the current directory.
        TextFile file = TextFile::openForReading(m_ruleFileName);
        checkRuleFileSize(file);
        LineReader reader(file.stream(), kMaxLineLength, file.path());
        std::string line;
        std::size_t lineNumber = 0;
        while (reader.readLine(line)) {
            ++lineNumber;
            // A file that grows while it is read is held to the same bound.
            if (reader.bytesRead() > kLargestRuleFile)
                throw tooLargeRuleFile(file.path(), reader.bytesRead());
            if (line.empty() || line.front() != 's')
                continue;
            if (lines.size() == kMostRules)
                throw tooManyRules(file.path());
            lines.push_back({lineNumber, line});
        }
    }
    for (RuleLine& line : lines) {
        // Rule files written on Windows are Windows-1252; names are UTF-8.
        std::string rule = decodeText(line.text);
        std::string reason;
        if (std::optional<CompiledRule> code = compileAndTry(rule, reason)) {
            m_compiled.push_back(std::move(*code));
            m_rules.push_back(std::move(rule));
            continue;
        }
        const MessageAnswer answer =
            m_onInvalidRule
                ? m_onInvalidRule({m_ruleFileName, line.number, rule, reason})
                : m_messages.show(filledIn(translated("SubstitutionSet",
                                                      "Invalid substitution: %1\nPress CANCEL "
                                                      "to terminate."),
                                           {rule}),
                                  MB_ICONQUESTION | MB_OKCANCEL,
                                  translated("SubstitutionSet", "Invalid Substitution"));
        if (answer != MessageAnswer::Ok)
            throw SubstitutionCancelled();
    }
    m_evaluator.joinPlainRules(m_rules, m_compiled);
}

// Each rule is tried right after it is compiled, before the next one is:
// compile-time code of a later rule (a subroutine it defines) is not yet
// there for the trial of an earlier one, just as when it is applied.
std::optional<CompiledRule> SubstitutionSet::compileAndTry(const std::string& line,
                                                           std::string& reason) {
    try {
        CompiledRule code = m_evaluator.compileSubstitution(line);
        std::string empty;
        m_evaluator.EvalSubstitution(empty, code);
        return code;
    } catch (const PerlError& error) {
        reason = error.reason();
        return std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
}

std::string SubstitutionSet::Apply(std::string text) {
    m_evaluator.applyRulesInTurn(text, m_compiled, [this](std::size_t failed) {
        // The evaluator leaves the text as it was before this rule.
        m_messages.show(filledIn(translated("SubstitutionSet", "Substitution failure with: %1"),
                                 {m_rules[failed]}),
                        MB_OK, translated("SubstitutionSet", "Failed"));
    });
    return text;
}

} // namespace quorvane
