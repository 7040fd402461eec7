#pragma once

#include "GenerationPass.h"
#include "ItemGenerator.h"
#include "PassLock.h"
#include "PassReport.h"
#include "PromptJournal.h"
#include "PromptRecord.h"
#include "RecentRenders.h"
#include "RenderJob.h"
#include "RunOptions.h"
#include "WorkerPool.h"

#include "common/FileError.h"
#include "common/TextFile.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace quorvane {

class MessageBox;
class OutputFolder;
class RenderQueue;

// What a pass did, for the progress window and its closing summary.
struct RunCounts {
    std::size_t namesExpected = 0; // an estimate made before the pass
    std::size_t namesHandedOver = 0;
    std::size_t filesWritten = 0;
    std::size_t skippedExisting = 0;
    // Names whose file an earlier name of this pass makes already: with the
    // same words, or with Always Replace off.
    std::size_t sharedRendering = 0;
    std::size_t failed = 0;
    std::string firstFailure;
    // With Replace Changed: the prompts of the pass by state (PromptState
    // as the index), each file once, as found before the pass touched it.
    std::array<std::size_t, 5> promptStates{};
    std::size_t promptsIn(PromptState state) const {
        return promptStates[static_cast<std::size_t>(state)];
    }
};

// One name whose prompt could not be made: the name as read, the prompt's
// file name in the output folder, and the system's reason.
struct NameFailure {
    std::string name;
    std::string file;
    std::string reason;
};

class GenerationRun;

// What a run reports while it works, to whoever shows its progress: the
// progress window and the command line's progress line. A listener only
// shows; the run makes every name whether anyone listens or not. Each call
// comes from inside GenerationRun::step() or finish().
class RunObserver {
public:
    virtual ~RunObserver() = default;
    // A name of the catalogue was handed over; the run generates it next.
    virtual void nameHandedOver(const std::string& /*name*/) {}
    // A step changed what the run counts or where it stands (counts(),
    // writingToDrive(), stopping()).
    virtual void countsChanged(const GenerationRun& /*run*/) {}
    // The prompt of `name`, the file `file` (its path in the output
    // folder), could not be made, for `reason`, in the file system's words
    // where a file failed.
    virtual void nameFailed(const std::string& /*name*/, const std::filesystem::path& /*file*/,
                            const std::string& /*reason*/) {}
    // The run is about to show the user a message.
    virtual void message(const std::string& /*text*/, unsigned /*style*/) {}
    // The pass is over: step() answers Finished from now on.
    virtual void finished(const GenerationRun& /*run*/) {}
};

// Runs one generation pass from Go to its summary: opens the files, walks
// the catalogue (GenerationPass) one unit per step(), turns each name into a debug line or a
// prompt to render, renders prompts on worker processes while it walks on,
// and reports what went wrong, as facts (PassReport) that `wording` turns
// into the texts `messages` shows. The progress window, the command line and
// the benchmarks all drive it the same way:
//
//     GenerationRun run(options, messages, substitute, passReportText);
//     if (run.open())
//         while (run.step() == GenerationRun::State::Running) { /* show progress */ }
//     run.finish();
class GenerationRun {
public:
    using Substitute = std::function<std::string(const std::string&)>;
    enum class State { Running, Finished };

    GenerationRun(RunOptions options, MessageBox& messages, Substitute substitute,
                  PassWording wording);
    ~GenerationRun();
    GenerationRun(const GenerationRun&) = delete;
    GenerationRun& operator=(const GenerationRun&) = delete;

    // Checks the choices and opens the files, showing the one message that
    // stops a pass before it starts; false then. One pass at a time writes
    // into an output folder: when another holds it, open() shows nothing
    // and answers false, and folderHeldBy() says which pass that is (the
    // front end words it, folderHeldText).
    bool open();
    const std::optional<PassHolder>& folderHeldBy() const { return m_folderHeldBy; }

    // Who hears of the pass's progress; not owned, null for no one. Set it
    // for no longer than the listener lives.
    void setObserver(RunObserver* observer) { m_observer = observer; }

    // One unit: a catalogue step while the render queue has room, otherwise
    // a short wait for rendered prompts. Finished once every name is handed
    // over and every prompt rendered, or after cancel() once the running
    // renderings are done.
    State step();

    // Makes the debug line or queues the prompt for `name`; the run calls
    // it for each name it hands over.
    void GenerateItem(const std::string& name);

    // Stops handing over names; prompts being rendered are finished, the
    // waiting ones dropped.
    void cancel();
    bool cancelled() const { return m_cancelled; }
    bool stopping() const { return m_cancelled || m_stopped; }
    // Every prompt is made; the pass is waiting for the drive to hold them
    // all ("Writing to the drive...").
    bool writingToDrive() const { return m_writingToDrive && !m_renderingEnded; }
    // step() has answered Finished: nothing is spoken or written any more.
    bool over() const { return m_over; }

    // Closes the files and shows what went wrong with the pass as a whole.
    // The summary is the front end's to show (passSummaryText).
    void finish();

