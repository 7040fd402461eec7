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
        <translation>Den Namen jedes Titels der Titeldatenbank sprechen</translation>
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
    <name>CliCommand</name>
    <message>
        <location filename="../src/cli/CliCommand.cpp" line="+14"/>
        <source>[options]</source>
        <translation>[Optionen]</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>%1
Try &apos;quorvane %2 --help&apos;.</source>
        <translation>%1
Siehe &apos;quorvane %2 --help&apos;.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Usage: quorvane %1 %2</source>
        <translation>Aufruf: quorvane %1 %2</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <location filename="../src/cli/CommandLine.cpp" line="+71"/>
        <source>The commands work without one: see &apos;quorvane --help&apos;.</source>
        <translation>Die Befehle kommen ohne sie aus: siehe &apos;quorvane --help&apos;.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Show the version and the licence, and exit.</source>
        <translation>Version und Lizenz anzeigen und beenden.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Check this installation: show where the example files are, how many voices each speech engine offers, whether the pronouncing dictionary (festlex-cmu) is installed and whether the Perl interpreter runs, then exit (status 1 when something is missing).</source>
        <translation>Diese Installation prüfen: anzeigen, wo die Beispieldateien liegen, wie viele Stimmen jede Sprach-Engine bietet, ob das Aussprachewörterbuch (festlex-cmu) installiert ist und ob der Perl-Interpreter läuft, dann beenden (Status 1, wenn etwas fehlt).</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Makes the spoken-name prompts of a PhatNoise DMS car music player&apos;s drive.
Without options it opens the main window.

Commands, for scripts and terminals (see &apos;quorvane COMMAND --help&apos;):
%1
%2</source>
        <translation>Erstellt die gesprochenen Namensansagen für das Laufwerk des Auto-Musikspielers PhatNoise DMS.
Ohne Optionen öffnet sich das Hauptfenster.

Befehle für Skripte und Terminals (siehe &apos;quorvane COMMAND --help&apos;):
%1
%2</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Unknown command &apos;%1&apos; (did you mean &apos;%2&apos;?).</source>
        <translation>Unbekannter Befehl „%1“ (meinten Sie „%2“?).</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>%1
Try &apos;quorvane --help&apos;.</source>
        <translation>%1
Siehe &apos;quorvane --help&apos;.</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>The window needs a graphical session, and none was found (DISPLAY and WAYLAND_DISPLAY are not set).</source>
        <translation>Das Fenster braucht eine grafische Sitzung, und es wurde keine gefunden (DISPLAY und WAYLAND_DISPLAY sind nicht gesetzt).</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The window needs a graphical session, and the display named could not be reached (%1): no display server answers there.</source>
        <translation>Das Fenster braucht eine grafische Sitzung, und die angegebene Anzeige war nicht erreichbar (%1): Dort antwortet kein Anzeigeserver.</translation>
    </message>
</context>
<context>
    <name>CommandOptions</name>
    <message>
        <location filename="../src/cli/CommandOptions.cpp" line="+48"/>
        <source>Show this help and exit.</source>
        <translation>Diese Hilfe anzeigen und beenden.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Read the settings from FILE, and let Save Settings write them there, instead of quorvane.ini in the working folder.</source>
        <translation>Die Einstellungen aus FILE lesen und von „Einstellungen speichern“ dorthin schreiben lassen, statt aus quorvane.ini im Arbeitsordner.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Keep the settings in quorvane.ini in $XDG_CONFIG_HOME/quorvane/ (by default ~/.config/quorvane/), as the menu entry does, instead of the working folder.</source>
        <translation>Die Einstellungen wie der Menüeintrag in quorvane.ini in $XDG_CONFIG_HOME/quorvane/ (standardmäßig ~/.config/quorvane/) ablegen statt im Arbeitsordner.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>%1 and %2 contradict each other.</source>
        <translation>%1 und %2 widersprechen sich.</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>Unbekannte Option „%1“.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Unknown option &apos;%1&apos; (did you mean &apos;%2&apos;?).</source>
        <translation>Unbekannte Option „%1“ (meinten Sie „%2“?).</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Unerwartetes Argument „%1“.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Exit status: 0 when all went well; 1 when something failed (a name that could not be made, a file that could not be read or written); 2 for a mistake on the command line; 130 when Ctrl+C ended a pass (after its summary line).</source>
        <translation>Exit-Status: 0, wenn alles gut ging; 1, wenn etwas fehlschlug (ein Name, dessen Ansage nicht erstellt werden konnte, eine Datei, die nicht gelesen oder geschrieben werden konnte); 2 bei einem Fehler in der Befehlszeile; 130, wenn Strg+C einen Durchlauf beendet hat (nach dessen Zusammenfassungszeile).</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Speak the playlists&apos; titles (needs the drive&apos;s profile).</source>
        <translation>Die Titel der Wiedergabelisten sprechen (braucht das Profil des Laufwerks).</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>List the playlists&apos; titles.</source>
        <translation>Die Titel der Wiedergabelisten auflisten.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Speak the tracks&apos; titles.</source>
        <translation>Die Namen der Titel sprechen.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>List the tracks&apos; titles.</source>
        <translation>Die Namen der Titel auflisten.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Speak the artists&apos; names.</source>
        <translation>Die Namen der Interpreten sprechen.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>List the artists&apos; names.</source>
        <translation>Die Namen der Interpreten auflisten.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Speak the albums&apos; titles.</source>
        <translation>Die Titel der Alben sprechen.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>List the albums&apos; titles.</source>
        <translation>Die Titel der Alben auflisten.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Speak the genres.</source>
        <translation>Die Genres sprechen.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>List the genres.</source>
        <translation>Die Genres auflisten.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Speak all five kinds of names. Without any of these five options, the boxes ticked in quorvane.ini count.</source>
        <translation>Alle fünf Arten von Namen sprechen. Ist keine dieser fünf Optionen angegeben, gelten die in quorvane.ini angekreuzten Kästchen.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>List all five kinds of names. Without any of these five options, the boxes ticked in quorvane.ini count.</source>
        <translation>Alle fünf Arten von Namen auflisten. Ist keine dieser fünf Optionen angegeben, gelten die in quorvane.ini angekreuzten Kästchen.</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Also say which settings file was read.</source>
        <translation>Auch angeben, welche Einstellungsdatei gelesen wurde.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Settings read from %1.</source>
        <translation>Einstellungen aus %1 gelesen.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>No settings file was read: %1 does not exist.</source>
        <translation>Es wurde keine Einstellungsdatei gelesen: %1 existiert nicht.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No settings file was read: %1 is not a file that can be read.</source>
        <translation>Es wurde keine Einstellungsdatei gelesen: %1 ist keine lesbare Datei.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Options left out take their values from quorvane.ini in the working folder; where there is none, from %1, which Save Settings writes in the window the menu starts. From this folder that is %2. --verbose says which file was read.</source>
        <translation>Nicht angegebene Optionen erhalten ihre Werte aus quorvane.ini im Arbeitsordner; gibt es dort keine, aus %1, die „Einstellungen speichern“ in dem Fenster schreibt, das der Menüeintrag startet. Von diesem Ordner aus ist das die Datei %2. --verbose gibt an, welche Datei gelesen wurde.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Options left out take their values from quorvane.ini in the working folder; where there is none, from %1, which Save Settings writes in the window the menu starts. From this folder that is %2, which does not exist. --verbose says which file was read.</source>
        <translation>Nicht angegebene Optionen erhalten ihre Werte aus quorvane.ini im Arbeitsordner; gibt es dort keine, aus %1, die „Einstellungen speichern“ in dem Fenster schreibt, das der Menüeintrag startet. Von diesem Ordner aus ist das die Datei %2, die nicht existiert. --verbose gibt an, welche Datei gelesen wurde.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>The drive&apos;s root folder (or a copy of it): the database, the output folder and the active profile&apos;s playlists are found there. Default: the mounted volume labelled DUZOVI.</source>
        <translation>Der Stammordner des Laufwerks (oder einer Kopie davon): Dort liegen die Datenbank, der Ausgabeordner und die Wiedergabelisten des aktiven Profils. Standard: der eingehängte Datenträger mit der Bezeichnung DUZOVI.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The track database. Default: artist.db on the drive.</source>
        <translation>Die Titeldatenbank. Standard: artist.db auf dem Laufwerk.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The folder the prompts go to. Default: TTS on the drive.</source>
        <translation>Der Ordner, in den die Ansagen kommen. Standard: TTS auf dem Laufwerk.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>The drive folder %1 is not a folder.</source>
        <translation>Der Laufwerksordner %1 ist kein Ordner.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The drive folder %1 does not exist.</source>
        <translation>Der Laufwerksordner %1 existiert nicht.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>No mounted volume is labelled DUZOVI: give the drive&apos;s folder with --drive DIR, or the files with --database FILE and --output DIR.</source>
        <translation>Kein eingehängter Datenträger hat die Bezeichnung DUZOVI: Geben Sie den Ordner des Laufwerks mit --drive DIR an oder die Dateien mit --database FILE und --output DIR.</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>--%1 takes a whole number from %2 to %3, not &apos;%4&apos;.</source>
        <translation>--%1 erwartet eine ganze Zahl von %2 bis %3, nicht „%4“.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Name the drive with --drive DIR.</source>
        <translation>Geben Sie das Laufwerk mit --drive DIR an.</translation>
    </message>
