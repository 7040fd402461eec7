#include "GenerationRun.h"

#include "InProcessRenderer.h"
#include "LazyRenderQueue.h"
#include "PromptFingerprint.h"
#include "WorkerPool.h"

#include "common/Characters.h"
#include "common/FatName.h"
#include "common/KillPoint.h"
#include "common/MessageBox.h"
#include "common/OutputFolder.h"
#include "common/ReplacingFile.h"
#include "device/CatalogueFiles.h"
#include "device/DeviceLocator.h"
#include "device/FolderIdentity.h"
#include "speech/SpeechEngine.h"
#include "speech/SpeechErrors.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace quorvane {
namespace {

// How long one step waits for a rendered prompt when the queue is full: short
// enough that the window repaints and takes Cancel at once.
constexpr int kWaitWhileFullMs = 20;

// The most jobs noted in the journal with one sync. A batch starts as small
// as the renderers' queue and grows with the prompts rendered, a quarter
// of them, up to this: a pass of 10,000 prompts syncs the journal about 60
// times, and a pass that fails at its start has walked little ahead.
constexpr std::size_t kJobsPerNote = 256;

std::string withoutLineEnds(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

// The system's words for `code`; a code the system has no words for is
// named as the speech platform's warning names it.
std::string trimmedSystemText(HRESULT code) {
    const std::string text = withoutLineEnds(systemMessageText(code));
    return text.empty() ? withoutLineEnds(SpeechEngine::ComErrorText(code)) : text;
}

int workersFor(int asked) {
    if (asked > 0)
        return asked;
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

} // namespace

GenerationRun::GenerationRun(RunOptions options, MessageBox& messages, Substitute substitute,
                             PassWording wording)
    : m_options(std::move(options)), m_messages(messages), m_substitute(std::move(substitute)),
      m_wording(std::move(wording)) {}

GenerationRun::~GenerationRun() = default;

void GenerationRun::show(const std::string& text, unsigned style) {
    if (m_observer)
        m_observer->message(text, style);
    m_messages.show(text, style);
}

void GenerationRun::show(const PassReport& report, unsigned style) {
    show(m_wording(report), style);
}

bool GenerationRun::checkOutputFolder() {
    // An empty folder would put every prompt at the root of the file system.
    if (m_options.outputDir.empty()) {
        show(report::NoOutputFolder{}, MB_OK);
        return false;
    }
    openOutputFolder();
    if (!m_folder) {
        show(report::OutputFolderMissing{m_options.outputDir}, MB_ICONWARNING);
        return false;
    }
    return true;
}

// No other pass (another window, a command, a benchmark) writes into the
// folder while this one does: two passes would remove each other's
// half-written files and each write a record the other's files belie.
// Without a cache folder to keep a lock in, the pass runs unguarded, as it
// runs without a record.
bool GenerationRun::holdOutputFolder() {
    m_lock = PassLock::take(FolderIdentity::of(m_folder->resolved()));
    if (m_lock.outcome() != PassLock::Outcome::Held)
        return true;
    m_folderHeldBy = m_lock.holder();
    return false;
}

// Resolves the folder's path once: the pass writes there to its end.
void GenerationRun::openOutputFolder() {
    if (m_options.outputDir.empty())
        return;
    try {
        m_folder = std::make_unique<OutputFolder>(m_options.outputDir);
    } catch (const FileError&) {
        m_folder.reset();
    }
}

bool GenerationRun::open() {
    if (m_options.debugOutput && m_options.debugFile.empty()) {
        show(report::NoDebugFile{}, MB_OK);
        return false;
    }
    if (m_options.debugOutput) {
        try {
            m_debugFile = TextFile::openForWriting(m_options.debugFile);
        } catch (const FileError& error) {
            show(report::DebugFileUnopened{m_options.debugFile, error.reason()}, MB_ICONWARNING);
            return false;
        }
        // Only for "already there": a missing folder holds no file.
        openOutputFolder();
    } else if (!checkOutputFolder() || !holdOutputFolder()) {
        return false;
    }
    try {
        m_database = TextFile::openForReading(m_options.databaseFile);
    } catch (const FileError&) {
        show(report::DatabaseUnopened{m_options.databaseFile}, MB_ICONWARNING);
        m_debugFile.reset();
        return false;
    }
    struct stat status {};
    if (::fstat(::fileno(m_database->stream()), &status) == 0)
        m_databaseSize = static_cast<std::uint64_t>(status.st_size);
    m_counts.namesExpected = GenerationPass::estimateNameCount(
        m_options.databaseFile, m_options.profileDir, m_options.categories);
    openRecord();
    m_items = std::make_unique<ItemGenerator>(
        m_options, m_debugFile ? &*m_debugFile : nullptr, m_substitute,
        [this](const std::filesystem::path& path, const std::string& text) {
            queueRender(path, text);
        },
        [this](const std::filesystem::path& path) {
            return m_queuedText.contains(FatName::folded(path.filename().string()));
        },
        m_folder.get());
    m_items->setJudge([this](const std::string& fileName, const std::string& text) {
        return judgePrompt(fileName, text);
    });
    m_pass = std::make_unique<GenerationPass>(
        m_database->stream(), m_options.databaseFile, m_options.profileDir, m_options.categories,
        [this](const std::string& name) {
            ++m_counts.namesHandedOver;
            if (m_observer)
                m_observer->nameHandedOver(name);
            GenerateItem(name);
        },
        m_messages);
    if (!m_options.debugOutput)
        startRendering();
    m_started = std::chrono::steady_clock::now();
    return true;
}

// A folder on a FUSE mount whose volume cannot be found is remembered by
// its path: said when its record is first made, since mounted elsewhere its
// prompts will count as made elsewhere.
void GenerationRun::sayWhyNamedByPath() {
    std::error_code error;
    if (!m_record.identity().starts_with("path ") || std::filesystem::exists(m_recordFile, error))
        return;
    if (const auto why = FolderIdentity::whyNamedByPath(m_folder->resolved()))
        show(report::FolderNamedByPath{m_options.outputDir, *why}, MB_ICONINFORMATION);
}

// The record of what the folder's prompts say, kept in the user's cache.
// A record that cannot be used is said once; the pass then knows no prompt
// as its own, and writes a new record at its end.
void GenerationRun::openRecord() {
    if (!m_folder)
        return;
    PromptRecord::FolderRecord kept = PromptRecord::openFor(m_folder->resolved(), m_options.outputDir);
    m_record = std::move(kept.record);
    m_recordFile = std::move(kept.file);
    if (kept.problem) {
        kept.problem->byPass = true;
        show(*kept.problem, MB_ICONWARNING);
    }
    if (m_options.debugOutput || m_recordFile.empty())
        return;
    sayWhyNamedByPath();
    PromptRecord::removeLeftovers(m_lock.taken() ? m_record.identity() : std::string());
    m_journal = PromptJournal(PromptRecord::fileFor(m_record.identity(), ".journal"),
                              m_record.identity());
    if (!kept.journalTaken)
        return;
    // What a cut pass noted is now in the record, as made from what is not
    // known; the journal goes once the record says so. If it cannot be
    // saved, the journal stays and this pass adds to it.
    try {
        m_record.save(m_recordFile);
        m_journal.remove();
    } catch (const FileError&) {
    }
}

PromptState GenerationRun::judgePrompt(const std::string& fileName, const std::string& text) const {
    const auto facts =
        m_folder ? PromptRecord::factsAt(m_folder->descriptor(), fileName) : std::nullopt;
    return PromptRecord::stateOf(m_record.find(fileName), facts,
                                 promptFingerprint(text, m_options.render));
}

// The prompt as written, its size and time taken now, before a later
// prompt of the same file can replace it.
void GenerationRun::rememberMade(const QueuedPrompt& queued, const std::string& contentHash) {
    const auto facts = PromptRecord::factsAt(m_folder->descriptor(), queued.fileName);
    if (!facts)
        return;
    m_madePrompts.push_back(RecordedPrompt{queued.fileName,
                                           promptFingerprint(queued.text, m_options.render),
                                           facts->size, facts->mtimeNs, queued.text,
                                           m_options.render.voiceTokenId, contentHash,
                                           recordedSettingsText(m_options.render)});
}

// Called once the pass's files are on the device (or the sync failed). The
// new record keeps the old prompts this pass did not touch whose files are
// still there (as recorded, or edited since: a prompt someone replaced, the
// user's own recording, stays "edited" at every look rather than "made
// elsewhere" from the second pass on), and adds those this pass made, only
// when the sync put them on the device and their files are as made. A file
// this pass may have written otherwise (a job that failed, perhaps after its
// worker put the file in place; a sync that failed) is recorded as the
// program's own, made from what is not known. So the record never calls a
// prompt current that its file does not hold, whatever ended the pass.
void GenerationRun::saveRecord() {
    if (m_recordFile.empty() || m_options.debugOutput)
        return;
    const int folder = m_folder->descriptor();
    PromptRecord fresh(m_record.identity());
    auto keepIfUnchanged = [&](const RecordedPrompt& prompt) {
        const auto facts = PromptRecord::factsAt(folder, prompt.fileName);
        const bool unchanged = facts && PromptRecord::unchanged(prompt, *facts);
        if (unchanged)
            fresh.put(prompt);
        return unchanged;
    };
    std::unordered_map<std::string, const RecordedPrompt*> made;
    if (m_syncFailure == 0)
        for (const RecordedPrompt& prompt : m_madePrompts)
            made[FatName::folded(prompt.fileName)] = &prompt; // the last one made wins
    for (const RecordedPrompt* prompt : m_record.prompts()) {
        const std::string folded = FatName::folded(prompt->fileName);
        const bool untouched =
            !m_noted.contains(folded) || (m_allResultsIn && !m_rendered.contains(folded));
        if (untouched && PromptRecord::factsAt(folder, prompt->fileName))
            fresh.put(*prompt);
    }
    std::vector<std::string> unknown;
    for (const auto& [folded, fileName] : m_noted) {
        if (const auto found = made.find(folded);
            found != made.end() && keepIfUnchanged(*found->second))
            continue;
        if (m_rendered.contains(folded) || !m_allResultsIn)
            unknown.push_back(fileName);
    }
    fresh.markUnknown(folder, unknown);
    try {
        fresh.save(m_recordFile);
        m_record = std::move(fresh);
        killPoint("record-saved");
        m_journal.remove();
    } catch (const FileError& error) {
        show(report::RecordUnkept{error.path(), error.reason()}, MB_ICONWARNING);
    }
}

void GenerationRun::startRendering() {
    // Half-written prompts of a pass that was killed would otherwise stay
    // hidden on the drive for good.
    ReplacingFile::removeLeftovers(m_folder->descriptor(), ".wav");
    m_renderer = std::make_unique<LazyRenderQueue>([this]() -> std::unique_ptr<RenderQueue> {
        const std::filesystem::path program = m_options.workerProgram.empty()
                                                  ? WorkerPool::defaultProgram()
                                                  : m_options.workerProgram;
        const std::chrono::milliseconds hangLimit = m_options.renderHangLimit.count() > 0
                                                        ? m_options.renderHangLimit
                                                        : WorkerPool::kLongestRendering;
        auto pool =
            std::make_unique<WorkerPool>(program, m_options.render, workersFor(m_options.workers),
                                         m_folder->descriptor(), hangLimit);
        if (pool->running() > 0)
            return pool;
        // Without the worker program the prompts are still made, one at a time.
        m_rendersInProcess = true;
        return std::make_unique<InProcessRenderer>(m_options.render, m_folder->descriptor());
    });
}

void GenerationRun::GenerateItem(const std::string& name) {
    if (!m_items)
        return;
    m_currentName = &name;
    const ItemGenerator::Outcome outcome = m_items->GenerateItem(name);
    m_currentName = nullptr;
    if (const auto state = m_items->lastState())
        ++m_counts.promptStates[static_cast<std::size_t>(*state)];
    switch (outcome) {
    case ItemGenerator::Outcome::SkippedExisting:
        ++m_counts.skippedExisting;
        break;
    case ItemGenerator::Outcome::SkippedQueued:
        // An earlier name of this pass makes this file (Always Replace off):
        // the file is counted once, when its rendering ends, and this name
        // as spoken once for several names.
        ++m_counts.sharedRendering;
        break;
    case ItemGenerator::Outcome::Refused:
        reportRefused(name);
        break;
    case ItemGenerator::Outcome::DebugLine:
    case ItemGenerator::Outcome::RenderingQueued:
        break;
    }
}

// Told as a worker would have told it, without the worker: nothing of the
// name is kept, and the boxes quote only its beginning.
void GenerationRun::reportRefused(const std::string& name) {
    const HRESULT code = hresultFromErrno(ENAMETOOLONG, {});
    ++m_counts.failed;
    if (m_counts.firstFailure.empty())
        m_counts.firstFailure = trimmedSystemText(code);
    tellFailed(name, ItemGenerator::fileNameOf(name) + ".wav", std::strerror(ENAMETOOLONG));
    keepFailure({name, ItemGenerator::fileNameOf(name) + ".wav", trimmedSystemText(code)});
    if (!m_options.failureBoxes)
        return;
    show(SpeechEngine::ComErrorText(code), MB_ICONWARNING);
    show(SpeechEngine::SpeakErrorText(name), MB_OK);
}

// The list behind the summary's details: every failed name, each cut to
// what a message quotes, so a drive of long names that all fail cannot hold
// the pass's memory.
void GenerationRun::keepFailure(NameFailure failure) {
    failure.name = quotedInMessage(failure.name);
    m_failures.push_back(std::move(failure));
}

void GenerationRun::tellFailed(const std::string& name, const std::string& file,
                               const std::string& reason) {
    if (m_observer)
        m_observer->nameFailed(name, std::filesystem::path(m_options.outputDir) / file, reason);
}

// `path` is the file's name inside the output folder.
void GenerationRun::queueRender(const std::filesystem::path& path, const std::string& text) {
    // Rules can make a name of any length; a text longer than a catalogue
    // line would speak for hours and could not reach a render worker whole.
    if (text.size() > kLongestSpokenText) {
        const std::uint64_t id = m_nextJobId++;
        m_jobNames.emplace(id, NameFailure{m_currentName != nullptr ? *m_currentName : std::string(),
                                           path.string(), {}});
        takeResult(failedRendering(RenderJob{id, path.string(), text}, E_FAIL,
                                   textTooLongReason(text)));
        return;
    }
    // One file as the drive sees it: "ABBA" and "abba" share one entry, so
    // the later spelling's text replaces the earlier one's, as it would
    // handing the names over one at a time on FAT.
    if (!m_queuedText.remember(FatName::folded(path.string()), text)) {
        ++m_counts.sharedRendering; // made already in this pass, with the same words
        return;
    }
    m_folder->remember(path.string());
    ++m_rendersSubmitted;
    m_jobNames.emplace(m_nextJobId, NameFailure{m_currentName != nullptr ? *m_currentName : std::string(),
                                                path.string(), {}});
    m_queuedPrompts[m_nextJobId] = QueuedPrompt{path.string(), text};
    m_unnoted.push_back(RenderJob{m_nextJobId++, path.string(), text});
}

// Hands the jobs made since the last call to the renderers once the journal
// holds their files: a batch when it is full, when the renderers are about
// to run out of work, or when the walk is over.
void GenerationRun::submitNoted() {
    if (m_unnoted.empty() || !m_renderer)
        return;
    const bool walkOver = m_passDone || stopping();
    if (!walkOver && m_unnoted.size() < jobsPerNote() &&
        m_renderer->outstanding() >= static_cast<std::size_t>(workersFor(m_options.workers)))
        return;
    if (noteInJournal())
        for (RenderJob& job : m_unnoted)
            m_renderer->submit(std::move(job));
    m_unnoted.clear();
}

std::size_t GenerationRun::jobsPerNote() const {
    const std::size_t smallest = 2 * static_cast<std::size_t>(workersFor(m_options.workers));
    return std::clamp((m_counts.filesWritten + m_counts.failed) / 4, smallest,
                      std::max(smallest, kJobsPerNote));
}

// Notes and syncs the files of the waiting jobs; false when the pass must
// stop instead, having said why.
bool GenerationRun::noteInJournal() {
    if (m_recordFile.empty())
        return true;
    std::vector<std::string_view> names;
    for (const RenderJob& job : m_unnoted)
        if (m_noted.emplace(FatName::folded(job.path), job.path).second)
            names.push_back(job.path);
    try {
        m_journal.note(names);
    } catch (const FileError& failure) {
        return forgetRecord(failure);
    }
    killPoint("journal-noted");
    return true;
}

// Without a journal the record could outlast a cut pass and call its files
// what they no longer are: it goes, and the pass keeps none. Where even
// that fails, the pass stops before it replaces anything.
bool GenerationRun::forgetRecord(const FileError& failure) {
    const std::filesystem::path record = std::exchange(m_recordFile, {});
    const bool removed = ::unlink(record.c_str()) == 0 || errno == ENOENT;
    if (removed) {
        show(report::RecordUnkept{failure.path(), failure.reason()}, MB_ICONWARNING);
        return true;
    }
    m_stopped = true;
    m_renderer->discardWaiting();
    if (m_counts.firstFailure.empty())
        m_counts.firstFailure = failure.reason();
    show(report::RecordUnkept{failure.path(), failure.reason(), true}, MB_ICONWARNING);
    return false;
}

GenerationRun::State GenerationRun::step() {
    const State state = advance();
    m_over = m_over || state == State::Finished;
    if (m_observer && !m_finishedTold) {
        m_observer->countsChanged(*this);
        if (state == State::Finished)
            m_observer->finished(*this);
    }
    m_finishedTold = m_finishedTold || state == State::Finished;
    return state;
}

GenerationRun::State GenerationRun::advance() {
    if (!m_pass)
        return State::Finished;
    if (m_writingToDrive) {
        endRendering();
        return State::Finished;
    }
    const bool walking = !m_passDone && !stopping();
    if (walking && (!m_renderer || (m_renderer->hasRoom() && m_unnoted.size() < jobsPerNote()))) {
        try {
            if (m_pass->Step() == GenerationPass::StepResult::Finished)
                m_passDone = true;
        } catch (...) {
            // A database that cannot be read ends the pass; what was
            // queued is still made.
            m_passFailure = std::current_exception();
            m_passDone = true;
        }
        collectRendered(0);
    } else {
        collectRendered(kWaitWhileFullMs);
    }
    const bool walked = m_passDone || stopping();
    if (walked && (!m_renderer || (m_renderer->outstanding() == 0 && m_unnoted.empty()))) {
        if (!m_renderer)
            return State::Finished;
        // One more step, which waits for the drive; the window says so first.
        m_writingToDrive = true;
    }
    return State::Running;
}

void GenerationRun::collectRendered(int timeoutMs) {
    if (!m_renderer)
        return;
    submitNoted();
    for (const RenderResult& result : m_renderer->collect(timeoutMs))
        takeResult(result);
}

void GenerationRun::takeResult(const RenderResult& result) {
    NameFailure failure;
    if (const auto job = m_jobNames.find(result.id); job != m_jobNames.end()) {
        failure = std::move(job->second);
        m_jobNames.erase(job);
    }
    const auto queued = m_queuedPrompts.find(result.id);
    if (queued != m_queuedPrompts.end())
        m_rendered.insert(FatName::folded(queued->second.fileName));
    if (SUCCEEDED(result.result)) {
        ++m_counts.filesWritten;
        if (queued != m_queuedPrompts.end())
            rememberMade(queued->second, result.contentHash);
        killPoint("prompt-made");
    }
    if (queued != m_queuedPrompts.end())
        m_queuedPrompts.erase(queued);
    if (SUCCEEDED(result.result))
        return;
    ++m_counts.failed;
    std::string reason;
    if (isFolderFailure(result.result, reason)) {
        if (m_counts.firstFailure.empty())
            m_counts.firstFailure = reason;
        // The folder fails every name after this one alike: say it once and
        // stop, instead of two boxes for every name left.
        if (!m_stopped) {
            m_stopped = true;
            m_renderer->discardWaiting();
            show(report::FolderUnwritable{m_options.outputDir, reason}, MB_ICONWARNING);
        }
        return;
    }
    failure.reason = result.reason.empty() ? trimmedSystemText(result.result) : result.reason;
    if (m_counts.firstFailure.empty())
        m_counts.firstFailure = failure.reason;
    tellFailed(failure.name, failure.file, failure.reason);
    keepFailure(std::move(failure));
    if (!m_options.failureBoxes)
        return;
    for (const RenderMessage& message : result.messages)
        show(message.text, message.style);
}

bool GenerationRun::isFolderFailure(HRESULT code, std::string& reason) const {
    if (!m_folder->stillThere()) {
        reason = trimmedSystemText(HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND));
        return true;
    }
    if (code == HRESULT_FROM_WIN32(ERROR_DISK_FULL) ||
        code == HRESULT_FROM_WIN32(ERROR_WRITE_PROTECT) ||
        code == HRESULT_FROM_WIN32(ERROR_WRITE_FAULT) ||
        code == HRESULT_FROM_WIN32(ERROR_DEVICE_NOT_CONNECTED)) {
        reason = trimmedSystemText(code);
        return true;
    }
    if (code == HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED) ||
        code == HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND)) {
        // Denied for the folder, not for one file in it.
        if (!m_folder->writable()) {
            reason = trimmedSystemText(code);
            return true;
        }
    }
    return false;
}

