#pragma once

#include "common/MessageBox.h"
#include "generate/GenerationPass.h"

#include <QDialog>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace Ui {
class CGenerateDlg;
}

namespace quorvane {

class CPromptDlg;

// The progress window of a generation pass. Its own modal loop runs one step
// of the pass before every look at the event queue, so the work advances on
// the GUI thread while Cancel, repainting and moving stay possible between
// steps.
class CGenerateDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kFailed = -1;

    CGenerateDlg(CPromptDlg* promptDlg, std::FILE* database,
                 const std::filesystem::path& databasePath, const std::filesystem::path& profileDir,
                 bool playlist, bool track, bool artist, bool album, bool genre);
    ~CGenerateDlg() override;

    // Runs the pass; Accepted at its end, Rejected when cancelled, kFailed
    // when an error or a quit request ended it.
    int DoModal();
    void Step();
    void HandOverItem(const std::string& name);
    int RunGenerationLoop();
    void OnCancel();
    void UpdateData(bool save);

    // Why the pass broke off, for the user; empty after a normal end or Cancel.
    const std::string& failure() const { return m_failure; }
    const std::string& status() const { return m_strStatus; }

protected:
    void reject() override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void EndDialog(int result);
    MessageBox& messages();

    std::unique_ptr<Ui::CGenerateDlg> m_ui;
    std::string m_strStatus;
    CPromptDlg* m_pPromptDlg;
    std::filesystem::path m_databasePath;
    std::unique_ptr<GenerationPass> m_pass;
    bool m_continueModal = false;
    int m_modalResult = kFailed;
    bool m_quitRequested = false;
    std::string m_failure;
};

} // namespace quorvane