</context>
<context>
    <name>ConsoleMessageBox</name>
    <message>
        <location filename="../src/cli/ConsoleMessageBox.cpp" line="+13"/>
        <source>Read-only file system</source>
        <translation>Das Dateisystem ist nur lesbar</translation>
    </message>
</context>
<context>
    <name>ConsoleRules</name>
    <message>
        <location filename="../src/cli/ConsoleRules.cpp" line="+29"/>
        <source>No rule file: give one with --rules, or turn the rules off with --no-rules.</source>
        <translation>Keine Regeldatei: Geben Sie eine mit --rules an oder schalten Sie die Regeln mit --no-rules aus.</translation>
    </message>
</context>
<context>
    <name>DeviceLocator</name>
    <message>
        <location filename="../src/device/DeviceLocator.cpp" line="+40"/>
        <source>Unable to find PhatNoise DMS</source>
        <translation>PhatNoise DMS nicht gefunden</translation>
    </message>
    <message>
        <location line="+64"/>
        <location line="+9"/>
        <source>Error accessing %1</source>
        <translation>Fehler beim Zugriff auf %1</translation>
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
    <name>FileError</name>
    <message>
        <location filename="../src/common/FileError.cpp" line="+31"/>
        <source>Unable to open %1: %2</source>
        <translation>%1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Unable to read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Unable to write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Unable to create %1: %2</source>
        <translation>%1 kann nicht erstellt werden: %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Unable to close %1: %2</source>
        <translation>%1 kann nicht geschlossen werden: %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Unable to replace %1: %2</source>
        <translation>%1 kann nicht ersetzt werden: %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Unable to %1 %2: %3</source>
        <translation>„%1“ ist mit %2 nicht möglich: %3</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Not a regular file</source>
        <translation>Keine reguläre Datei</translation>
    </message>
</context>
<context>
    <name>FolderIdentity</name>
    <message>
        <location filename="../src/device/FolderIdentity.cpp" line="+149"/>
        <source>its FUSE server (%1) is not a process of this user, so the image or device it serves cannot be seen</source>
        <translation>Sein FUSE-Server (%1) ist kein Prozess dieses Benutzers, daher ist das Abbild oder Gerät, das er bereitstellt, nicht sichtbar</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>no file its FUSE server (%1) holds open has a volume UUID that this user can read</source>
        <translation>Keine Datei, die sein FUSE-Server (%1) geöffnet hält, hat eine Datenträger-UUID, die dieser Benutzer lesen kann</translation>
    </message>
</context>
<context>
    <name>FormatsCommand</name>
    <message>
        <location filename="../src/cli/FormatsCommand.cpp" line="+14"/>
        <source>list the audio formats --format accepts</source>
        <translation>die Audioformate auflisten, die --format annimmt</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Lists the audio formats: each format&apos;s code and the text --format and the Format setting accept (a beginning only one format has will do). &quot;(default)&quot; marks the one a pass uses without --format or a Format setting.</source>
        <translation>Listet die Audioformate auf: den Code jedes Formats und den Text, den --format und die Einstellung Format annehmen (ein Anfang, den nur ein Format hat, genügt). „(Standard)“ kennzeichnet das Format, das ein Durchlauf ohne --format oder Einstellung Format verwendet.</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>(default)</source>
        <translation>(Standard)</translation>
    </message>
</context>
<context>
    <name>GenerateCommand</name>
    <message>
        <location filename="../src/cli/GenerateCommand.cpp" line="+31"/>
        <source>Leave existing prompts alone, whatever quorvane.ini says.</source>
        <translation>Vorhandene Ansagen unverändert lassen, gleich was in quorvane.ini steht.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Write the names to FILE, one a line, instead of speaking them (&quot; - EXISTS&quot; marks a name whose prompt is there).</source>
        <translation>Die Namen in FILE schreiben, einen pro Zeile, statt sie zu sprechen („ - EXISTS“ kennzeichnet einen Namen, dessen Ansage vorhanden ist).</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Render prompts in N worker processes. Default: one per core.</source>
        <translation>Ansagen in N Sprachprozessen erzeugen. Standard: einer pro Prozessorkern.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 Default: %2 of quorvane.ini.</source>
        <translation>%1 Standard: %2 aus quorvane.ini.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>make the prompts in one pass, as the Go button does</source>
        <translation>die Ansagen in einem Durchlauf erstellen, wie die Schaltfläche „Los“</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Makes the spoken-name prompts of the drive in one pass, as the Go button does, without a window (press Save Settings in the window to keep its choices for it).</source>
        <translation>Erstellt die gesprochenen Namensansagen des Laufwerks in einem Durchlauf, wie die Schaltfläche „Los“, jedoch ohne Fenster (drücken Sie im Fenster „Einstellungen speichern“, um dessen Auswahl für diesen Befehl zu behalten).</translation>
    </message>
    <message>
        <location line="+71"/>
        <source>To write there all the same, name the folder with --output DIR.</source>
        <translation>Um trotzdem dorthin zu schreiben, geben Sie den Ordner mit --output DIR an.</translation>
    </message>
</context>
<context>
    <name>GenerationPass</name>
    <message>
        <location filename="../src/generate/GenerationPass.cpp" line="+151"/>
        <source>Error accessing %1</source>
        <translation>Fehler beim Zugriff auf %1</translation>
    </message>
</context>
<context>
    <name>HeardWords</name>
    <message>
        <location filename="../src/model/HeardWords.cpp" line="+33"/>
        <source>an empty voice</source>
        <translation>eine leere Stimme</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>an empty word</source>
        <translation>ein leeres Wort</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a voice longer than %1 bytes</source>
        <translation>eine Stimme, die länger als %1 Bytes ist</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>a word longer than %1 bytes</source>
        <translation>ein Wort, das länger als %1 Bytes ist</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>a control character in the voice</source>
        <translation>ein Steuerzeichen in der Stimme</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>a control character in the word</source>
        <translation>ein Steuerzeichen im Wort</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>The heard words in %1 are not used: %2. Marking a word as heard keeps the file as %1.damaged and starts a new list.</source>
        <translation>Die gehörten Wörter in %1 werden nicht verwendet: %2. Wird ein Wort als gehört markiert, bleibt die Datei als %1.damaged erhalten und eine neue Liste wird begonnen.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>the file is larger than %1 MiB</source>
        <translation>Die Datei ist größer als %1 MiB</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The heard words are not used: %1.</source>
        <translation>Die gehörten Wörter werden nicht verwendet: %1.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>line %1 has no TAB</source>
        <translation>Zeile %1 enthält keinen TAB</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>line %1 has %2</source>
        <translation>Zeile %1 enthält %2</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>A heard word cannot be kept: %1.</source>
        <translation>Ein gehörtes Wort kann nicht vermerkt werden: %1.</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Unable to write %1: the list of heard words is full</source>
        <translation>%1 kann nicht geschrieben werden: Die Liste der gehörten Wörter ist voll</translation>
    </message>
</context>
<context>
    <name>InstallationCheck</name>
    <message>
        <location filename="../src/cli/InstallationCheck.cpp" line="+20"/>
        <source>Example files: not installed</source>
        <translation>Beispieldateien: nicht installiert</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Example files: %1</source>
        <translation>Beispieldateien: %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1: missing</source>
        <translation>%1: fehlt</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Voices: %1</source>
        <translation>Stimmen: %1</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Render worker: not installed</source>
        <translation>Sprachprozess: nicht installiert</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Render worker: %1</source>
        <translation>Sprachprozess: %1</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Pronouncing dictionary: not installed (%1). %2</source>
        <translation>Aussprachewörterbuch: nicht installiert (%1). %2</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Pronouncing dictionary: %1 (%2 words)</source>
        <translation>Aussprachewörterbuch: %1 (%2 Wörter)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Pronouncing dictionary: cannot be read: %1</source>
        <translation>Aussprachewörterbuch: nicht lesbar: %1</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Perl interpreter: running</source>
        <translation>Perl-Interpreter: läuft</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Perl interpreter: not running</source>
        <translation>Perl-Interpreter: läuft nicht</translation>
    </message>
