#pragma once

#include "common/MessageBox.h"

#include <cstdio>
#include <functional>

namespace quorvane {

// The command line's message box: writes each text to a stream (standard
// error) and answers at once, OK, so that nothing ever waits for a user
// who is not there; an invalid rule is then skipped, as OK in the box would.
class ConsoleMessageBox : public MessageBox {
public:
    explicit ConsoleMessageBox(std::FILE* out) : m_out(out) {}

    // Runs before each text is written, so that a progress line can give way.
    void setBeforeMessage(std::function<void()> beforeMessage) {
        m_beforeMessage = std::move(beforeMessage);
    }

    MessageAnswer show(const std::string& text, unsigned style,
                       const std::string& caption = {}) override;

private:
    std::FILE* m_out;
    std::function<void()> m_beforeMessage;
};

} // namespace quorvane
