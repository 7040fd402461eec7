#include "PronunciationFix.h"

#include "PerlEvaluator.h"
#include "PronunciationRule.h"
#include "SubstitutionSet.h"

namespace quorvane {

PronunciationFix::PronunciationFix(PerlEvaluator& perl, MessageBox& messages,
                                   const std::filesystem::path& ruleFile, std::string name)
    : m_perl(perl), m_name(std::move(name)), m_before(m_name) {
    if (ruleFile.empty())
        return;
    // The file as it is now, which may be ahead of the rules the window has
    // loaded: the rule lands after what the file holds.
    SubstitutionSet rules(perl, messages);
    rules.setInvalidRuleHandler([](const InvalidRule&) { return MessageAnswer::Ok; });
    rules.SetRuleFile(ruleFile.string());
    m_before = rules.Apply(m_name);
    // A text that comes back from Perl ends at its first NUL. A name the
    // rules left alone but for that cut is the name as written to the rule
    // after them, which sees it whole when it runs beside them.
    if (m_name.find('\0') != std::string::npos && m_before == m_name.substr(0, m_name.find('\0')))
        m_before = m_name;
}

std::string PronunciationFix::rule(const std::string& said) const {
    return PronunciationRule::make(m_before, said);
}

std::string PronunciationFix::outcome(const std::string& said) const {
    if (!possible())
        return m_before;
    std::string text = m_before;
    try {
        m_perl.EvalSubstitution(text, m_perl.compileSubstitution(rule(said)));
    } catch (const PerlError&) {
        return m_before;
    }
    return text;
}

} // namespace quorvane
