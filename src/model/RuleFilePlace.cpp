/*
 * Finds out whether a rule file may be changed where it stands and, when it may not, makes a copy
 * under a free name. whyNotToWrite() tests the file against the list from systemFolders();
 * copyName() picks a path for copy() to create. Nothing is remembered between calls: each looks at
 * the file system afresh, so an answer can be out of date by the next call, and copy() relies on
 * its exclusive create rather than on the name still being free.
 */
#include "RuleFilePlace.h"

#include "SettingsLocation.h"
#include "common/DescriptorIo.h"
#include "common/FileError.h"
#include "common/ReplacingFile.h"
#include "common/TextFile.h"
#include "common/Translation.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <unistd.h>

namespace quorvane {
namespace {

// A rule file is a few kilobytes; a far larger file is no rule file to copy.
constexpr std::size_t kLargestRuleFile = std::size_t{16} << 20;

std::string readWhole(const std::filesystem::path& path) {
    std::optional<std::string> bytes = TextFile::readWhole(path, kLargestRuleFile);
    if (!bytes) {
        // fromErrno takes its reason from errno, so the missing result is given one first.
        errno = EFBIG;
        throw FileError::fromErrno(path, "read");
    }
    return std::move(*bytes);
}

} // namespace

std::vector<std::filesystem::path>
RuleFilePlace::systemFolders(const std::filesystem::path& dataFolder) {
    std::vector<std::filesystem::path> folders;
    if (!dataFolder.empty())
        folders.push_back(dataFolder);
    const char* dataDirs = std::getenv("XDG_DATA_DIRS");
    // A variable that is set but empty counts as unset.
    std::istringstream list(dataDirs != nullptr && *dataDirs != '\0'
                                ? dataDirs
                                : "/usr/local/share/:/usr/share/");
    std::string folder;
    // Empty and relative entries are dropped: /opt/share::share gives only /opt/share.
    while (std::getline(list, folder, ':'))
        if (std::filesystem::path(folder).is_absolute())
            folders.emplace_back(folder);
    folders.emplace_back("/usr");
    return folders;
}

std::optional<std::string>
RuleFilePlace::whyNotToWrite(const std::filesystem::path& ruleFile,
                             const std::vector<std::filesystem::path>& systemFolders) {
    std::error_code error;
    // Made absolute so that a bare name such as rules.txt has a parent folder to test below.
    const std::filesystem::path target =
        std::filesystem::absolute(ReplacingFile::throughLink(ruleFile), error);
    for (const auto& folder : systemFolders)
        if (SettingsLocation::isInside(target, folder))
            return filledIn(translated("RuleFilePlace", "it is one of the files of installed "
                                                        "software in %1, which an update replaces"),
                            {folder.string()});
    // A rule is added by writing the file anew beside the old one and
    // renaming it over it: both the file and its folder must be writable.
    const bool exists = std::filesystem::exists(target, error);
    // A file that does not exist yet becomes an empty path and is skipped, leaving only the folder
    // to test.
    for (const auto& path : {exists ? target : std::filesystem::path(), target.parent_path()}) {
        if (!path.empty() && ::access(path.c_str(), W_OK) != 0)
            return filledIn(path == target
                                ? translated("RuleFilePlace", "it cannot be written: %1")
                                : translated("RuleFilePlace", "its folder cannot be written: %1"),
                            {std::strerror(errno)});
    }
    return std::nullopt;
}

std::filesystem::path RuleFilePlace::copyName(const std::filesystem::path& folder,
                                              const std::filesystem::path& ruleFile) {
    const std::string stem = ruleFile.stem().string();
    const std::string extension = ruleFile.extension().string();
    std::filesystem::path name = folder / ruleFile.filename();
    std::error_code error;
    // symlink_status does not follow links, so a dangling link counts as taken too. With rules.txt
    // and rules-2.txt present the result is rules-3.txt.
    for (int number = 2; std::filesystem::exists(std::filesystem::symlink_status(name, error));
         ++number)
        name = folder / (stem + "-" + std::to_string(number) + extension);
    return name;
}

void RuleFilePlace::copy(const std::filesystem::path& from, const std::filesystem::path& to) {
    // Read first, so an unreadable source leaves neither a new folder nor a file behind.
    const std::string bytes = readWhole(from);
    std::error_code error;
    std::filesystem::create_directories(to.parent_path(), error);
    if (error) {
        errno = error.value();
        throw FileError::fromErrno(to.parent_path(), "create");
    }
    // O_EXCL: a file that appeared at the name meanwhile is not replaced.
    const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        throw FileError::fromErrno(to, "create");
    try {
        if (!writeAll(fd, bytes))
            throw FileError::fromErrno(to, "write");
        if (::fsync(fd) != 0)
            throw FileError::fromErrno(to, "write");
    } catch (...) {
        ::close(fd);
        ::unlink(to.c_str());
        throw;
    }
    // Closed outside the try block, whose handler would close the descriptor a second time. A
    // delayed write error may show up only here, so this failure removes the copy too.
    if (::close(fd) != 0) {
        // Built before unlink, which may change errno.
        const FileError failure = FileError::fromErrno(to, "write");
        ::unlink(to.c_str());
        throw failure;
    }
}

} // namespace quorvane
