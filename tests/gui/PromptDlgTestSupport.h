#pragma once

#include "gui/CPromptDlg.h"
#include "gui/FilePicker.h"
#include "RecordingMessageBox.h"
#include "SampleDriveCopy.h"
#include "TempDir.h"
#include "substitute/PerlEvaluator.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <vector>
#include <optional>

namespace quorvane::test {

// The one interpreter of the test process.
PerlEvaluator& testPerl();

// Answers file dialogs from a script; an empty script means Cancel.
class ScriptedFilePicker : public FilePicker {
public:
    std::optional<std::filesystem::path> openFile(QWidget* owner,
                                                  const FileRequest& request) override {
        requests.push_back(request);
        owners.push_back(owner);
        return next();
    }
    std::optional<std::filesystem::path> saveFile(QWidget* owner,
                                                  const FileRequest& request) override {
        requests.push_back(request);
        owners.push_back(owner);
        return next();
    }
    std::optional<std::filesystem::path> chooseFolder(QWidget* owner,
                                                      const FileRequest& request) override {
        requests.push_back(request);
        owners.push_back(owner);
        return next();
    }
    void choose(const std::filesystem::path& path) { answers.push_back(path); }

    std::deque<std::optional<std::filesystem::path>> answers;
    std::vector<FileRequest> requests;
    // The window each dialog was asked in front of.
    std::vector<QWidget*> owners;

private:
    std::optional<std::filesystem::path> next() {
        if (answers.empty())
            return std::nullopt;
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// Runs each test in its own working folder (the settings file lives in the
// working folder) and builds main windows with recorded message boxes.
class PromptDlgTest : public testing::Test {
protected:
    void SetUp() override {
        m_previousDir = std::filesystem::current_path();
        std::filesystem::current_path(work.path());
    }
    void TearDown() override {
        dialog.reset();
        std::filesystem::current_path(m_previousDir);
    }

    PromptServices services() {
        PromptServices result{messages, files, testPerl()};
        result.locateDevice = [this](MessageBox&) { return device; };
        // A drive someone plugs into this machine while a test runs is not
        // the test's drive.
        result.findDevice = [](MessageBox&) { return std::optional<DeviceLocation>(); };
        result.renderWorkers = renderWorkers;
        result.renderWorkerProgram = QUORVANE_RENDER_WORKER;
        result.speakingLimit = speakingLimit;
        // A test never opens a file manager; it notes the folder instead.
        result.openFolder = [this](const std::filesystem::path& folder) {
            openedFolders.push_back(folder);
            return true;
        };
        // Nor an editor: it notes the file, and answers as told.
        result.openFile = [this](const std::filesystem::path& file) {
            openedFiles.push_back(file);
            return anEditorStarts;
        };
        return result;
    }

    // A constructed and initialised main window, not yet shown.
    CPromptDlg& open() {
        dialog = std::make_unique<CPromptDlg>(services());
        EXPECT_TRUE(dialog->isInitialized());
        dialog->OnInitDialog();
        return *dialog;
    }
    CPromptDlg& reopen() {
        dialog.reset();
        return open();
    }

    // The main window's control of that object name (as the form names it).
    template <typename T> T* control(const char* name) const { return dialog->findChild<T*>(name); }

    TempDir work;
    RecordingMessageBox messages;
    ScriptedFilePicker files;
    DeviceLocation device;
    std::vector<std::filesystem::path> openedFolders;
    std::vector<std::filesystem::path> openedFiles;
    bool anEditorStarts = true;
    int renderWorkers = 2;
    std::chrono::milliseconds speakingLimit = WorkerPool::kLongestRendering;
    std::unique_ptr<CPromptDlg> dialog;

private:
    std::filesystem::path m_previousDir;
};

// A main window test whose device is a copy of the sample drive at `drive`.
class SampleDrivePromptDlgTest : public PromptDlgTest {
protected:
    void SetUp() override {
        PromptDlgTest::SetUp();
        copySampleDrive(drive);
        device = DeviceLocator::LocationOf(drive.string() + "/", messages);
    }

    std::filesystem::path drive = work / "drive";
};

} // namespace quorvane::test
