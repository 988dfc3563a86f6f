<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>ColorHistory</name>
    <message>
        <source>colour %1</source>
        <translation>Farbe %1</translation>
    </message>
    <message>
        <source>The colour&apos;s page is gone.</source>
        <translation>Die Seite der Farbe gibt es nicht mehr.</translation>
    </message>
</context>
<context>
    <name>GalleryOptions</name>
    <message>
        <source>folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Show the gallery in &lt;language&gt;, such as de, fr or de_AT, rather than in the system&apos;s language. A language without a translation leaves the texts in English.</source>
        <translation>Die Galerie in &lt;Sprache&gt; anzeigen, etwa de, fr oder de_AT, statt in der Sprache des Systems. Gibt es für eine Sprache keine Übersetzung, bleiben die Texte englisch.</translation>
    </message>
    <message>
        <source>language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>--screenshots needs a folder.</source>
        <translation>--screenshots braucht einen Ordner.</translation>
    </message>
    <message>
        <source>--id needs a name.</source>
        <translation>--id braucht einen Namen.</translation>
    </message>
    <message>
        <source>Save a picture of every page, in the light and the dark palette, into &lt;folder&gt; and quit.</source>
        <translation>Von jeder Seite ein Bild in der hellen und in der dunklen Farbpalette in &lt;Ordner&gt; speichern und beenden.</translation>
    </message>
    <message>
        <source>Write every message received, and a line %1 once the window is up, to standard output.</source>
        <translation>Jede empfangene Nachricht und, sobald das Fenster offen ist, eine Zeile %1 auf die Standardausgabe schreiben.</translation>
    </message>
    <message>
        <source>Every part of the qt_ravlin_gui library at work, in a single-instance window.
While a gallery is running, starting another one passes its arguments to it and exits.</source>
        <translation>Alle Teile der Bibliothek qt_ravlin_gui im Einsatz, in einem Fenster, das nur einmal läuft.
Läuft bereits eine Galerie, übergibt ihr ein weiterer Start seine Argumente und beendet sich.</translation>
    </message>
    <message>
        <source>Start an independent gallery, even if one is already running.</source>
        <translation>Eine unabhängige Galerie starten, auch wenn bereits eine läuft.</translation>
    </message>
    <message>
        <source>Use the single-instance id &lt;id&gt; instead of %1: a launch reaches only a gallery with the same id.</source>
        <translation>Die Instanzkennung &lt;id&gt; statt %1 verwenden: Ein Start erreicht nur eine Galerie mit derselben Kennung.</translation>
    </message>
    <message>
        <source>Passed to the running gallery, which lists them in its log.</source>
        <translation>Werden an die laufende Galerie übergeben, die sie in ihrem Protokoll aufführt.</translation>
    </message>
    <message>
        <source>[arguments...]</source>
        <translation>[Argumente …]</translation>
    </message>
</context>
<context>
    <name>GalleryWindow</name>
    <message>
        <source>qt_ravlin_gui gallery</source>
        <translation>Galerie von qt_ravlin_gui</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;qt_ravlin_gui gallery&lt;/b&gt; %1&lt;/p&gt;&lt;p&gt;Every part of the qt_ravlin_gui library at work.&lt;/p&gt;&lt;p&gt;Library: qt_ravlin_gui %2&lt;br&gt;Qt: %3 (built with %4)&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Galerie von qt_ravlin_gui&lt;/b&gt; %1&lt;/p&gt;&lt;p&gt;Alle Teile der Bibliothek qt_ravlin_gui im Einsatz.&lt;/p&gt;&lt;p&gt;Bibliothek: qt_ravlin_gui %2&lt;br&gt;Qt: %3 (erstellt mit %4)&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&amp;Copy colour</source>
        <translation>Farbe &amp;kopieren</translation>
    </message>
    <message>
        <source>Puts the current colour on the clipboard as #rrggbb.</source>
        <translation>Legt die aktuelle Farbe als #rrggbb in die Zwischenablage.</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Dark palette</source>
        <translation>&amp;Dunkle Farbpalette</translation>
    </message>
    <message>
        <source>&amp;About the gallery</source>
        <translation>&amp;Über die Galerie</translation>
    </message>
    <message>
        <source>About the gallery</source>
        <translation>Über die Galerie</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>no limit</source>
        <translation>unbegrenzt</translation>
    </message>
    <message>
        <source>Undo limit:</source>
        <translation>Rückgängig-Schritte:</translation>
    </message>
    <message>
        <source>More tools</source>
        <translation>Weitere Werkzeuge</translation>
    </message>
    <message>
        <source>Gallery page</source>
        <translation>Galerieseite</translation>
    </message>
    <message>
        <source>Clear all undo histories</source>
        <translation>Alle Rückgängig-Listen leeren</translation>
    </message>
    <message>
        <source>How many steps each page can undo at most.</source>
        <translation>Wie viele Schritte jede Seite höchstens rückgängig machen kann.</translation>
    </message>
