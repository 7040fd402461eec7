#pragma once

#include <QStringList>

namespace quorvane {

class PerlEvaluator;

// `quorvane names`: every name a pass would hand over, one a line, as the
// Names window lists them, for scripts and for comparing two rule files.
class ConsoleNames {
public:
    // `arguments` are the program's name, "names" and its arguments.
    // Answers the exit status.
    static int run(const QStringList& arguments, PerlEvaluator& perl);
};

} // namespace quorvane
