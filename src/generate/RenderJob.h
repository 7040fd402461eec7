#pragma once

#include "common/MessageBox.h"
#include "speech/PromptLeveller.h"
#include "speech/ResultCodes.h"
#include "speech/StreamFormat.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quorvane {

// How every prompt of a pass is spoken: what the main window's voice was set
// to when Go was pressed. Workers rebuild their own voice from it.
struct RenderSettings {
    std::string voiceTokenId; // empty: the engines' default voice
    long rate = 0;
    std::uint16_t volume = 100;
    bool hasOutputFormat = false; // false when the voice's output gave no format
    StreamFormat format;
    bool trimAndLevel = false; // silence trimmed and loudness levelled (PromptLeveller)
    int loudnessTarget = PromptLeveller::kDefaultTarget; // LUFS, with trimAndLevel
};

// One text to speak into one WAV file.
struct RenderJob {
    std::uint64_t id = 0;
    std::string path; // the final file; it appears only when complete
    std::string text; // after substitution; markup is interpreted
};

// A box the renderer wanted to show, kept until the run decides to show it.
struct RenderMessage {
    std::string text;
    unsigned style = MB_OK;
};

struct RenderResult {
    std::uint64_t id = 0;
    HRESULT result = S_OK;
    // The boxes the rendering showed, in order: its failure reports.
    std::vector<RenderMessage> messages;
    // Why it failed when the code alone does not say it: the file system's
    // reason for a file that could not be made (sent by the worker), or why
    // the pool ended the job.
    std::string reason;
    // Of a prompt made: Hash64 of the bytes written into its file.
    std::string contentHash;
};

} // namespace quorvane
