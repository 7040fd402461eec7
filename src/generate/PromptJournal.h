#pragma once

#include "PassReport.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// The prompts a pass is about to make, noted (and synced) before any of
// them goes to a renderer, beside the folder's record. The record is
// written once a pass is over; a pass cut before that (killed, the power
// gone) leaves this note, and whoever reads the record next knows that
// these files may hold what the pass made, not what the record says:
// neither current nor the user's own, but made by this program from what
// is not known. A pass removes the note once its record is saved.
class PromptJournal {
public:
    // The file names noted in `file` for the folder `identity`, as the
    // drive holds them. None for a missing file. A file that is not a
    // journal of this folder sets `problem`: the record then cannot be
    // trusted at all.
    static std::vector<std::string> read(const std::filesystem::path& file,
                                         const std::string& identity,
                                         std::optional<RecordProblem>& problem);

    PromptJournal() = default;
    // Notes go to `file` (PromptRecord::fileFor(identity, ".journal")),
    // created at the first note.
    PromptJournal(std::filesystem::path file, std::string identity);
    ~PromptJournal();
    PromptJournal(const PromptJournal&) = delete;
    PromptJournal& operator=(const PromptJournal&) = delete;
    PromptJournal(PromptJournal&& other) noexcept;
    PromptJournal& operator=(PromptJournal&& other) noexcept;

    // Adds `names` and waits until the file holds them. Throws FileError.
    void note(const std::vector<std::string_view>& names);
    // Removes the file: the record now says what every noted file holds.
    void remove();
    const std::filesystem::path& file() const { return m_file; }

    static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

private:
    void close();

    std::filesystem::path m_file;
    std::string m_identity;
    int m_fd = -1;
};

} // namespace quorvane
