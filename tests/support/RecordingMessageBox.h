#pragma once

#include "common/MessageBox.h"

#include <deque>
#include <string>
#include <vector>

namespace quorvane::test {

// Stands in for the real message box: keeps every box it was asked to show
// and answers from a script (Ok once the script runs out).
class RecordingMessageBox : public MessageBox {
public:
    struct Shown {
        std::string text;
        unsigned style;
        std::string caption;
        // What the box folds away ("Show Details..."); empty for most.
        std::string details = {};
    };

    MessageAnswer show(const std::string& text, unsigned style,
                       const std::string& caption = {}) override {
        return record({text, style, caption, {}});
    }
    MessageAnswer showWithDetails(const std::string& text, const std::string& details,
                                  unsigned style) override {
        return record({text, style, {}, details});
    }

    MessageAnswer record(Shown box) {
        shown.push_back(std::move(box));
        if (answers.empty())
            return MessageAnswer::Ok;
        const MessageAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    void setNextAnswer(MessageAnswer answer) { answers.push_back(answer); }

    std::vector<std::string> texts() const {
        std::vector<std::string> result;
        for (const Shown& box : shown)
            result.push_back(box.text);
        return result;
    }

    std::vector<Shown> shown;
    std::deque<MessageAnswer> answers;
};

} // namespace quorvane::test
