#include "UserTexts.h"

#include "substitute/SubstitutionSet.h"

namespace quorvane {

std::string unreadableRuleFileText(const std::filesystem::path& path, const std::string& reason) {
    std::error_code error;
    return "Unable to open the rule file " + std::filesystem::absolute(path, error).string() +
           ": " + reason;
}

std::string invalidRuleText(const InvalidRule& invalid) {
    std::string text = invalid.file + ":" + std::to_string(invalid.line) +
                       ": invalid substitution, skipped: " + invalid.rule;
    if (!invalid.reason.empty())
        text += "\n  " + invalid.reason;
    return text;
}

std::string editedRuleFileText(const std::filesystem::path& path,
                               const std::vector<InvalidRule>& invalid) {
    if (invalid.empty())
        return {};
    std::string text = "The rule file " + path.string() +
                       " changed and was loaded again; these lines are not working rules and "
                       "are left out until they are mended:";
    for (const InvalidRule& rule : invalid)
        text += "\n" + invalidRuleText(rule);
    return text;
}

} // namespace quorvane
