<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>ColorDescription</name>
    <message>
        <source>%1, saturation %2%, value %3%</source>
        <translation>%1, saturation %2 %, valeur %3 %</translation>
    </message>
    <message>
        <source>%1, hue %2°, saturation %3%, value %4%</source>
        <translation>%1, teinte %2°, saturation %3 %, valeur %4 %</translation>
    </message>
    <message>
        <source>hue %1°, saturation %2%</source>
        <translation>teinte %1°, saturation %2 %</translation>
    </message>
</context>
<context>
    <name>MultiPageWidget</name>
    <message>
        <source>Page %1</source>
        <translation>Page %1</translation>
    </message>
</context>
<context>
    <name>QtColorTriangle</name>
    <message>
        <source>Colour triangle</source>
        <translation>Triangle de couleurs</translation>
    </message>
    <message>
        <source>Picks a colour: the ring sets the hue, the triangle inside it the saturation and value</source>
        <translation>Choisit une couleur : l’anneau fixe la teinte, le triangle intérieur la saturation et la valeur</translation>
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
<context>
    <name>RVL::QColorLuminancePicker</name>
    <message>
        <source>Value</source>
        <translation>Valeur</translation>
    </message>
    <message>
        <source>Picks the value (brightness) of a colour, from bright at the top to black</source>
        <translation>Choisit la valeur (luminosité) d’une couleur, du clair en haut jusqu’au noir</translation>
    </message>
</context>
<context>
    <name>RVL::QColorPicker</name>
    <message>
        <source>Hue and saturation</source>
        <translation>Teinte et saturation</translation>
    </message>
    <message>
        <source>Picks the hue, from left to right, and the saturation, from top to bottom, of a colour</source>
        <translation>Choisit la teinte d’une couleur, de gauche à droite, et sa saturation, de haut en bas</translation>
    </message>
</context>
</TS>
