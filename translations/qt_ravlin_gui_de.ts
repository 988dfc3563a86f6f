<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>MultiPageWidget</name>
    <message>
        <source>Page %1</source>
        <translation>Seite %1</translation>
    </message>
</context>
<context>
    <name>QtUndoManager</name>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
</context>
<context>
    <name>QtUndoStack</name>
    <message>
        <source>There is no step to do.</source>
        <translation>Es gibt keinen Schritt auszuführen.</translation>
    </message>
    <message>
        <source>The step is already in an undo history.</source>
        <translation>Der Schritt gehört bereits zu einem Rückgängig-Verlauf.</translation>
    </message>
    <message>
        <source>Invalid number of steps: %1.</source>
        <translation>Ungültige Anzahl von Schritten: %1.</translation>
    </message>
    <message>
        <source>There is nothing to redo.</source>
        <translation>Es gibt nichts zu wiederholen.</translation>
    </message>
    <message>
        <source>There is nothing to undo.</source>
        <translation>Es gibt nichts rückgängig zu machen.</translation>
    </message>
    <message>
        <source>The undo history is busy.</source>
        <translation>Der Rückgängig-Verlauf ist beschäftigt.</translation>
    </message>
</context>
</TS>
