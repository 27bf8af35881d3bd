<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Charset</name>
    <message>
        <source>Western European</source>
        <translation>Westeuropäisch</translation>
    </message>
    <message>
        <source>Western European, the default</source>
        <translation>Westeuropäisch, die Voreinstellung</translation>
    </message>
    <message>
        <source>Symbol, read as Western European</source>
        <translation>Symbol, als Westeuropäisch gelesen</translation>
    </message>
    <message>
        <source>Western European, Mac</source>
        <translation>Westeuropäisch, Mac</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japanisch</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>Koreanisch</translation>
    </message>
    <message>
        <source>Korean, Johab</source>
        <translation>Koreanisch, Johab</translation>
    </message>
    <message>
        <source>Chinese, Simplified</source>
        <translation>Chinesisch, vereinfacht</translation>
    </message>
    <message>
        <source>Chinese, Traditional</source>
        <translation>Chinesisch, traditionell</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>Griechisch</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>Türkisch</translation>
    </message>
    <message>
        <source>Vietnamese</source>
        <translation>Vietnamesisch</translation>
    </message>
    <message>
        <source>Hebrew</source>
        <translation>Hebräisch</translation>
    </message>
    <message>
        <source>Arabic</source>
        <translation>Arabisch</translation>
    </message>
    <message>
        <source>Baltic</source>
        <translation>Baltisch</translation>
    </message>
    <message>
        <source>Cyrillic</source>
        <translation>Kyrillisch</translation>
    </message>
    <message>
        <source>Thai</source>
        <translation>Thailändisch</translation>
    </message>
    <message>
        <source>Central European</source>
        <translation>Mitteleuropäisch</translation>
    </message>
    <message>
        <source>DOS, United States</source>
        <translation>DOS, Vereinigte Staaten</translation>
    </message>
</context>
<context>
    <name>CharsetMenu</name>
    <message>
        <source>&amp;Character set</source>
        <translation>Zeichen&amp;satz</translation>
    </message>
    <message>
        <source>None of the character sets could hold it all.</source>
        <translation>Keiner der Zeichensätze kann alles aufnehmen.</translation>
    </message>
    <message>
        <source> could hold it: choose it in Fonts &gt; Character set.</source>
        <translation> kann es aufnehmen: unter Schriftarten &gt; Zeichensatz wählen.</translation>
    </message>
    <message>
        <source> or </source>
        <translation> oder </translation>
    </message>
    <message>
        <source> could hold it: choose one in Fonts &gt; Character set.</source>
        <translation> können es aufnehmen: einen davon unter Schriftarten &gt; Zeichensatz wählen.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>unknown option %1</source>
        <translation>unbekannte Option %1</translation>
    </message>
    <message>
        <source>at most two files can be opened, SOURCE and DESTINATION; %1 were given</source>
        <translation>höchstens zwei Dateien können geöffnet werden, QUELLE und ZIEL; angegeben wurden %1</translation>
    </message>
    <message>
        <source>--language needs a language, such as de</source>
        <translation>--language braucht eine Sprache, etwa de</translation>
    </message>
    <message>
        <source>--memory needs the memory&apos;s file</source>
        <translation>--memory braucht die Datei des Übersetzungsspeichers</translation>
    </message>
</context>
<context>
    <name>Count</name>
    <message numerus="yes">
        <source> %n translations whose keys it lacks are kept aside.</source>
        <translation>
            <numerusform> %n Übersetzung, deren Schlüssel ihr fehlt, wird beiseitegelegt.</numerusform>
            <numerusform> %n Übersetzungen, deren Schlüssel ihr fehlen, werden beiseitegelegt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>fill of %n empty entries</source>
        <translation>
            <numerusform>Füllen von %n leeren Eintrag</numerusform>
            <numerusform>Füllen von %n leeren Einträgen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Showing all %n entries.</source>
        <translation>
            <numerusform>%n Eintrag wird angezeigt.</numerusform>
            <numerusform>Alle %n Einträge werden angezeigt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Showing %1 of %n entries: %2.</source>
        <translation>
            <numerusform>%1 von %n Eintrag wird angezeigt: %2.</numerusform>
            <numerusform>%1 von %n Einträgen werden angezeigt: %2.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n texts</source>
        <translation>
            <numerusform>%n Text</numerusform>
            <numerusform>%n Texte</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n unsaved changes in %1.</source>
        <translation>
            <numerusform>%n ungespeicherte Änderung in %1.</numerusform>
            <numerusform>%n ungespeicherte Änderungen in %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>
%n translations kept aside, whose keys the source file lacks.</source>
        <translation>
            <numerusform>
%n Übersetzung beiseitegelegt, deren Schlüssel der Quelldatei fehlt.</numerusform>
            <numerusform>
%n Übersetzungen beiseitegelegt, deren Schlüssel der Quelldatei fehlen.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n translations in %1 have no key in the source file and will be removed. Save anyway?</source>
        <translation>
            <numerusform>%n Übersetzung in %1 hat keinen Schlüssel in der Quelldatei und wird entfernt. Trotzdem speichern?</numerusform>
            <numerusform>%n Übersetzungen in %1 haben keinen Schlüssel in der Quelldatei und werden entfernt. Trotzdem speichern?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>
%1: %n changed entries</source>
        <translation>
            <numerusform>
%1: %n geänderter Eintrag</numerusform>
            <numerusform>
%1: %n geänderte Einträge</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n changes of %1 have no key in the table and were not restored.</source>
        <translation>
            <numerusform>%n Änderung von %1 hat keinen Schlüssel in der Tabelle und wurde nicht wiederhergestellt.</numerusform>
            <numerusform>%n Änderungen von %1 haben keinen Schlüssel in der Tabelle und wurden nicht wiederhergestellt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Restored %n unsaved changes.</source>
        <translation>
            <numerusform>%n ungespeicherte Änderung wiederhergestellt.</numerusform>
            <numerusform>%n ungespeicherte Änderungen wiederhergestellt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Exported %n entries, %1 of them translated.</source>
        <translation>
            <numerusform>%n Eintrag exportiert, davon %1 übersetzt.</numerusform>
            <numerusform>%n Einträge exportiert, davon %1 übersetzt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>import of %n translations</source>
        <translation>
            <numerusform>Import von %n Übersetzung</numerusform>
            <numerusform>Import von %n Übersetzungen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Imported %n translations.</source>
        <translation>
            <numerusform>%n Übersetzung importiert.</numerusform>
            <numerusform>%n Übersetzungen importiert.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> %n fuzzy entries were skipped.</source>
        <translation>
            <numerusform> %n unscharfer Eintrag wurde übersprungen.</numerusform>
            <numerusform> %n unscharfe Einträge wurden übersprungen.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> %n keys are not in the table: %1</source>
        <translation>
            <numerusform> %n Schlüssel ist nicht in der Tabelle: %1</numerusform>
            <numerusform> %n Schlüssel sind nicht in der Tabelle: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Nothing was imported: %n translations cannot be stored in the destination&apos;s character set (%1):
