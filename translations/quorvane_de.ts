<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>CAboutDlg</name>
    <message>
        <location filename="../res/CAboutDlg.ui"/>
        <source>About Quorvane</source>
        <translation>Über Quorvane</translation>
    </message>
    <message>
        <location/>
        <source>Quorvane icon</source>
        <translation>Quorvane-Symbol</translation>
    </message>
    <message>
        <location/>
        <source>Quorvane %1, December 2026</source>
        <translation>Quorvane %1, Dezember 2026</translation>
    </message>
    <message>
        <location/>
        <source>Written by the Quorvane developers.</source>
        <translation>Geschrieben von den Quorvane-Entwicklern.</translation>
    </message>
    <message>
        <location/>
        <source>Makes the spoken-name prompts (playlists, tracks, artists, albums, genres) of a PhatNoise DMS music drive.</source>
        <translation>Erstellt die gesprochenen Ansagen der Namen (Wiedergabelisten, Titel, Interpreten, Alben, Genres) eines PhatNoise-DMS-Musiklaufwerks.</translation>
    </message>
    <message>
        <location/>
        <source>Quorvane is an independent program. It is not made, endorsed or supported by the maker of the PhatNoise DMS.</source>
        <translation>Quorvane ist ein unabhängiges Programm. Es wird vom Hersteller des PhatNoise DMS weder erstellt noch empfohlen oder unterstützt.</translation>
    </message>
    <message>
        <location/>
        <source>Name rewriting rules are Perl substitutions, run by the Perl 5 interpreter (libperl) embedded in this program.</source>
        <translation>Die Regeln, die Namen umschreiben, sind Perl-Ersetzungen; sie laufen im Perl-5-Interpreter (libperl), der in dieses Programm eingebettet ist.</translation>
    </message>
    <message>
        <location/>
        <source>Speech by flite, eSpeak NG and Festival; audio through libsoxr, libsndfile and PulseAudio.</source>
        <translation>Sprachausgabe durch flite, eSpeak NG und Festival; Audio über libsoxr, libsndfile und PulseAudio.</translation>
    </message>
    <message>
        <location/>
        <source>Close this box</source>
        <translation>Dieses Fenster schließen</translation>
    </message>
</context>
<context>
    <name>CFixPronunciationDlg</name>
    <message>
        <location filename="../res/CFixPronunciationDlg.ui"/>
        <source>Fix pronunciation</source>
        <translation>Aussprache korrigieren</translation>
    </message>
    <message>
        <location/>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <location/>
        <source>The name as it is written on the drive</source>
        <translation>Der Name, wie er auf dem Laufwerk geschrieben steht</translation>
    </message>
    <message>
        <location/>
        <source>&amp;Say it as:</source>
        <translation>&amp;Sprechen als:</translation>
    </message>
    <message>
        <location/>
        <source>Say it as</source>
        <translation>Sprechen als</translation>
    </message>
    <message>
        <location/>
        <source>How the name should be said, written as the voice should read it</source>
        <translation>Wie der Name gesagt werden soll, so geschrieben, wie die Stimme ihn lesen soll</translation>
    </message>
    <message>
        <location/>
        <source>Hear it</source>
        <translation>Anhören</translation>
    </message>
    <message>
        <location/>
        <source>Speaks the text as typed, with the main window&apos;s voice</source>
        <translation>Spricht den Text wie eingegeben, mit der Stimme des Hauptfensters</translation>
    </message>
    <message>
        <location/>
        <source>How it will be said</source>
        <translation>So wird er gesagt</translation>
    </message>
    <message>
        <location/>
        <source>How the name will be said with the fix, after every rule of the rule file</source>
        <translation>Wie der Name mit der Korrektur gesagt wird, nach allen Regeln der Regeldatei</translation>
    </message>
    <message>
        <location/>
        <source>What OK does</source>
        <translation>Was OK bewirkt</translation>
    </message>
    <message>
        <location/>
        <source>What happens to the rule file when you press OK</source>
        <translation>Was mit der Regeldatei geschieht, wenn Sie OK drücken</translation>
    </message>
    <message>
        <location/>
        <source>OK or Cancel</source>
        <translation>OK oder Abbrechen</translation>
    </message>
    <message>
        <location/>
        <source>OK adds the rule; Cancel leaves the rule file alone</source>
        <translation>OK fügt die Regel hinzu; Abbrechen lässt die Regeldatei unverändert</translation>
    </message>
