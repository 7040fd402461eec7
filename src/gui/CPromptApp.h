#pragma once

#include <filesystem>

namespace quorvane {

class PerlEvaluator;

// Where the window keeps its settings, as the command line chose.
struct SettingsChoice {
    std::filesystem::path file;
    bool named = false; // given with --config
};

// The application: runs the main window for the life of the process.
class CPromptApp {
public:
    // Creates the Qt application and the main window, runs the window when
    // it could be initialised, and answers the process's exit code.
    int InitInstance(int argc, char* argv[], PerlEvaluator& perl, SettingsChoice settings);
};

} // namespace quorvane