%2</source>
        <translation>
            <numerusform>Nichts wurde importiert: %n Übersetzung lässt sich im Zeichensatz des Ziels (%1) nicht speichern:
%2</numerusform>
            <numerusform>Nichts wurde importiert: %n Übersetzungen lassen sich im Zeichensatz des Ziels (%1) nicht speichern:
%2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n translated entries</source>
        <translation>
            <numerusform>%n übersetzter Eintrag</numerusform>
            <numerusform>%n übersetzte Einträge</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n problems</source>
        <translation>
            <numerusform>%n Problem</numerusform>
            <numerusform>%n Probleme</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n problems: %1</source>
        <translation>
            <numerusform>%n Problem: %1</numerusform>
            <numerusform>%n Probleme: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Nothing was filled: %n translations cannot be stored in the destination&apos;s character set (%1):
%2</source>
        <translation>
            <numerusform>Nichts wurde gefüllt: %n Übersetzung lässt sich im Zeichensatz des Ziels (%1) nicht speichern:
%2</numerusform>
            <numerusform>Nichts wurde gefüllt: %n Übersetzungen lassen sich im Zeichensatz des Ziels (%1) nicht speichern:
%2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>fill of %n entries from memory</source>
        <translation>
            <numerusform>Füllen von %n Eintrag aus dem Speicher</numerusform>
            <numerusform>Füllen von %n Einträgen aus dem Speicher</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Filled %n empty translations from memory.</source>
        <translation>
            <numerusform>%n leere Übersetzung aus dem Speicher gefüllt.</numerusform>
            <numerusform>%n leere Übersetzungen aus dem Speicher gefüllt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Glossary %1 attached: %n terms.</source>
        <translation>
            <numerusform>Glossar %1 angehängt: %n Begriff.</numerusform>
            <numerusform>Glossar %1 angehängt: %n Begriffe.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DialogService</name>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Later</source>
        <translation>&amp;Später</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>&amp;Verwerfen</translation>
    </message>
    <message>
        <source>
This file is read-only or lies in a folder that cannot be written.
Choose another file.</source>
        <translation>
Diese Datei ist schreibgeschützt oder liegt in einem Ordner, in den nicht geschrieben werden kann.
Wählen Sie eine andere Datei.</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
</context>
<context>
    <name>EntryPane</name>
    <message>
        <source>Source text</source>
        <translation>Quelltext</translation>
    </message>
    <message>
        <source>Translation</source>
        <translation>Übersetzung</translation>
    </message>
    <message>
        <source>Previous source text</source>
        <translation>Früherer Quelltext</translation>
    </message>
    <message>
        <source>Key:</source>
        <translation>Schlüssel:</translation>
    </message>
    <message>
        <source>Source:</source>
        <translation>Quelle:</translation>
    </message>
    <message>
        <source>&amp;Translation:</source>
        <translation>&amp;Übersetzung:</translation>
    </message>
    <message>
        <source>Problems:</source>
        <translation>Probleme:</translation>
    </message>
    <message>
        <source>Comments:</source>
        <translation>Kommentare:</translation>
    </message>
    <message>
        <source>Previous source:</source>
        <translation>Frühere Quelle:</translation>
    </message>
    <message>
        <source>Memory:</source>
        <translation>Speicher:</translation>
    </message>
</context>
<context>
    <name>FindBar</name>
    <message>
        <source>F&amp;ind:</source>
        <translation>Su&amp;chen:</translation>
    </message>
    <message>
        <source>&amp;Keys</source>
        <translation>Sch&amp;lüssel</translation>
    </message>
    <message>
        <source>So&amp;urce</source>
        <translation>Q&amp;uelle</translation>
    </message>
    <message>
        <source>Des&amp;tination</source>
        <translation>Zi&amp;el</translation>
    </message>
    <message>
        <source>&amp;Match case</source>
        <translation>&amp;Groß-/Kleinschreibung</translation>
    </message>
    <message>
        <source>Match a&amp;ccents</source>
        <translation>Akzen&amp;te beachten</translation>
    </message>
    <message>
        <source>Replace &amp;with:</source>
        <translation>Ersetzen &amp;mit:</translation>
    </message>
    <message>
        <source>Who&amp;le words</source>
        <translation>Nur ganze &amp;Wörter</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>E&amp;rsetzen</translation>
    </message>
    <message>
        <source>Replace &amp;all</source>
        <translation>Alle ersetze&amp;n</translation>
    </message>
</context>
<context>
    <name>GoToKeyDialog</name>
    <message>
        <source>Go to key</source>
        <translation>Gehe zu Schlüssel</translation>
    </message>
    <message>
        <source>&amp;Key:</source>
        <translation>&amp;Schlüssel:</translation>
    </message>
    <message>
        <source>More keys hold it: type more of the key.</source>
        <translation>Mehrere Schlüssel enthalten das: tippen Sie mehr vom Schlüssel.</translation>
    </message>
</context>
<context>
    <name>LongTextEditor</name>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>E&amp;infügen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alles auswählen</translation>
    </message>
