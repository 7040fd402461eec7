#pragma once

#include "GenerationPass.h"
#include "ItemGenerator.h"
#include "PassLock.h"
#include "PassReport.h"
#include "PromptRecord.h"
#include "RenderJob.h"
#include "TextArena.h"
#include "common/TextFile.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace quorvane {

class MessageBox;

// Where the names come from and where their prompts go: what a pass with
// the same settings would read and write.
struct NameSources {
    std::string databaseFile;
    std::filesystem::path profileDir;
    CategoryFlags categories;
    std::string outputDir;
    // How a pass would speak now; without it (no voice could be made) a
    // prompt as recorded counts as current.
    std::optional<RenderSettings> render;
};

// A file that removing the orphaned prompts left: its path or name, and the
// system's reason; no reason when it changed since it was listed.
struct OrphanKept {
    std::string file;
    std::string reason;
};

// What removing the orphaned prompts did.
struct OrphanRemoval {
    std::size_t removed = 0;
    std::vector<OrphanKept> failures;
    // A pass holds the output folder: nothing was removed.
    std::optional<PassHolder> heldBy;
};

// Whether a name's prompt is in the output folder.
enum class PromptPresence : unsigned char {
    Missing,
    Present,       // under exactly the name a pass writes
    OtherSpelling, // under a name that differs only in letter case: one file on the drive
};

// Every name a pass would hand over, each distinct (kind, name) once with
// how many times the catalogue gives it, as written and after the rules,
// with its prompt's file name and whether that prompt exists. It reads the
// catalogue with a GenerationPass, so it sees exactly what a pass sees, and
// fills a slice at a time so that a window stays responsive while it reads.
class NameCatalogue {
public:
    using Substitute = ItemGenerator::Substitute;

    // One row; the views stay valid as long as the catalogue.
    struct Row {
        NameKind kind;
        std::string_view asWritten;
        std::string_view afterRules;
        std::string_view fileName; // with ".wav", as in the output folder
        PromptPresence presence;
        std::string_view presentAs; // the other spelling's file name
        std::uint32_t count;
        // The prompt's state now, and what it was made from when this
        // program made it (null otherwise).
        PromptState state;
        const RecordedPrompt* recorded;

        bool changedByRules() const { return afterRules != asWritten; }
    };

    // `messages` shows what a pass would show, worded by `wording` as a
    // pass words it: the database that cannot be opened or read, a
    // playlist that cannot be read, a rule that fails.
    NameCatalogue(NameSources sources, Substitute substitute, MessageBox& messages,
                  PassWording wording);
    ~NameCatalogue();
    NameCatalogue(const NameCatalogue&) = delete;
    NameCatalogue& operator=(const NameCatalogue&) = delete;

    // Opens the database and looks at the output folder. False, after
    // "Unable to open <database>" as a pass says it, when the database
    // cannot be opened; the catalogue stays empty then.
    bool open();

    // Reads up to `steps` units of the pass (an opening name, a playlist, a
    // database line). True once the whole catalogue is in; a database that
    // cannot be read is said once and ends the reading.
    bool fillSome(std::size_t steps);
    bool filled() const { return !m_pass; }
    // How a pass would speak now; none when no voice could be made.
    const std::optional<RenderSettings>& render() const { return m_sources.render; }

    // Takes new rules: rows added from now on use them at once, the rows
    // already in are brought up to date by respellSome.
    void setSubstitute(Substitute substitute);
    // Passes up to `rows` rows through the new rules. True once every row is current.
    bool respellSome(std::size_t rows);
    bool respelled() const { return m_respellNext >= m_respellEnd; }

    std::size_t size() const { return m_rows.size(); }
    Row row(std::size_t index) const;
    // How many names the pass has handed over so far, repeats included.
    std::size_t namesRead() const { return m_namesRead; }
    // How many prompt files the names make (names FAT takes for one file, as
    // an artist and an album of the same name, make one).
    std::size_t fileCount() const { return m_rowFiles.size(); }
    // A quick estimate of namesRead() at the end, for showing progress.
    std::size_t namesExpected() const { return m_namesExpected; }
    // Bytes held, for the benchmark's figures.
    std::size_t bytesHeld() const;

    // Whether orphans() can be told: every name of the drive is read (all
    // five kinds, the playlists from the drive's profile). With a kind left
    // out, its prompts would look unused.
    bool orphansKnown() const;
    // Once filled: the prompts this program made (as recorded, and
    // unchanged since: the same size, time and content) that no name of
    // the catalogue makes any more, as when a track left the drive. A file
    // the program did not make is never among them, even one of the same
    // size and time.
    std::vector<const RecordedPrompt*> orphans() const;
    // Removes them from the output folder, each only while it is still the
    // file recorded, and drops them from the record. Not while a pass holds
    // the folder (heldBy then): it would write the record anew at its end.
    OrphanRemoval removeOrphans();

private:
    struct StoredRow {
        std::string_view asWritten;
        std::string_view afterRules;
        std::string_view fileName;
        std::string_view presentAs;
        std::uint32_t count;
        NameKind kind;
        PromptPresence presence;
    };
    struct Key {
        NameKind kind;
        std::string_view name;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const noexcept;
    };

    void add(NameKind kind, const std::string& name);
    std::string_view spell(std::string_view asWritten);
    void listOutputFolder();
    void openRecord();
    std::optional<FileFacts> factsOf(std::string_view fileName) const;

    NameSources m_sources;
    Substitute m_substitute;
    MessageBox& m_messages;
    PassWording m_wording;
    std::optional<TextFile> m_database;
    std::unique_ptr<GenerationPass> m_pass;
    TextArena m_names;
    // Texts after the rules; a new generation per change of the rules, the
    // older ones dropped once every row is respelled.
    std::vector<std::unique_ptr<TextArena>> m_spellings;
    std::vector<StoredRow> m_rows;
    std::unordered_map<Key, std::uint32_t, KeyHash> m_index;
    // The output folder's regular files: exact names with their size and
    // time, and by drive identity.
    std::unordered_map<std::string, FileFacts> m_outputFiles;
    std::unordered_map<std::string, std::string> m_outputIdentities;
    // The record of the folder's prompts, and the rows' files by drive identity.
    PromptRecord m_record;
    std::filesystem::path m_recordFile;
    std::unordered_set<std::string> m_rowFiles;
    std::size_t m_namesRead = 0;
    std::size_t m_namesExpected = 0;
    std::size_t m_respellNext = 0;
    std::size_t m_respellEnd = 0;
};

} // namespace quorvane