</context>
<context>
    <name>NamesCommand</name>
    <message>
        <location filename="../src/cli/NamesCommand.cpp" line="+74"/>
        <source>Unable to write the list: %1</source>
        <translation>Die Liste kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>List only the names the rules change.</source>
        <translation>Nur die Namen auflisten, die die Regeln ändern.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>List only the names whose prompt is not in the output folder.</source>
        <translation>Nur die Namen auflisten, deren Ansage nicht im Ausgabeordner liegt.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>List instead the prompts this program made that no name of the drive makes any more (a track taken off the drive): their file names and what they say, tab-separated.</source>
        <translation>Stattdessen die Ansagen auflisten, die dieses Programm erstellt hat und die kein Name des Laufwerks mehr ergibt (etwa bei einem vom Laufwerk genommenen Titel): ihre Dateinamen und was sie sagen, durch Tabulatoren getrennt.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>List instead the words the voice has no dictionary entry for and guesses from their spelling, most held first: the word, how many names hold it, &apos;heard&apos; when it was marked Sounds Right for this voice (else &apos;not heard&apos;), and the first name that holds it, tab-separated. Flite&apos;s and Festival&apos;s English voices are measured with the CMU Pronouncing Dictionary they speak from (Debian&apos;s festlex-cmu), espeak-ng&apos;s English voices with the same dictionary, since espeak-ng cannot say which words it guesses; a voice of another language cannot be measured.</source>
        <translation>Stattdessen die Wörter auflisten, für die die Stimme keinen Wörterbucheintrag hat und die sie aus ihrer Schreibung errät, die häufigsten zuerst: das Wort, wie viele Namen es enthalten, „heard“, wenn es für diese Stimme mit „Klingt richtig“ markiert wurde (sonst „not heard“), und den ersten Namen, der es enthält, durch Tabulatoren getrennt. Für die englischen Stimmen von Flite und Festival werden die Wörter mit dem CMU Pronouncing Dictionary ermittelt, aus dem sie sprechen (festlex-cmu von Debian), für die englischen Stimmen von espeak-ng mit demselben Wörterbuch, da espeak-ng nicht angeben kann, welche Wörter es rät; für eine Stimme einer anderen Sprache lassen sie sich nicht ermitteln.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>list every name a pass would hand over, before and after the rules</source>
        <translation>jeden Namen auflisten, den ein Durchlauf übergeben würde, vor und nach den Regeln</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Prints every name a pass would hand over, each kind and name once, as tab-separated lines: kind, the name as written on the drive, the name after the rules, its prompt&apos;s file name, its prompt&apos;s state (missing; current; changed: made by this program from other words or another voice; elsewhere: not made by this program; edited: changed since this program made it), followed by &apos;as&apos; and the file&apos;s name where the drive holds it in another letter case, and how many times the catalogue gives it. A TAB, line end or backslash inside a field is written as \t, \n, \r or \\, another control character as \x1b or \u0085.</source>
        <translation>Gibt jeden Namen aus, den ein Durchlauf übergeben würde, jede Art und jeden Namen einmal, als durch Tabulatoren getrennte Zeilen: die Art, den Namen, wie er auf dem Laufwerk geschrieben steht, den Namen nach den Regeln, den Dateinamen seiner Ansage, den Zustand seiner Ansage (missing: fehlt; current: aktuell; changed: von diesem Programm aus anderen Wörtern oder mit einer anderen Stimme erstellt; elsewhere: nicht von diesem Programm erstellt; edited: geändert, seit dieses Programm sie erstellt hat), gefolgt von „as“ und dem Namen der Datei, wo das Laufwerk sie in anderer Groß-/Kleinschreibung enthält, und wie oft der Katalog ihn liefert. Ein TAB, Zeilenende oder Backslash in einem Feld wird als \t, \n, \r oder \\ geschrieben, ein anderes Steuerzeichen als \x1b oder \u0085.</translation>
    </message>
    <message>
        <location line="+65"/>
        <source>Choose them with --all, --playlist, --track, --artist, --album or --genre, or tick them in the window and press Save Settings.</source>
        <translation>Wählen Sie sie mit --all, --playlist, --track, --artist, --album oder --genre, oder kreuzen Sie sie im Fenster an und drücken Sie „Einstellungen speichern“.</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>%1 (--all, and --drive or a mounted drive)</source>
        <translation>%1 (--all sowie --drive oder ein eingehängtes Laufwerk)</translation>
    </message>
</context>
<context>
    <name>PerlEvaluator</name>
    <message>
        <location filename="../src/substitute/PerlEvaluator.cpp" line="+224"/>
        <source>the rule died with an object</source>
        <translation>Die Regel brach mit einem Objekt als Fehler ab</translation>
    </message>
</context>
<context>
    <name>PromptPlayer</name>
    <message>
        <location filename="../src/speech/PromptPlayer.cpp" line="+39"/>
        <source>it is a link, not a file</source>
        <translation>Das ist eine Verknüpfung, keine Datei</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>it is a folder</source>
        <translation>Das ist ein Ordner</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>it is not a regular file</source>
        <translation>Das ist keine reguläre Datei</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>it is %1 MiB, larger than a prompt can be (%2 MiB)</source>
        <translation>Die Datei ist %1 MiB groß, größer, als eine Ansage sein kann (%2 MiB)</translation>
    </message>
</context>
<context>
    <name>PronouncingDictionary</name>
    <message>
        <location filename="../src/speech/PronouncingDictionary.cpp" line="+26"/>
        <source>%1 is too large to be a pronouncing dictionary</source>
        <translation>%1 ist zu groß für ein Aussprachewörterbuch</translation>
    </message>
    <message>
        <location line="+79"/>
        <source>%1 holds no dictionary entry</source>
        <translation>%1 enthält keinen Wörterbucheintrag</translation>
    </message>
</context>
<context>
    <name>PronunciationRule</name>
    <message>
        <location filename="../src/substitute/PronunciationRule.cpp" line="+78"/>
        <source>%1 is too large to be a rule file.</source>
        <translation>%1 ist zu groß für eine Regeldatei.</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>The rule file %1 is written in Windows-1252, which cannot hold every character of the rule %2.</source>
        <translation>Die Regeldatei %1 ist in Windows-1252 geschrieben, das nicht jedes Zeichen der Regel %2 darstellen kann.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The rule is longer than the %1 characters a rule line may hold.</source>
        <translation>Die Regel ist länger als die %1 Zeichen, die eine Regelzeile enthalten darf.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>The rule was not added: %1 would then hold %2 bytes, more than the %3 a rule file may hold.</source>
        <translation>Die Regel wurde nicht hinzugefügt: %1 enthielte dann %2 Bytes, mehr als die %3, die eine Regeldatei enthalten darf.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The rule was not added: %1 holds %2 rules already, the most a rule file may hold.</source>
        <translation>Die Regel wurde nicht hinzugefügt: %1 enthält schon %2 Regeln, die Höchstzahl für eine Regeldatei.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The rule file %1 is gone, and the rule with it.</source>
        <translation>Die Regeldatei %1 ist nicht mehr vorhanden, und mit ihr die Regel.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>The last line of %1 is no longer the rule the last fix added (the file was changed since), so nothing was taken back. Remove the rule with an editor.</source>
        <translation>Die letzte Zeile von %1 ist nicht mehr die Regel, die die letzte Korrektur hinzugefügt hat (die Datei wurde seitdem geändert), daher wurde nichts zurückgenommen. Entfernen Sie die Regel mit einem Editor.</translation>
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
    <name>RuleFilePlace</name>
    <message>
        <location filename="../src/model/RuleFilePlace.cpp" line="+59"/>
        <source>it is one of the files of installed software in %1, which an update replaces</source>
        <translation>sie ist eine der Dateien installierter Software in %1, die ein Update ersetzt</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>it cannot be written: %1</source>
        <translation>sie kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>its folder cannot be written: %1</source>
        <translation>in ihren Ordner kann nicht geschrieben werden: %1</translation>
    </message>
</context>
<context>
    <name>SayCommand</name>
    <message>
        <location filename="../src/cli/SayCommand.cpp" line="+23"/>
        <source>speak a text through the rules, as the Sample button does</source>
        <translation>einen Text nach den Regeln sprechen, wie die Schaltfläche „Probe“</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>[options] TEXT</source>
        <translation>[Optionen] TEXT</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Speaks TEXT on the default sound output after the substitution rules, as the Sample button does, and prints the text spoken.</source>
        <translation>Spricht TEXT nach den Ersetzungsregeln über die Standard-Tonausgabe, wie die Schaltfläche „Probe“, und gibt den gesprochenen Text aus.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The text to speak (markup is read as in prompts).</source>
        <translation>Der zu sprechende Text (Markup wird wie in Ansagen gelesen).</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>No text to speak.</source>
        <translation>Kein Text zum Sprechen.</translation>
    </message>
