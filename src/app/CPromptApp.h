#pragma once

namespace quorvane {

class PerlEvaluator;

// The application: runs the main window for the life of the process.
class CPromptApp {
public:
    // Creates the Qt application and the main window, runs the window when
    // it could be initialised, and answers the process's exit code.
    int InitInstance(int argc, char* argv[], PerlEvaluator& perl);
};

} // namespace quorvane
