#pragma once

#include "speech/ResultCodes.h"

#include <QCoreApplication>

#include <chrono>
#include <string>

class QWidget;

namespace quorvane {

class MessageBox;
class SpVoice;

// Waits for the window's voice to be done speaking while the window goes
// on: its events run (timers, repainting, the sound output), a small window
// offers Stop, and speaking that lasts past `limit` is stopped and said, as
// a pass ends a rendering that hangs. The user's input goes to the small
// window alone meanwhile, so nothing else starts before the voice is free.
class SpeakingWait {
    Q_DECLARE_TR_FUNCTIONS(SpeakingWait)

public:
    SpeakingWait(QWidget* parent, MessageBox& messages, std::chrono::milliseconds limit);

    // S_OK when the voice finished; E_ABORT when it was stopped (by Stop or
    // at the limit) and has let go of what it spoke.
    HRESULT operator()(SpVoice& voice, const std::string& spoken) const;

private:
    QWidget* m_parent;
    MessageBox& m_messages;
    std::chrono::milliseconds m_limit;
};

} // namespace quorvane