</context>
<context>
    <name>SettingsKeys</name>
    <message>
        <location filename="../src/model/SettingsKeys.h" line="+100"/>
        <source>Speak names whose prompt exists again.</source>
        <translation>Namen erneut sprechen, deren Ansage schon vorhanden ist.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Speak again the prompts this program made whose words, voice, rate, volume or format changed since; leave current, edited and foreign prompts alone.</source>
        <translation>Die Ansagen dieses Programms erneut sprechen, deren Wörter, Stimme, Tempo, Lautstärke oder Format sich seitdem geändert haben; aktuelle, bearbeitete und fremde Ansagen unverändert lassen.</translation>
    </message>
</context>
<context>
    <name>SettingsLocation</name>
    <message>
        <location filename="../src/model/SettingsLocation.cpp" line="+166"/>
        <source>The settings in %1 were not read: they are inside the drive&apos;s folder %2, and a drive&apos;s files are never taken as your settings. %3</source>
        <translation>Die Einstellungen in %1 wurden nicht gelesen: Sie liegen im Ordner %2 des Laufwerks, und die Dateien eines Laufwerks werden nie als Ihre Einstellungen übernommen. %3</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The rule file %1 was not used: it is inside the drive&apos;s folder %2, and rules are programs, so a drive&apos;s rule file is never run unless you name it. %3</source>
        <translation>Die Regeldatei %1 wurde nicht verwendet: Sie liegt im Ordner %2 des Laufwerks, und Regeln sind Programme, daher wird die Regeldatei eines Laufwerks nie ausgeführt, wenn Sie sie nicht selbst angeben. %3</translation>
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
    <name>SpeechEngine</name>
    <message>
        <location filename="../src/speech/SpeechEngine.cpp" line="+48"/>
        <source>The prompt for &quot;%1&quot; would be longer than %2 minutes; nothing was written for it.</source>
        <translation>Die Ansage für „%1“ wäre länger als %2 Minuten; für sie wurde nichts geschrieben.</translation>
    </message>
    <message>
        <location line="+96"/>
        <source>Error changing voices</source>
        <translation>Fehler beim Wechseln der Stimme</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Format rejected</source>
        <translation>Format abgelehnt</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Error setting rate</source>
        <translation>Fehler beim Einstellen des Tempos</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Error setting volume</source>
        <translation>Fehler beim Einstellen der Lautstärke</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Speak error</source>
        <translation>Fehler beim Sprechen</translation>
    </message>
    <message>
        <location line="+82"/>
        <source>COM Error %1</source>
        <translation>COM-Fehler %1</translation>
    </message>
    <message>
        <location filename="../src/speech/SpeechEngine.h" line="+93"/>
        <source>Speak error for &quot;%1&quot;</source>
        <translation>Fehler beim Sprechen von „%1“</translation>
    </message>
</context>
<context>
    <name>SpeechErrors</name>
    <message>
        <location filename="../src/speech/SpeechErrors.cpp" line="+63"/>
        <source>The operation completed successfully.</source>
        <translation>Der Vorgang wurde erfolgreich beendet.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Unspecified error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Not enough memory resources are available to complete this operation.</source>
        <translation>Nicht genügend Speicher verfügbar, um diesen Vorgang abzuschließen.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The parameter is incorrect.</source>
        <translation>Der Parameter ist falsch.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Invalid pointer</source>
        <translation>Ungültiger Zeiger</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The system cannot find the file specified.</source>
        <translation>Das System kann die angegebene Datei nicht finden.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The system cannot find the path specified.</source>
        <translation>Das System kann den angegebenen Pfad nicht finden.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The system cannot open the file.</source>
        <translation>Das System kann die Datei nicht öffnen.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Access is denied.</source>
        <translation>Zugriff verweigert.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Not enough memory resources are available to process this command.</source>
        <translation>Nicht genügend Speicher verfügbar, um diesen Befehl zu verarbeiten.</translation>
    </message>
    <message>
        <location filename="../src/cli/ConsoleMessageBox.cpp" line="-1"/>
        <location filename="../src/speech/SpeechErrors.cpp" line="+3"/>
        <source>The media is write protected.</source>
        <translation>Der Datenträger ist schreibgeschützt.</translation>
    </message>
    <message>
        <location filename="../src/speech/SpeechErrors.cpp" line="+2"/>
        <source>The system cannot move the file to a different disk drive.</source>
        <translation>Das System kann die Datei nicht auf ein anderes Laufwerk verschieben.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The system cannot write to the specified device.</source>
        <translation>Das System kann nicht auf das angegebene Gerät schreiben.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The process cannot access the file because it is being used by another process.</source>
        <translation>Der Prozess kann nicht auf die Datei zugreifen, da sie von einem anderen Prozess verwendet wird.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The file exists.</source>
        <translation>Die Datei ist bereits vorhanden.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>There is not enough space on the disk.</source>
        <translation>Auf dem Datenträger ist nicht genügend Speicherplatz vorhanden.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The filename, directory name, or volume label syntax is incorrect.</source>
        <translation>Die Syntax des Dateinamens, Ordnernamens oder der Datenträgerbezeichnung ist falsch.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The directory is not empty.</source>
        <translation>Der Ordner ist nicht leer.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The filename or extension is too long.</source>
        <translation>Der Dateiname oder die Dateierweiterung ist zu lang.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The file size exceeds the limit allowed and cannot be saved.</source>
        <translation>Die Datei überschreitet die zulässige Größe und kann nicht gespeichert werden.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The directory name is invalid.</source>
        <translation>Der Ordnername ist ungültig.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The device is not connected.</source>
        <translation>Das Gerät ist nicht angeschlossen.</translation>
    </message>
</context>
<context>
    <name>SubstitutionSet</name>
    <message>
        <location filename="../src/substitute/SubstitutionSet.cpp" line="+46"/>
        <source>%1 bytes</source>
        <translation>%1 Bytes</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>it holds %1 bytes, and a rule file may hold at most %2; no rule of it was used</source>
        <translation>Die Datei enthält %1 Bytes, eine Regeldatei darf aber höchstens %2 enthalten; keine ihrer Regeln wurde verwendet</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>it holds more than %1 rules, the most a rule file may hold; no rule of it was used</source>
        <translation>Die Datei enthält mehr als %1 Regeln, mehr als eine Regeldatei enthalten darf; keine ihrer Regeln wurde verwendet</translation>
    </message>
    <message>
        <location line="+65"/>
        <source>Invalid substitution: %1
Press CANCEL to terminate.</source>
        <translation>Ungültige Ersetzung: %1
Mit „Abbrechen“ wird das Programm beendet.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Invalid Substitution</source>
        <translation>Ungültige Ersetzung</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Substitution failure with: %1</source>
        <translation>Ersetzung fehlgeschlagen bei: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Failed</source>
        <translation>Fehlgeschlagen</translation>
    </message>
</context>
<context>
    <name>TimeLeftText</name>
    <message>
        <location filename="../src/model/TimeLeftText.cpp" line="+13"/>
        <source>Less than a second left</source>
        <translation>Weniger als eine Sekunde übrig</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>About %1 s left</source>
        <translation>Noch etwa %1 s</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>About %1 min %2 s left</source>
        <translation>Noch etwa %1 min %2 s</translation>
    </message>
