/*
 * Shows the words a voice guesses and lets the user hear, fix or mark them. The voice is set
 * first; build then makes a pending voice, fills m_table from the catalogue and ends in showWords.
 * showWords hands the table, the catalogue and the heard test to the model, works out m_rowsToHear
 * and emits rowsToHearChanged. The check box, Sounds Right and Take Back go back through it, so
 * list, count and flags change together. The model is given pointers to m_table and the catalogue,
 * so clear detaches it before it drops either.
 */
#include "CWordsView.h"

#include "CFixPronunciationDlg.h"
#include "WordsTableModel.h"
#include "common/FileError.h"
#include "common/MessageBox.h"
#include "generate/NameCatalogue.h"
#include "model/UserTexts.h"
#include "substitute/PronunciationRule.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <stdexcept>
#include <utility>

namespace quorvane {

// m_services is declared before m_heard, so it is already filled when the path of the heard words
// is read from it; the parameter itself has been moved from by then.
CWordsView::CWordsView(WordsServices services, QWidget* parent)
    : QWidget(parent), m_services(std::move(services)), m_heard(m_services.heardWordsFile),
      m_model(new WordsTableModel(this)), m_measure(new QLabel(this)), m_count(new QLabel(this)),
      m_words(new QTableView(this)), m_showHeard(new QCheckBox(tr("Show heard words"), this)) {
    setObjectName("wordsView");
    auto* layout = new QVBoxLayout(this);
    m_measure->setObjectName("labelWordsMeasure");
    m_measure->setAccessibleName(tr("How the words are measured"));
    m_measure->setToolTip(tr("Which dictionary tells the words the voice knows"));
    m_measure->setTextFormat(Qt::PlainText);
    m_measure->setWordWrap(true);
    m_measure->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_measure);
    auto* countRow = new QHBoxLayout;
    m_count->setObjectName("labelWordsCount");
    m_count->setAccessibleName(tr("Words to hear"));
    m_count->setToolTip(tr("Words the voice guesses that you have not yet heard, the names that "
                           "hold them, and the words you marked Sounds Right"));
    m_count->setTextFormat(Qt::PlainText);
    countRow->addWidget(m_count, 1);
    m_showHeard->setObjectName("checkShowHeard");
    m_showHeard->setAccessibleName(tr("Show heard words"));
    m_showHeard->setToolTip(tr("Lists the words you marked Sounds Right as well, so that one can "
                               "be taken back"));
    countRow->addWidget(m_showHeard);
    layout->addLayout(countRow);
    m_words->setObjectName("tableWords");
    m_words->setAccessibleName(tr("Words the voice guesses"));
    m_words->setToolTip(tr("Each word the voice has no dictionary entry for, how many names hold "
                           "it, and those names (point at a row for more)"));
    m_words->setModel(m_model);
    m_words->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_words->setSelectionMode(QAbstractItemView::SingleSelection);
    m_words->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_words->verticalHeader()->hide();
    m_words->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_words, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    layout->addLayout(buttons);
    const auto add = [&](QPushButton* button) { buttons->addWidget(button); };
    add(m_speak = addButton(tr("Speak"), "buttonSpeakWord",
                            tr("Says the word, then the first name that holds it")));
    add(m_fix = addButton(tr("Fix pronunciation..."), "buttonFixWord",
                          tr("Adds a rule that says the word another way wherever it stands "
                             "as a word, in every name")));
    add(m_soundsRight = addButton(tr("Sounds Right"), "buttonSoundsRight",
                                  tr("You heard the word and it is right: it leaves the list "
                                     "for this voice")));
    add(m_takeBack = addButton(tr("Take Back"), "buttonTakeBack",
                               tr("The word is to be heard again: it is no longer marked as "
                                  "sounding right")));
    connect(m_speak, &QPushButton::clicked, this, &CWordsView::OnSpeak);
    connect(m_fix, &QPushButton::clicked, this, &CWordsView::OnFixPronunciation);
    connect(m_soundsRight, &QPushButton::clicked, this, &CWordsView::OnSoundsRight);
    connect(m_takeBack, &QPushButton::clicked, this, &CWordsView::OnTakeBack);
    // The slot takes no argument: showWords asks the check box itself, which already has its new
    // state when toggled is emitted.
    connect(m_showHeard, &QCheckBox::toggled, this, &CWordsView::showWords);
    // setModel gives the table a new selection model, so this connection has to come after it.
    connect(m_words->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CWordsView::enableButtons);
    // A model reset drops the selection without selectionChanged being emitted, so the buttons
    // need this second trigger. Connected after setModel, it runs once the table has handled the
    // reset itself.
    connect(m_model, &QAbstractItemModel::modelReset, this, &CWordsView::enableButtons);
    enableButtons();
}

