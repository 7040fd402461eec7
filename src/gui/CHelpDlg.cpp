#include "CHelpDlg.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

// Resources of a static library must be registered by hand.
static void initHelpResources() {
    Q_INIT_RESOURCE(help);
}

namespace quorvane {
namespace {

// The guide and its pictures, as res/help.qrc builds them in.
constexpr const char* kGuide = "qrc:/help/README.md";

} // namespace

CHelpDlg::CHelpDlg(QWidget* parent) : QDialog(parent), m_text(new QTextBrowser(this)) {
    initHelpResources();
    setObjectName("CHelpDlg");
    setWindowTitle(tr("Quorvane Help"));
    m_text->setObjectName("textHelp");
    m_text->setAccessibleName(tr("User's guide"));
    m_text->setToolTip(tr("How to use Quorvane: the window, the prompt states, rule files and "
                          "the commands"));
    // Links are followed here: a section of the guide scrolls to it, a web
    // address opens in the browser, and nothing else loads.
    m_text->setOpenLinks(false);
    connect(m_text, &QTextBrowser::anchorClicked, this, &CHelpDlg::OnAnchorClicked);
    m_text->setSource(QUrl(kGuide), QTextDocument::MarkdownResource);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* close = buttons->button(QDialogButtonBox::Close);
    close->setObjectName("buttonCloseHelp");
    close->setAccessibleName(tr("Close Help"));
    close->setToolTip(tr("Close the guide; F1 or Help opens it again"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(buttons);
    resize(760, 640);
}

QString CHelpDlg::shownText() const {
    return m_text->toPlainText();
}

void CHelpDlg::OnAnchorClicked(const QUrl& link) {
    if (link.scheme() == "http" || link.scheme() == "https") {
        QDesktopServices::openUrl(link);
        return;
    }
    if (link.hasFragment() && (link.path().isEmpty() || link.path() == QUrl(kGuide).path()))
        m_text->scrollToAnchor(link.fragment());
}

} // namespace quorvane