</context>
<context>
    <name>CGenerateDlg</name>
    <message>
        <location filename="../res/CGenerateDlg.ui"/>
        <source>Generating files...</source>
        <translation>Dateien werden erstellt...</translation>
    </message>
    <message>
        <location/>
        <source>Searching...</source>
        <translation>Suche läuft...</translation>
    </message>
    <message>
        <location/>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <location/>
        <source>How much of the pass is done</source>
        <translation>Wie viel vom Durchlauf erledigt ist</translation>
    </message>
    <message>
        <location/>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <location/>
        <source>Names done</source>
        <translation>Erledigte Namen</translation>
    </message>
    <message>
        <location/>
        <source>Time left</source>
        <translation>Restzeit</translation>
    </message>
    <message>
        <location/>
        <source>Stop after the names being spoken; only whole files stay</source>
        <translation>Nach den gerade gesprochenen Namen anhalten; nur vollständige Dateien bleiben</translation>
    </message>
    <message>
        <location/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>CNamesDlg</name>
    <message>
        <location filename="../res/CNamesDlg.ui"/>
        <source>Names</source>
        <translation>Namen</translation>
    </message>
    <message>
        <location/>
        <source>&amp;Find:</source>
        <translation>&amp;Suchen:</translation>
    </message>
    <message>
        <location/>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <location/>
        <source>Shows only the names with this text in any column, as you type</source>
        <translation>Zeigt schon beim Tippen nur die Namen, die diesen Text in irgendeiner Spalte enthalten</translation>
    </message>
    <message>
        <location/>
        <source>only names the rules change</source>
        <translation>nur von Regeln geänderte</translation>
    </message>
    <message>
        <location/>
        <source>Shows only the names the substitution rules say differently from how they are written</source>
        <translation>Zeigt nur die Namen, die die Ersetzungsregeln anders sagen lassen, als sie geschrieben sind</translation>
    </message>
    <message>
        <location/>
        <source>only names whose prompt is missing or changed</source>
        <translation>nur fehlende oder geänderte Ansagen</translation>
    </message>
    <message>
        <location/>
        <source>Shows only the names whose prompt is not in the output folder yet, or says something else than the name would be spoken now: what Go with Replace Changed Prompts makes</source>
        <translation>Zeigt nur die Namen, deren Ansage noch nicht im Ausgabeordner liegt oder etwas anderes sagt, als der Name jetzt gesprochen würde: das, was „Los“ mit „Geänderte Ansagen ersetzen“ erstellt</translation>
    </message>
    <message>
        <location/>
        <source>Every name the current settings would speak; press Space to hear the selected one</source>
        <translation>Jeder Name, den die aktuellen Einstellungen sprechen würden; die Leertaste spielt den ausgewählten vor</translation>
    </message>
    <message>
        <location/>
        <source>Names counted</source>
        <translation>Gezählte Namen</translation>
    </message>
    <message>
        <location/>
        <source>How many names the list holds (each kind and name once) and how many are shown; then how many names a pass hands over, as its summary counts them (a name each time the catalogue gives it), and how many prompt files they make</source>
        <translation>Wie viele Namen die Liste enthält (jede Art und jeden Namen einmal) und wie viele angezeigt werden; dann wie viele Namen ein Durchlauf übergibt, so wie seine Zusammenfassung sie zählt (ein Name jedes Mal, wenn der Katalog ihn liefert), und wie viele Ansagedateien daraus entstehen</translation>
    </message>
    <message>
        <location/>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <location/>
        <source>What the last action of this window did, such as the file Save As WAV wrote</source>
        <translation>Was die letzte Aktion dieses Fensters bewirkt hat, etwa welche Datei „Als WAV speichern“ geschrieben hat</translation>
    </message>
    <message>
        <location/>
        <source>Speak</source>
        <translation>Sprechen</translation>
    </message>
    <message>
        <location/>
        <source>Speaks the selected name after the rules, with the main window&apos;s voice, rate and volume (Space)</source>
        <translation>Spricht den ausgewählten Namen nach den Regeln, mit Stimme, Tempo und Lautstärke des Hauptfensters (Leertaste)</translation>
    </message>
    <message>
        <location/>
        <source>Play Prompt</source>
        <translation>Ansage abspielen</translation>
    </message>
    <message>
        <location/>
        <source>Plays the selected name&apos;s prompt file as it is in the output folder: what the car will say (Speak says what a pass would make now)</source>
        <translation>Spielt die Ansagedatei des ausgewählten Namens so ab, wie sie im Ausgabeordner liegt: das, was das Auto sagen wird („Sprechen“ sagt, was ein Durchlauf jetzt erstellen würde)</translation>
    </message>
    <message>
        <location/>
        <source>Speak as written</source>
        <translation>Wie geschrieben sprechen</translation>
    </message>
    <message>
        <location/>
        <source>Speaks the selected name as it is written on the drive, without the rules</source>
        <translation>Spricht den ausgewählten Namen so, wie er auf dem Laufwerk geschrieben steht, ohne die Regeln</translation>
    </message>
    <message>
        <location/>
        <source>Save As WAV...</source>
        <translation>Als WAV speichern...</translation>
    </message>
    <message>
        <location/>
        <source>Save As WAV</source>
        <translation>Als WAV speichern</translation>
    </message>
    <message>
        <location/>
        <source>Writes the selected name, through the rules and in the main window&apos;s voice and format, to a WAV file you name</source>
        <translation>Schreibt den ausgewählten Namen, nach den Regeln und in Stimme und Format des Hauptfensters, in eine WAV-Datei, die Sie benennen</translation>
    </message>
    <message>
        <location/>
        <source>Fix pronunciation...</source>
        <translation>Aussprache korrigieren...</translation>
    </message>
    <message>
        <location/>
        <source>Fix pronunciation</source>
        <translation>Aussprache korrigieren</translation>
    </message>
    <message>
        <location/>
        <source>Type how the selected name should be said; a rule for it is added to the rule file</source>
        <translation>Geben Sie ein, wie der ausgewählte Name gesagt werden soll; eine Regel dafür wird der Regeldatei hinzugefügt</translation>
    </message>
    <message>
        <location/>
        <source>Undo Last Fix</source>
        <translation>Letzte Korrektur zurücknehmen</translation>
    </message>
    <message>
        <location/>
        <source>Takes the rule the last fix added off the end of the rule file, as long as it is still the file&apos;s last line</source>
        <translation>Entfernt die Regel, die die letzte Korrektur hinzugefügt hat, vom Ende der Regeldatei, solange sie noch deren letzte Zeile ist</translation>
    </message>
    <message>
        <location/>
        <source>Remove Orphaned Prompts...</source>
        <translation>Verwaiste Ansagen entfernen...</translation>
    </message>
    <message>
        <location/>
        <source>Remove Orphaned Prompts</source>
        <translation>Verwaiste Ansagen entfernen</translation>
    </message>
    <message>
        <location/>
        <source>Removes the prompts this program made that no name of the drive uses any more (a track taken off the drive), after asking; files it did not make are kept</source>
        <translation>Entfernt nach einer Rückfrage die Ansagen, die dieses Programm erstellt hat und die kein Name des Laufwerks mehr verwendet (etwa eines vom Laufwerk genommenen Titels); Dateien, die es nicht erstellt hat, bleiben erhalten</translation>
    </message>
    <message>
        <location/>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <location/>
        <source>Closes this window</source>
        <translation>Schließt dieses Fenster</translation>
    </message>
