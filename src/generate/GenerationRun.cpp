#include "GenerationRun.h"

#include "InProcessRenderer.h"
#include "WorkerPool.h"

#include "common/MessageBox.h"
#include "common/ReplacingFile.h"
#include "speech/SpeechErrors.h"

#include <algorithm>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace quorvane {
namespace {

// How long one step waits for a rendered prompt when the queue is full: short
// enough that the window repaints and takes Cancel at once.
constexpr int kWaitWhileFullMs = 20;

std::string trimmedSystemText(HRESULT code) {
    std::string text = systemMessageText(code);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text.empty() ? "COM Error " + std::to_string(code) : text;
}

int workersFor(int asked) {
    if (asked > 0)
        return asked;
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

} // namespace

GenerationRun::GenerationRun(RunOptions options, MessageBox& messages, Substitute substitute)
    : m_options(std::move(options)), m_messages(messages), m_substitute(std::move(substitute)),
      m_handOver([this](const std::string& name) { GenerateItem(name); }) {}

GenerationRun::~GenerationRun() = default;

void GenerationRun::show(const std::string& text, unsigned style) {
    m_messages.show(text, style);
}

bool GenerationRun::checkOutputFolder() {
    // An empty folder would put every prompt at the root of the file system.
    if (m_options.outputDir.empty()) {
        show("Must specify output directory", MB_OK);
        return false;
    }
    std::error_code error;
    if (!std::filesystem::is_directory(m_options.outputDir, error)) {
        show("Output directory " + m_options.outputDir + " is not an existing folder",
             MB_ICONWARNING);
        return false;
    }
    return true;
}

bool GenerationRun::open() {
    if (m_options.debugOutput && m_options.debugFile.empty()) {
        show("Must specify debug output file", MB_OK);
        return false;
    }
    if (m_options.debugOutput) {
        try {
            m_debugFile = TextFile::openForWriting(m_options.debugFile);
        } catch (const FileError&) {
            show("Unable to open debug output file " + m_options.debugFile, MB_ICONWARNING);
            return false;
        }
    } else if (!checkOutputFolder()) {
        return false;
    }
    try {
        m_database = TextFile::openForReading(m_options.databaseFile);
    } catch (const FileError&) {
        show("Unable to open " + m_options.databaseFile, MB_ICONWARNING);
        m_debugFile.reset();
        return false;
    }
    struct stat status {};
    if (::fstat(::fileno(m_database->stream()), &status) == 0)
        m_databaseSize = static_cast<std::uint64_t>(status.st_size);
    m_counts.namesExpected = GenerationPass::estimateNameCount(
        m_options.databaseFile, m_options.profileDir, m_options.categories);
    m_items = std::make_unique<ItemGenerator>(
        ItemSettings{m_options.outputDir, m_options.alwaysReplace, m_options.debugOutput},
        m_debugFile ? &*m_debugFile : nullptr, m_substitute,
        [this](const std::filesystem::path& path, const std::string& text) {
            queueRender(path, text);
        },
        [this](const std::filesystem::path& path) { return m_queuedText.contains(path.string()); });
    m_pass = std::make_unique<GenerationPass>(
        m_database->stream(), m_options.databaseFile, m_options.profileDir, m_options.categories,
        [this](const std::string& name) {
            ++m_counts.namesHandedOver;
            m_handOver(name);
        },
        m_messages);
    if (!m_options.debugOutput)
        startRendering();
    m_started = std::chrono::steady_clock::now();
    return true;
}

void GenerationRun::startRendering() {
    // Half-written prompts of a pass that was killed would otherwise stay
    // hidden on the drive for good.
    ReplacingFile::removeLeftovers(m_options.outputDir, ".wav");
    const std::filesystem::path program =
        m_options.workerProgram.empty() ? WorkerPool::defaultProgram() : m_options.workerProgram;
    auto pool = std::make_unique<WorkerPool>(program, m_options.render,
                                             workersFor(m_options.workers),
                                             m_options.renderHangLimit);
    if (pool->running() > 0) {
        m_renderer = std::move(pool);
        return;
    }
    // Without the worker program the prompts are still made, one at a time.
    m_renderer = std::make_unique<InProcessRenderer>(m_options.render);
    m_rendersInProcess = true;
}

void GenerationRun::GenerateItem(const std::string& name) {
    if (!m_items)
        return;
    if (m_items->GenerateItem(name) == ItemGenerator::Outcome::SkippedExisting)
        ++m_counts.skippedExisting;
}

void GenerationRun::queueRender(const std::filesystem::path& path, const std::string& text) {
    if (!m_queuedText.remember(path.string(), text))
        return; // made already in this pass, with the same words
    ++m_rendersSubmitted;
    m_renderer->submit(RenderJob{m_nextJobId++, path.string(), text});
}

GenerationRun::State GenerationRun::step() {
    if (!m_pass)
        return State::Finished;
    const bool walking = !m_passDone && !stopping();
    if (walking && (!m_renderer || m_renderer->hasRoom())) {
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
    if (walked && (!m_renderer || m_renderer->outstanding() == 0))
        return State::Finished;
    return State::Running;
}

void GenerationRun::collectRendered(int timeoutMs) {
    if (!m_renderer)
        return;
    for (const RenderResult& result : m_renderer->collect(timeoutMs))
        takeResult(result);
}

void GenerationRun::takeResult(const RenderResult& result) {
    if (SUCCEEDED(result.result)) {
        ++m_counts.filesWritten;
        return;
    }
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
            show("Unable to write to " + m_options.outputDir + "\n" + reason +
                     "\nGeneration stopped; the files made before are kept.",
                 MB_ICONWARNING);
        }
        return;
    }
    if (m_counts.firstFailure.empty())
        m_counts.firstFailure =
            result.reason.empty() ? trimmedSystemText(result.result) : result.reason;
    for (const RenderMessage& message : result.messages)
        show(message.text, message.style);
}