</context>
<context>
    <name>Manual</name>
    <message>
        <source>1. What parlex is for</source>
        <translation>1. Wofür parlex da ist</translation>
    </message>
    <message>
        <source>2. The window</source>
        <translation>2. Das Fenster</translation>
    </message>
    <message>
        <source>3. A typical session</source>
        <translation>3. Eine typische Sitzung</translation>
    </message>
    <message>
        <source>4. Language files</source>
        <translation>4. Sprachdateien</translation>
    </message>
    <message>
        <source>What a line means</source>
        <translation>Was eine Zeile bedeutet</translation>
    </message>
    <message>
        <source>What parlex writes</source>
        <translation>Was parlex schreibt</translation>
    </message>
    <message>
        <source>5. Commands and shortcuts</source>
        <translation>5. Befehle und Tastenkürzel</translation>
    </message>
    <message>
        <source>File menu</source>
        <translation>Menü Datei</translation>
    </message>
    <message>
        <source>Edit menu</source>
        <translation>Menü Bearbeiten</translation>
    </message>
    <message>
        <source>Fonts menu</source>
        <translation>Menü Schriftarten</translation>
    </message>
    <message>
        <source>Special functions menu</source>
        <translation>Menü Sonderfunktionen</translation>
    </message>
    <message>
        <source>Help menu</source>
        <translation>Menü Hilfe</translation>
    </message>
    <message>
        <source>When commands are available</source>
        <translation>Wann Befehle verfügbar sind</translation>
    </message>
    <message>
        <source>6. Unsaved changes and recovery after a crash</source>
        <translation>6. Ungespeicherte Änderungen und Wiederherstellung nach einem Absturz</translation>
    </message>
    <message>
        <source>7. The grid and editing</source>
        <translation>7. Die Tabelle und das Bearbeiten</translation>
    </message>
    <message>
        <source>Moving around</source>
        <translation>Bewegen</translation>
    </message>
    <message>
        <source>Editing a text</source>
        <translation>Einen Text bearbeiten</translation>
    </message>
    <message>
        <source>The entry pane</source>
        <translation>Der Eintragsbereich</translation>
    </message>
    <message>
        <source>Copy, cut and paste</source>
        <translation>Kopieren, Ausschneiden und Einfügen</translation>
    </message>
    <message>
        <source>Showing some of the entries</source>
        <translation>Einen Teil der Einträge anzeigen</translation>
    </message>
    <message>
        <source>8. Fonts and character sets</source>
        <translation>8. Schriftarten und Zeichensätze</translation>
    </message>
    <message>
        <source>INTL_FONT: the font face</source>
        <translation>INTL_FONT: die Schriftart</translation>
    </message>
    <message>
        <source>INTL_CHARSET: the character set of the translation</source>
        <translation>INTL_CHARSET: der Zeichensatz der Übersetzung</translation>
    </message>
    <message>
        <source>Choosing the character set</source>
        <translation>Den Zeichensatz wählen</translation>
    </message>
    <message>
        <source>9. Loading and saving in detail</source>
        <translation>9. Laden und Speichern im Einzelnen</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>Saving</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Your files are safe</source>
        <translation>Ihre Dateien sind sicher</translation>
    </message>
    <message>
        <source>The remembered folder</source>
        <translation>Der gemerkte Ordner</translation>
    </message>
    <message>
        <source>10. Finding, replacing and filling</source>
        <translation>10. Suchen, Ersetzen und Füllen</translation>
    </message>
    <message>
        <source>Find next empty entry (F11)</source>
        <translation>Nächsten leeren Eintrag suchen (F11)</translation>
    </message>
    <message>
        <source>Find previous empty entry (Shift+F11)</source>
        <translation>Vorherigen leeren Eintrag suchen (Umschalt+F11)</translation>
    </message>
    <message>
        <source>Find and replace (Ctrl+F, Ctrl+H)</source>
        <translation>Suchen und Ersetzen (Strg+F, Strg+H)</translation>
    </message>
    <message>
        <source>Go to key (Ctrl+L)</source>
        <translation>Gehe zu Schlüssel (Strg+L)</translation>
    </message>
    <message>
        <source>Fill all empty entries (F12)</source>
        <translation>Alle leeren Einträge füllen (F12)</translation>
    </message>
    <message>
        <source>Problems in the translation (Ctrl+F11)</source>
        <translation>Probleme in der Übersetzung (Strg+F11)</translation>
    </message>
    <message>
        <source>Compare with previous source</source>
        <translation>Mit früherer Quelle vergleichen</translation>
    </message>
    <message>
        <source>11. The batch tool parlex-cli</source>
        <translation>11. Das Stapelwerkzeug parlex-cli</translation>
    </message>
    <message>
        <source>Exchange with other translation tools</source>
        <translation>Austausch mit anderen Übersetzungswerkzeugen</translation>
    </message>
    <message>
        <source>Checking translations</source>
        <translation>Übersetzungen prüfen</translation>
    </message>
    <message>
        <source>12. Messages</source>
        <translation>12. Meldungen</translation>
    </message>
    <message>
        <source>13. Files and settings</source>
        <translation>13. Dateien und Einstellungen</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Befehl</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Tool button</source>
        <translation>Werkzeugknopf</translation>
    </message>
    <message>
        <source>What it does</source>
        <translation>Was er tut</translation>
    </message>
    <message>
        <source>Load source file</source>
        <translation>Quelldatei laden</translation>
    </message>
    <message>
        <source>(Rel-)Load source file</source>
        <translation>Quelldatei (neu) laden</translation>
    </message>
    <message>
        <source>Save source file</source>
        <translation>Quelldatei speichern</translation>
    </message>
    <message>
        <source>Save source file as</source>
        <translation>Quelldatei speichern unter</translation>
    </message>
    <message>
        <source>Load destination file</source>
        <translation>Zieldatei laden</translation>
    </message>
    <message>
        <source>(Rel-)Load destination file</source>
        <translation>Zieldatei (neu) laden</translation>
    </message>
    <message>
        <source>Save destination file</source>
        <translation>Zieldatei speichern</translation>
    </message>
    <message>
        <source>Save destination file as</source>
        <translation>Zieldatei speichern unter</translation>
    </message>
    <message>
        <source>Recent pairs</source>
        <translation>Letzte Paare</translation>
    </message>
    <message>
        <source>Reopen last pair</source>
        <translation>Letztes Paar wieder öffnen</translation>
    </message>
    <message>
        <source>Export translation...</source>
        <translation>Übersetzung exportieren...</translation>
    </message>
    <message>
        <source>Import translation...</source>
        <translation>Übersetzung importieren...</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Find...</source>
        <translation>Suchen...</translation>
    </message>
    <message>
        <source>Replace...</source>
        <translation>Ersetzen...</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Nächstes suchen</translation>
    </message>
    <message>
        <source>Find previous</source>
        <translation>Vorheriges suchen</translation>
    </message>
    <message>
        <source>Copy source text</source>
        <translation>Quelltext kopieren</translation>
    </message>
    <message>
        <source>Set source file font</source>
        <translation>Schriftart der Quelldatei</translation>
    </message>
    <message>
        <source>Set destination file font</source>
        <translation>Schriftart der Zieldatei</translation>
    </message>
    <message>
        <source>Character set</source>
        <translation>Zeichensatz</translation>
    </message>
    <message>
        <source>Find next empty entry</source>
        <translation>Nächsten leeren Eintrag suchen</translation>
    </message>
    <message>
        <source>Find previous empty entry</source>
        <translation>Vorherigen leeren Eintrag suchen</translation>
    </message>
    <message>
        <source>Next problem</source>
        <translation>Nächstes Problem</translation>
    </message>
    <message>
        <source>Go to key...</source>
        <translation>Gehe zu Schlüssel...</translation>
    </message>
    <message>
        <source>Fill all empty entries ...</source>
        <translation>Alle leeren Einträge füllen ...</translation>
    </message>
    <message>
        <source>Compare with previous source...</source>
        <translation>Mit früherer Quelle vergleichen...</translation>
    </message>
    <message>
        <source>Update charset</source>
        <translation>Zeichensatz aktualisieren</translation>
    </message>
    <message>
        <source>Next entry</source>
        <translation>Nächster Eintrag</translation>
    </message>
    <message>
        <source>Previous entry</source>
        <translation>Vorheriger Eintrag</translation>
    </message>
    <message>
        <source>Next empty or problem entry</source>
        <translation>Nächster leerer oder problematischer Eintrag</translation>
    </message>
    <message>
        <source>Previous empty or problem entry</source>
        <translation>Vorheriger leerer oder problematischer Eintrag</translation>
    </message>
    <message>
        <source>Commit and go to next empty entry</source>
        <translation>Übernehmen und zum nächsten leeren Eintrag</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Handbuch</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>All the languages at once, and reports for CI</source>
        <translation>Alle Sprachen auf einmal und Berichte für CI</translation>
    </message>
    <message>
        <source>Spelling</source>
        <translation>Rechtschreibung</translation>
    </message>
    <message>
        <source>The translation memory</source>
        <translation>Der Übersetzungsspeicher</translation>
    </message>
    <message>
        <source>Add to memory...</source>
        <translation>Zum Speicher hinzufügen...</translation>
    </message>
    <message>
        <source>Fill from memory...</source>
        <translation>Aus dem Speicher füllen...</translation>
    </message>
    <message>
        <source>Insert suggestion 1, 2, 3</source>
        <translation>Vorschlag 1, 2, 3 einfügen</translation>
    </message>
    <message>
        <source>Checks across rows, on screen and against a glossary</source>
        <translation>Prüfungen über Zeilen hinweg, am Bildschirm und gegen ein Glossar</translation>
    </message>