    const RunCounts& counts() const { return m_counts; }
    // Each name that failed, in the order the failures came. A failure of
    // the output folder itself is not one name's and is reported once.
    const std::vector<NameFailure>& failures() const { return m_failures; }
    // After finish(): the pass broke off or lost debug lines (its message said so).
    bool passFailed() const { return m_passFailed; }
    // Names whose item is complete (written, skipped or failed).
    std::size_t namesDone() const;
    // Seconds until the end at the pace so far; none before the pace is known.
    std::optional<double> secondsLeft() const;
    // The folder the prompts went to, when the path typed led elsewhere.
    std::optional<std::filesystem::path> folderWrittenTo() const;
    // After finish(): every prompt of the pass is on the device.
    bool allOnTheDrive() const;
    // After finish(): the output folder lies on a volume that is taken out
    // of the machine (the drive, or one the system marks removable).
    bool onRemovableVolume() const { return m_onRemovableVolume; }
    // How far the walk is through the database: bytes read of its size when
    // the pass opened it. A line of gigabytes shows as bytes going by.
    std::uint64_t databaseBytesRead() const;
    std::uint64_t databaseSize() const { return m_databaseSize; }
    // The texts rendered so far (a file's text counts once per new text).
    std::size_t rendersSubmitted() const { return m_rendersSubmitted; }
    // The render worker processes, for tests that kill one.
    std::vector<int> workerProcessIds() const;
    bool rendersInProcess() const { return m_rendersInProcess; }

    const RunOptions& options() const { return m_options; }

private:
    State advance();
    bool checkOutputFolder();
    bool holdOutputFolder();
    void openOutputFolder();
    void submitNoted();
    std::size_t jobsPerNote() const;
    bool noteInJournal();
    bool forgetRecord(const FileError& failure);
    void startRendering();
    void endRendering();
    void reportRefused(const std::string& name);
    void tellFailed(const std::string& name, const std::string& file, const std::string& reason);
    void keepFailure(NameFailure failure);
    void queueRender(const std::filesystem::path& path, const std::string& text);
    void collectRendered(int timeoutMs);
    void takeResult(const RenderResult& result);
    void sayWhyNamedByPath();
    void openRecord();
    PromptState judgePrompt(const std::string& fileName, const std::string& text) const;
    struct QueuedPrompt;
    void rememberMade(const QueuedPrompt& queued, const std::string& contentHash);
    void saveRecord();
    bool isFolderFailure(HRESULT code, std::string& reason) const;
    void show(const std::string& text, unsigned style);
    void show(const PassReport& report, unsigned style);
    PassReport passFailureReport(const std::exception_ptr& failure) const;

    RunOptions m_options;
    MessageBox& m_messages;
    Substitute m_substitute;
    PassWording m_wording;
    RunObserver* m_observer = nullptr;
    bool m_finishedTold = false;
    bool m_over = false;
    std::optional<TextFile> m_debugFile;
    std::optional<TextFile> m_database;
    std::unique_ptr<ItemGenerator> m_items;
    std::unique_ptr<GenerationPass> m_pass;
    // Opened once at the start of the pass; every file of the pass is made
    // relative to it. Null in Debug Output mode when there is no such folder.
    std::unique_ptr<OutputFolder> m_folder;
    std::unique_ptr<RenderQueue> m_renderer;
    bool m_rendersInProcess = false;
    // The last text queued for each file of this pass, by its name as FAT
    // compares names (FatName::folded): the same text again is not rendered
    // again; another text for the file is, and wins. Far more files than
    // can be waiting or rendering at once, so a file still to be written is
    // always among them.
    RecentRenders m_queuedText{8192};
    std::uint64_t m_nextJobId = 1;
    std::size_t m_rendersSubmitted = 0;
    bool m_passDone = false;
    bool m_cancelled = false;
    bool m_stopped = false; // the output folder failed: the pass ends
    bool m_writingToDrive = false;
    bool m_renderingEnded = false;
    int m_syncFailure = 0; // errno of a failed sync
    bool m_onRemovableVolume = false;
    std::exception_ptr m_passFailure;
    bool m_passFailed = false;
    RunCounts m_counts;
    std::vector<NameFailure> m_failures;
    // The name being generated, and the name and file of each job queued
    // and not yet rendered, by job id (a result carries only its id), so
    // that a failed rendering can say whose prompt it was.
    const std::string* m_currentName = nullptr;
    std::unordered_map<std::uint64_t, NameFailure> m_jobNames;
    // The record of the folder's prompts as the pass found it, where it is
    // kept, and the prompts this pass made: the record is written anew from
    // them once the pass's files are on the device.
    PromptRecord m_record;
    std::filesystem::path m_recordFile;
    struct QueuedPrompt {
        std::string fileName;
        std::string text;
    };
    std::unordered_map<std::uint64_t, QueuedPrompt> m_queuedPrompts;
    std::vector<RecordedPrompt> m_madePrompts;
    // Held from open() to the end of the run: no other pass writes into the folder.
    PassLock m_lock;
    std::optional<PassHolder> m_folderHeldBy;
    // The files this pass may write are noted here before any renderer
    // gets them, so that a pass cut short leaves a record that knows it.
    PromptJournal m_journal;
    // Jobs made and not yet noted: they go to the renderers a batch at a
    // time, each batch costing one sync of the journal.
    std::vector<RenderJob> m_unnoted;
    // The files noted, by their names as FAT compares names, with their
    // spelling; and those of them whose rendering has ended either way.
    std::unordered_map<std::string, std::string> m_noted;
    std::unordered_set<std::string> m_rendered;
    // Every job handed to a renderer had its result when rendering ended:
    // a noted file without one was never touched.
    bool m_allResultsIn = false;
    std::uint64_t m_databaseSize = 0;
    std::chrono::steady_clock::time_point m_started;
};

} // namespace quorvane