</context>
<context>
    <name>UserTexts</name>
    <message>
        <location filename="../src/model/UserTexts.cpp" line="+32"/>
        <source>its journal %1 cannot be read: %2</source>
        <translation>Das zugehörige Journal %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>its journal %1 is not a regular file</source>
        <translation>Das zugehörige Journal %1 ist keine reguläre Datei</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>its journal %1 is larger than any journal this program writes</source>
        <translation>Das zugehörige Journal %1 ist größer als jedes Journal, das dieses Programm schreibt</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>its journal %1 is that of another folder</source>
        <translation>Das zugehörige Journal %1 gehört zu einem anderen Ordner</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>its journal %1 is not one of this program</source>
        <translation>Das zugehörige Journal %1 stammt nicht von diesem Programm</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>it cannot be read: %1</source>
        <translation>Die Datei kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>it is not a regular file</source>
        <translation>Das ist keine reguläre Datei</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>it is larger than any record this program writes</source>
        <translation>Die Datei ist größer als jede Aufzeichnung, die dieses Programm schreibt</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>it is cut short</source>
        <translation>Die Datei ist unvollständig</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>it goes on after its end</source>
        <translation>Die Datei geht nach ihrem Ende weiter</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>it is not a prompt record of this program</source>
        <translation>Das ist keine Aufzeichnung der Ansagen dieses Programms</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>it is the record of another folder</source>
        <translation>Das ist die Aufzeichnung eines anderen Ordners</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>its count does not match its prompts</source>
        <translation>Die angegebene Anzahl passt nicht zu den aufgeführten Ansagen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a line is not a prompt</source>
        <translation>Eine Zeile ist keine Ansage</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a prompt is listed twice</source>
        <translation>Eine Ansage ist doppelt aufgeführt</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>it lists more prompts than a folder of the drive holds</source>
        <translation>Die Datei führt mehr Ansagen auf, als ein Ordner des Laufwerks enthalten kann</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the folder cannot be read</source>
        <translation>Der Ordner kann nicht gelesen werden</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Must specify debug output file</source>
        <translation>Es muss eine Debug-Ausgabedatei angegeben werden</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Unable to open debug output file %1: %2</source>
        <translation>Die Debug-Ausgabedatei %1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Error writing %1: %2</source>
        <translation>Fehler beim Schreiben von %1: %2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Must specify output directory</source>
        <translation>Es muss ein Ausgabeordner angegeben werden</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Output directory %1 is not an existing folder</source>
        <translation>Der Ausgabeordner %1 ist kein vorhandener Ordner</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Unable to open %1</source>
        <translation>%1 kann nicht geöffnet werden</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Error reading %1: %2</source>
        <translation>Fehler beim Lesen von %1: %2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Generation stopped by an unexpected error.</source>
        <translation>Die Erstellung wurde durch einen unerwarteten Fehler angehalten.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Generation stopped: %1</source>
        <translation>Erstellung angehalten: %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The prompts of %1 are remembered by the folder&apos;s path, not by its volume: %2. Mounted at another path, its prompts will count as made elsewhere.</source>
        <translation>Die Ansagen von %1 werden über den Pfad des Ordners vermerkt, nicht über seinen Datenträger: %2. Unter einem anderen Pfad eingehängt, gelten seine Ansagen als anderswo erstellt.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The record of the prompts in %1 (%2) is ignored: %3.
Prompts made before count as made elsewhere. This pass writes a new record.</source>
        <translation>Die Aufzeichnung der Ansagen in %1 (%2) wird ignoriert: %3.
Zuvor erstellte Ansagen gelten als anderswo erstellt. Dieser Durchlauf schreibt eine neue Aufzeichnung.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The record of the prompts in %1 (%2) is ignored: %3.
Prompts made before count as made elsewhere.</source>
        <translation>Die Aufzeichnung der Ansagen in %1 (%2) wird ignoriert: %3.
Zuvor erstellte Ansagen gelten als anderswo erstellt.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Unable to keep the record of the prompts in %1: %2
Generation stopped; the files made before are kept.</source>
        <translation>Die Aufzeichnung der Ansagen kann nicht in %1 festgehalten werden: %2
Die Erstellung wurde angehalten; die zuvor erstellten Dateien bleiben erhalten.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Unable to keep the record of the prompts in %1: %2
The next pass takes this pass&apos;s prompts as made elsewhere.</source>
        <translation>Die Aufzeichnung der Ansagen kann nicht in %1 festgehalten werden: %2
Der nächste Durchlauf betrachtet die Ansagen dieses Durchlaufs als anderswo erstellt.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Unable to write to %1
%2
Generation stopped; the files made before are kept.</source>
        <translation>In %1 kann nicht geschrieben werden
%2
Die Erstellung wurde angehalten; die zuvor erstellten Dateien bleiben erhalten.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Unable to write to %1
%2
The drive may not hold every file yet; do not remove it.</source>
        <translation>In %1 kann nicht geschrieben werden
%2
Möglicherweise sind noch nicht alle Dateien auf dem Laufwerk; entfernen Sie es nicht.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>%1 (line %2)</source>
        <translation>%1 (Zeile %2)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Unable to initialize TTS engine. It probably isn&apos;t installed. The program will terminate.</source>
        <translation>Die Sprach-Engine (TTS) kann nicht initialisiert werden. Wahrscheinlich ist sie nicht installiert. Das Programm wird beendet.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Unable to start the Perl interpreter. Substitution rules will not work.</source>
        <translation>Der Perl-Interpreter kann nicht gestartet werden. Ersetzungsregeln funktionieren nicht.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Orphaned prompts are told only when every name of the drive is read: tick Playlist, Track, Artist, Album and Genre, with the drive found (its active profile gives the playlists). Otherwise the prompts of a kind left out would look unused.</source>
        <translation>Verwaiste Ansagen werden nur erkannt, wenn jeder Name des Laufwerks gelesen wird: Kreuzen Sie „Wiedergabeliste“, „Titel“, „Interpret“, „Album“ und „Genre“ an, bei gefundenem Laufwerk (dessen aktives Profil liefert die Wiedergabelisten). Sonst sähen die Ansagen einer ausgelassenen Art unbenutzt aus.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Unable to open the rule file %1: %2</source>
        <translation>Die Regeldatei %1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Nothing was written: the drive&apos;s output folder %1 leads outside the drive %2. A drive&apos;s own folders are not trusted to say where prompts go, since they could lead to your own files. %3</source>
        <translation>Es wurde nichts geschrieben: Der Ausgabeordner %1 des Laufwerks führt aus dem Laufwerk %2 hinaus. Den eigenen Ordnern eines Laufwerks wird nicht vertraut, wenn sie festlegen, wohin Ansagen kommen, da sie zu Ihren eigenen Dateien führen könnten. %3</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Nothing was written: the drive&apos;s output folder %1 leads outside the drive %2 (to %3). A drive&apos;s own folders are not trusted to say where prompts go, since they could lead to your own files. %4</source>
        <translation>Es wurde nichts geschrieben: Der Ausgabeordner %1 des Laufwerks führt aus dem Laufwerk %2 hinaus (nach %3). Den eigenen Ordnern eines Laufwerks wird nicht vertraut, wenn sie festlegen, wohin Ansagen kommen, da sie zu Ihren eigenen Dateien führen könnten. %4</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1:%2: invalid substitution, skipped: %3</source>
        <translation>%1:%2: ungültige Ersetzung, übersprungen: %3</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The rule file %1 changed and was loaded again; these lines are not working rules and are left out until they are mended:</source>
        <translation>Die Regeldatei %1 wurde geändert und neu geladen; diese Zeilen sind keine funktionierenden Regeln und bleiben ausgelassen, bis sie korrigiert sind:</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>No kind of name was chosen (playlists, tracks, artists, albums or genres), so only &quot;%1&quot; and &quot;%2&quot; are handed over.</source>
        <translation>Es wurde keine Art von Namen gewählt (Wiedergabelisten, Titel, Interpreten, Alben oder Genres), daher werden nur „%1“ und „%2“ übergeben.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Speak error for &quot;%1&quot;: no sound output: %2.
Start the sound server (PulseAudio or PipeWire) or choose a sound device in the system&apos;s sound settings, then try again. Making the prompts does not need sound output.</source>
        <translation>Fehler beim Sprechen von „%1“: keine Tonausgabe: %2.
