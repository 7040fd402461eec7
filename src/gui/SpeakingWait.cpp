/*
 * Blocks the caller until a voice has finished, while a nested event loop keeps the application
 * running. A timer polls the voice inside that loop, and the same tick checks the Stop button and
 * the time limit, so both end the speech by one path. The polling leaves the loop only once the
 * voice reports that it is done, and the flags set on the way decide the result and whether a
 * message follows.
 */
#include "SpeakingWait.h"

#include "common/MessageBox.h"
#include "generate/WorkerPool.h"
#include "model/ProgramInfo.h"
#include "speech/SpeechEngine.h"
#include "speech/SpeechPlatform.h"

#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

namespace quorvane {
namespace {

// How often the wait looks whether the voice is done: short against a
// spoken word, long against the events it lets through.
constexpr int kLookEveryMs = 20;

} // namespace

SpeakingWait::SpeakingWait(QWidget* parent, MessageBox& messages, std::chrono::milliseconds limit)
    : m_parent(parent), m_messages(messages), m_limit(limit) {}

HRESULT SpeakingWait::operator()(SpVoice& voice, const std::string& spoken) const {
    // A timeout of 0 only asks, so speech already over returns here and no window flashes up.
    if (voice.WaitUntilDone(0) == S_OK)
        return S_OK;
    // Minimum and maximum both 0 give a busy bar, as no progress is known.
    QProgressDialog progress(tr("%1 is speaking...").arg(QString::fromUtf8(kProgramName)),
                             tr("Stop"), 0, 0, m_parent);
    progress.setObjectName("SpeakingProgress");
    progress.setWindowTitle(QString::fromUtf8(kProgramName));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setAccessibleName(tr("Speaking"));
    progress.setToolTip(tr("The voice is speaking; Stop ends it."));
    auto* stop = new QPushButton(tr("Stop"), &progress);
    stop->setObjectName("buttonStopSpeaking");
    stop->setAccessibleName(tr("Stop"));
    stop->setToolTip(tr("Stop speaking; nothing is saved of what was spoken."));
    progress.setCancelButton(stop);
    progress.setMinimumDuration(0);
    progress.setAutoClose(false);
    progress.setAutoReset(false);

    const auto started = std::chrono::steady_clock::now();
    bool stopped = false;
    bool pastLimit = false;
    QEventLoop loop;
    QTimer look;
    look.setInterval(kLookEveryMs);
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        // Asked first: a voice that finishes before a tick acts on Stop or the limit counts as
        // finished, with S_OK.
        if (voice.WaitUntilDone(0) == S_OK) {
            loop.quit();
            return;
        }
        if (stopped)
            return; // purged: waiting for the engine to let go
        pastLimit = std::chrono::steady_clock::now() - started > m_limit;
        if (progress.wasCanceled() || pastLimit) {
            // The dialog stays canceled, so without this flag each later tick would purge again.
            // It also freezes pastLimit: a purge that drags on after Stop does not bring up the
            // limit's message.
            stopped = true;
            voice.Speak({}, SPF_PURGEBEFORESPEAK);
            progress.setLabelText(tr("Stopping..."));
            stop->setEnabled(false);
        }
    });
    look.start();
    // The window is not busy meanwhile: Stop can be pressed.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    progress.show();
    loop.exec();
    progress.hide();
    QApplication::restoreOverrideCursor();
    if (pastLimit)
        m_messages.show(SpeechEngine::SpeakErrorText(spoken) + hangReason(m_limit), MB_OK);
    return stopped ? E_ABORT : S_OK;
}

} // namespace quorvane