</context>
<context>
    <name>CPromptDlg</name>
    <message>
        <location filename="../res/CPromptDlg.ui"/>
        <source>Quorvane</source>
        <translation>Quorvane</translation>
    </message>
    <message>
        <location/>
        <source>Files to Generate</source>
        <translation>Zu erstellende Dateien</translation>
    </message>
    <message>
        <location/>
        <source>Speak the title of every playlist of the active profile: of a found drive labelled DUZOVI, or of the Profiles/Profiles.ini in the database&apos;s folder</source>
        <translation>Den Titel jeder Wiedergabeliste des aktiven Profils sprechen: eines gefundenen Laufwerks mit der Bezeichnung DUZOVI oder der Profiles/Profiles.ini im Ordner der Datenbank</translation>
    </message>
    <message>
        <location/>
        <source>Playlist</source>
        <translation>Wiedergabeliste</translation>
    </message>
    <message>
        <location/>
        <source>Speak every artist&apos;s name of the track database</source>
        <translation>Den Namen jedes Interpreten der Titeldatenbank sprechen</translation>
    </message>
    <message>
        <location/>
        <source>Artist</source>
        <translation>Interpret</translation>
    </message>
    <message>
        <location/>
        <source>Speak every album&apos;s title of the track database</source>
        <translation>Den Titel jedes Albums der Titeldatenbank sprechen</translation>
    </message>
    <message>
        <location/>
        <source>Album</source>
        <translation>Album</translation>
    </message>
    <message>
        <location/>
        <source>Speak every track&apos;s title of the track database</source>
        <translation>Den Titel jedes Titels der Titeldatenbank sprechen</translation>
    </message>
    <message>
        <location/>
        <source>Track</source>
        <translation>Titel</translation>
    </message>
    <message>
        <location/>
        <source>Speak every genre of the track database</source>
        <translation>Jedes Genre der Titeldatenbank sprechen</translation>
    </message>
    <message>
        <location/>
        <source>Genre</source>
        <translation>Genre</translation>
    </message>
    <message>
        <location/>
        <source>PhatNoise DMS</source>
        <translation>PhatNoise DMS</translation>
    </message>
    <message>
        <location/>
        <source>Database File</source>
        <translation>Datenbankdatei</translation>
    </message>
    <message>
        <location/>
        <source>The drive&apos;s track database (artist.db); filled in when a drive labelled DUZOVI is found</source>
        <translation>Die Titeldatenbank des Laufwerks (artist.db); wird ausgefüllt, sobald ein Laufwerk mit der Bezeichnung DUZOVI gefunden wird</translation>
    </message>
    <message>
        <location/>
        <source>Choose the track database (artist.db) of a drive or of a copy of one</source>
        <translation>Die Titeldatenbank (artist.db) eines Laufwerks oder einer Kopie davon wählen</translation>
    </message>
    <message>
        <location/>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <location/>
        <source>Choose database file</source>
        <translation>Datenbankdatei wählen</translation>
    </message>
    <message>
        <location/>
        <source>Output Directory</source>
        <translation>Ausgabeordner</translation>
    </message>
    <message>
        <location/>
        <source>The folder the WAV prompts go to (the drive&apos;s TTS folder); filled in when a drive labelled DUZOVI is found</source>
        <translation>Der Ordner, in den die WAV-Ansagen kommen (der TTS-Ordner des Laufwerks); wird ausgefüllt, sobald ein Laufwerk mit der Bezeichnung DUZOVI gefunden wird</translation>
    </message>
    <message>
        <location/>
        <source>Choose the folder the WAV prompts go to</source>
        <translation>Den Ordner wählen, in den die WAV-Ansagen kommen</translation>
    </message>
    <message>
        <location/>
        <source>Choose output directory</source>
        <translation>Ausgabeordner wählen</translation>
    </message>
    <message>
        <location/>
        <source>Speak names whose prompt is already in the output folder again; otherwise they are skipped</source>
        <translation>Namen, deren Ansage schon im Ausgabeordner liegt, erneut sprechen; sonst werden sie übersprungen</translation>
    </message>
    <message>
        <location/>
        <source>Always Replace Output Files</source>
        <translation>Ausgabedateien immer ersetzen</translation>
    </message>
    <message>
        <location/>
        <source>Speak again only the prompts this program made whose words, voice, rate, volume or format changed since; prompts it did not make, or that were changed on the drive, are left alone</source>
        <translation>Nur die Ansagen dieses Programms erneut sprechen, deren Wörter, Stimme, Tempo, Lautstärke oder Format sich seitdem geändert haben; Ansagen, die es nicht erstellt hat oder die auf dem Laufwerk geändert wurden, bleiben unberührt</translation>
    </message>
    <message>
        <location/>
        <source>Replace Changed Prompts</source>
        <translation>Geänderte Ansagen ersetzen</translation>
    </message>
    <message>
        <location/>
        <source>Make a prompt for every ticked kind of name (or, with Debug Output, write the names to the debug file)</source>
        <translation>Für jede angekreuzte Art von Namen eine Ansage erstellen (oder, mit Debug-Ausgabe, die Namen in die Debug-Datei schreiben)</translation>
    </message>
    <message>
        <location/>
        <source>Go</source>
        <translation>Los</translation>
    </message>
    <message>
        <location/>
        <source>Close the program; nothing is saved</source>
        <translation>Das Programm schließen; nichts wird gespeichert</translation>
    </message>
    <message>
        <location/>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <location/>
        <source>Save Settings</source>
        <translation>Einstellungen speichern</translation>
    </message>
    <message>
        <location/>
        <source>Names...</source>
        <translation>Namen...</translation>
    </message>
    <message>
        <location/>
        <source>Names</source>
        <translation>Namen</translation>
    </message>
    <message>
        <location/>
        <source>Lists every name the current settings would speak, to find, hear and fix how each is said</source>
        <translation>Listet jeden Namen, den die aktuellen Einstellungen sprechen würden, um ihn zu finden, anzuhören und seine Aussprache zu korrigieren</translation>
    </message>
    <message>
        <location/>
        <source>Edit Rules...</source>
        <translation>Regeln bearbeiten...</translation>
    </message>
    <message>
        <location/>
        <source>Edit Rules</source>
        <translation>Regeln bearbeiten</translation>
    </message>
    <message>
        <location/>
        <source>Opens the rule file in the desktop&apos;s program for text files</source>
        <translation>Öffnet die Regeldatei im Textprogramm der Arbeitsumgebung</translation>
    </message>
    <message>
        <location/>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <location/>
        <source>The user&apos;s guide: the window, what the prompt states mean, how a rule file works, and the commands (F1)</source>
        <translation>Die Anleitung: das Fenster, was die Zustände der Ansagen bedeuten, wie eine Regeldatei funktioniert, und die Befehle (F1)</translation>
    </message>
    <message>
        <location/>
        <source>About...</source>
        <translation>Über...</translation>
    </message>
    <message>
        <location/>
        <source>About Quorvane</source>
        <translation>Über Quorvane</translation>
    </message>
    <message>
        <location/>
        <source>The program&apos;s version and licence (also in the window&apos;s context menu)</source>
        <translation>Version und Lizenz des Programms (auch im Kontextmenü des Fensters)</translation>
    </message>
    <message>
        <location/>
        <source>Text to Speech Properties</source>
        <translation>Sprachausgabe</translation>
    </message>
    <message>
        <location/>
        <source>Rewrite every name with the substitution rules of the rule file before it is spoken</source>
        <translation>Jeden Namen vor dem Sprechen mit den Ersetzungsregeln der Regeldatei umschreiben</translation>
    </message>
    <message>
        <location/>
        <source>Regexps</source>
        <translation>Regeln</translation>
    </message>
    <message>
        <location/>
        <source>The rule file: one Perl substitution per line; choose it with the button beside</source>
        <translation>Die Regeldatei: eine Perl-Ersetzung pro Zeile; mit der Schaltfläche daneben wählen</translation>
    </message>
    <message>
        <location/>
        <source>Rule file</source>
        <translation>Regeldatei</translation>
    </message>
    <message>
        <location/>
        <source>Choose the rule file</source>
        <translation>Die Regeldatei wählen</translation>
    </message>
    <message>
        <location/>
        <source>Choose rule file</source>
        <translation>Regeldatei wählen</translation>
    </message>
    <message>
        <location/>
        <source>Write the rewritten names to the debug output file instead of speaking them, to try rules</source>
        <translation>Die umgeschriebenen Namen in die Debug-Ausgabedatei schreiben, statt sie zu sprechen, um Regeln auszuprobieren</translation>
    </message>
    <message>
        <location/>
        <source>Debug Output</source>
        <translation>Debug-Ausgabe</translation>
    </message>
    <message>
        <location/>
        <source>The debug output file; choose it with the button beside</source>
        <translation>Die Debug-Ausgabedatei; mit der Schaltfläche daneben wählen</translation>
    </message>
    <message>
        <location/>
        <source>Debug output file</source>
        <translation>Debug-Ausgabedatei</translation>
    </message>
    <message>
        <location/>
        <source>Choose the debug output file</source>
        <translation>Die Debug-Ausgabedatei wählen</translation>
    </message>
    <message>
        <location/>
        <source>Choose debug output file</source>
        <translation>Debug-Ausgabedatei wählen</translation>
    </message>
    <message>
        <location/>
        <source>Voice</source>
        <translation>Stimme</translation>
    </message>
    <message>
        <location/>
        <source>The voice that speaks the prompts; type a few letters to find one</source>
        <translation>Die Stimme, die die Ansagen spricht; zum Suchen einige Buchstaben eingeben</translation>
    </message>
    <message>
        <location/>
        <source>Rate</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <location/>
        <source>How fast the voice speaks, -10 to 10</source>
        <translation>Wie schnell die Stimme spricht, -10 bis 10</translation>
    </message>
    <message>
        <location/>
        <source>Rate value</source>
        <translation>Wert des Tempos</translation>
    </message>
    <message>
        <location/>
        <source>The Rate slider&apos;s value</source>
        <translation>Der Wert des Tempo-Schiebereglers</translation>
    </message>
    <message>
        <location/>
        <source>Volume</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <location/>
        <source>How loud the prompts are, 0 to 100</source>
        <translation>Wie laut die Ansagen sind, 0 bis 100</translation>
    </message>
    <message>
        <location/>
        <source>Volume value</source>
        <translation>Wert der Lautstärke</translation>
    </message>
    <message>
        <location/>
        <source>The Volume slider&apos;s value</source>
        <translation>Der Wert des Lautstärke-Schiebereglers</translation>
    </message>
    <message>
        <location/>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <location/>
        <source>The audio format of the WAV prompts</source>
        <translation>Das Audioformat der WAV-Ansagen</translation>
    </message>
    <message>
        <location/>
        <source>Cut the silence before and after each spoken name and bring every prompt, whatever the voice, to the loudness chosen beside it, its peaks held at -1 dBFS (Volume still scales it); Sample speaks it so too</source>
        <translation>Die Stille vor und nach jedem gesprochenen Namen abschneiden und jede Ansage, gleich mit welcher Stimme, auf die daneben gewählte Lautheit bringen, die Spitzen bei -1 dBFS gehalten (die Lautstärke skaliert sie weiterhin); „Probe“ spricht ebenso</translation>
    </message>
    <message>
        <location/>
        <source>Trim Silence and Level Loudness</source>
        <translation>Stille kürzen und Lautheit angleichen</translation>
    </message>
    <message>
        <location/>
        <source>How loud levelled prompts are: -16 LUFS sits near the mastered music a car plays them between, -14 as loud as streaming music, -20 and -23 quieter. Peaks are held at -1 dBFS by a limiter, never by making the prompt quieter.</source>
        <translation>Wie laut angeglichene Ansagen sind: -16 LUFS liegt nahe an der gemasterten Musik, zwischen der das Auto sie abspielt, -14 so laut wie Streaming-Musik, -20 und -23 leiser. Spitzen hält ein Limiter bei -1 dBFS, nie wird dafür die Ansage leiser gemacht.</translation>
    </message>
    <message>
        <location/>
        <source>Loudness target</source>
        <translation>Ziellautheit</translation>
    </message>
    <message>
        <location/>
        <source>A text to try the voice and the rules on; Enter speaks it</source>
        <translation>Ein Text, um Stimme und Regeln auszuprobieren; die Eingabetaste spricht ihn</translation>
    </message>
    <message>
        <location/>
        <source>Sample text</source>
        <translation>Probetext</translation>
    </message>
    <message>
        <location/>
        <source>Speak the sample text through the rules on the speakers</source>
        <translation>Den Probetext nach den Regeln über die Lautsprecher sprechen</translation>
    </message>
    <message>
        <location/>
        <source>Sample</source>
        <translation>Probe</translation>
    </message>
    <message>
        <location/>
        <source>Write the sample text, through the rules and in the chosen voice and format, to a WAV file you name</source>
        <translation>Den Probetext, nach den Regeln und in der gewählten Stimme und dem gewählten Format, in eine WAV-Datei schreiben, die Sie benennen</translation>
    </message>
    <message>
        <location/>
        <source>Save As WAV...</source>
        <translation>Als WAV speichern...</translation>
    </message>
    <message>
        <location/>
        <source>Save As WAV</source>
        <translation>Als WAV speichern</translation>
    </message>
    <message>
        <location/>
        <source>Post Regexp Processing</source>
        <translation>Nach den Regeln</translation>
    </message>
    <message>
        <location/>
        <source>The sample text as the rules rewrote it</source>
        <translation>Der Probetext, wie die Regeln ihn umgeschrieben haben</translation>
    </message>
    <message>
        <location/>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <location/>
        <source>What the window has just done</source>
        <translation>Was das Fenster gerade getan hat</translation>
    </message>
