#include "UserTexts.h"

#include "IniFile.h"

namespace quorvane {

std::string unreadableRuleFileText(const std::filesystem::path& path, const std::string& reason) {
    std::error_code error;
    return "Unable to open the rule file " + std::filesystem::absolute(path, error).string() +
           ": " + reason;
}

std::string oversizedSettingsFileText(const std::filesystem::path& path) {
    std::error_code error;
    return "The settings in " + std::filesystem::absolute(path, error).string() +
           " were not read: the file is larger than " +
           std::to_string(IniFile::kLargestFile / 1024) +
           " KiB, far more than settings take. The choices start from their defaults, and "
           "the file is left as it is.";
}

} // namespace quorvane