</context>
<context>
    <name>ProblemMarks</name>
    <message>
        <source>source changed</source>
        <translation>Quelle geändert</translation>
    </message>
    <message>
        <source>the translation was made for an earlier source text</source>
        <translation>die Übersetzung wurde für einen früheren Quelltext gemacht</translation>
    </message>
</context>
<context>
    <name>RecoveryJournal</name>
    <message>
        <source>the folder cannot be created</source>
        <translation>der Ordner kann nicht angelegt werden</translation>
    </message>
</context>
<context>
    <name>SpellingLanguageMenu</name>
    <message>
        <source>Spelling language</source>
        <translation>Sprache der Rechtschreibprüfung</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>(no suggestions)</source>
        <translation>(keine Vorschläge)</translation>
    </message>
    <message>
        <source>Add to dictionary</source>
        <translation>Zum Wörterbuch hinzufügen</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorieren</translation>
    </message>
</context>
<context>
    <name>SuggestionList</name>
    <message>
        <source>Suggestions from the memory</source>
        <translation>Vorschläge aus dem Speicher</translation>
    </message>
</context>
<context>
    <name>TAboutForm</name>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Datum:</translation>
    </message>
    <message>
        <source>30 September 2003</source>
        <translation>30. September 2003</translation>
    </message>
    <message>
        <source>Author:</source>
        <translation>Autor:</translation>
    </message>
    <message>
        <source>the parlex developers</source>
        <translation>die Entwickler von parlex</translation>
    </message>
