#include "CGenerateDlg.h"

#include "CPromptDlg.h"
#include "model/UserTexts.h"
#include "ui_CGenerateDlg.h"

#include <QApplication>
#include <QEvent>


namespace quorvane {
namespace {

// Often enough to look smooth, rarely enough not to slow a fast pass.
constexpr qint64 kProgressIntervalMs = 100;

} // namespace

CGenerateDlg::CGenerateDlg(CPromptDlg* promptDlg, GenerationRun& run)
    : QDialog(promptDlg), m_ui(std::make_unique<Ui::CGenerateDlg>()), m_run(run) {
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::WindowModal);
    connect(m_ui->buttonCancel, &QPushButton::clicked, this, &CGenerateDlg::OnCancel);
    m_run.setObserver(this);
}

CGenerateDlg::~CGenerateDlg() {
    m_run.setObserver(nullptr);
}

void CGenerateDlg::UpdateData(bool save) {
    if (save)
        m_strStatus = m_ui->labelStatus->text().toStdString();
    else
        m_ui->labelStatus->setText(QString::fromStdString(m_strStatus));
}

int CGenerateDlg::DoModal() {
    UpdateData(false);
    showProgress(true);
    m_continueModal = true;
    m_modalResult = kFailed;
    qApp->installEventFilter(this);
    int result = kFailed;
    try {
        result = RunGenerationLoop();
    } catch (...) {
        // Nothing the run does should throw; if it does, the pass ends
        // here and the run reports what it has.
        m_run.cancel();
    }
    qApp->removeEventFilter(this);
    hide();
    // The request to quit was held back for the pass; pass it on now.
    if (m_quitRequested)
        QCoreApplication::quit();
    return result;
}

int CGenerateDlg::RunGenerationLoop() {
    bool showPending = !isVisible();
    for (;;) {
        Step();
        // processEvents handles what is waiting and returns at once when
        // nothing is, so a step runs before every look at the queue and
        // continuously while it is empty.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (showPending && m_continueModal) {
            show();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            showPending = false;
        }
        if (m_quitRequested) {
            m_run.cancel();
            return kFailed;
        }
        if (!m_continueModal)
            return m_modalResult;
    }
}

void CGenerateDlg::Step() {
    if (!m_continueModal)
        return;
    const bool wasActive = isVisible() && QApplication::activeWindow() == this;
    const GenerationRun::State state = m_run.step();
    // A box shown during the step took the focus; give it back so that
    // Escape cancels again.
    if (wasActive && QApplication::activeWindow() != this) {
        activateWindow();
        m_ui->buttonCancel->setFocus();
    }
    if (state == GenerationRun::State::Finished)
        EndDialog(m_run.cancelled() ? QDialog::Rejected : QDialog::Accepted);
}

void CGenerateDlg::showProgress(bool now) {
    if (!now && m_sinceProgressShown.isValid() &&
        m_sinceProgressShown.elapsed() < kProgressIntervalMs)
        return;
    m_sinceProgressShown.start();
    const NamesProgress names = namesProgressOf(m_run);
    // The bar works in thousandths, so a catalogue of any size fits its int range.
    m_ui->progressBar->setValue(
        names.total == 0 ? 0 : static_cast<int>(names.done * 1000 / names.total));
    const QString count = QString::fromStdString(passCountText(m_run));
    m_ui->labelCount->setText(count);
    m_ui->progressBar->setAccessibleDescription(count);
    const std::string left = passStageText(m_run);
    m_ui->labelTimeLeft->setText(QString::fromStdString(left));
    // The next step waits for the drive without looking at the window's
    // events: paint the text now, so it shows while the wait lasts.
    if (m_run.writingToDrive() && isVisible())
        m_ui->labelTimeLeft->repaint();
}

void CGenerateDlg::HandOverItem(const std::string& name) {
    m_strStatus = name;
    UpdateData(false);
}

void CGenerateDlg::EndDialog(int result) {
    m_modalResult = result;
    m_continueModal = false;
}

void CGenerateDlg::OnCancel() {
    // The names being spoken are finished first, so that only whole files
    // stay; the loop ends the window once they are.
    m_run.cancel();
    m_ui->buttonCancel->setEnabled(false);
    showProgress(true);
}

void CGenerateDlg::reject() {
    OnCancel();
}

void CGenerateDlg::done(int result) {
    if (result == QDialog::Rejected)
        OnCancel();
    else
        EndDialog(result);
}

bool CGenerateDlg::eventFilter(QObject* watched, QEvent* event) {
    // A request to quit the program ends the pass; the request is passed on
    // once the pass is over.
    if (watched == qApp && event->type() == QEvent::Quit) {
        m_quitRequested = true;
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace quorvane