</context>
<context>
    <name>LaunchMessage</name>
    <message>
        <source>Message: %1</source>
        <translation>Nachricht: %1</translation>
    </message>
    <message>
        <source>Started again without arguments</source>
        <translation>Erneut gestartet, ohne Argumente</translation>
    </message>
    <message>
        <source>Started again with: %1</source>
        <translation>Erneut gestartet mit: %1</translation>
    </message>
    <message>
        <source>(%1 in all)</source>
        <translation>(insgesamt %1)</translation>
    </message>
</context>
<context>
    <name>LogPage</name>
    <message>
        <source>clear the log</source>
        <translation>Protokoll leeren</translation>
    </message>
    <message>
        <source>The log is gone.</source>
        <translation>Das Protokoll gibt es nicht mehr.</translation>
    </message>
    <message>
        <source>Instance log</source>
        <translation>Protokoll der Instanz</translation>
    </message>
    <message>
        <source>(with activation proof)</source>
        <translation>(mit Aktivierungsnachweis)</translation>
    </message>
    <message>
        <source>Clear the log</source>
        <translation>Protokoll leeren</translation>
    </message>
    <message>
        <source>Messages from later launches:</source>
        <translation>Nachrichten späterer Starts:</translation>
    </message>
    <message>
        <source>Messages from later launches</source>
        <translation>Nachrichten späterer Starts</translation>
    </message>
    <message>
        <source>Nothing received yet. Start the gallery again with some arguments: instead of opening a second window, it passes them on to this one, which lists them here.</source>
        <translation>Noch nichts empfangen. Starten Sie die Galerie noch einmal mit einigen Argumenten: Statt ein zweites Fenster zu öffnen, gibt sie sie an dieses weiter, das sie hier auflistet.</translation>
    </message>
</context>
<context>
    <name>PagesPage</name>
    <message>
        <source>The pages are gone.</source>
        <translation>Die Seiten gibt es nicht mehr.</translation>
    </message>
    <message>
        <source>rename page %1 to %2</source>
        <translation>Seite %1 in %2 umbenennen</translation>
    </message>
    <message>
        <source>Pages container</source>
        <translation>Seitencontainer</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
    <message>
        <source>Sketches</source>
        <translation>Skizzen</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Appends a page with the title above.</source>
        <translation>Hängt eine Seite mit dem obigen Titel an.</translation>
    </message>
    <message>
        <source>add</source>
        <translation>hinzufügen</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Inserts a page with the title above before the page shown.</source>
        <translation>Fügt vor der gezeigten Seite eine Seite mit dem obigen Titel ein.</translation>
    </message>
    <message>
        <source>insert</source>
        <translation>einfügen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Removes the page shown.</source>
        <translation>Entfernt die gezeigte Seite.</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Gives the page shown the title above.</source>
        <translation>Gibt der gezeigten Seite den obigen Titel.</translation>
    </message>
    <message>
        <source>%1 page</source>
        <translation>Seite %1</translation>
    </message>
    <message>
        <source>%1 page %2</source>
        <translation>Seite %2 %1</translation>
    </message>
    <message>
        <source>remove page %1</source>
        <translation>Seite %1 entfernen</translation>
    </message>
    <message>
        <source>Title for a new or renamed page (empty: %1)</source>
        <translation>Titel einer neuen oder umbenannten Seite (leer: %1)</translation>
    </message>
    <message>
        <source>Page n</source>
        <translation>Seite n</translation>
    </message>
    <message numerus="yes">
        <source>%n page(s): %1</source>
        <translation>
            <numerusform>%n Seite: %1</numerusform>
            <numerusform>%n Seiten: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Page of the container</source>
        <translation>Seite des Containers</translation>
    </message>
    <message>
        <source>Page title</source>
        <translation>Seitentitel</translation>
    </message>
    <message>
        <source>New page, number %1.</source>
        <translation>Neue Seite, Nummer %1.</translation>
    </message>
    <message>
        <source>No pages left.</source>
        <translation>Keine Seiten mehr.</translation>
    </message>
</context>
<context>
    <name>PickerPage</name>
    <message>
        <source>Hue, saturation and value</source>
        <translation>Farbton, Sättigung und Hellwert</translation>
    </message>
    <message>
        <source>Colour:</source>
        <translation>Farbe:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Hue, saturation, value:</source>
        <translation>Farbton, Sättigung, Hellwert:</translation>
    </message>
    <message>
        <source>Pick hue and saturation in the field, then the value on the scale.</source>
        <translation>Wählen Sie Farbton und Sättigung im Feld, dann den Hellwert auf der Skala.</translation>
    </message>
