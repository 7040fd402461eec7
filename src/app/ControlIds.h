#pragma once

namespace quorvane {

// Numbers of the main window's controls. Handlers and tests reach a control
// by its number through CPromptDlg::control().
enum ControlId : int {
    IDCANCEL = 2, // "Close"
    IDC_SAMPLE = 1001,
    IDC_ARTIST = 1002,
    IDC_ALBUM = 1003,
    IDC_TRACK = 1004,
    IDC_GENRE = 1005,
    IDC_PLAYLIST = 1006,
    IDC_DATABASE_FILE = 1007,
    IDC_OUTPUT_DIR = 1008,
    IDC_VOICE = 1011,
    IDC_ALWAYS_REPLACE = 1013,
    IDC_RATE = 1014,
    IDC_VOLUME = 1015,
    IDC_GO = 1016,
    IDC_FORMAT = 1018,
    IDC_PROCESSED_TEXT = 1022,
    IDC_RULE_FILE = 1023,
    IDC_BROWSE_RULE_FILE = 1024,
    IDC_SAVE_SETTINGS = 1025,
    IDC_DEBUG_OUTPUT = 1026,
    IDC_DEBUG_FILE = 1027,
    IDC_BROWSE_DEBUG_FILE = 1028,
    IDC_REGEXPS = 1029,
    IDC_SAMPLE_TEXT = 1033,
};

// The window-menu command that opens the About box.
constexpr unsigned IDM_ABOUTBOX = 0x0010;

} // namespace quorvane
