#pragma once

#include <QByteArray>
#include <QProcess>
#include <QTest>

#include <cstdlib>
#include <functional>

namespace quorvane::test {

// Records what the test sound server plays while `play` runs: 22,050 Hz
// 16-bit mono samples from the monitor of the sink QUORVANE_TEST_SINK names.
inline QByteArray recordWhile(const std::function<void()>& play) {
    QProcess recorder;
    recorder.start("parec",
                   {"-d", QString(std::getenv("QUORVANE_TEST_SINK")) + ".monitor", "--raw",
                    "--format=s16le", "--rate=22050", "--channels=1", "--latency-msec=50"});
    recorder.waitForStarted();
    QTest::qWait(300);
    play();
    QTest::qWait(500);
    recorder.terminate();
    recorder.waitForFinished();
    return recorder.readAllStandardOutput();
}

} // namespace quorvane::test
