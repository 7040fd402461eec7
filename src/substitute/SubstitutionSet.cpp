#include "SubstitutionSet.h"

#include "common/FileError.h"
#include "common/LineReader.h"
#include "common/MessageBox.h"
#include "common/TextEncoding.h"
#include "common/TextFile.h"

#include <utility>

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

void SubstitutionSet::readRules() {
    // A bare name is taken relative to the current directory.
    TextFile file = TextFile::openForReading(m_ruleFileName);
    LineReader reader(file.stream(), kMaxLineLength, file.path());
    std::string line;
    std::size_t lineNumber = 0;
    while (reader.readLine(line)) {
        ++lineNumber;
        if (line.empty() || line.front() != 's')
            continue;
        // Rule files written on Windows are Windows-1252; names are UTF-8.
        std::string rule = decodeText(line);
        std::string reason;
        if (std::optional<CompiledRule> code = compileAndTry(rule, reason)) {
            m_compiled.push_back(std::move(*code));
            m_rules.push_back(std::move(rule));
            continue;
        }
        const MessageAnswer answer =
            m_onInvalidRule
                ? m_onInvalidRule({m_ruleFileName, lineNumber, rule, reason})
                : m_messages.show("Invalid substitution: " + rule + "\nPress CANCEL to terminate.",
                                  MB_ICONQUESTION | MB_OKCANCEL, "Invalid Substitution");
        if (answer != MessageAnswer::Ok)
            throw SubstitutionCancelled(); // the file closes on the way out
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
        m_messages.show("Substitution failure with: " + m_rules[failed], MB_OK, "Failed");
    });
    return text;
}

} // namespace quorvane