</context>
<context>
    <name>QuotedName</name>
    <message>
        <source>“%1”</source>
        <translation>„%1“</translation>
    </message>
</context>
<context>
    <name>SwatchEditorPage</name>
    <message>
        <source>The swatch list is gone.</source>
        <translation>Die Farbmusterliste gibt es nicht mehr.</translation>
    </message>
    <message>
        <source>add %1</source>
        <translation>%1 hinzufügen</translation>
    </message>
    <message>
        <source>remove %1</source>
        <translation>%1 entfernen</translation>
    </message>
    <message>
        <source>rename %1 to %2</source>
        <translation>%1 in %2 umbenennen</translation>
    </message>
    <message>
        <source>Sky</source>
        <translation>Himmel</translation>
    </message>
    <message>
        <source>Moss</source>
        <translation>Moos</translation>
    </message>
    <message>
        <source>Brick</source>
        <translation>Ziegel</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Adds a swatch of the next colour.</source>
        <translation>Fügt ein Farbmuster der nächsten Farbe hinzu.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Removes the selected swatch.</source>
        <translation>Entfernt das ausgewählte Farbmuster.</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Edits the selected swatch&apos;s name (or press F2).</source>
        <translation>Bearbeitet den Namen des ausgewählten Farbmusters (oder F2 drücken).</translation>
    </message>
    <message>
        <source>Add locked swatch</source>
        <translation>Gesperrtes Farbmuster hinzufügen</translation>
    </message>
    <message>
        <source>Add fragile swatch</source>
        <translation>Fehleranfälliges Farbmuster hinzufügen</translation>
    </message>
    <message>
        <source>Swatch %1</source>
        <translation>Farbmuster %1</translation>
    </message>
    <message>
        <source>Locked %1</source>
        <translation>Gesperrt %1</translation>
    </message>
    <message>
        <source>Fragile %1</source>
        <translation>Fehleranfällig %1</translation>
    </message>
    <message>
        <source>%1 is locked and cannot be undone. Nothing has changed.</source>
        <translation>%1 ist gesperrt und kann nicht rückgängig gemacht werden. Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>Undoing %1 failed with an error. The list may no longer be as it was, so its undo history has been cleared.</source>
        <translation>%1 konnte wegen eines Fehlers nicht rückgängig gemacht werden. Die Liste ist womöglich nicht mehr wie zuvor, deshalb wurde ihre Rückgängig-Liste geleert.</translation>
    </message>
    <message>
        <source>Swatch list with undo</source>
        <translation>Farbmusterliste mit Rückgängig-Funktion</translation>
    </message>
    <message>
        <source>Swatches</source>
        <translation>Farbmuster</translation>
    </message>
    <message>
        <source>Its undo is refused: nothing changes and the undo history is kept.</source>
        <translation>Das Rückgängigmachen wird verweigert: Nichts ändert sich, die Rückgängig-Liste bleibt erhalten.</translation>
    </message>
    <message>
        <source>Its undo fails with an error: the page&apos;s undo history is cleared.</source>
        <translation>Das Rückgängigmachen scheitert mit einem Fehler: Die Rückgängig-Liste der Seite wird geleert.</translation>
    </message>
</context>
<context>
    <name>TrianglePage</name>
    <message>
        <source>Colour triangle</source>
        <translation>Farbdreieck</translation>
    </message>
    <message>
        <source>Colour:</source>
        <translation>Farbe:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Type a colour:</source>
        <translation>Farbe eingeben:</translation>
    </message>
    <message>
        <source>#rrggbb or a name</source>
        <translation>#rrggbb oder Name</translation>
    </message>
    <message>
        <source>%1 is not a colour.</source>
        <translation>%1 ist keine Farbe.</translation>
    </message>
    <message>
        <source>A colour as #rrggbb, #rgb or a name such as teal; press Return to apply it.</source>
        <translation>Eine Farbe als #rrggbb, #rgb oder ein Name wie teal; die Eingabetaste übernimmt sie.</translation>
    </message>
    <message>
        <source>Drag on the ring to change the hue, and in the triangle to pick saturation and value; the arrow keys make small steps.</source>
        <translation>Ziehen Sie auf dem Ring, um den Farbton zu ändern, und im Dreieck, um Sättigung und Hellwert zu wählen; mit den Pfeiltasten geht es in kleinen Schritten.</translation>
    </message>
</context>
</TS>