</context>
<context>
    <name>DisplayReach</name>
    <message>
        <location filename="../src/gui/DisplayReach.cpp" line="+63"/>
        <source>%1 and %2</source>
        <comment>two display variables</comment>
        <translation>%1 und %2</translation>
    </message>
</context>
<context>
    <name>QtMessageBox</name>
    <message>
        <location filename="../src/gui/QtMessageBox.cpp" line="+70"/>
        <source>Closes this box</source>
        <translation>Schließt diese Meldung</translation>
    </message>
</context>
<context>
    <name>SpeakingWait</name>
    <message>
        <location filename="../src/gui/SpeakingWait.cpp" line="+30"/>
        <source>%1 is speaking...</source>
        <translation>%1 spricht...</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+6"/>
        <location line="+2"/>
        <source>Stop</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>Speaking</source>
        <translation>Sprechen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The voice is speaking; Stop ends it.</source>
        <translation>Die Stimme spricht; „Anhalten“ beendet das.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Stop speaking; nothing is saved of what was spoken.</source>
        <translation>Das Sprechen anhalten; vom Gesprochenen wird nichts gespeichert.</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Stopping...</source>
        <translation>Wird angehalten...</translation>
    </message>
</context>
<context>
    <name>quorvane::CAboutDlg</name>
    <message>
        <location filename="../src/gui/CAboutDlg.cpp" line="+21"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>quorvane::CFixPronunciationDlg</name>
    <message>
        <location filename="../src/gui/CFixPronunciationDlg.cpp" line="+17"/>
        <source>How should &quot;%1&quot; be said?</source>
        <translation>Wie soll „%1“ gesagt werden?</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Adds the rule to the rule file</source>
        <translation>Fügt die Regel der Regeldatei hinzu</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Closes this window and leaves the rule file alone</source>
        <translation>Schließt dieses Fenster und lässt die Regeldatei unverändert</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>The rules leave nothing of this name to say, so no rule added after them can find it. Change the rule that removes it in the rule file.</source>
        <translation>Die Regeln lassen von diesem Namen nichts zu sagen übrig, daher findet ihn keine danach hinzugefügte Regel. Ändern Sie in der Regeldatei die Regel, die ihn entfernt.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>With this fix it will be said: &quot;%1&quot;</source>
        <translation>Mit dieser Korrektur wird gesagt: „%1“</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>It is said &quot;%1&quot; already: a rule for that would change nothing.</source>
        <translation>Es wird schon „%1“ gesagt: Eine Regel dafür würde nichts ändern.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Words the voice would guess</source>
        <translation>Wörter, die die Stimme raten würde</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The words of the text above that the voice has no dictionary entry for and would say as it guesses from their spelling</source>
        <translation>Die Wörter des Textes oben, für die die Stimme keinen Wörterbucheintrag hat und die sie so sagen würde, wie sie es aus der Schreibung errät</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>The voice has every word in its dictionary.</source>
        <translation>Die Stimme hat jedes Wort in ihrem Wörterbuch.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The voice would still guess: %1</source>
        <translation>Die Stimme würde weiterhin raten: %1</translation>
    </message>
