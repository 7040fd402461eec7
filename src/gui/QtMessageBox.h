#pragma once

#include "common/MessageBox.h"

namespace quorvane {

// Shows each message as a modal QMessageBox whose caption is the program's
// name, "Quorvane", unless one is given.
class QtMessageBox : public MessageBox {
public:
    MessageAnswer show(const std::string& text, unsigned style,
                       const std::string& caption = {}) override;
    MessageAnswer showWithDetails(const std::string& text, const std::string& details,
                                  unsigned style) override;
    MessageAnswer offer(const std::string& text, const std::string& details,
                        const std::string& action, unsigned icon) override;

private:
    MessageAnswer run(const std::string& text, const std::string& details, unsigned style,
                      const std::string& caption);
};

} // namespace quorvane
