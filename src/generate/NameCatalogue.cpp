/*
 * Reads the names of a database into a table without repeats, each row with its text after the
 * rules and what the output folder holds for it. open() lists the folder and loads its record
 * first, because add(), which the pass calls with the names it reads, compares against that
 * listing; fillSome() then drives the pass in steps. New rules from setSubstitute() reach the rows
 * through respellSome(), also in steps. row() judges a prompt's state when asked, and
 * removeOrphans() deletes recorded prompts that no row uses.
 */
#include "NameCatalogue.h"

#include "PromptFingerprint.h"

#include "common/FatName.h"
#include "common/OutputFolder.h"
#include "common/FileError.h"
#include "common/MessageBox.h"

#include <algorithm>
#include <functional>
#include <cerrno>
#include <cstring>
#include <limits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvane {

NameCatalogue::NameCatalogue(NameSources sources, Substitute substitute, MessageBox& messages,
                             PassWording wording)
    : m_sources(std::move(sources)), m_substitute(std::move(substitute)), m_messages(messages),
      m_wording(std::move(wording)) {
    // spell() writes to the last arena, so one must exist even when the rules never change.
    m_spellings.push_back(std::make_unique<TextArena>());
}

NameCatalogue::~NameCatalogue() = default;

std::size_t NameCatalogue::KeyHash::operator()(const Key& key) const noexcept {
    return std::hash<std::string_view>()(key.name) * 7 + static_cast<std::size_t>(key.kind);
}

bool NameCatalogue::open() {
    try {
        m_database = TextFile::openForReading(m_sources.databaseFile);
    } catch (const FileError&) {
        m_messages.show(m_wording(report::DatabaseUnopened{m_sources.databaseFile}),
                        MB_ICONWARNING);
        return false;
    }
    m_namesExpected = GenerationPass::estimateNameCount(m_sources.databaseFile,
                                                        m_sources.profileDir, m_sources.categories);
    listOutputFolder();
    openRecord();
    // The pass reads from the database's stream and calls back into this object, so m_database has
    // to outlive m_pass.
    m_pass = std::make_unique<GenerationPass>(
        m_database->stream(), m_sources.databaseFile, m_sources.profileDir, m_sources.categories,
        [this](NameKind kind, const std::string& name) { add(kind, name); }, m_messages);
    return true;
}