</context>
<context>
    <name>quorvane::CHelpDlg</name>
    <message>
        <location filename="../src/gui/CHelpDlg.cpp" line="+26"/>
        <source>Quorvane Help</source>
        <translation>Quorvane-Hilfe</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>User&apos;s guide</source>
        <translation>Anleitung</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>How to use Quorvane: the window, the prompt states, rule files and the commands</source>
        <translation>So wird Quorvane benutzt: das Fenster, die Zustände der Ansagen, Regeldateien und die Befehle</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Close Help</source>
        <translation>Hilfe schließen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Close the guide; F1 or Help opens it again</source>
        <translation>Die Anleitung schließen; F1 oder „Hilfe“ öffnet sie wieder</translation>
    </message>
</context>
<context>
    <name>quorvane::CNamesDlg</name>
    <message>
        <location filename="../src/gui/CNamesDlg.cpp" line="+113"/>
        <source>only names with a word the voice guesses</source>
        <translation>nur mit geratenen Wörtern</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>&amp;Names</source>
        <translation>&amp;Namen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Words</source>
        <translation>&amp;Wörter</translation>
    </message>
    <message>
        <location line="+141"/>
        <source>Reading: %1 of about %2 names</source>
        <translation>Lesen: %1 von etwa %2 Namen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 names, %2 shown</source>
        <translation>%1 Namen, %2 angezeigt</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 names, %2 shown (%3 as a pass counts them, %4 files)</source>
        <translation>%1 Namen, %2 angezeigt (%3 so, wie ein Durchlauf sie zählt, %4 Dateien)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>; applying the rules again</source>
        <translation>; die Regeln werden erneut angewendet</translation>
    </message>