void GenerationRun::cancel() {
    m_cancelled = true;
    if (m_renderer)
        m_renderer->discardWaiting();
    for (const RenderJob& job : m_unnoted) {
        m_queuedPrompts.erase(job.id);
        m_jobNames.erase(job.id);
    }
    m_unnoted.clear();
}

std::size_t GenerationRun::namesDone() const {
    const std::size_t rendering = (m_renderer ? m_renderer->outstanding() : 0) + m_unnoted.size();
    return m_counts.namesHandedOver - std::min(rendering, m_counts.namesHandedOver);
}

std::optional<double> GenerationRun::secondsLeft() const {
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - m_started).count();
    const std::size_t done = namesDone();
    if (done < 3 || elapsed < 0.5)
        return std::nullopt;
    const std::size_t total = std::max(m_counts.namesExpected, m_counts.namesHandedOver);
    return static_cast<double>(total - std::min(done, total)) * elapsed / static_cast<double>(done);
}

std::uint64_t GenerationRun::databaseBytesRead() const {
    return m_pass ? m_pass->databaseBytesRead() : 0;
}

std::vector<int> GenerationRun::workerProcessIds() const {
    const auto* lazy = dynamic_cast<const LazyRenderQueue*>(m_renderer.get());
    auto* pool = dynamic_cast<WorkerPool*>(lazy ? lazy->started() : nullptr);
    if (pool == nullptr)
        return {};
    const auto ids = pool->workerProcessIds();
    return std::vector<int>(ids.begin(), ids.end());
}

