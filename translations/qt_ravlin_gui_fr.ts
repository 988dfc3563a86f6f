<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>MultiPageWidget</name>
    <message>
        <source>Page %1</source>
        <translation>Page %1</translation>
    </message>
</context>
<context>
    <name>QtUndoManager</name>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rétablir</translation>
    </message>
</context>
<context>
    <name>QtUndoStack</name>
    <message>
        <source>There is no step to do.</source>
        <translation>Il n’y a aucune étape à effectuer.</translation>
    </message>
    <message>
        <source>The step is already in an undo history.</source>
        <translation>L’étape fait déjà partie d’un historique d’annulation.</translation>
    </message>
    <message>
        <source>Invalid number of steps: %1.</source>
        <translation>Nombre d’étapes non valide&#xa0;: %1.</translation>
    </message>
    <message>
        <source>There is nothing to redo.</source>
        <translation>Il n’y a rien à rétablir.</translation>
    </message>
    <message>
        <source>There is nothing to undo.</source>
        <translation>Il n’y a rien à annuler.</translation>
    </message>
    <message>
        <source>The undo history is busy.</source>
        <translation>L’historique d’annulation est occupé.</translation>
    </message>
</context>
</TS>
