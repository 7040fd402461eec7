#include "UserTexts.h"

namespace quorvane {

std::string unreadableRuleFileText(const std::filesystem::path& path, const std::string& reason) {
    std::error_code error;
    return "Unable to open the rule file " + std::filesystem::absolute(path, error).string() +
           ": " + reason;
}

} // namespace quorvane
