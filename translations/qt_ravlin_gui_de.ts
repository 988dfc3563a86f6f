<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>ColorDescription</name>
    <message>
        <source>%1, saturation %2%, value %3%</source>
        <translation>%1, Sättigung %2 %, Hellwert %3 %</translation>
    </message>
    <message>
        <source>%1, hue %2°, saturation %3%, value %4%</source>
        <translation>%1, Farbton %2°, Sättigung %3 %, Hellwert %4 %</translation>
    </message>
    <message>
        <source>hue %1°, saturation %2%</source>
        <translation>Farbton %1°, Sättigung %2 %</translation>
    </message>
</context>
<context>
    <name>MultiPageWidget</name>
    <message>
        <source>Page %1</source>
        <translation>Seite %1</translation>
    </message>
</context>
<context>
    <name>QtColorTriangle</name>
    <message>
        <source>Colour triangle</source>
        <translation>Farbdreieck</translation>
    </message>
    <message>
        <source>Picks a colour: the ring sets the hue, the triangle inside it the saturation and value</source>
        <translation>Wählt eine Farbe: Der Ring legt den Farbton fest, das Dreieck darin Sättigung und Hellwert</translation>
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
<context>
    <name>RVL::QColorLuminancePicker</name>
    <message>
        <source>Value</source>
        <translation>Hellwert</translation>
    </message>
    <message>
        <source>Picks the value (brightness) of a colour, from bright at the top to black</source>
        <translation>Wählt den Hellwert einer Farbe, von hell oben bis schwarz</translation>
    </message>
</context>
<context>
    <name>RVL::QColorPicker</name>
    <message>
        <source>Hue and saturation</source>
        <translation>Farbton und Sättigung</translation>
    </message>
    <message>
        <source>Picks the hue, from left to right, and the saturation, from top to bottom, of a colour</source>
        <translation>Wählt den Farbton einer Farbe von links nach rechts und die Sättigung von oben nach unten</translation>
    </message>
</context>
</TS>
