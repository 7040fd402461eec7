#pragma once

#include "PromptRecord.h"
#include "RunOptions.h"

#include "common/FileError.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>

namespace quorvane {

class OutputFolder;
class TextFile;

// Turns one catalogue name into one WAV file in the output folder, or into
// one line of the debug output file. The name before substitution gives the
// file name; the text after substitution is what is spoken or written.
class ItemGenerator {
public:
    // The main window's rule application (the substitution set when Regexps is on).
    using Substitute = std::function<std::string(const std::string&)>;
    // Hands text over to be rendered into a WAV file at that path; the
    // rendering, and the report of its failures, come later.
    using QueueRendering = std::function<void(const std::filesystem::path&, const std::string&)>;
    // Whether the pass has already queued a prompt for this file, which then
    // counts as existing although it is not written yet.
    using IsQueued = std::function<bool(const std::filesystem::path&)>;
    // The state of the existing prompt `fileName` (its spelling in the
    // folder) that would now be spoken as `text`.
    using JudgePrompt =
        std::function<PromptState(const std::string& fileName, const std::string& text)>;

    // Refused: the file name is too long for the drive (see
    // OutputFolder::refusal); the name went nowhere, not even to the rules.
    enum class Outcome { SkippedExisting, SkippedQueued, DebugLine, RenderingQueued, Refused };

    // `options` are the pass's own, so that a choice of the pass reaches
    // the generator without being copied field by field. `debugStream` is
    // not owned; it is null when Debug Output is off and must stay open
    // while the generator is used. With `folder` (not owned; null when the
    // output folder could not be opened) the files are named relative to
    // it, as the drive's FAT sees them: a name that only differs in letter
    // case from a file of the folder takes that file's spelling, and a name
    // too long for the drive is refused first.
    ItemGenerator(RunOptions options, TextFile* debugStream, Substitute substitute,
                  QueueRendering queueRendering, IsQueued isQueued = {},
                  const OutputFolder* folder = nullptr);

    // With Replace Changed on: how existing prompts are judged. Without it
    // every existing prompt counts as made elsewhere.
    void setJudge(JudgePrompt judge) { m_judge = std::move(judge); }

    // Makes the file or the debug line for `name`. With Always Replace off
    // an existing file is left alone (a "<name> - EXISTS" line in Debug
    // Output mode). Failures of the speech engine and of the substitution
    // rules are reported by them; a failed debug write is kept for
    // debugWriteFailure().
    Outcome GenerateItem(const std::string& name);
    // With Replace Changed on, the state of the prompt of the last name
    // given to GenerateItem, when that name was the first of the pass for
    // its file (its state then counts); nothing otherwise.
    std::optional<PromptState> lastState() const { return m_lastState; }

    // `name` with each of * / \ ? " > < | : and each control character
    // replaced by one space; nothing else changes.
    static std::string fileNameOf(const std::string& name);
    // outputDir, "/", fileNameOf(name), ".wav".
    static std::filesystem::path outputPathOf(const std::string& outputDir,
                                              const std::string& name);

    // The first debug line that could not be written, if any. Later lines
    // are still tried; the pass tells the user once, at its end.
    const std::optional<FileError>& debugWriteFailure() const { return m_debugWriteFailure; }

private:
    void writeDebugLine(const std::string& line);
    bool judgedToChange(const std::filesystem::path& path, const std::string& name,
                        std::optional<std::string>& text);

    RunOptions m_options;
    TextFile* m_debugStream;
    Substitute m_substitute;
    QueueRendering m_queueRendering;
    IsQueued m_isQueued;
    const OutputFolder* m_folder;
    JudgePrompt m_judge;
    std::optional<PromptState> m_lastState;
    // The files judged so far in this pass, by their folded names: later
    // names of a file judged to stay are skipped without the rules, as the
    // first name of a file decides it with Always Replace off.
    std::unordered_set<std::string> m_judged;
    std::optional<FileError> m_debugWriteFailure;
};

} // namespace quorvane