Starten Sie den Soundserver (PulseAudio oder PipeWire) oder wählen Sie in den Toneinstellungen des Systems ein Audiogerät, und versuchen Sie es dann erneut. Zum Erstellen der Ansagen ist keine Tonausgabe nötig.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>%1 of %2 names</source>
        <translation>%1 von %2 Namen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Playlist titles were skipped: %1Profiles/Profiles.ini names no active profile.</source>
        <translation>Die Titel der Wiedergabelisten wurden übersprungen: %1Profiles/Profiles.ini nennt kein aktives Profil.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Playlist titles are skipped: %1Profiles/Profiles.ini names no active profile.</source>
        <translation>Die Titel der Wiedergabelisten werden übersprungen: %1Profiles/Profiles.ini nennt kein aktives Profil.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Playlist titles were skipped: they are read from the active profile of a drive labelled DUZOVI, and no such drive was found or named, nor is there a Profiles/Profiles.ini in the database&apos;s folder.</source>
        <translation>Die Titel der Wiedergabelisten wurden übersprungen: Diese werden aus dem aktiven Profil eines Laufwerks mit der Bezeichnung DUZOVI gelesen, und es wurde weder ein solches Laufwerk gefunden oder angegeben, noch gibt es eine Profiles/Profiles.ini im Ordner der Datenbank.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Playlist titles are skipped: they are read from the active profile of a drive labelled DUZOVI, and no such drive was found or named, nor is there a Profiles/Profiles.ini in the database&apos;s folder.</source>
        <translation>Die Titel der Wiedergabelisten werden übersprungen: Diese werden aus dem aktiven Profil eines Laufwerks mit der Bezeichnung DUZOVI gelesen, und es wurde weder ein solches Laufwerk gefunden oder angegeben, noch gibt es eine Profiles/Profiles.ini im Ordner der Datenbank.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Cancelled.</source>
        <translation>Abgebrochen.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Done.</source>
        <translation>Fertig.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Writing to the drive...</source>
        <translation>Auf das Laufwerk wird geschrieben...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Finishing the names being spoken...</source>
        <translation>Die gerade gesprochenen Namen werden fertiggestellt...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Estimating time left...</source>
        <translation>Restzeit wird geschätzt...</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Failed: %1 (first: %2)</source>
        <translation>Fehlgeschlagen: %1 (zuerst: %2)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Failed: %1</source>
        <translation>Fehlgeschlagen: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Names handed over: %1</source>
        <translation>Übergebene Namen: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Files written: %1</source>
        <translation>Geschriebene Dateien: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Skipped because they existed: %1</source>
        <translation>Übersprungen, da schon vorhanden: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Spoken once for several names: %1</source>
        <translation>Einmal für mehrere Namen gesprochen: %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Written to: %1</source>
        <translation>Geschrieben nach: %1</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Generation cancelled.</source>
        <translation>Erstellung abgebrochen.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Generation finished.</source>
        <translation>Erstellung abgeschlossen.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 names written to %2</source>
        <translation>%1 Namen in %2 geschrieben</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>All files are on the drive; it can be removed now.</source>
        <translation>Alle Dateien sind auf dem Laufwerk; es kann jetzt entfernt werden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>All files are written to disk.</source>
        <translation>Alle Dateien sind auf den Datenträger geschrieben.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>&quot;%1&quot;: %2</source>
        <translation>„%1“: %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&quot;%1&quot; (%2): %3</source>
        <translation>„%1“ (%2): %3</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>The settings in %1 were not read: %2. Settings are read only from a regular file. The choices start from their defaults.</source>
        <translation>Die Einstellungen in %1 wurden nicht gelesen: %2. Einstellungen werden nur aus einer regulären Datei gelesen. Alle Einstellungen beginnen mit ihren Standardwerten.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The settings in %1 were not read: the file is larger than %2 KiB, far more than settings take. The choices start from their defaults, and the file is left as it is.</source>
        <translation>Die Einstellungen in %1 wurden nicht gelesen: Die Datei ist größer als %2 KiB, weit mehr, als Einstellungen brauchen. Alle Einstellungen beginnen mit ihren Standardwerten, und die Datei bleibt unverändert.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Playlist</source>
        <translation>Wiedergabeliste</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Track</source>
        <translation>Titel</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Artist</source>
        <translation>Interpret</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Album</source>
        <translation>Album</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Genre</source>
        <translation>Genre</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>missing</source>
        <comment>the state of a prompt</comment>
        <translation>fehlt</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>current</source>
        <comment>the state of a prompt</comment>
        <translation>aktuell</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>changed</source>
        <comment>the state of a prompt</comment>
        <translation>geändert</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>elsewhere</source>
        <comment>the state of a prompt</comment>
        <translation>anderswo erstellt</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>edited</source>
        <comment>the state of a prompt</comment>
        <translation>bearbeitet</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1 as %2</source>
        <comment>a prompt&apos;s state and the file it is in</comment>
        <translation>%1 als %2</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>rate %1</source>
        <translation>Tempo %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>volume %1</source>
        <translation>Lautstärke %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>the voice&apos;s own format</source>
        <translation>Standardformat der Stimme</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>silence trimmed and loudness levelled</source>
        <translation>Stille gekürzt und Lautheit angeglichen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>not trimmed or levelled</source>
        <translation>weder gekürzt noch angeglichen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>levelled to %1 LUFS</source>
        <translation>auf %1 LUFS angeglichen</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Made by a pass that was cut short: what it says is not known.</source>
        <translation>Von einem abgebrochenen Durchlauf erstellt: Was sie sagt, ist nicht bekannt.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the voice %1</source>
        <translation>der Stimme %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Made from &quot;%1&quot; with %2.</source>
        <translation>Aus „%1“ mit %2 erstellt.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the text (&quot;%1&quot;)</source>
        <translation>der Text („%1“)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the voice (%1)</source>
        <translation>die Stimme (%1)</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>%1 instead of %2</source>
        <translation>%1 statt %2</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Now different: %1.</source>
        <translation>Jetzt anders: %1.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Now different: the rate, volume, format or trimming, which the record of this prompt did not keep.</source>
        <translation>Jetzt anders: Tempo, Lautstärke, Format oder Kürzung, die die Aufzeichnung dieser Ansage nicht festgehalten hat.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Now different: how this version of the program speaks.</source>
        <translation>Jetzt anders: wie diese Version des Programms spricht.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Prompts missing: %1, changed: %2, current: %3, made elsewhere: %4, edited: %5</source>
        <translation>Fehlende Ansagen: %1, geänderte: %2, aktuelle: %3, anderswo erstellte: %4, bearbeitete: %5</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>another program</source>
        <translation>ein anderes Programm</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>, process %1</source>
        <translation>, Prozess %1</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>, started %1</source>
        <translation>, gestartet %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Another pass is making the prompts in %1 (%2). One pass at a time writes into a folder: wait until it ends, then try again.</source>
        <translation>Ein anderer Durchlauf erstellt gerade die Ansagen in %1 (%2). In einen Ordner schreibt jeweils nur ein Durchlauf: Warten Sie, bis er endet, und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&quot;%1&quot; is said as &quot;%2&quot; already: a rule for that would change nothing, so none is added.</source>
        <translation>„%1“ wird schon als „%2“ gesagt: Eine Regel dafür würde nichts ändern, daher wird keine hinzugefügt.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The rules of %1 leave nothing of &quot;%2&quot; to say, so no rule added after them can find it. Change the rule that removes it in the rule file.</source>
        <translation>Die Regeln von %1 lassen von „%2“ nichts zu sagen übrig, daher findet es keine danach hinzugefügte Regel. Ändern Sie in der Regeldatei die Regel, die es entfernt.</translation>
    </message>
    <message numerus="yes">
        <location line="+12"/>
        <source>Remove %n prompt(s) from %1?</source>
        <translation>
            <numerusform>%n Ansage aus %1 entfernen?</numerusform>
            <numerusform>%n Ansagen aus %1 entfernen?</numerusform>
        </translation>
    </message>
    <message>
        <location line="+7"/>
        <source>and %1 more</source>
        <translation>und %1 weitere</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>This program made them, and no name of the drive uses them any more. Files it did not make, or that were changed since, are kept.</source>
        <translation>Dieses Programm hat sie erstellt, und kein Name des Laufwerks verwendet sie mehr. Dateien, die es nicht erstellt hat oder die seitdem geändert wurden, bleiben erhalten.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Removed %1 of %2 orphaned prompts.</source>
        <translation>%1 von %2 verwaisten Ansagen entfernt.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Kept %1: changed since it was listed</source>
        <translation>%1 behalten: seit der Auflistung geändert</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Kept %1: %2</source>
        <translation>%1 behalten: %2</translation>
    </message>
    <message numerus="yes">
        <location line="+8"/>
        <source>%n word(s)</source>
        <translation>
            <numerusform>%n Wort</numerusform>
            <numerusform>%n Wörter</numerusform>
        </translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Install it with: sudo apt install %1</source>
        <translation>Installieren Sie es mit: sudo apt install %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Measured with the CMU Pronouncing Dictionary, which this voice speaks from.</source>
        <translation>Ermittelt mit dem CMU Pronouncing Dictionary, aus dem diese Stimme spricht.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>espeak-ng cannot say which words it guesses: measured with the CMU Pronouncing Dictionary instead, which may differ from the voice&apos;s own dictionary.</source>
        <translation>espeak-ng kann nicht angeben, welche Wörter es rät: Stattdessen mit dem CMU Pronouncing Dictionary ermittelt, das vom eigenen Wörterbuch der Stimme abweichen kann.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>This voice speaks %1: which of its words it guesses cannot be told (only English voices are measured).</source>
        <translation>Diese Stimme spricht %1: Welche ihrer Wörter sie rät, lässt sich nicht ermitteln (nur englische Stimmen werden ermittelt).</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>an unknown language</source>
        <translation>eine unbekannte Sprache</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The CMU Pronouncing Dictionary is not installed, so the words the voice guesses cannot be told. %1</source>
        <translation>Das CMU Pronouncing Dictionary ist nicht installiert, daher lassen sich die Wörter, die die Stimme rät, nicht ermitteln. %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1 to hear in %2; %3 heard</source>
        <translation>%1 zum Anhören in %2; %3 angehört</translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%n name(s)</source>
        <translation>
            <numerusform>%n Namen</numerusform>
            <numerusform>%n Namen</numerusform>
        </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Names with a word the voice guesses: %1 (%2 not yet heard)</source>
        <translation>Namen mit einem Wort, das die Stimme rät: %1 (%2 noch nicht angehört)</translation>
    </message>