</context>
<context>
    <name>TFillForm</name>
    <message>
        <source>Fill empty entries</source>
        <translation>Leere Einträge füllen</translation>
    </message>
    <message>
        <source>Fill empty entries in the destination file</source>
        <translation>Leere Einträge der Zieldatei füllen</translation>
    </message>
    <message>
        <source>Entry:</source>
        <translation>Eintrag:</translation>
    </message>
    <message>
        <source>&amp;Do it!</source>
        <translation>&amp;Ausführen!</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>&amp;Source file:</source>
        <translation>&amp;Quelldatei:</translation>
    </message>
    <message>
        <source>&amp;Destination file:</source>
        <translation>&amp;Zieldatei:</translation>
    </message>
    <message>
        <source>Content:</source>
        <translation>Inhalt:</translation>
    </message>
    <message>
        <source>Load source file</source>
        <translation>Quelldatei laden</translation>
    </message>
    <message>
        <source>(Re-)Load source file</source>
        <translation>Quelldatei (neu) laden</translation>
    </message>
    <message>
        <source>Set font for source file</source>
        <translation>Schriftart der Quelldatei festlegen</translation>
    </message>
    <message>
        <source>Save source file</source>
        <translation>Quelldatei speichern</translation>
    </message>
    <message>
        <source>Save source file as ...</source>
        <translation>Quelldatei speichern unter ...</translation>
    </message>
    <message>
        <source>Load destination file</source>
        <translation>Zieldatei laden</translation>
    </message>
    <message>
        <source>(Re-)Load destination file</source>
        <translation>Zieldatei (neu) laden</translation>
    </message>
    <message>
        <source>Set font for destination file</source>
        <translation>Schriftart der Zieldatei festlegen</translation>
    </message>
    <message>
        <source>Find next empty entry</source>
        <translation>Nächsten leeren Eintrag suchen</translation>
    </message>
    <message>
        <source>Save destination file</source>
        <translation>Zieldatei speichern</translation>
    </message>
    <message>
        <source>Save destination file as ...</source>
        <translation>Zieldatei speichern unter ...</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>(Rel-)Load source file</source>
        <translation>Quelldatei (neu) laden</translation>
    </message>
    <message>
        <source>Save source file as</source>
        <translation>Quelldatei speichern unter</translation>
    </message>
    <message>
        <source>(Rel-)Load destination file</source>
        <translation>Zieldatei (neu) laden</translation>
    </message>
    <message>
        <source>Save destination file as</source>
        <translation>Zieldatei speichern unter</translation>
    </message>
    <message>
        <source>Recent &amp;pairs</source>
        <translation>Letzte &amp;Paare</translation>
    </message>
    <message>
        <source>&amp;Reopen last pair</source>
        <translation>Letztes Paar &amp;wieder öffnen</translation>
    </message>
    <message>
        <source>&amp;Export translation...</source>
        <translation>Übersetzung &amp;exportieren...</translation>
    </message>
    <message>
        <source>&amp;Import translation...</source>
        <translation>Übersetzung &amp;importieren...</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;Suchen...</translation>
    </message>
    <message>
        <source>&amp;Replace...</source>
        <translation>&amp;Ersetzen...</translation>
    </message>
    <message>
        <source>Find &amp;next</source>
        <translation>&amp;Nächstes suchen</translation>
    </message>
    <message>
        <source>Find pre&amp;vious</source>
        <translation>&amp;Vorheriges suchen</translation>
    </message>
    <message>
        <source>Copy source text</source>
        <translation>Quelltext kopieren</translation>
    </message>
    <message>
        <source>&amp;Show</source>
        <translation>&amp;Anzeigen</translation>
    </message>
    <message>
        <source>&amp;All entries</source>
        <translation>&amp;Alle Einträge</translation>
    </message>
    <message>
        <source>&amp;Empty translations</source>
        <translation>&amp;Leere Übersetzungen</translation>
    </message>
    <message>
        <source>&amp;Translated</source>
        <translation>Ü&amp;bersetzte</translation>
    </message>
    <message>
        <source>&amp;Changed since load or save</source>
        <translation>&amp;Geändert seit Laden oder Speichern</translation>
    </message>
    <message>
        <source>&amp;Source changed</source>
        <translation>&amp;Quelle geändert</translation>
    </message>
    <message>
        <source>F&amp;onts</source>
        <translation>Schrift&amp;arten</translation>
    </message>
    <message>
        <source>Set &amp;source file font</source>
        <translation>Schriftart der &amp;Quelldatei</translation>
    </message>
    <message>
        <source>Set &amp;destination file font</source>
        <translation>Schriftart der &amp;Zieldatei</translation>
    </message>
    <message>
        <source>S&amp;pecial functions</source>
        <translation>&amp;Sonderfunktionen</translation>
    </message>
    <message>
        <source>Find previous empty entry</source>
        <translation>Vorherigen leeren Eintrag suchen</translation>
    </message>
    <message>
        <source>Next problem</source>
        <translation>Nächstes Problem</translation>
    </message>
    <message>
        <source>Go to key...</source>
        <translation>Gehe zu Schlüssel...</translation>
    </message>
    <message>
        <source>Fill all empty entries ...</source>
        <translation>Alle leeren Einträge füllen ...</translation>
    </message>
    <message>
        <source>Compare with previous source...</source>
        <translation>Mit früherer Quelle vergleichen...</translation>
    </message>
    <message>
        <source>Update charset</source>
        <translation>Zeichensatz aktualisieren</translation>
    </message>
    <message>
        <source>Next entry</source>
        <translation>Nächster Eintrag</translation>
    </message>
    <message>
        <source>Previous entry</source>
        <translation>Vorheriger Eintrag</translation>
    </message>
    <message>
        <source>Next empty or problem entry</source>
        <translation>Nächster leerer oder problematischer Eintrag</translation>
    </message>
    <message>
        <source>Previous empty or problem entry</source>
        <translation>Vorheriger leerer oder problematischer Eintrag</translation>
    </message>
    <message>
        <source>Commit and go to next empty entry</source>
        <translation>Übernehmen und zum nächsten leeren Eintrag</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Manual</source>
        <translation>&amp;Handbuch</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>Source file</source>
        <translation>Quelldatei</translation>
    </message>
    <message>
        <source>Destination file</source>
        <translation>Zieldatei</translation>
    </message>
    <message>
        <source>Ready.</source>
        <translation>Bereit.</translation>
    </message>
    <message>
        <source>Line number: </source>
        <translation>Zeile: </translation>
    </message>
    <message>
        <source>The text holds a line break, which a language file cannot store: each entry is one line. Remove the line break (it shows as a space) and try again.</source>
        <translation>Der Text enthält einen Zeilenumbruch, den eine Sprachdatei nicht speichern kann: jeder Eintrag ist eine Zeile. Entfernen Sie den Zeilenumbruch (er erscheint als Leerzeichen) und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Loading source file replaces the keys and source texts. Translations follow their keys; those whose key the new file lacks are kept aside.
Continue?</source>
        <translation>Das Laden der Quelldatei ersetzt die Schlüssel und Quelltexte. Übersetzungen folgen ihren Schlüsseln; solche, deren Schlüssel der neuen Datei fehlt, werden beiseitegelegt.
Fortfahren?</translation>
    </message>
    <message>
        <source>Source file was not (re)loaded.</source>
        <translation>Die Quelldatei wurde nicht (neu) geladen.</translation>
    </message>
    <message>
        <source>Source file does not exist!</source>
        <translation>Die Quelldatei existiert nicht!</translation>
    </message>
    <message>
        <source>Source file was not loaded.</source>
        <translation>Die Quelldatei wurde nicht geladen.</translation>
    </message>
    <message>
        <source>Source file was successfully loaded.</source>
        <translation>Die Quelldatei wurde erfolgreich geladen.</translation>
    </message>
    <message>
        <source>Saved source file.</source>
        <translation>Quelldatei gespeichert.</translation>
    </message>
    <message>
        <source>Source file has not been saved.</source>
        <translation>Die Quelldatei wurde nicht gespeichert.</translation>
    </message>
    <message>
        <source>Save source language file as</source>
        <translation>Quell-Sprachdatei speichern unter</translation>
    </message>
    <message>
        <source>Loading destination file means losing all current data.
Continue?</source>
        <translation>Das Laden der Zieldatei verwirft alle aktuellen Daten.
