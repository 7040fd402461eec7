#pragma once

#include "generate/GuessedWordTable.h"
#include "model/HeardWords.h"
#include "model/VoiceWords.h"

#include <QWidget>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;

namespace quorvane {

class MessageBox;
class NameCatalogue;
class WordsTableModel;

// What the Words view uses of the Names window.
struct WordsServices {
    MessageBox& messages;
    // Speaks with the main window's voice without waiting for the end.
    std::function<void(const std::string&)> speak{};
    // Adds `rule` to the rule file as a fixed name's rule is added, and
    // loads the rules again; false (after saying why) when it was not added.
    std::function<bool(const std::string& rule)> addRule{};
    // What OK of the Fix window will do to the rule file.
    std::function<std::string()> whatOkDoes{};
    std::filesystem::path heardWordsFile = HeardWords::defaultFile();
};

// The words the voice guesses in the names of the Names window, one row
// per word, most held first: a user who hears these words has heard every
// name at risk. Each can be heard (the word, then the first name that holds
// it), fixed with one rule for the word wherever it stands, or marked as
// sounding right for this voice, which takes it off the list.
class CWordsView : public QWidget {
    Q_OBJECT
public:
    CWordsView(WordsServices services, QWidget* parent);
    ~CWordsView() override;

    // The voice whose words are told (and kept as heard).
    void setVoice(VoiceWords voice);
    // The same for the voice of `voiceTokenId`, made when the words are
    // next built: the dictionary is read then, not before the first names show.
    void setVoiceToken(std::string voiceTokenId);
    const VoiceWords& voice() const { return m_voice; }
    // The names are read again: nothing is shown until build.
    void clear();
    // Looks at every name of `names`, which is whole and stays while shown.
    void build(const NameCatalogue& names);
    // Per catalogue row: whether it holds a word not yet heard.
    const std::vector<bool>& rowsToHear() const { return m_rowsToHear; }
    // The guessed words of a text, for the Fix window.
    std::vector<std::string> guessedIn(const std::string& text) const;

    void OnSpeak();
    void OnFixPronunciation();
    void OnSoundsRight();
    void OnTakeBack();

signals:
    // rowsToHear() changed: the names view's filter follows.
    void rowsToHearChanged();

private:
    void loadHeardWords();
    void showWords();
    void enableButtons();
    std::optional<std::size_t> selectedWord() const;
    bool heard(std::string_view key) const;
    QPushButton* addButton(const QString& text, const char* name, const QString& tip);

    WordsServices m_services;
    VoiceWords m_voice;
    std::optional<std::string> m_voiceToken; // set: m_voice is to be made for it
    HeardWords m_heard;
    bool m_heardLoaded = false;
    GuessedWordTable m_table;
    const NameCatalogue* m_names = nullptr;
    std::vector<bool> m_rowsToHear;
    WordsTableModel* m_model;
    QLabel* m_measure;
    QLabel* m_count;
    QTableView* m_words;
    QCheckBox* m_showHeard;
    QPushButton* m_speak;
    QPushButton* m_fix;
    QPushButton* m_soundsRight;
    QPushButton* m_takeBack;
};

} // namespace quorvane