</context>
<context>
    <name>VoiceOptions</name>
    <message>
        <location filename="../src/cli/VoiceOptions.cpp" line="+40"/>
        <source>&apos;%1&apos; names %2 audio formats; give more of the name:%3</source>
        <translation>„%1“ passt auf %2 Audioformate; geben Sie mehr vom Namen an:%3</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&apos;%1&apos; names %2 voices; give more of the name:%3</source>
        <translation>„%1“ passt auf %2 Stimmen; geben Sie mehr vom Namen an:%3</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>No audio format is &apos;%1&apos;. See &apos;quorvane formats&apos;.</source>
        <translation>Es gibt kein Audioformat „%1“. Siehe &apos;quorvane formats&apos;.</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>No voice is named &apos;%1&apos;, nor has a name beginning with it or a word like it. See &apos;quorvane voices&apos;.</source>
        <translation>Keine Stimme heißt „%1“ oder hat einen Namen, der so beginnt, oder ein ähnliches Wort im Namen. Siehe &apos;quorvane voices&apos;.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>%1 or %2</source>
        <translation>%1 oder %2</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>--loudness takes %1 (LUFS), not &apos;%2&apos;.</source>
        <translation>--loudness erwartet %1 (LUFS), nicht „%2“.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Rewrite names with the substitution rules of FILE (turns the rules on). Default: RegExpFile and UseRegExp of quorvane.ini.</source>
        <translation>Namen mit den Ersetzungsregeln aus FILE umschreiben (schaltet die Regeln ein). Standard: RegExpFile und UseRegExp aus quorvane.ini.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Use no substitution rules, whatever quorvane.ini says.</source>
        <translation>Keine Ersetzungsregeln verwenden, gleich was in quorvane.ini steht.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The voice named NAME, whose name begins with NAME, or the one voice with a word NAME in its name (slt, rms, Festival; case does not matter; see &apos;quorvane voices&apos;). Default: Voice of quorvane.ini, else the first voice.</source>
        <translation>Die Stimme namens NAME, deren Name mit NAME beginnt, oder die einzige Stimme mit einem Wort NAME im Namen (slt, rms, Festival; Groß-/Kleinschreibung spielt keine Rolle; siehe &apos;quorvane voices&apos;). Standard: Voice aus quorvane.ini, sonst die erste Stimme.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Speaking rate, %1 to %2. Default: Rate of quorvane.ini, else the voice&apos;s own.</source>
        <translation>Sprechtempo, %1 bis %2. Standard: Rate aus quorvane.ini, sonst das eigene Tempo der Stimme.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Volume, %1 to %2. Default: Volume of quorvane.ini, else the voice&apos;s own.</source>
        <translation>Lautstärke, %1 bis %2. Standard: Volume aus quorvane.ini, sonst die eigene Lautstärke der Stimme.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The audio format: the whole text of a Format list item, a beginning only one item has, or its code (see &apos;quorvane formats&apos;; case does not matter). Default: Format of quorvane.ini.</source>
        <translation>Das Audioformat: der ganze Text eines Eintrags der Liste „Format“, ein Anfang, den nur ein Eintrag hat, oder sein Code (siehe &apos;quorvane formats&apos;; Groß-/Kleinschreibung spielt keine Rolle). Standard: Format aus quorvane.ini.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Cut the silence before and after each name and bring every prompt to the same loudness, whatever the voice (the volume still applies). Default: TrimAndLevel of quorvane.ini.</source>
        <translation>Die Stille vor und nach jedem Namen abschneiden und jede Ansage auf dieselbe Lautheit bringen, gleich mit welcher Stimme (die Lautstärke gilt weiterhin). Standard: TrimAndLevel aus quorvane.ini.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Leave the silence and the loudness as the voice makes them, whatever quorvane.ini says.</source>
        <translation>Stille und Lautheit so lassen, wie die Stimme sie erzeugt, gleich was in quorvane.ini steht.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The loudness --trim-and-level brings each prompt to, in LUFS: %1 (peaks are held at -1 dBFS by a limiter). Default: LoudnessTarget of quorvane.ini, else %2.</source>
        <translation>Die Lautheit, auf die --trim-and-level jede Ansage bringt, in LUFS: %1 (Spitzen hält ein Limiter bei -1 dBFS). Standard: LoudnessTarget aus quorvane.ini, sonst %2.</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Name it with --config to use it.</source>
        <translation>Geben Sie die Datei mit --config an, um sie zu verwenden.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Name it with --rules to use it.</source>
        <translation>Geben Sie die Datei mit --rules an, um sie zu verwenden.</translation>
    </message>
</context>
<context>
    <name>VoiceSetup</name>
    <message>
        <location filename="../src/model/VoiceSetup.cpp" line="+111"/>
        <source>the engines&apos; default voice</source>
        <translation>die Standardstimme der Sprach-Engines</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 (not on this machine)</source>
        <translation>%1 (nicht auf diesem Rechner)</translation>
    </message>
</context>
<context>
    <name>VoicesCommand</name>
    <message>
        <location filename="../src/cli/VoicesCommand.cpp" line="+12"/>
        <source>list the voices --voice accepts</source>
        <translation>die Stimmen auflisten, die --voice annimmt</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Lists the voices, by the names --voice and the Voice setting accept (--voice also takes any word of a name that only one voice has).</source>
        <translation>Listet die Stimmen auf, unter den Namen, die --voice und die Einstellung Voice annehmen (--voice nimmt auch jedes Wort eines Namens an, das nur eine Stimme hat).</translation>
    </message>
</context>
<context>
    <name>WaveFileWriter</name>
    <message>
        <location filename="../src/speech/WaveFileWriter.cpp" line="+177"/>
        <source>it is larger than a prompt can be</source>
        <translation>Die Datei ist größer, als eine Ansage sein kann</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>it is not a WAV file</source>
        <translation>Das ist keine WAV-Datei</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>it is a WAV file of %1 channels at %2 Hz, which is no prompt</source>
        <translation>Das ist eine WAV-Datei mit %1 Kanälen bei %2 Hz, also keine Ansage</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>it is longer than a prompt can be</source>
        <translation>Die Aufnahme ist länger, als eine Ansage sein kann</translation>
    </message>
</context>
<context>
    <name>WorkerPool</name>
    <message>
        <location filename="../src/generate/WorkerPool.cpp" line="+61"/>
        <source>the text after the rules, &quot;%1&quot;, is longer than %2 bytes; not spoken</source>
        <translation>Der Text nach den Regeln, „%1“, ist länger als %2 Bytes; nicht gesprochen</translation>
    </message>
    <message numerus="yes">
        <location line="+11"/>
        <source>took longer than %n minute(s); ended</source>
        <translation>
            <numerusform>dauerte länger als %n Minute; beendet</numerusform>
            <numerusform>dauerte länger als %n Minuten; beendet</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>took longer than %n second(s); ended</source>
        <translation>
            <numerusform>dauerte länger als %n Sekunde; beendet</numerusform>
            <numerusform>dauerte länger als %n Sekunden; beendet</numerusform>
        </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>took longer than %1 ms; ended</source>
        <translation>dauerte länger als %1 ms; beendet</translation>
    </message>
    <message>
        <location line="+166"/>
        <source>ended the render worker twice; not tried again</source>
        <translation>Der Sprachprozess wurde dabei zweimal beendet; kein weiterer Versuch</translation>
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
        <location filename="../src/gui/CNamesDlg.cpp" line="+102"/>
        <source>Names or words</source>
        <translation>Namen oder Wörter</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Every name, or the words of the names that the voice has to guess</source>
        <translation>Jeder Name oder die Wörter der Namen, die die Stimme raten muss</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+2"/>
        <source>only names with a word the voice guesses</source>
        <translation>nur mit geratenen Wörtern</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Shows only the names that hold a word the voice has no dictionary entry for and that you have not yet heard</source>
        <translation>Zeigt nur die Namen, die ein Wort enthalten, für das die Stimme keinen Wörterbucheintrag hat und das Sie noch nicht angehört haben</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&amp;Names</source>
        <translation>&amp;Namen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Words</source>
        <translation>&amp;Wörter</translation>
    </message>
    <message>
        <location line="+152"/>
        <source>Reading: %1 of about %2 names</source>
        <translation>Lesen: %1 von etwa %2 Namen</translation>
    </message>
    <message numerus="yes">
        <location line="+4"/>
        <source>%Ln name(s), %1 shown</source>
        <translation>
            <numerusform>%Ln Name, %1 angezeigt</numerusform>
            <numerusform>%Ln Namen, %1 angezeigt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+4"/>
        <source>%Ln name(s), %1 shown (%2 as a pass counts them, %3 files)</source>
        <translation>
            <numerusform>%Ln Name, %1 angezeigt (%2 so, wie ein Durchlauf sie zählt, %3 Dateien)</numerusform>
            <numerusform>%Ln Namen, %1 angezeigt (%2 so, wie ein Durchlauf sie zählt, %3 Dateien)</numerusform>
        </translation>
    </message>
    <message>
        <location line="+6"/>
        <source>; applying the rules again</source>
        <translation>; die Regeln werden erneut angewendet</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>No orphaned prompts in %1: every prompt this program made there is used by a name of the drive.</source>
        <translation>Keine verwaisten Ansagen in %1: Jede Ansage, die dieses Programm dort erstellt hat, wird von einem Namen des Laufwerks verwendet.</translation>
    </message>
    <message>
        <location line="+55"/>
        <source>Saved %1</source>
        <translation>%1 gespeichert</translation>
    </message>
    <message>
        <location line="+61"/>
        <source>Unable to play %1: %2.</source>
        <translation>%1 kann nicht abgespielt werden: %2.</translation>
    </message>
