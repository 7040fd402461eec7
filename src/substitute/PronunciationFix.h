#pragma once

#include <filesystem>
#include <string>

namespace quorvane {

class MessageBox;
class PerlEvaluator;

// A fix of how one name is said. Its rule goes at the end of the rule file,
// so the rules before it have had their turn: the rule is built on the text
// they leave of the name, not on the name as written, and so it takes
// effect whatever they made of it ("Led Zeppelin IV" already "Led Zeppelin
// 4"). Added last, the fix's text is also the last word: no rule after it
// can change what the user typed.
class PronunciationFix {
public:
    // `name` as written; `ruleFile` is the file the rule will be added to
    // (empty or missing: no rules come before it). Its rules are read now;
    // an invalid one is passed over, as an edit's is. `messages` shows what
    // a rule that fails on the name would show in a pass.
    PronunciationFix(PerlEvaluator& perl, MessageBox& messages,
                     const std::filesystem::path& ruleFile, std::string name);

    const std::string& name() const { return m_name; }
    // The name as the rules before the fix leave it: what the fix replaces.
    const std::string& before() const { return m_before; }
    // False when those rules leave nothing of the name: no rule after them
    // can find it (one for the empty text would change every name).
    bool possible() const { return !m_before.empty(); }

    // The rule that has the name said as `said`.
    std::string rule(const std::string& said) const;
    // How the name will be said with the rule added: before() through it;
    // before() when no rule can be made.
    std::string outcome(const std::string& said) const;
    // True when adding the rule would change nothing the voice says.
    bool changesNothing(const std::string& said) const { return outcome(said) == m_before; }

private:
    PerlEvaluator& m_perl;
    std::string m_name;
    std::string m_before;
};

} // namespace quorvane