CWordsView::~CWordsView() {
    // The model is a child object, deleted by the base class after m_table and m_heard are gone.
    // Detaching it here keeps it from holding pointers to destroyed members.
    m_model->show(nullptr, nullptr, {}, false);
}

QPushButton* CWordsView::addButton(const QString& text, const char* name, const QString& tip) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    // Works on a copy because remove edits the string in place: "Fix pronunciation..." is
    // announced as "Fix pronunciation".
    button->setAccessibleName(QString(text).remove("..."));
    button->setToolTip(tip);
    // Inside a dialog a push button is auto-default unless told otherwise, and Enter could then
    // press it.
    button->setAutoDefault(false);
    return button;
}

// Replaces the voice and its measure text at once, but does not refresh the model or the count;
// build does that after calling this for a pending token.
void CWordsView::setVoice(VoiceWords voice) {
    m_voice = std::move(voice);
    m_table.forgetRows();
    m_measure->setText(QString::fromStdString(wordMeasureText(m_voice)));
}

void CWordsView::setVoiceToken(std::string voiceTokenId) {
    m_voiceToken = std::move(voiceTokenId);
}

void CWordsView::clear() {
    m_model->show(nullptr, nullptr, {}, false);
    m_table.clear();
    // Without names showWords shows an empty list, so toggling the check box before the next build
    // brings nothing back.
    m_names = nullptr;
    m_rowsToHear.clear();
    m_count->setText(tr("Reading the names..."));
    emit rowsToHearChanged();
}

// Read the first time the words are shown, so that a damaged file is said once.
void CWordsView::loadHeardWords() {
    // The flag is set before the load, so a load that fails is reported and not tried again; build
    // goes on either way.
    if (std::exchange(m_heardLoaded, true))
        return;
    if (const auto why = m_heard.load())
        m_services.messages.show(*why, MB_ICONWARNING);
}

bool CWordsView::heard(std::string_view key) const {
    return m_heard.contains(m_voice.voice, key);
}

void CWordsView::build(const NameCatalogue& names) {
    loadHeardWords();
    // The exchange empties m_voiceToken, so a voice is made once for each token set and later
    // builds reuse m_voice.
    if (m_voiceToken)
        setVoice(VoiceWords::forVoice(*std::exchange(m_voiceToken, std::nullopt)));
    m_names = &names;
    // A voice without a guesser has no words to list: the table is emptied, and showWords leaves
    // the count blank.
    if (m_voice.guessed)
        m_table.build(names, *m_voice.guessed);
    else
        m_table.clear();
    showWords();
}

void CWordsView::showWords() {
    if (!m_names) {
        m_model->show(nullptr, nullptr, {}, false);
        return;
    }
    // Captures only the view, so each call asks m_heard about the current voice, and the test
    // stays usable after this method returns.
    const auto isHeard = [this](std::string_view key) { return heard(key); };
    m_model->show(&m_table, m_names, isHeard, m_showHeard->isChecked());
    // The flags follow what has been heard and not the check box, so listing heard words does not
    // change which names are still to hear.
    m_rowsToHear = m_table.rowsToHear(isHeard);
    if (m_voice.guessed)
        m_count->setText(QString::fromStdString(wordsToHearText(m_table.counts(isHeard))));
    else
        m_count->clear();
    m_words->resizeColumnToContents(WordsTableModel::Word);
    emit rowsToHearChanged();
}

std::vector<std::string> CWordsView::guessedIn(const std::string& text) const {
    std::vector<std::string> words;
    if (m_voice.guessed)
        for (const GuessedWord& word : m_voice.guessed->of(text))
            words.push_back(word.spelling);
    return words;
}