</context>
<context>
    <name>quorvane::CPromptDlg</name>
    <message>
        <location filename="../src/gui/CPromptDlg.cpp" line="+151"/>
        <source>Not used while &quot;Always Replace Output Files&quot; is ticked: every prompt is spoken again, changed or not. Untick it to speak again only the changed prompts.</source>
        <translation>Nicht verwendet, solange „Ausgabedateien immer ersetzen“ angekreuzt ist: Jede Ansage wird erneut gesprochen, ob geändert oder nicht. Entfernen Sie das Häkchen, um nur die geänderten Ansagen erneut zu sprechen.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>&amp;About Quorvane...</source>
        <translation>Ü&amp;ber Quorvane...</translation>
    </message>
    <message>
        <location line="+94"/>
        <source>Enter text you wish spoken here.</source>
        <translation>Geben Sie hier den Text ein, der gesprochen werden soll.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>%1 LUFS</source>
        <translation>%1 LUFS</translation>
    </message>
    <message>
        <location line="+99"/>
        <source>Open Debug Output File</source>
        <translation>Debug-Ausgabedatei öffnen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Text Files (*.txt)</source>
        <translation>Textdateien (*.txt)</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Choose the Track Database</source>
        <translation>Titeldatenbank wählen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Track Databases (artist.db *.db);;All Files (*)</source>
        <translation>Titeldatenbanken (artist.db *.db);;Alle Dateien (*)</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Choose the Output Directory</source>
        <translation>Ausgabeordner wählen</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Saved %1</source>
        <translation>%1 gespeichert</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Save As WAV</source>
        <translation>Als WAV speichern</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>WAV Files (*.wav)</source>
        <translation>WAV-Dateien (*.wav)</translation>
    </message>
    <message>
        <location line="+83"/>
        <source>Save the choices of this window to %1; the next start restores them. Nothing is saved otherwise.</source>
        <translation>Die Einstellungen dieses Fensters in %1 speichern; der nächste Start stellt sie wieder her. Sonst wird nichts gespeichert.</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Start the program in another folder, or name the file with --config.</source>
        <translation>Starten Sie das Programm in einem anderen Ordner, oder geben Sie die Datei mit --config an.</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Settings saved to %1</source>
        <translation>Einstellungen in %1 gespeichert</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Unable to save settings to %1: %2</source>
        <translation>Die Einstellungen können nicht in %1 gespeichert werden: %2</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>To write there all the same, type or choose the folder in the Output Directory field.</source>
        <translation>Um trotzdem dorthin zu schreiben, geben Sie den Ordner im Feld „Ausgabeordner“ ein oder wählen Sie ihn dort.</translation>
    </message>
    <message>
        <location line="+65"/>
        <source>Show Details... lists each name that failed and why.</source>
        <translation>„Details einblenden...“ zeigt jeden Namen, der misslungen ist, und den Grund dafür.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Open Output Folder</source>
        <translation>Ausgabeordner öffnen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Unable to open the folder %1: no program to show folders was found.</source>
        <translation>Der Ordner %1 kann nicht geöffnet werden: Es wurde kein Programm zum Anzeigen von Ordnern gefunden.</translation>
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
    <name>quorvane::RuleFileKeeper</name>
    <message>
        <location filename="../src/gui/RuleFileKeeper.cpp" line="+56"/>
        <source>Choose it with the &quot;...&quot; button beside Regexps to use it.</source>
        <translation>Um sie zu verwenden, wählen Sie sie mit der Schaltfläche „...“ neben „Regeln“.</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Open Substition File</source>
        <translation>Regeldatei öffnen</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+190"/>
        <source>Text Files (*.txt)</source>
        <translation>Textdateien (*.txt)</translation>
    </message>
    <message>
        <location line="-126"/>
        <source>No substitution rules apply until it can be read again.</source>
        <translation>Bis die Datei wieder gelesen werden kann, gelten keine Ersetzungsregeln.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>No substitution rules apply until a rule file that can be read is chosen with the &quot;...&quot; button beside Regexps.</source>
        <translation>Bis mit der Schaltfläche „...“ neben „Regeln“ eine lesbare Regeldatei gewählt wird, gelten keine Ersetzungsregeln.</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>No rule file is chosen. Choose one with the &quot;...&quot; button beside Regexps, or make one with &quot;Fix pronunciation...&quot; in the Names window.</source>
        <translation>Es ist keine Regeldatei gewählt. Wählen Sie eine mit der Schaltfläche „...“ neben „Regeln“, oder legen Sie mit „Aussprache korrigieren...“ im Namensfenster eine an.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The rule file %1 is not there. Choose another with the &quot;...&quot; button beside Regexps.</source>
        <translation>Die Regeldatei %1 ist nicht vorhanden. Wählen Sie mit der Schaltfläche „...“ neben „Regeln“ eine andere.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Unable to open the rule file %1: no program to edit text files was found. Open it in a text editor yourself.</source>
        <translation>Die Regeldatei %1 kann nicht geöffnet werden: Es wurde kein Programm zum Bearbeiten von Textdateien gefunden. Öffnen Sie sie selbst in einem Texteditor.</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>No rule file is chosen. On OK you choose a rule file or name a new one; the rule is added to it (to a copy of it in %1 when it is a file of installed software or one you cannot write) and Regexps is ticked in the main window.</source>
        <translation>Es ist keine Regeldatei gewählt. Mit OK wählen Sie eine Regeldatei oder benennen eine neue; die Regel wird ihr hinzugefügt (einer Kopie davon in %1, wenn sie eine Datei installierter Software ist oder eine, in die Sie nicht schreiben können), und „Regeln“ wird im Hauptfenster angekreuzt.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>On OK the rule is added to %1, a copy of %2 made now, because %3. The copy becomes the rule file (Save Settings keeps the choice for the next start).</source>
        <translation>Mit OK wird die Regel der Datei %1 hinzugefügt, einer jetzt angelegten Kopie von %2, denn %3. Die Kopie wird zur Regeldatei („Einstellungen speichern“ behält diese Wahl für den nächsten Start bei).</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>On OK the rule is added to %1, a copy of %2 made now, because %3. The copy becomes the rule file (Save Settings keeps the choice for the next start), and Regexps is ticked in the main window so that the rules apply.</source>
        <translation>Mit OK wird die Regel der Datei %1 hinzugefügt, einer jetzt angelegten Kopie von %2, denn %3. Die Kopie wird zur Regeldatei („Einstellungen speichern“ behält diese Wahl für den nächsten Start bei), und „Regeln“ wird im Hauptfenster angekreuzt, damit die Regeln gelten.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>On OK the rule is added to %1.</source>
        <translation>Mit OK wird die Regel der Datei %1 hinzugefügt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>On OK the rule is added to %1, and Regexps is ticked in the main window so that the rules apply.</source>
        <translation>Mit OK wird die Regel der Datei %1 hinzugefügt, und „Regeln“ wird im Hauptfenster angekreuzt, damit die Regeln gelten.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Choose or Create a Rule File</source>
        <translation>Regeldatei wählen oder anlegen</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>Unable to copy the rule file to %1: %2</source>
        <translation>Die Regeldatei kann nicht nach %1 kopiert werden: %2</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Unable to add the rule to %1: %2</source>
        <translation>Die Regel kann der Datei %1 nicht hinzugefügt werden: %2</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Unable to take the rule back from %1: %2</source>
        <translation>Die Regel kann nicht aus %1 zurückgenommen werden: %2</translation>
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
