#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace quorvane {

// Who holds an output folder: what the holder wrote into the lock file.
struct PassHolder {
    std::string program;        // its name and command, as started ("quorvane generate")
    long processId = 0;
    std::int64_t startedAt = 0; // seconds since 1970, when it took the folder
};

// One pass at a time per output folder, whichever process runs it: an
// advisory lock (flock) on a file in the user's cache folder named after
// the folder's identity (FolderIdentity), beside the folder's record. The
// kernel lets it go when the holding process ends, however it ends, so a
// killed pass never leaves a folder held. The holder writes who it is into
// the file, for the message of a pass that finds the folder held.
class PassLock {
public:
    enum class Outcome {
        Taken,       // this process holds the folder until the lock is destroyed
        Held,        // another pass holds it: holder() says which
        Unavailable, // no lock file can be made (no cache folder, or it cannot be written)
    };

    // Takes the folder of `identity` without waiting.
    static PassLock take(const std::string& identity);
    // Whether no process holds the lock of `lockFile`; true when there is
    // no such file. Looked at by taking it for a moment.
    static bool isFree(const std::filesystem::path& lockFile);

    PassLock() = default;
    PassLock(PassLock&& other) noexcept;
    PassLock& operator=(PassLock&& other) noexcept;
    ~PassLock();

    Outcome outcome() const { return m_outcome; }
    bool taken() const { return m_outcome == Outcome::Taken; }
    const PassHolder& holder() const { return m_holder; }
    // The system's reason when Unavailable.
    const std::string& problem() const { return m_problem; }

private:
    Outcome m_outcome = Outcome::Unavailable;
    PassHolder m_holder;
    std::string m_problem;
    int m_fd = -1;
};

} // namespace quorvane
