#pragma once

#include "substitute/PerlEvaluator.h"

namespace quorvane::test {

// libperl may be set up only once per process, and every test of a binary
// runs in one process: they all share this evaluator.
inline PerlEvaluator& sharedEvaluator() {
    static PerlEvaluator evaluator;
    return evaluator;
}

} // namespace quorvane::test
