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
        <source>Every part of the qt_ravlin_gui library at work, in one single-instance window.
While a gallery runs, a new launch hands its arguments to it and ends.</source>
        <translation>Alle Teile der Bibliothek qt_ravlin_gui bei der Arbeit, in einem einzigen Fenster einer einzigen Instanz.
Läuft schon eine Galerie, übergibt ihr ein neuer Start seine Argumente und endet.</translation>
    </message>
    <message>
        <source>Start an independent gallery, even while one runs.</source>
        <translation>Eine unabhängige Galerie starten, auch wenn schon eine läuft.</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Show the gallery in &lt;language&gt;, such as de, fr or de_AT, rather than in the system&apos;s language. A language without a translation leaves the texts in English.</source>
        <translation>Die Galerie in &lt;Sprache&gt; zeigen, etwa de, fr oder de_AT, statt in der Sprache des Systems. Bei einer Sprache ohne Übersetzung bleiben die Texte englisch.</translation>
    </message>
    <message>
        <source>language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Handed to the running gallery, which logs them.</source>
        <translation>Werden der laufenden Galerie übergeben, die sie protokolliert.</translation>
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
        <translation>Ein Bild jeder Seite, in der hellen und der dunklen Farbpalette, in &lt;Ordner&gt; speichern und beenden.</translation>
    </message>
    <message>
        <source>Write every message received, and a line %1 once the window is up, to standard output.</source>
        <translation>Jede empfangene Nachricht und, sobald das Fenster offen ist, eine Zeile %1 auf die Standardausgabe schreiben.</translation>
    </message>
    <message>
        <source>Run under the single-instance id &lt;id&gt; instead of %1: launches meet only a gallery of the same id.</source>
        <translation>Unter der Einzelinstanz-Kennung &lt;id&gt; statt %1 laufen: Starts treffen nur eine Galerie mit derselben Kennung.</translation>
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
        <translation>&lt;p&gt;&lt;b&gt;Galerie von qt_ravlin_gui&lt;/b&gt; %1&lt;/p&gt;&lt;p&gt;Alle Teile der Bibliothek qt_ravlin_gui bei der Arbeit.&lt;/p&gt;&lt;p&gt;Bibliothek: qt_ravlin_gui %2&lt;br&gt;Qt: %3 (erstellt mit %4)&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Clear all histories</source>
        <translation>Alle Verläufe löschen</translation>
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
        <source>The most steps that each page can undo.</source>
        <translation>Die meisten Schritte, die jede Seite rückgängig machen kann.</translation>
    </message>
    <message>
        <source>Undo limit:</source>
        <translation>Rückgängig-Grenze:</translation>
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
        <source>Nothing received yet. Start the gallery again, with some arguments: they arrive here instead of a second window.</source>
        <translation>Noch nichts empfangen. Starten Sie die Galerie erneut, mit einigen Argumenten: Sie kommen hier an, statt ein zweites Fenster zu öffnen.</translation>
    </message>
    <message>
        <source>Messages from later launches:</source>
        <translation>Nachrichten späterer Starts:</translation>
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
        <translation>Hängt eine Seite mit dem Titel oben an.</translation>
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
        <translation>Fügt eine Seite mit dem Titel oben vor der gezeigten Seite ein.</translation>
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
        <translation>Gibt der gezeigten Seite den Titel oben.</translation>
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
        <source>Page made as number %1.</source>
        <translation>Als Nummer %1 angelegte Seite.</translation>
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
        <source>Undoable swatch list</source>
        <translation>Farbmusterliste mit Rückgängig</translation>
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
        <source>Undoing it is refused: nothing changes and the history stays.</source>
        <translation>Das Rückgängigmachen wird abgelehnt: Nichts ändert sich, und der Verlauf bleibt.</translation>
    </message>
    <message>
        <source>Add fragile swatch</source>
        <translation>Zerbrechliches Farbmuster hinzufügen</translation>
    </message>
    <message>
        <source>Undoing it fails with an error: the page&apos;s history is reset.</source>
        <translation>Das Rückgängigmachen scheitert mit einem Fehler: Der Verlauf der Seite wird zurückgesetzt.</translation>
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
        <translation>Zerbrechlich %1</translation>
    </message>
    <message>
        <source>%1 is locked: taking it back is not allowed. Nothing changed.</source>
        <translation>%1 ist gesperrt: Es darf nicht rückgängig gemacht werden. Nichts hat sich geändert.</translation>
    </message>
    <message>
        <source>%1 broke while it was being taken back. The list may not be what it was, so its undo history was reset.</source>
        <translation>%1 ist beim Rückgängigmachen zerbrochen. Die Liste ist vielleicht nicht mehr, was sie war, darum wurde ihr Rückgängig-Verlauf zurückgesetzt.</translation>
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
        <source>Drag the ring to turn the hue and the triangle to pick saturation and value; the arrow keys move in small steps.</source>
        <translation>Ziehen Sie am Ring, um den Farbton zu drehen, und im Dreieck, um Sättigung und Hellwert zu wählen; die Pfeiltasten bewegen in kleinen Schritten.</translation>
    </message>
    <message>
        <source>#rrggbb or a name</source>
        <translation>#rrggbb oder Name</translation>
    </message>
    <message>
        <source>A colour as #rrggbb, #rgb or a name such as teal; Return takes it.</source>
        <translation>Eine Farbe als #rrggbb, #rgb oder ein Name wie teal; die Eingabetaste übernimmt sie.</translation>
    </message>
    <message>
        <source>%1 is not a colour.</source>
        <translation>%1 ist keine Farbe.</translation>
    </message>
</context>
</TS>
