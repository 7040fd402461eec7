#pragma once

#include <QDialog>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ui {
class CFixPronunciationDlg;
}

namespace quorvane {

// Asks how a name should be said, lets the user hear it, and says what OK
// will do to the rule file before it is done.
class CFixPronunciationDlg : public QDialog {
    Q_OBJECT
public:
    using Speak = std::function<void(const std::string& text)>;

    // `initialSaid` is the name after the current rules; `whatOkDoes` is
    // shown above the buttons.
    CFixPronunciationDlg(const std::string& name, const std::string& initialSaid,
                         const std::string& whatOkDoes, Speak speak, QWidget* parent);
    ~CFixPronunciationDlg() override;

    std::string said() const;
    // How the name will be said with a fix of the text typed, shown (and
    // heard with "Hear it") as the user types; OK stays off for a text that
    // would change nothing. `possible` false: no fix can find the name.
    using Outcome = std::function<std::string(const std::string& said)>;
    void setOutcome(bool possible, Outcome outcome);
    // Runs on OK; the window closes only when it answers true, and keeps
    // what was typed otherwise.
    void setAcceptCheck(std::function<bool()> check) { m_acceptCheck = std::move(check); }
    void accept() override;
    // Shows under the text, as it is typed, which of its words the voice
    // would still guess (`guessed` answers them), or why that cannot be told
    // (`cannotTell`, when not empty).
    using GuessedOf = std::function<std::vector<std::string>(const std::string& said)>;
    void showGuessedWords(GuessedOf guessed, const std::string& cannotTell);

private:
    std::unique_ptr<Ui::CFixPronunciationDlg> m_ui;
    Speak m_speak;
    std::function<bool()> m_acceptCheck;
    std::string m_name;
    // What the name is said as now: what a fix that changes nothing leaves.
    std::string m_initialSaid;
    bool m_possible = true;
    Outcome m_outcome;
    void showOutcome();
    GuessedOf m_guessed;
};

} // namespace quorvane