Fortfahren?</translation>
    </message>
    <message>
        <source>Destination file was not (re)loaded.</source>
        <translation>Die Zieldatei wurde nicht (neu) geladen.</translation>
    </message>
    <message>
        <source>Destination file does not exist!</source>
        <translation>Die Zieldatei existiert nicht!</translation>
    </message>
    <message>
        <source>Destination file was not loaded.</source>
        <translation>Die Zieldatei wurde nicht geladen.</translation>
    </message>
    <message>
        <source>Destination file was successfully loaded.</source>
        <translation>Die Zieldatei wurde erfolgreich geladen.</translation>
    </message>
    <message>
        <source>Saved destination file.</source>
        <translation>Zieldatei gespeichert.</translation>
    </message>
    <message>
        <source>Destination file has not been saved.</source>
        <translation>Die Zieldatei wurde nicht gespeichert.</translation>
    </message>
    <message>
        <source>Save destination language file as</source>
        <translation>Ziel-Sprachdatei speichern unter</translation>
    </message>
    <message>
        <source>Language file (*.lang)</source>
        <translation>Sprachdatei (*.lang)</translation>
    </message>
    <message>
        <source>Open language file</source>
        <translation>Sprachdatei öffnen</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Frage</translation>
    </message>
    <message>
        <source>Really save source file?</source>
        <translation>Quelldatei wirklich speichern?</translation>
    </message>
    <message>
        <source>The text cannot be stored in this column&apos;s character set (%1), which has no place for: %2</source>
        <translation>Der Text lässt sich im Zeichensatz dieser Spalte (%1) nicht speichern, der keinen Platz hat für: %2</translation>
    </message>
    <message>
        <source>font change</source>
        <translation>Schriftänderung</translation>
    </message>
    <message>
        <source>The files have no INTL_CHARSET entry to keep the character set in. Add the line &quot;INTL_CHARSET=DEFAULT_CHARSET&quot; to the source file, load it again and choose once more.</source>
        <translation>Die Dateien haben keinen INTL_CHARSET-Eintrag, in dem der Zeichensatz stehen kann. Fügen Sie der Quelldatei die Zeile &quot;INTL_CHARSET=DEFAULT_CHARSET&quot; hinzu, laden Sie sie neu und wählen Sie noch einmal.</translation>
    </message>
    <message>
        <source>character set change</source>
        <translation>Zeichensatzänderung</translation>
    </message>
    <message>
        <source>No more empty translations.</source>
        <translation>Keine leeren Übersetzungen mehr.</translation>
    </message>
    <message>
        <source>Manual cannot be found!</source>
        <translation>Das Handbuch wurde nicht gefunden!</translation>
    </message>
    <message>
        <source>parlex manual</source>
        <translation>parlex-Handbuch</translation>
    </message>
    <message>
        <source>All entries</source>
        <translation>Alle Einträge</translation>
    </message>
    <message>
        <source>Empty translations</source>
        <translation>Leere Übersetzungen</translation>
    </message>
    <message>
        <source>Translated</source>
        <translation>Übersetzte</translation>
    </message>
    <message>
        <source>Changed since load or save</source>
        <translation>Geändert seit Laden oder Speichern</translation>
    </message>
    <message>
        <source>Source changed</source>
        <translation>Quelle geändert</translation>
    </message>
    <message>
        <source>copy of the source text into %1</source>
        <translation>Kopie des Quelltexts nach %1</translation>
    </message>
    <message>
        <source>cut of %1</source>
        <translation>Ausschneiden von %1</translation>
    </message>
    <message>
        <source>cut of %1 cells</source>
        <translation>Ausschneiden von %1 Zellen</translation>
    </message>
    <message>
        <source>Paste and cut work on destination cells.</source>
        <translation>Einfügen und Ausschneiden wirken auf Zielzellen.</translation>
    </message>
    <message>
        <source>paste into %1</source>
        <translation>Einfügen in %1</translation>
    </message>
    <message>
        <source>paste into %1 cells</source>
        <translation>Einfügen in %1 Zellen</translation>
    </message>
    <message>
        <source>Not found: </source>
        <translation>Nicht gefunden: </translation>
    </message>
    <message>
        <source>Found in line %1.</source>
        <translation>Gefunden in Zeile %1.</translation>
    </message>
    <message>
        <source>Search continued from the top.</source>
        <translation>Suche oben fortgesetzt.</translation>
    </message>
    <message>
        <source>Search continued from the bottom.</source>
        <translation>Suche unten fortgesetzt.</translation>
    </message>
    <message>
        <source>replace in %1</source>
        <translation>Ersetzen in %1</translation>
    </message>
    <message>
        <source>No text was changed.</source>
        <translation>Kein Text wurde geändert.</translation>
    </message>
    <message>
        <source>replace in </source>
        <translation>Ersetzen in </translation>
    </message>
    <message>
        <source>Replaced in </source>
        <translation>Ersetzt in </translation>
    </message>
    <message>
        <source>Nothing was replaced: the new text of line %1 (%2) cannot be stored.</source>
        <translation>Nichts wurde ersetzt: der neue Text von Zeile %1 (%2) lässt sich nicht speichern.</translation>
    </message>
    <message>
        <source>There is no key &quot;%1&quot;.</source>
        <translation>Es gibt keinen Schlüssel &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Go to key</source>
        <translation>Gehe zu Schlüssel</translation>
    </message>
    <message>
        <source>source</source>
        <translation>Quelle</translation>
    </message>
    <message>
        <source>destination</source>
        <translation>Ziel</translation>
    </message>
    <message>
        <source>the %1 column</source>
        <translation>die Spalte %1</translation>
    </message>
    <message>
        <source>Save the changes before quitting?</source>
        <translation>Die Änderungen vor dem Beenden speichern?</translation>
    </message>
    <message>
        <source>Really quit?</source>
        <translation>Wirklich beenden?</translation>
    </message>
    <message>
        <source> They will be lost.
</source>
        <translation> Sie gehen verloren.
</translation>
    </message>
    <message>
        <source>%1 does not exist. Create it?</source>
        <translation>%1 existiert nicht. Anlegen?</translation>
    </message>
    <message>
        <source>%1 already exists. Replace it?</source>
        <translation>%1 existiert bereits. Ersetzen?</translation>
    </message>
    <message>
        <source>%1 is not the file loaded in this column (%2). Replace it?</source>
        <translation>%1 ist nicht die in dieser Spalte geladene Datei (%2). Ersetzen?</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>%1 was changed by another program since it was loaded. Overwrite it?</source>
        <translation>%1 wurde seit dem Laden von einem anderen Programm geändert. Überschreiben?</translation>
    </message>
    <message>
        <source>(no file)</source>
        <translation>(keine Datei)</translation>
    </message>
    <message>
        <source>Recovery is off</source>
        <translation>Wiederherstellung ist aus</translation>
    </message>
    <message>
        <source>Recovery is on again: unsaved changes are kept.</source>
        <translation>Wiederherstellung ist wieder an: ungespeicherte Änderungen werden aufbewahrt.</translation>
    </message>
    <message>
        <source>Recovery is off: </source>
        <translation>Wiederherstellung ist aus: </translation>
    </message>
    <message>
        <source>Recovery is off: unsaved changes will not be kept for a restore if parlex is killed or the computer stops.
</source>
        <translation>Wiederherstellung ist aus: ungespeicherte Änderungen werden nicht für eine Wiederherstellung aufbewahrt, falls parlex abgebrochen wird oder der Rechner ausfällt.