PassReport GenerationRun::passFailureReport(const std::exception_ptr& failure) const {
    try {
        std::rethrow_exception(failure);
    } catch (const FileError& error) {
        if (error.path() == std::filesystem::path(m_options.databaseFile))
            return report::DatabaseUnread{m_options.databaseFile, error.reason()};
        return report::PassBroken{error.what()};
    } catch (const std::exception& error) {
        return report::PassBroken{error.what()};
    } catch (...) {
        return report::PassBroken{};
    }
}

std::optional<std::filesystem::path> GenerationRun::folderWrittenTo() const {
    if (!m_folder || m_options.debugOutput)
        return std::nullopt;
    // A link (or a relative path) led elsewhere: say where the files are.
    const std::filesystem::path typed =
        (std::filesystem::absolute(m_folder->typed()) / "").lexically_normal();
    const std::filesystem::path resolved = (m_folder->resolved() / "").lexically_normal();
    if (typed == resolved)
        return std::nullopt;
    return m_folder->resolved();
}

bool GenerationRun::allOnTheDrive() const {
    return m_renderingEnded && m_syncFailure == 0;
}

// Lets running renderings end (their files are complete or absent), clears
// what a killed worker may have left half-written, and waits until the
// drive holds every file, so that a user who pulls it out after the
// summary loses nothing. One syncfs for the whole pass: on a loop-mounted
// image it costs less than a sync of each file (see bench/generate).
void GenerationRun::endRendering() {
    if (m_renderingEnded || !m_renderer)
        return;
    m_allResultsIn = m_renderer->outstanding() == 0 && m_unnoted.empty();
    m_renderer.reset();
    ReplacingFile::removeLeftovers(m_folder->descriptor(), ".wav");
    m_syncFailure = m_options.syncDrive ? m_options.syncDrive(*m_folder) : m_folder->sync();
    m_renderingEnded = true;
    m_onRemovableVolume = m_syncFailure == 0 && quorvane::onRemovableVolume(m_folder->resolved());
    killPoint("drive-synced");
    saveRecord();
}

