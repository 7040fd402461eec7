/*
 * Runs the box in which a user types how a name should be said. Each edit goes through
 * showOutcome(), which asks the caller's function what the name would become and switches OK by
 * the answer. The box writes no rule itself: speaking, the outcome, the guessed words and the last
 * check on OK are functions the caller passes in, and said() gives back the typed text.
 */
#include "CFixPronunciationDlg.h"

#include "ui_CFixPronunciationDlg.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace quorvane {

CFixPronunciationDlg::CFixPronunciationDlg(const std::string& name, const std::string& initialSaid,
                                           const std::string& whatOkDoes, Speak speak,
                                           QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CFixPronunciationDlg>()),
      m_speak(std::move(speak)), m_name(name), m_initialSaid(initialSaid) {
    m_ui->setupUi(this);
    m_ui->labelName->setText(tr("How should \"%1\" be said?").arg(QString::fromStdString(name)));
    m_ui->editSaid->setText(QString::fromStdString(initialSaid));
    m_ui->editSaid->selectAll();
    m_ui->labelWhat->setText(QString::fromStdString(whatOkDoes));
    auto* ok = m_ui->buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName("buttonOk");
    ok->setAccessibleName(tr("OK"));
    ok->setToolTip(tr("Adds the rule to the rule file"));
    auto* cancel = m_ui->buttons->button(QDialogButtonBox::Cancel);
    cancel->setObjectName("buttonCancel");
    cancel->setAccessibleName(tr("Cancel"));
    cancel->setToolTip(tr("Closes this window and leaves the rule file alone"));
    connect(m_ui->buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_ui->buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // m_outcome is looked up at each click, so one set after construction is heard too; without
    // one, the typed text is spoken as it stands.
    connect(m_ui->buttonHear, &QPushButton::clicked, this,
            [this] { m_speak(m_outcome ? m_outcome(said()) : said()); });
    connect(m_ui->editSaid, &QLineEdit::textChanged, this, &CFixPronunciationDlg::showOutcome);
    // The text was set before textChanged was connected, so the first state of OK needs this call.
    showOutcome();
}

void CFixPronunciationDlg::setOutcome(bool possible, Outcome outcome) {
    m_possible = possible;
    m_outcome = std::move(outcome);
    showOutcome();
}

void CFixPronunciationDlg::showOutcome() {
    auto* ok = m_ui->buttons->button(QDialogButtonBox::Ok);
    // A rule that says nothing is no fix; it would only silence the name.
    const bool typed = !m_ui->editSaid->text().trimmed().isEmpty();
    if (!m_outcome) {
        ok->setEnabled(typed);
        return;
    }
    QString text;
    bool changes = false;
    if (!m_possible) {
        text = tr("The rules leave nothing of this name to say, so no rule added after them can "
                  "find it. Change the rule that removes it in the rule file.");
    } else if (typed) {
        const std::string outcome = m_outcome(said());
        // Compared with how the name is said now, not with the typed text: if it is said "Anna"
        // and typing "Ana" still comes out as "Anna", OK stays off.
        changes = outcome != m_initialSaid;
        text = (changes ? tr("With this fix it will be said: \"%1\"")
                        : tr("It is said \"%1\" already: a rule for that would change nothing."))
                   .arg(QString::fromStdString(outcome));
    }
    // For a blank text this is empty and clears the message of the edit before.
    m_ui->labelOutcome->setText(text);
    ok->setEnabled(m_possible && typed && changes);
}

CFixPronunciationDlg::~CFixPronunciationDlg() = default;

void CFixPronunciationDlg::accept() {
    // Returning without QDialog::accept() keeps the box open with its text; with no check set, OK
    // closes it at once.
    if (m_acceptCheck && !m_acceptCheck())
        return;
    QDialog::accept();
}

void CFixPronunciationDlg::showGuessedWords(GuessedOf guessed, const std::string& cannotTell) {
    auto* label = new QLabel(this);
    label->setObjectName("labelGuessed");
    label->setAccessibleName(tr("Words the voice would guess"));
    label->setToolTip(tr("The words of the text above that the voice has no dictionary entry "
                         "for and would say as it guesses from their spelling"));
    // Typed words are shown here, so characters that look like markup must stay plain text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    if (auto* box = qobject_cast<QBoxLayout*>(layout()))
        box->insertWidget(box->indexOf(m_ui->labelWhat), label);
    m_guessed = std::move(guessed);
    // `cannotTell` is captured by value, since the lambda runs on later edits, after the caller's
    // string may be gone.
    const auto update = [this, label, cannotTell] {
        if (!cannotTell.empty() || !m_guessed) {
            label->setText(QString::fromStdString(cannotTell));
            return;
        }
        const std::vector<std::string> words = m_guessed(said());
        QString text;
        for (const std::string& word : words)
            text += (text.isEmpty() ? "" : ", ") + QString::fromStdString(word);
        label->setText(words.empty() ? tr("The voice has every word in its dictionary.")
                                     : tr("The voice would still guess: %1").arg(text));
    };
    // With the label as context, the connection ends when the label is destroyed, so the lambda
    // can't touch a dead one.
    connect(m_ui->editSaid, &QLineEdit::textChanged, label, update);
    update();
}

std::string CFixPronunciationDlg::said() const {
    return m_ui->editSaid->text().toStdString();
}

} // namespace quorvane
