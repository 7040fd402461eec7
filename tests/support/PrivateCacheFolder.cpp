// Every test program gets a cache folder of its own, so that the records of
// prompts a pass keeps there never mix with the user's or another test
// program's, whatever the test does.
#include "TempDir.h"

#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace {

struct PrivateCacheFolder {
    PrivateCacheFolder() : folder(std::make_unique<quorvane::test::TempDir>()) {
        ::setenv("XDG_CACHE_HOME", folder->path().c_str(), 1);
    }
    // A child forked by a test that ends with exit() leaves the folder to
    // the test program.
    ~PrivateCacheFolder() {
        if (::getpid() != owner)
            (void)folder.release();
    }
    pid_t owner = ::getpid();
    std::unique_ptr<quorvane::test::TempDir> folder;
};

const PrivateCacheFolder privateCacheFolder;

} // namespace