</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Discard the unsaved changes of that session? They cannot be restored afterwards.</source>
        <translation>Die ungespeicherten Änderungen dieser Sitzung verwerfen? Sie lassen sich danach nicht mehr wiederherstellen.</translation>
    </message>
    <message>
        <source>parlex was not closed properly. Unsaved changes of that session were kept:</source>
        <translation>parlex wurde nicht ordnungsgemäß beendet. Ungespeicherte Änderungen dieser Sitzung wurden aufbewahrt:</translation>
    </message>
    <message>
        <source>
Restoring them opens their files instead of those named on the command line:</source>
        <translation>
Beim Wiederherstellen werden ihre Dateien geöffnet statt der auf der Befehlszeile genannten:</translation>
    </message>
    <message>
        <source>
Restore them? Later keeps them for the next start.</source>
        <translation>
Wiederherstellen? Später bewahrt sie für den nächsten Start auf.</translation>
    </message>
    <message>
        <source>%1 could not be loaded, so nothing was restored. The unsaved changes stay in %2 and are offered again at the next start.</source>
        <translation>%1 konnte nicht geladen werden, daher wurde nichts wiederhergestellt. Die ungespeicherten Änderungen bleiben in %2 und werden beim nächsten Start wieder angeboten.</translation>
    </message>
    <message>
        <source> and </source>
        <translation> und </translation>
    </message>
    <message>
        <source>Unsaved changes were not restored.</source>
        <translation>Ungespeicherte Änderungen wurden nicht wiederhergestellt.</translation>
    </message>
    <message>
        <source>%1 was changed since the unsaved changes were made; they are restored where their keys still are.</source>
        <translation>%1 wurde geändert, seit die ungespeicherten Änderungen gemacht wurden; sie werden dort wiederhergestellt, wo ihre Schlüssel noch stehen.</translation>
    </message>
    <message>
        <source>the table</source>
        <translation>die Tabelle</translation>
    </message>
    <message>
        <source>restore of unsaved changes</source>
        <translation>Wiederherstellen ungespeicherter Änderungen</translation>
    </message>
    <message>
        <source>Translation exchange file (%1);;</source>
        <translation>Übersetzungs-Austauschdatei (%1);;</translation>
    </message>
    <message>
        <source>Export translation as</source>
        <translation>Übersetzung exportieren als</translation>
    </message>
    <message>
        <source>Import translation</source>
        <translation>Übersetzung importieren</translation>
    </message>
    <message>
        <source>%1: choose a name ending in %2.</source>
        <translation>%1: wählen Sie einen Namen, der auf %2 endet.</translation>
    </message>
    <message>
        <source>Nothing was imported.</source>
        <translation>Nichts wurde importiert.</translation>
    </message>
    <message>
        <source>%1: holds a line break</source>
        <translation>%1: enthält einen Zeilenumbruch</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>Prüfung läuft...</translation>
    </message>
    <message>
        <source>No problems</source>
        <translation>Keine Probleme</translation>
    </message>
    <message>
        <source>No problems found.</source>
        <translation>Keine Probleme gefunden.</translation>
    </message>
    <message>
        <source>Problem in line %1: %2.</source>
        <translation>Problem in Zeile %1: %2.</translation>
    </message>
    <message>
        <source>Search continued from the top. </source>
        <translation>Suche oben fortgesetzt. </translation>
    </message>
    <message>
        <source>Choose the previous source file</source>
        <translation>Frühere Quelldatei wählen</translation>
    </message>
    <message>
        <source>The sources were not compared.</source>
        <translation>Die Quellen wurden nicht verglichen.</translation>
    </message>
    <message>
        <source>No translated entry&apos;s source text changed since %1.</source>
        <translation>Der Quelltext keines übersetzten Eintrags hat sich seit %1 geändert.</translation>
    </message>
    <message>
        <source>Source changed since %1: %2.</source>
        <translation>Quelle geändert seit %1: %2.</translation>
    </message>
    <message>
        <source>No empty entry or problem below.</source>
        <translation>Kein leerer oder problematischer Eintrag weiter unten.</translation>
    </message>
    <message>
        <source>No empty entry or problem above.</source>
        <translation>Kein leerer oder problematischer Eintrag weiter oben.</translation>
    </message>
    <message>
        <source>No empty entry below.</source>
        <translation>Kein leerer Eintrag weiter unten.</translation>
    </message>
    <message>
        <source>%1 no longer exists. The pair was removed from the recent pairs.</source>
        <translation>%1 existiert nicht mehr. Das Paar wurde aus den letzten Paaren entfernt.</translation>
    </message>
    <message>
        <source>Ctrl+R reopens %1 and %2.</source>
        <translation>Strg+R öffnet %1 und %2 wieder.</translation>
    </message>
    <message>
        <source>Translated: %1 of %2 (%3 %)</source>
        <translation>Übersetzt: %1 von %2 (%3 %)</translation>
    </message>
    <message>
        <source>Spelling is not checked.</source>
        <translation>Die Rechtschreibung wird nicht geprüft.</translation>
    </message>
    <message>
        <source>Spelling is checked with %1.</source>
        <translation>Die Rechtschreibung wird mit %1 geprüft.</translation>
    </message>
    <message>
        <source>From &amp;memory</source>
        <translation>Aus dem &amp;Speicher</translation>
    </message>
    <message>
        <source>Add to memory...</source>
        <translation>Zum Speicher hinzufügen...</translation>
    </message>
    <message>
        <source>Fill from memory...</source>
        <translation>Aus dem Speicher füllen...</translation>
    </message>
    <message>
        <source>Insert suggestion 1</source>
        <translation>Vorschlag 1 einfügen</translation>
    </message>
    <message>
        <source>Insert suggestion 2</source>
        <translation>Vorschlag 2 einfügen</translation>
    </message>
    <message>
        <source>Insert suggestion 3</source>
        <translation>Vorschlag 3 einfügen</translation>
    </message>
    <message>
        <source>From memory</source>
        <translation>Aus dem Speicher</translation>
    </message>
    <message>
        <source>%1 added, %2 updated, %3 unchanged</source>
        <translation>%1 hinzugefügt, %2 aktualisiert, %3 unverändert</translation>
    </message>
    <message>
        <source>There is no suggestion %1 for this entry.</source>
        <translation>Für diesen Eintrag gibt es keinen Vorschlag %1.</translation>
    </message>
    <message>
        <source>insert of a suggestion into %1</source>
        <translation>Einfügen eines Vorschlags in %1</translation>
    </message>
    <message>
        <source>Language of the translation</source>
        <translation>Sprache der Übersetzung</translation>
    </message>
    <message>
        <source>The name of %1 tells no language. Its language code (ru, pt-BR):</source>
        <translation>Der Name von %1 nennt keine Sprache. Ihr Sprachcode (ru, pt-BR):</translation>
    </message>
    <message>
        <source>The translations were not added to the memory: %1</source>
        <translation>Die Übersetzungen wurden dem Speicher nicht hinzugefügt: %1</translation>
    </message>
    <message>
        <source>Add the translations beside %1 to the memory: %2?
