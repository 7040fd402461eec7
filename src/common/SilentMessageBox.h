#pragma once

#include "MessageBox.h"

namespace quorvane {

// Tells the user nothing and answers Ok: for a look that only asks a
// question (where is the drive, is this prompt current) and whose caller
// words any failure itself, so that nothing the look meets reaches a box.
class SilentMessageBox : public MessageBox {
public:
    MessageAnswer show(const std::string&, unsigned, const std::string&) override {
        return MessageAnswer::Ok;
    }
};

} // namespace quorvane