void NameCatalogue::listOutputFolder() {
    // One look at the folder instead of one per name: the list is a picture
    // of the folder when the reading began.
    std::error_code error;
    for (std::filesystem::directory_iterator entry(m_sources.outputDir, error), end;
         !error && entry != end; entry.increment(error)) {
        std::error_code typeError;
        if (!entry->is_regular_file(typeError))
            continue;
        std::string name = entry->path().filename().string();
        // is_regular_file() follows symbolic links and lstat() does not, so a link to a file is
        // left out here.
        struct stat info {};
        if (::lstat(entry->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        // Should two files fold to the same name, the first spelling listed is kept.
        m_outputIdentities.emplace(FatName::folded(name), name);
        m_outputFiles.emplace(
            std::move(name),
            FileFacts{static_cast<std::uint64_t>(info.st_size),
                      static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 +
                          info.st_mtim.tv_nsec});
    }
}

// The record a pass keeps of the folder's prompts; one that cannot be used
// is said once, as a pass says it.
void NameCatalogue::openRecord() {
    std::error_code error;
    // No folder means no record and an empty m_recordFile, which later keeps removeOrphans() from
    // saving one.
    if (!std::filesystem::is_directory(m_sources.outputDir, error))
        return;
    PromptRecord::FolderRecord kept = PromptRecord::openFor(m_sources.outputDir, m_sources.outputDir);
    m_record = std::move(kept.record);
    m_recordFile = std::move(kept.file);
    if (kept.problem)
        m_messages.show(m_wording(*kept.problem), MB_ICONWARNING);
}

std::optional<FileFacts> NameCatalogue::factsOf(std::string_view fileName) const {
    const auto found = m_outputFiles.find(std::string(fileName));
    if (found == m_outputFiles.end())
        return std::nullopt;
    return found->second;
}

// A kind left out gives no rows, so its prompts would look unused; hence all five kinds and the
// profile folder are required.
bool NameCatalogue::orphansKnown() const {
    const CategoryFlags& kinds = m_sources.categories;
    return filled() && kinds.playlist && kinds.track && kinds.artist && kinds.album &&
           kinds.genre && !m_sources.profileDir.empty();
}

// The pointers come from m_record and are meant to be used before it changes. An empty list can
// also mean that the folder could not be opened.
std::vector<const RecordedPrompt*> NameCatalogue::orphans() const {
    std::vector<const RecordedPrompt*> found;
    if (!orphansKnown())
        return found;
    const int folder =
        ::open(m_sources.outputDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return found;
    for (const RecordedPrompt* prompt : m_record.prompts()) {
        const auto facts = factsOf(prompt->fileName);
        // The content last: it is read whole, and only for the few files
        // no name uses.
        if (facts && PromptRecord::unchanged(*prompt, *facts) &&
            !m_rowFiles.contains(FatName::folded(prompt->fileName)) &&
            PromptRecord::holdsWhatWasWritten(folder, *prompt))
            found.push_back(prompt);
    }
    ::close(folder);
    return found;
}

OrphanRemoval NameCatalogue::removeOrphans() {
    OrphanRemoval removal;
    PassLock lock = PassLock::take(m_record.identity());
    if (lock.outcome() == PassLock::Outcome::Held) {
        removal.heldBy = lock.holder();
        return removal;
    }
    const auto orphaned = orphans();
    if (orphaned.empty())
        return removal;
    std::unique_ptr<OutputFolder> folder;
    try {
        folder = std::make_unique<OutputFolder>(m_sources.outputDir);
    } catch (const FileError& error) {
        removal.failures.push_back({m_sources.outputDir, error.reason()});
        return removal;
    }
    std::vector<std::string> gone;
    for (const RecordedPrompt* prompt : orphaned) {
        // Looked at again just before: a file replaced since the list was
        // made is no longer the program's to remove.
        const auto facts = PromptRecord::factsAt(folder->descriptor(), prompt->fileName);
        if (!facts || !PromptRecord::unchanged(*prompt, *facts) ||
            !PromptRecord::holdsWhatWasWritten(folder->descriptor(), *prompt)) {
            // The empty reason sets a file that changed or vanished apart from one the system
            // refused to delete.
            removal.failures.push_back({prompt->fileName, {}});
            continue;
        }
        // Relative to the open folder, so the file removed lies in the same folder as the one just
        // checked, even if the path has come to lead elsewhere.
        if (::unlinkat(folder->descriptor(), prompt->fileName.c_str(), 0) != 0) {
            removal.failures.push_back({prompt->fileName, std::strerror(errno)});
            continue;
        }
        ++removal.removed;
        // Only noted here: the loop still reads pointers that came from m_record, so erasing waits
        // until it has ended.
        gone.push_back(prompt->fileName);
    }
    // No row needs a new presence, as an orphan's folded name matches no row's file.
    for (const std::string& name : gone) {
        m_outputIdentities.erase(FatName::folded(name));
        m_outputFiles.erase(name);
        m_record.erase(name);
    }
    if (!m_recordFile.empty() && !gone.empty()) {
        // As the record is now: a pass may have saved it since it was read.
        PromptRecord current =
            PromptRecord::openFor(m_sources.outputDir, m_sources.outputDir).record;
        for (const std::string& name : gone)
            current.erase(name);
        try {
            current.save(m_recordFile);
        } catch (const FileError& error) {
            // The record then names files that are gone: harmless, as a
            // missing file is missing whatever the record says.
            removal.failures.push_back({error.path().string(), error.reason()});
        }
    }
    return removal;
}

bool NameCatalogue::fillSome(std::size_t steps) {
    for (std::size_t step = 0; m_pass && step < steps; ++step) {
        try {
            if (m_pass->Step() == GenerationPass::StepResult::Finished)
                m_pass.reset();
        } catch (const FileError& failure) {
            m_messages.show(
                m_wording(report::DatabaseUnread{m_sources.databaseFile, failure.reason()}),
                MB_ICONWARNING);
            m_pass.reset();
        }
    }
    if (!m_pass)
        m_database.reset();
    return filled();
}

// The result may be the argument itself, so `asWritten` must be a view that lives as long as the
// row, such as the copy in m_names.
std::string_view NameCatalogue::spell(std::string_view asWritten) {
    std::string text = m_substitute ? m_substitute(std::string(asWritten)) : std::string(asWritten);
    // Most names are spoken as written: the row then points at the one copy.
    return text == asWritten ? asWritten : m_spellings.back()->add(text);
}

void NameCatalogue::add(NameKind kind, const std::string& name) {
    ++m_namesRead;
    // A repeat of the same kind and name takes no arena space and no run of the rules; its count
    // stops at the largest 32-bit value instead of wrapping to 0.
    if (const auto found = m_index.find(Key{kind, name}); found != m_index.end()) {
        std::uint32_t& count = m_rows[found->second].count;
        if (count < std::numeric_limits<std::uint32_t>::max())
            ++count;
        return;
    }
    StoredRow row{};
    row.kind = kind;
    row.count = 1;
    row.asWritten = m_names.add(name);
    // The name "A/B" gives "A B.wav"; if the folder holds only "a b.wav", the row becomes
    // OtherSpelling with that spelling in presentAs.
    const std::string fileName = ItemGenerator::fileNameOf(name) + ".wav";
    row.fileName = m_names.add(fileName);
    m_rowFiles.insert(FatName::folded(fileName));
    if (m_outputFiles.contains(fileName)) {
        row.presence = PromptPresence::Present;
    } else if (const auto other = m_outputIdentities.find(FatName::folded(fileName));
               other != m_outputIdentities.end()) {
        row.presence = PromptPresence::OtherSpelling;
        row.presentAs = other->second;
    }
    row.afterRules = spell(row.asWritten);
    // The key views the arena's copy, because `name` belongs to the caller; the index is the row
    // count before the new row is added.
    m_index.emplace(Key{kind, row.asWritten}, static_cast<std::uint32_t>(m_rows.size()));
    m_rows.push_back(row);
}

void NameCatalogue::setSubstitute(Substitute substitute) {
    m_substitute = std::move(substitute);
    // Rows not yet respelled may still view the older arenas, so those stay until respellSome() is
    // through.
    m_spellings.push_back(std::make_unique<TextArena>());
    m_respellNext = 0;
    // Rows added from now on are spelled with the new rules already, so the respelling ends at the
    // rows present now.
    m_respellEnd = m_rows.size();
}

// With 1000 rows and 300 per call, the calls stop at 300, 600, 900 and 1000.
bool NameCatalogue::respellSome(std::size_t rows) {
    const std::size_t end = std::min(m_respellEnd, m_respellNext + rows);
    for (; m_respellNext < end; ++m_respellNext) {
        StoredRow& row = m_rows[m_respellNext];
        row.afterRules = spell(row.asWritten);
    }
    // The rows now point into the last arena or at their names as written, so the older arenas can
    // go.
    if (respelled() && m_spellings.size() > 1)
        m_spellings.erase(m_spellings.begin(), m_spellings.end() - 1);
    return respelled();
}

NameCatalogue::Row NameCatalogue::row(std::size_t index) const {
    const StoredRow& row = m_rows[index];
    // Judged when asked, so that new rules or another voice show at once.
    const std::string_view onDrive =
        row.presence == PromptPresence::OtherSpelling ? row.presentAs : row.fileName;
    const RecordedPrompt* recorded =
        row.presence == PromptPresence::Missing ? nullptr : m_record.find(onDrive);
    const auto facts = row.presence == PromptPresence::Missing ? std::nullopt : factsOf(onDrive);
    PromptState state = PromptState::Elsewhere;
    // The facts come first: a recorded file that is no longer listed is Missing. A listed file
    // without a record stays Elsewhere. Without render settings there is no fingerprint to
    // compare, so a recorded file can only be Current or Edited, and changed words or another
    // voice do not show.
    if (!facts)
        state = PromptState::Missing;
    else if (recorded && !m_sources.render)
        state =
            PromptRecord::unchanged(*recorded, *facts) ? PromptState::Current : PromptState::Edited;
    else if (recorded)
        state = PromptRecord::stateOf(recorded, facts,
                                      promptFingerprint(row.afterRules, *m_sources.render));
    return Row{row.kind,      row.asWritten, row.afterRules, row.fileName, row.presence,
               row.presentAs, row.count,     state,          recorded};
}

// An estimate: an index entry counts as its key, its 4-byte value and two pointers, while the
// folder listing, m_rowFiles and the record are left out.
std::size_t NameCatalogue::bytesHeld() const {
    std::size_t bytes = m_names.bytes() + m_rows.capacity() * sizeof(StoredRow) +
                        m_index.size() * (sizeof(Key) + sizeof(std::uint32_t) + 2 * sizeof(void*));
    for (const auto& arena : m_spellings)
        bytes += arena->bytes();
    return bytes;
}

} // namespace quorvane
