/*
 * Fills the form's About box once, in the constructor; the version and the licence statement go
 * into placeholders that the form's own label texts must keep.
 */
#include "CAboutDlg.h"

#include "model/ProgramInfo.h"
#include "ui_CAboutDlg.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QIcon>

namespace quorvane {

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::CAboutDlg>()) {
    m_ui->setupUi(this);
    m_ui->labelIcon->setPixmap(QIcon(":/icons/icon32.png").pixmap(32, 32));
    m_ui->labelName->setText(m_ui->labelName->text().arg(QUORVANE_VERSION));
    m_ui->labelLicence->setText(m_ui->labelLicence->text().arg(kLicenceStatement));
    // The box makes its OK button itself, so the button is described here.
    if (QPushButton* ok = m_ui->buttons->button(QDialogButtonBox::Ok)) {
        ok->setToolTip(m_ui->buttons->toolTip());
        ok->setAccessibleName(tr("OK"));
    }
}

// Defined here, where the included form header makes Ui::CAboutDlg complete, as unique_ptr needs
// to delete it.
CAboutDlg::~CAboutDlg() = default;

} // namespace quorvane