void GenerationRun::finish() {
    if (!m_pass)
        return;
    endRendering();
    // The record is saved: another pass may have the folder.
    m_lock = PassLock();
    m_pass.reset();
    m_database.reset();
    std::optional<FileError> writeFailure = m_items->debugWriteFailure();
    if (m_debugFile) {
        try {
            m_debugFile->close();
        } catch (const FileError& error) {
            if (!writeFailure)
                writeFailure = error;
        }
        m_debugFile.reset();
    }
    // A pass that broke off or lost debug lines must not look finished. All
    // that went wrong with the pass as a whole is said in one box.
    std::vector<PassReport> problems;
    if (m_passFailure)
        problems.push_back(passFailureReport(m_passFailure));
    if (writeFailure)
        problems.push_back(report::DebugFileUnwritten{m_options.debugFile, writeFailure->reason()});
    if (m_syncFailure != 0)
        problems.push_back(report::DriveUnsynced{
            m_options.outputDir, trimmedSystemText(hresultFromErrno(m_syncFailure, {}))});
    m_passFailed = !problems.empty();
    std::string text;
    for (const PassReport& problem : problems)
        text += (text.empty() ? "" : "\n") + m_wording(problem);
    if (m_passFailed)
        show(text, MB_ICONWARNING);
}

} // namespace quorvane
