#pragma once

#include "common/MessageBox.h"

namespace quorvane {

// Shows each message as a modal QMessageBox whose caption is the program's
// name (the executable's name without extension) unless one is given.
class QtMessageBox : public MessageBox {
public:
    MessageAnswer show(const std::string& text, unsigned style,
                       const std::string& caption = {}) override;
};

} // namespace quorvane