No chooses one translation file.</source>
        <translation>Die Übersetzungen neben %1 dem Speicher hinzufügen: %2?
Nein wählt eine einzelne Übersetzungsdatei.</translation>
    </message>
    <message>
        <source>Translation of %1</source>
        <translation>Übersetzung von %1</translation>
    </message>
    <message>
        <source>Source file to add to the memory</source>
        <translation>Quelldatei, die dem Speicher hinzugefügt wird</translation>
    </message>
    <message>
        <source>Added to the memory: %1.</source>
        <translation>Dem Speicher hinzugefügt: %1.</translation>
    </message>
    <message>
        <source>Fill from memory</source>
        <translation>Aus dem Speicher füllen</translation>
    </message>
    <message>
        <source>Fill the empty translations whose best match scores at least (1 to 100 %):</source>
        <translation>Die leeren Übersetzungen füllen, deren bester Treffer mindestens so viel erreicht (1 bis 100 %):</translation>
    </message>
    <message>
        <source>The least score is a number from 1 to 100, not &quot;%1&quot;.</source>
        <translation>Die Mindestbewertung ist eine Zahl von 1 bis 100, nicht &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>With &amp;problems</source>
        <translation>Mit &amp;Problemen</translation>
    </message>
    <message>
        <source>With problems</source>
        <translation>Mit Problemen</translation>
    </message>
    <message>
        <source>placeholders</source>
        <translation>Platzhalter</translation>
    </message>
    <message>
        <source>accelerator</source>
        <translation>Zugriffstaste</translation>
    </message>
    <message>
        <source>escapes</source>
        <translation>Escape-Sequenzen</translation>
    </message>
    <message>
        <source>blanks</source>
        <translation>Leerzeichen</translation>
    </message>
    <message>
        <source>punctuation</source>
        <translation>Satzzeichen</translation>
    </message>
    <message>
        <source>undefined-bytes</source>
        <translation>undefinierte Bytes</translation>
    </message>
    <message>
        <source>charset</source>
        <translation>Zeichensatz</translation>
    </message>
    <message>
        <source>font</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <source>too-wide</source>
        <translation>zu breit</translation>
    </message>
    <message>
        <source>accelerator-clash</source>
        <translation>doppelte Zugriffstaste</translation>
    </message>
    <message>
        <source>inconsistent</source>
        <translation>uneinheitlich</translation>
    </message>
    <message>
        <source>same-translation</source>
        <translation>gleiche Übersetzung</translation>
    </message>
    <message>
        <source>glossary</source>
        <translation>Glossar</translation>
    </message>
    <message>
        <source>spelling</source>
        <translation>Rechtschreibung</translation>
    </message>
    <message>
        <source>%1 %2, left out.</source>
        <translation>%1 %2, nicht beachtet.</translation>
    </message>
    <message>
        <source>C&amp;hecks</source>
        <translation>&amp;Prüfungen</translation>
    </message>
    <message>
        <source>Attach glossary...</source>
        <translation>Glossar anhängen...</translation>
    </message>
    <message>
        <source>Detach glossary</source>
        <translation>Glossar lösen</translation>
    </message>
    <message>
        <source>The glossary was not read: %1</source>
        <translation>Das Glossar wurde nicht gelesen: %1</translation>
    </message>
    <message>
        <source>A glossary is attached to a pair: load both files first.</source>
        <translation>Ein Glossar gehört zu einem Dateipaar: Laden Sie zuerst beide Dateien.</translation>
    </message>
    <message>
        <source>Attach glossary</source>
        <translation>Glossar anhängen</translation>
    </message>
    <message>
        <source>Glossary (*.csv *.tbx)</source>
        <translation>Glossar (*.csv *.tbx)</translation>
    </message>
    <message>
        <source>No glossary was attached.</source>
        <translation>Es wurde kein Glossar angehängt.</translation>
    </message>
    <message>
        <source>The glossary was detached.</source>
        <translation>Das Glossar wurde gelöst.</translation>
    </message>
</context>
<context>
    <name>TableModel</name>
    <message>
        <source>%1 (character %2)</source>
        <translation>%1 (Zeichen %2)</translation>
    </message>
    <message>
        <source>Each � stands for bytes that %1 does not define, kept as they are unless the � is deleted: %2</source>
        <translation>Jedes � steht für Bytes, die %1 nicht definiert; sie bleiben erhalten, solange das � nicht gelöscht wird: %2</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;i&gt;The first %1 of %2 characters; F2 opens the whole text.&lt;/i&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;i&gt;Die ersten %1 von %2 Zeichen; F2 öffnet den ganzen Text.&lt;/i&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Changed since it was loaded or saved</source>
        <translation>Geändert seit Laden oder Speichern</translation>
    </message>
    <message>
        <source>language setting</source>
        <translation>Spracheinstellung</translation>
    </message>
    <message>
        <source>not translated</source>
        <translation>nicht übersetzt</translation>
    </message>
    <message>
        <source>translated</source>
        <translation>übersetzt</translation>
    </message>
    <message>
        <source>changed</source>
        <translation>geändert</translation>
    </message>
    <message>
        <source>Filled from memory</source>
        <translation>Aus dem Speicher gefüllt</translation>
    </message>
    <message>
        <source>from memory</source>
        <translation>aus dem Speicher</translation>
    </message>
    <message>
        <source>Shown as: %1</source>
        <translation>Angezeigt als: %1</translation>
    </message>
    <message>
        <source>Glossary: %1</source>
        <translation>Glossar: %1</translation>
    </message>
</context>
<context>
    <name>WindowSpelling</name>
    <message>
        <source>No spelling dictionary for %1: install %2</source>
        <translation>Kein Rechtschreibwörterbuch für %1: Installieren Sie %2</translation>
    </message>
    <message>
        <source>Save the destination file first: its word list lives beside it.</source>
        <translation>Speichern Sie zuerst die Zieldatei: Die Wortliste liegt neben ihr.</translation>
    </message>
</context>
</TS>
