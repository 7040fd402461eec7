// Every test program gets cache and configuration folders of its own, so that
// the records of prompts a pass keeps, the settings a menu start reads and the
// words the user has heard never mix with the user's or another test
// program's, whatever the test does. A test that points a variable elsewhere
// for a while puts this folder back afterwards (ScopedVariable).
#include "TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

struct PrivateUserFolders {
    PrivateUserFolders() : folder(std::make_unique<quorvane::test::TempDir>()) {
        const std::filesystem::path cache = folder->path() / "cache";
        const std::filesystem::path config = folder->path() / "config";
        std::filesystem::create_directories(cache);
        std::filesystem::create_directories(config);
        ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    }
    // A child forked by a test that ends with exit() leaves the folder to
    // the test program.
    ~PrivateUserFolders() {
        if (::getpid() != owner)
            (void)folder.release();
    }
    pid_t owner = ::getpid();
    std::unique_ptr<quorvane::test::TempDir> folder;
};

const PrivateUserFolders privateUserFolders;

} // namespace