// Gives an index into m_table.words(), not a table row; the model translates, since hidden heard
// words make the two differ. A current index can remain after its row is deselected, so both are
// checked.
std::optional<std::size_t> CWordsView::selectedWord() const {
    const QModelIndex current = m_words->currentIndex();
    if (!current.isValid() || !m_words->selectionModel()->isRowSelected(current.row()))
        return std::nullopt;
    return m_model->wordAt(current.row());
}

void CWordsView::enableButtons() {
    const auto word = selectedWord();
    // Tests whether there is a word, not its value, since index 0 is a valid word. With no
    // selection isHeard is false, which disables Take Back as well.
    const bool isHeard = word && heard(m_table.words()[*word].key);
    m_speak->setEnabled(word.has_value());
    m_fix->setEnabled(word.has_value());
    m_soundsRight->setEnabled(word && !isHeard);
    m_takeBack->setEnabled(isHeard);
}

void CWordsView::OnSpeak() {
    const auto word = selectedWord();
    if (!word)
        return;
    // The rows of a word are catalogue row numbers, and front() needs at least one. A word "Abc"
    // first held by "Abc Def" is spoken as "Abc", half a second of silence, then "Abc Def".
    const GuessedWordTable::Word& entry = m_table.words()[*word];
    // The word on its own, a pause, then the word where it stands.
    m_services.speak(entry.spelling + "<break time=\"500ms\"/>" +
                     std::string(m_names->row(entry.rows.front()).afterRules));
}

void CWordsView::OnFixPronunciation() {
    const auto word = selectedWord();
    if (!word)
        return;
    // A copy, because adding the rule loads the rules again while the dialog is still open, and a
    // reference into m_table might not outlast that.
    const std::string spelling = m_table.words()[*word].spelling;
    CFixPronunciationDlg ask(spelling, spelling, m_services.whatOkDoes(), m_services.speak, this);
    ask.setObjectName("CFixPronunciationDlg");
    ask.showGuessedWords([this](const std::string& said) { return guessedIn(said); }, {});
    // Runs inside exec, while the dialog still exists, so it can be held by reference; the rule is
    // made from what the dialog says at that moment.
    ask.setAcceptCheck([this, &ask, spelling] {
        return m_services.addRule(PronunciationRule::makeForWord(spelling, ask.said()));
    });
    ask.exec();
}

void CWordsView::OnSoundsRight() {
    const auto word = selectedWord();
    if (!word)
        return;
    // Read before showWords, since refilling the model can lose the current row.
    const int row = m_words->currentIndex().row();
    try {
        // The key is kept together with the voice, so the mark counts for this voice alone. After
        // either exception the method returns early and the list, flags and selection stay as they
        // were.
        m_heard.add(m_voice.voice, m_table.words()[*word].key);
    } catch (const FileError& error) {
        m_services.messages.show(
            tr("The word is not kept as heard: %1").arg(QString::fromUtf8(error.what())).toStdString(),
            MB_ICONWARNING);
        return;
    } catch (const std::invalid_argument& refused) {
        m_services.messages.show(refused.what(), MB_ICONWARNING);
        return;
    }
    // With heard words hidden, the marked word goes and the next one moves into its row. Marking
    // row 1 of 5 selects row 1 again; marking the last, row 4, leaves 4 rows, and min(4, 3)
    // selects row 3.
    showWords();
    // The next word is selected, so the list can be heard through.
    if (m_model->rowCount() > 0)
        m_words->selectRow(std::min(row, m_model->rowCount() - 1));
}

void CWordsView::OnTakeBack() {
    const auto word = selectedWord();
    if (!word)
        return;
    try {
        // On failure the list is not refreshed, so the word still shows as heard. Unlike
        // OnSoundsRight, this picks no row afterwards.
        m_heard.remove(m_voice.voice, m_table.words()[*word].key);
    } catch (const FileError& error) {
        m_services.messages.show(tr("The word is still kept as heard: %1")
                                     .arg(QString::fromUtf8(error.what()))
                                     .toStdString(),
                                 MB_ICONWARNING);
        return;
    }
    showWords();
}

} // namespace quorvane
