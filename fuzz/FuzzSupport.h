#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include <unistd.h>

namespace quorvane::fuzz {

inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A property every input must keep; breaking it is a finding, so it aborts
// like a crash and libFuzzer keeps the input.
inline void require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "fuzz property broken: %s\n", what);
        std::abort();
    }
}

// One private folder per run for the code that only reads and writes files by
// name. Each input overwrites the same files, so a long run leaves no litter.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (baseFolder() / "quorvane-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        m_path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Replaces the file `name` with exactly `bytes` and gives its path.
    std::filesystem::path write(const std::string& name, std::string_view bytes) const {
        const auto file = m_path / name;
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        require(out.good(), "the scratch file can be written");
        return file;
    }

    const std::filesystem::path& path() const { return m_path; }

private:
    // Saving settings syncs the file; on a memory filesystem that costs
    // nothing, and the fuzzer runs many times faster.
    static std::filesystem::path baseFolder() {
        if (std::getenv("TMPDIR") == nullptr && access("/dev/shm", W_OK | X_OK) == 0)
            return "/dev/shm";
        return std::filesystem::temp_directory_path();
    }

    std::filesystem::path m_path;
};

// The folder is removed when the run ends normally; libFuzzer leaves through
// exit(), which runs this destructor.
inline const ScratchFolder& scratch() {
    static const ScratchFolder folder;
    return folder;
}

} // namespace quorvane::fuzz