</context>
<context>
    <name>quorvane::CPromptDlg</name>
    <message>
        <location filename="../src/gui/CPromptDlg.cpp" line="+171"/>
        <source>Not used while &quot;Always Replace Output Files&quot; is ticked: every prompt is spoken again, changed or not. Untick it to speak again only the changed prompts.</source>
        <translation>Nicht verwendet, solange „Ausgabedateien immer ersetzen“ angekreuzt ist: Jede Ansage wird erneut gesprochen, ob geändert oder nicht. Entfernen Sie das Häkchen, um nur die geänderten Ansagen erneut zu sprechen.</translation>
    </message>
</context>
<context>
    <name>quorvane::CWordsView</name>
    <message>
        <location filename="../src/gui/CWordsView.cpp" line="+27"/>
        <location line="+18"/>
        <source>Show heard words</source>
        <translation>Gehörte Wörter anzeigen</translation>
    </message>
    <message>
        <location line="-14"/>
        <source>How the words are measured</source>
        <translation>Wie die Wörter ermittelt werden</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Which dictionary tells the words the voice knows</source>
        <translation>Welches Wörterbuch die Wörter angibt, die die Stimme kennt</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Words to hear</source>
        <translation>Anzuhörende Wörter</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Words the voice guesses that you have not yet heard, the names that hold them, and the words you marked Sounds Right</source>
        <translation>Wörter, die die Stimme rät und die Sie noch nicht angehört haben, die Namen, die sie enthalten, und die Wörter, die Sie mit „Klingt richtig“ markiert haben</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Lists the words you marked Sounds Right as well, so that one can be taken back</source>
        <translation>Listet auch die mit „Klingt richtig“ markierten Wörter, damit sich eine Markierung zurücknehmen lässt</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Words the voice guesses</source>
        <translation>Wörter, die die Stimme rät</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Each word the voice has no dictionary entry for, how many names hold it, and those names (point at a row for more)</source>
        <translation>Jedes Wort, für das die Stimme keinen Wörterbucheintrag hat, wie viele Namen es enthalten, und diese Namen (für mehr auf eine Zeile zeigen)</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Speak</source>
        <translation>Sprechen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Says the word, then the first name that holds it</source>
        <translation>Sagt das Wort, dann den ersten Namen, der es enthält</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fix pronunciation...</source>
        <translation>Aussprache korrigieren...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Adds a rule that says the word another way wherever it stands as a word, in every name</source>
        <translation>Fügt eine Regel hinzu, die das Wort überall anders sagt, wo es als Wort steht, in jedem Namen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sounds Right</source>
        <translation>Klingt richtig</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>You heard the word and it is right: it leaves the list for this voice</source>
        <translation>Sie haben das Wort gehört und es ist richtig: Es verschwindet für diese Stimme aus der Liste</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Take Back</source>
        <translation>Zurücknehmen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The word is to be heard again: it is no longer marked as sounding right</source>
        <translation>Das Wort soll erneut angehört werden: Es ist nicht mehr als richtig klingend markiert</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>Reading the names...</source>
        <translation>Die Namen werden gelesen...</translation>
    </message>
    <message>
        <location line="+101"/>
        <source>The word is not kept as heard: %1</source>
        <translation>Das Wort wird nicht als gehört vermerkt: %1</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>The word is still kept as heard: %1</source>
        <translation>Das Wort bleibt als gehört vermerkt: %1</translation>
    </message>
</context>
<context>
    <name>quorvane::NamesTableModel</name>
    <message>
        <location filename="../src/gui/NamesTableModel.cpp" line="+110"/>
        <source>Kind</source>
        <translation>Art</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>As written</source>
        <translation>Wie geschrieben</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>After the rules</source>
        <translation>Nach den Regeln</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Prompt</source>
        <translation>Ansage</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Count</source>
        <translation>Anzahl</translation>
    </message>
</context>
<context>
    <name>quorvane::WordsTableModel</name>
    <message>
        <location filename="../src/gui/WordsTableModel.cpp" line="+54"/>
        <source>and %1 more</source>
        <translation>und %1 weitere</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>yes</source>
        <translation>ja</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>no</source>
        <translation>nein</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Word</source>
        <translation>Wort</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Names</source>
        <translation>Namen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Heard</source>
        <translation>Gehört</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Held by</source>
        <translation>Enthalten in</translation>
    </message>
</context>
</TS>
