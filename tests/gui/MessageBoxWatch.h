#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <utility>

namespace quorvane::test {

// Answers the first message box that comes up while it lives. A pass's
// summary box appears only when the pass ends, some time after Go, so the
// watch looks for it every 20 ms rather than once.
class MessageBoxWatch {
public:
    explicit MessageBoxWatch(std::function<void(QMessageBox&)> answer)
        : m_answer(std::move(answer)) {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr)
                return;
            m_timer.stop();
            m_answer(*box);
        });
        m_timer.start();
    }

private:
    std::function<void(QMessageBox&)> m_answer;
    QTimer m_timer;
};

} // namespace quorvane::test
