/*
 * Runs a generation pass and its dialog on one thread. DoModal() alternates one pass step with a
 * look at the event queue, and the names the pass produces come back through HandOverItem(), which
 * shows each in the label before giving it to the prompt dialog. The end of the pass, Cancel and
 * closing all go through EndDialog(), which records a result and clears m_continueModal; the
 * window is hidden only once the loop has seen that.
 */
#include "CGenerateDlg.h"

#include "CPromptDlg.h"
#include "common/FileError.h"
#include "ui_CGenerateDlg.h"

#include <QApplication>
#include <QEvent>

namespace quorvane {

CGenerateDlg::CGenerateDlg(CPromptDlg* promptDlg, std::FILE* database,
                           const std::filesystem::path& databasePath,
                           const std::filesystem::path& profileDir, bool playlist, bool track,
                           bool artist, bool album, bool genre)
    : QDialog(promptDlg), m_ui(std::make_unique<Ui::CGenerateDlg>()), m_pPromptDlg(promptDlg),
      m_databasePath(databasePath) {
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::WindowModal);
    connect(m_ui->buttonCancel, &QPushButton::clicked, this, &CGenerateDlg::OnCancel);
    CategoryFlags flags;
    flags.playlist = playlist;
    flags.track = track;
    flags.artist = artist;
    flags.album = album;
    flags.genre = genre;
    m_pass = std::make_unique<GenerationPass>(
        database, databasePath, profileDir, flags,
        [this](const std::string& name) { HandOverItem(name); }, messages());
}

// Defaulted here because the header only forward-declares Ui::CGenerateDlg, and unique_ptr needs
// the complete type to delete it.
CGenerateDlg::~CGenerateDlg() = default;

MessageBox& CGenerateDlg::messages() {
    return m_pPromptDlg->messages();
}

void CGenerateDlg::UpdateData(bool save) {
    if (save)
        m_strStatus = m_ui->labelStatus->text().toStdString();
    else
        m_ui->labelStatus->setText(QString::fromStdString(m_strStatus));
}

int CGenerateDlg::DoModal() {
    UpdateData(false);
    m_continueModal = true;
    m_modalResult = kFailed;
    qApp->installEventFilter(this);
    int result = kFailed;
    try {
        result = RunGenerationLoop();
    } catch (const FileError& error) {
        // A FileError about the database gets a text naming it; one about another file keeps its
        // own message.
        m_failure = error.path() == m_databasePath
                        ? "Error reading " + m_databasePath.string() + ": " + error.reason()
                        : std::string(error.what());
    } catch (const std::exception& error) {
        m_failure = std::string("Generation stopped: ") + error.what();
    } catch (...) {
        m_failure = "Generation stopped by an unexpected error.";
    }
    // Reached after errors too, since the clauses above catch everything, so the filter never
    // outlasts the loop.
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
        // A pass that ends in its first step never shows the window. The extra round lets it
        // paint, while user input stays queued for the next one.
        if (showPending && m_continueModal) {
            show();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            showPending = false;
        }
        // Tested before the result, so a quit request yields kFailed even when the pass finished
        // in the same round.
        if (m_quitRequested)
            return kFailed;
        if (!m_continueModal)
            return m_modalResult;
    }
}

void CGenerateDlg::Step() {
    if (!m_continueModal)
        return;
    if (m_pass->Step() == GenerationPass::StepResult::Finished)
        EndDialog(QDialog::Accepted);
}

void CGenerateDlg::HandOverItem(const std::string& name) {
    m_strStatus = name;
    UpdateData(false);
    m_pPromptDlg->GenerateItem(name);
}

void CGenerateDlg::EndDialog(int result) {
    m_modalResult = result;
    m_continueModal = false;
}

void CGenerateDlg::OnCancel() {
    EndDialog(QDialog::Rejected);
}

// The base class is not called, as it would hide the window while a step may still follow.
void CGenerateDlg::reject() {
    OnCancel();
}

void CGenerateDlg::done(int result) {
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
