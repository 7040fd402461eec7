#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quorvane {

// Where a rule the user adds may be written: never into a file of installed
// software (a package manager owns it, and an update would undo the rule),
// nor into one the user cannot or did not mean to change. Such a file is
// copied into the user's configuration folder and the rule goes there.
class RuleFilePlace {
public:
    // The folders whose files belong to installed software: the program's
    // own data folder (empty: none), those $XDG_DATA_DIRS names
    // (/usr/local/share and /usr/share when it is unset) and /usr.
    static std::vector<std::filesystem::path> systemFolders(const std::filesystem::path& dataFolder);

    // Why no rule may be added to `ruleFile`, for the user; nothing when it
    // may. The file a link leads to is the one judged. A file that does not
    // exist yet may be made where its folder can be written.
    static std::optional<std::string>
    whyNotToWrite(const std::filesystem::path& ruleFile,
                  const std::vector<std::filesystem::path>& systemFolders);

    // A name in `folder` for a copy of `ruleFile` that no file has: its own
    // name, else the name with -2, -3, ... before the extension. An
    // existing file is never replaced by a copy.
    static std::filesystem::path copyName(const std::filesystem::path& folder,
                                          const std::filesystem::path& ruleFile);

    // Copies the regular file `from` to `to`, which must not exist yet; makes
    // `to`'s folder. Throws FileError and then leaves no part of a copy.
    static void copy(const std::filesystem::path& from, const std::filesystem::path& to);
};

} // namespace quorvane
