#pragma once

#include "RenderJob.h"

#include <fcntl.h>
#include <memory>

namespace quorvane {

class SpVoice;
class SpeechEngine;
class CollectingMessageBox;

// How `speech`'s voice is set now (voice, rate, volume, output format, trimming
// and levelling): what the renderers of a pass rebuild their own voices from.
RenderSettings CurrentRenderSettings(const SpeechEngine& speech);

// Speaks prompts into WAV files with a voice of its own, set up as the
// settings say. Every box the rendering wants to show is kept in the result,
// so the caller decides what the user sees. Used inside each render worker,
// and in the program itself when no worker can be started.
class PromptRenderer {
public:
    // A job's relative path is taken inside the folder open as `folder`.
    explicit PromptRenderer(const RenderSettings& settings, int folder = AT_FDCWD);
    ~PromptRenderer();
    PromptRenderer(const PromptRenderer&) = delete;
    PromptRenderer& operator=(const PromptRenderer&) = delete;

    RenderResult render(const RenderJob& job);

    // Whether an engine's state in this process is spent after what was
    // rendered (SynthesisEngine::needsFreshProcess): a render worker then
    // starts afresh before the next job.
    bool needsFreshProcess() const;

private:
    std::unique_ptr<CollectingMessageBox> m_messages;
    std::shared_ptr<SpVoice> m_voice;
    std::unique_ptr<SpeechEngine> m_engine;
    HRESULT m_setupResult = S_OK;
    int m_folder;
};

} // namespace quorvane
