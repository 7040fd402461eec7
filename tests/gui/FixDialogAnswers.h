#pragma once

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace quorvane::test {

// Runs `answer` on the Fix pronunciation window once it is open.
inline void whenAsked(const std::function<void(QDialog&)>& answer) {
    QTimer::singleShot(0, [answer] {
        auto* asked = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(asked, nullptr);
        answer(*asked);
    });
}

// Types `said` into the Fix pronunciation window and presses OK.
inline void sayAs(QDialog& asked, const QString& said) {
    asked.findChild<QLineEdit*>("editSaid")->setText(said);
    asked.findChild<QPushButton*>("buttonOk")->click();
}

} // namespace quorvane::test
