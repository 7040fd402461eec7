#pragma once

#include "common/MessageBox.h"

#include <cstdio>
#include <string>

namespace quorvane::bench {

// The benchmarks' boxes: each message printed on standard error, answered OK,
// so that a run never waits for anyone.
class PrintingMessageBox : public MessageBox {
public:
    MessageAnswer show(const std::string& text, unsigned, const std::string&) override {
        std::fprintf(stderr, "message: %s\n", text.c_str());
        return MessageAnswer::Ok;
    }
};

} // namespace quorvane::bench