bool GenerationRun::isFolderFailure(HRESULT code, std::string& reason) const {
    const std::filesystem::path folder = m_options.outputDir;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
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
        if (::access(folder.c_str(), W_OK | X_OK) != 0) {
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
}

std::size_t GenerationRun::namesDone() const {
    const std::size_t rendering = m_renderer ? m_renderer->outstanding() : 0;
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
    auto* pool = dynamic_cast<WorkerPool*>(m_renderer.get());
    if (pool == nullptr)
        return {};
    const auto ids = pool->workerProcessIds();
    return std::vector<int>(ids.begin(), ids.end());
}

std::string GenerationRun::passFailureText(const std::exception_ptr& failure) const {
    if (!failure)
        return {};
    try {
        std::rethrow_exception(failure);
    } catch (const FileError& error) {
        return error.path() == std::filesystem::path(m_options.databaseFile)
                   ? "Error reading " + m_options.databaseFile + ": " + error.reason()
                   : std::string(error.what());
    } catch (const std::exception& error) {
        return std::string("Generation stopped: ") + error.what();
    } catch (...) {
        return "Generation stopped by an unexpected error.";
    }
}

std::string GenerationRun::summary() const {
    std::string text = m_cancelled ? "Generation cancelled.\n" : "Generation finished.\n";
    text += "Files written: " + std::to_string(m_counts.filesWritten) + "\n";
    text += "Skipped because they existed: " + std::to_string(m_counts.skippedExisting) + "\n";
    text += "Failed: " + std::to_string(m_counts.failed);
    if (m_counts.failed > 0)
        text += " (first: " + m_counts.firstFailure + ")";
    return text;
}

void GenerationRun::finish(bool showSummary) {
    if (!m_pass)
        return;
    // Lets running renderings end; their files are complete or absent. A
    // worker that was killed may have left its hidden half-written file.
    const bool rendered = m_renderer != nullptr;
    m_renderer.reset();
    if (rendered)
        ReplacingFile::removeLeftovers(m_options.outputDir, ".wav");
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
    // A pass that broke off or lost debug lines must not look finished.
    std::string problems = passFailureText(m_passFailure);
    if (writeFailure) {
        const std::string writing =
            "Error writing " + m_options.debugFile + ": " + writeFailure->reason();
        problems = problems.empty() ? writing : problems + "\n" + writing;
    }
    m_passFailed = !problems.empty();
    if (m_passFailed)
        show(problems, MB_ICONWARNING);
    if (showSummary && !m_options.debugOutput)
        show(summary(), MB_ICONINFORMATION);
}

} // namespace quorvane
