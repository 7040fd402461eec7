#pragma once

#include "generate/GenerationRun.h"

#include <QDialog>
#include <QElapsedTimer>

#include <memory>
#include <string>

namespace Ui {
class CGenerateDlg;
}

namespace quorvane {

class CPromptDlg;

// The progress window of a generation pass. Its own modal loop runs one step
// of the run before every look at the event queue, so the work advances
// while Cancel, repainting and moving stay possible between steps. It shows
// the name at hand, a bar, the count of names and the time left, as the run
// reports them; the run makes the names itself.
class CGenerateDlg : public QDialog, private RunObserver {
    Q_OBJECT
public:
    static constexpr int kFailed = -1;

    CGenerateDlg(CPromptDlg* promptDlg, GenerationRun& run);
    ~CGenerateDlg() override;

    // Runs the pass; Accepted at its end, Rejected when cancelled, kFailed
    // when a quit request ended it.
    int DoModal();
    void Step();
    // Shows the name the run has just handed over.
    void HandOverItem(const std::string& name);
    int RunGenerationLoop();
    void OnCancel();
    void UpdateData(bool save);

protected:
    void reject() override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void nameHandedOver(const std::string& name) override { HandOverItem(name); }
    void countsChanged(const GenerationRun& run) override { showProgress(run.writingToDrive()); }
    void finished(const GenerationRun&) override { showProgress(true); }
    void EndDialog(int result);
    void showProgress(bool now);

    std::unique_ptr<Ui::CGenerateDlg> m_ui;
    std::string m_strStatus;
    GenerationRun& m_run;
    bool m_continueModal = false;
    int m_modalResult = kFailed;
    bool m_quitRequested = false;
    QElapsedTimer m_sinceProgressShown;
};

} // namespace quorvane
