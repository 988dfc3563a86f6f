<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>ColorHistory</name>
    <message>
        <source>colour %1</source>
        <translation>couleur %1</translation>
    </message>
    <message>
        <source>The colour&apos;s page is gone.</source>
        <translation>La page de la couleur n’existe plus.</translation>
    </message>
</context>
<context>
    <name>GalleryOptions</name>
    <message>
        <source>folder</source>
        <translation>dossier</translation>
    </message>
    <message>
        <source>Show the gallery in &lt;language&gt;, such as de, fr or de_AT, rather than in the system&apos;s language. A language without a translation leaves the texts in English.</source>
        <translation>Afficher la galerie en &lt;langue&gt;, par exemple de, fr ou de_AT, plutôt que dans la langue du système. Avec une langue sans traduction, les textes restent en anglais.</translation>
    </message>
    <message>
        <source>language</source>
        <translation>langue</translation>
    </message>
    <message>
        <source>--screenshots needs a folder.</source>
        <translation>--screenshots demande un dossier.</translation>
    </message>
    <message>
        <source>--id needs a name.</source>
        <translation>--id attend un nom.</translation>
    </message>
    <message>
        <source>Save a picture of every page, in the light and the dark palette, into &lt;folder&gt; and quit.</source>
        <translation>Enregistrer une image de chaque page, avec la palette claire et la palette sombre, dans &lt;dossier&gt; et quitter.</translation>
    </message>
    <message>
        <source>Write every message received, and a line %1 once the window is up, to standard output.</source>
        <translation>Écrire chaque message reçu, et une ligne %1 dès que la fenêtre est ouverte, sur la sortie standard.</translation>
    </message>
    <message>
        <source>Every part of the qt_ravlin_gui library at work, in a single-instance window.
While a gallery is running, starting another one passes its arguments to it and exits.</source>
        <translation>Toutes les parties de la bibliothèque qt_ravlin_gui à l’œuvre, dans une fenêtre à instance unique.
Si une galerie est déjà ouverte, un nouveau lancement lui transmet ses arguments, puis se termine.</translation>
    </message>
    <message>
        <source>Start an independent gallery, even if one is already running.</source>
        <translation>Lancer une galerie indépendante, même si une autre est déjà ouverte.</translation>
    </message>
    <message>
        <source>Use the single-instance id &lt;id&gt; instead of %1: a launch reaches only a gallery with the same id.</source>
        <translation>Utiliser l’identifiant d’instance &lt;id&gt; au lieu de %1&#xa0;: un lancement ne rejoint qu’une galerie de même identifiant.</translation>
    </message>
    <message>
        <source>Passed to the running gallery, which lists them in its log.</source>
        <translation>Transmis à la galerie déjà ouverte, qui les inscrit dans son journal.</translation>
    </message>
    <message>
        <source>[arguments...]</source>
        <translation>[arguments…]</translation>
    </message>
</context>
<context>
    <name>GalleryWindow</name>
    <message>
        <source>qt_ravlin_gui gallery</source>
        <translation>Galerie de qt_ravlin_gui</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;qt_ravlin_gui gallery&lt;/b&gt; %1&lt;/p&gt;&lt;p&gt;Every part of the qt_ravlin_gui library at work.&lt;/p&gt;&lt;p&gt;Library: qt_ravlin_gui %2&lt;br&gt;Qt: %3 (built with %4)&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Galerie de qt_ravlin_gui&lt;/b&gt; %1&lt;/p&gt;&lt;p&gt;Toutes les parties de la bibliothèque qt_ravlin_gui à l’œuvre.&lt;/p&gt;&lt;p&gt;Bibliothèque&#xa0;: qt_ravlin_gui %2&lt;br&gt;Qt&#xa0;: %3 (compilée avec %4)&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&amp;Copy colour</source>
        <translation>&amp;Copier la couleur</translation>
    </message>
    <message>
        <source>Puts the current colour on the clipboard as #rrggbb.</source>
        <translation>Place la couleur actuelle dans le presse-papiers sous la forme #rrggbb.</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Dark palette</source>
        <translation>Palette &amp;sombre</translation>
    </message>
    <message>
        <source>&amp;About the gallery</source>
        <translation>À &amp;propos de la galerie</translation>
    </message>
    <message>
        <source>About the gallery</source>
        <translation>À propos de la galerie</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Édition</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Affichage</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Ai&amp;de</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Édition</translation>
    </message>
    <message>
        <source>no limit</source>
        <translation>sans limite</translation>
    </message>
    <message>
        <source>Undo limit:</source>
        <translation>Limite d’annulation&#xa0;:</translation>
    </message>
    <message>
        <source>More tools</source>
        <translation>Autres outils</translation>
    </message>
    <message>
        <source>Gallery page</source>
        <translation>Page de la galerie</translation>
    </message>
    <message>
        <source>Clear all undo histories</source>
        <translation>Effacer tous les historiques d’annulation</translation>
    </message>
    <message>
        <source>How many steps each page can undo at most.</source>
        <translation>Nombre maximal d’étapes que chaque page peut annuler.</translation>
    </message>
</context>
<context>
    <name>LaunchMessage</name>
    <message>
        <source>Message: %1</source>
        <translation>Message&#xa0;: %1</translation>
    </message>
    <message>
        <source>Started again without arguments</source>
        <translation>Relancée sans arguments</translation>
    </message>
    <message>
        <source>Started again with: %1</source>
        <translation>Relancée avec&#xa0;: %1</translation>
    </message>
    <message>
        <source>(%1 in all)</source>
        <translation>(%1 en tout)</translation>
    </message>
</context>
<context>
    <name>LogPage</name>
    <message>
        <source>clear the log</source>
        <translation>effacement du journal</translation>
    </message>
    <message>
        <source>The log is gone.</source>
        <translation>Le journal n’existe plus.</translation>
    </message>
    <message>
        <source>Instance log</source>
        <translation>Journal de l’instance</translation>
    </message>
    <message>
        <source>(with activation proof)</source>
        <translation>(avec preuve d’activation)</translation>
    </message>
    <message>
        <source>Clear the log</source>
        <translation>Effacer le journal</translation>
    </message>
    <message>
        <source>Messages from later launches:</source>
        <translation>Messages des lancements suivants&#xa0;:</translation>
    </message>
    <message>
        <source>Messages from later launches</source>
        <translation>Messages des lancements suivants</translation>
    </message>
    <message>
        <source>Nothing received yet. Start the gallery again with some arguments: instead of opening a second window, it passes them on to this one, which lists them here.</source>
        <translation>Rien reçu pour l’instant. Relancez la galerie avec quelques arguments&#xa0;: au lieu d’ouvrir une seconde fenêtre, elle les transmet à celle-ci, qui les affiche ici.</translation>
    </message>
</context>
<context>
    <name>PagesPage</name>
    <message>
        <source>The pages are gone.</source>
        <translation>Les pages n’existent plus.</translation>
    </message>
    <message>
        <source>rename page %1 to %2</source>
        <translation>renommage de la page %1 en %2</translation>
    </message>
    <message>
        <source>Pages container</source>
        <translation>Conteneur de pages</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Sketches</source>
        <translation>Croquis</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Appends a page with the title above.</source>
        <translation>Ajoute à la fin une page portant le titre ci-dessus.</translation>
    </message>
    <message>
        <source>add</source>
        <translation>ajout</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Insérer</translation>
    </message>
    <message>
        <source>Inserts a page with the title above before the page shown.</source>
        <translation>Insère une page portant le titre ci-dessus avant la page affichée.</translation>
    </message>
    <message>
        <source>insert</source>
        <translation>insertion</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Removes the page shown.</source>
        <translation>Supprime la page affichée.</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>Gives the page shown the title above.</source>
        <translation>Donne à la page affichée le titre ci-dessus.</translation>
    </message>
    <message>
        <source>%1 page</source>
        <translation>%1 d’une page</translation>
    </message>
    <message>
        <source>%1 page %2</source>
        <translation>%1 de la page %2</translation>
    </message>
    <message>
        <source>remove page %1</source>
        <translation>suppression de la page %1</translation>
    </message>
    <message>
        <source>Title for a new or renamed page (empty: %1)</source>
        <translation>Titre d’une page nouvelle ou renommée (vide&#xa0;: %1)</translation>
    </message>
    <message>
        <source>Page n</source>
        <translation>Page n</translation>
    </message>
    <message numerus="yes">
        <source>%n page(s): %1</source>
        <translation>
            <numerusform>%n page&#xa0;: %1</numerusform>
            <numerusform>%n pages&#xa0;: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Page of the container</source>
        <translation>Page du conteneur</translation>
    </message>
    <message>
        <source>Page title</source>
        <translation>Titre de la page</translation>
    </message>
    <message>
        <source>New page, number %1.</source>
        <translation>Nouvelle page, numéro %1.</translation>
    </message>
    <message>
        <source>No pages left.</source>
        <translation>Il ne reste aucune page.</translation>
    </message>
</context>
<context>
    <name>PickerPage</name>
    <message>
        <source>Hue, saturation and value</source>
        <translation>Teinte, saturation et valeur</translation>
    </message>
    <message>
        <source>Colour:</source>
        <translation>Couleur&#xa0;:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nom&#xa0;:</translation>
    </message>
    <message>
        <source>Hue, saturation, value:</source>
        <translation>Teinte, saturation, valeur&#xa0;:</translation>
    </message>
    <message>
        <source>Pick hue and saturation in the field, then the value on the scale.</source>
        <translation>Choisissez la teinte et la saturation dans le champ, puis la valeur sur l’échelle.</translation>
    </message>
</context>
<context>
    <name>QuotedName</name>
    <message>
        <source>“%1”</source>
        <translation>«&#xa0;%1&#xa0;»</translation>
    </message>
</context>
<context>
    <name>SwatchEditorPage</name>
    <message>
        <source>The swatch list is gone.</source>
        <translation>La liste d’échantillons n’existe plus.</translation>
    </message>
    <message>
        <source>add %1</source>
        <translation>ajout de %1</translation>
    </message>
    <message>
        <source>remove %1</source>
        <translation>suppression de %1</translation>
    </message>
    <message>
        <source>rename %1 to %2</source>
        <translation>renommage de %1 en %2</translation>
    </message>
    <message>
        <source>Sky</source>
        <translation>Ciel</translation>
    </message>
    <message>
        <source>Moss</source>
        <translation>Mousse</translation>
    </message>
    <message>
        <source>Brick</source>
        <translation>Brique</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Adds a swatch of the next colour.</source>
        <translation>Ajoute un échantillon de la couleur suivante.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Removes the selected swatch.</source>
        <translation>Supprime l’échantillon sélectionné.</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>Edits the selected swatch&apos;s name (or press F2).</source>
        <translation>Modifie le nom de l’échantillon sélectionné (ou appuyez sur F2).</translation>
    </message>
    <message>
        <source>Add locked swatch</source>
        <translation>Ajouter un échantillon verrouillé</translation>
    </message>
    <message>
        <source>Add fragile swatch</source>
        <translation>Ajouter un échantillon fragile</translation>
    </message>
    <message>
        <source>Swatch %1</source>
        <translation>Échantillon %1</translation>
    </message>
    <message>
        <source>Locked %1</source>
        <translation>Verrouillé %1</translation>
    </message>
    <message>
        <source>Fragile %1</source>
        <translation>Fragile %1</translation>
    </message>
    <message>
        <source>%1 is locked and cannot be undone. Nothing has changed.</source>
        <translation>%1 est verrouillé et ne peut pas être annulé. Rien n’a été modifié.</translation>
    </message>
    <message>
        <source>Undoing %1 failed with an error. The list may no longer be as it was, so its undo history has been cleared.</source>
        <translation>L’annulation de %1 a échoué sur une erreur. La liste n’est peut-être plus telle qu’elle était&#xa0;: son historique d’annulation a donc été effacé.</translation>
    </message>
    <message>
        <source>Swatch list with undo</source>
        <translation>Liste d’échantillons avec annulation</translation>
    </message>
    <message>
        <source>Swatches</source>
        <translation>Échantillons</translation>
    </message>
    <message>
        <source>Its undo is refused: nothing changes and the undo history is kept.</source>
        <translation>Son annulation est refusée&#xa0;: rien ne change et l’historique d’annulation est conservé.</translation>
    </message>
    <message>
        <source>Its undo fails with an error: the page&apos;s undo history is cleared.</source>
        <translation>Son annulation échoue sur une erreur&#xa0;: l’historique d’annulation de la page est effacé.</translation>
    </message>
</context>
<context>
    <name>TrianglePage</name>
    <message>
        <source>Colour triangle</source>
        <translation>Triangle des couleurs</translation>
    </message>
    <message>
        <source>Colour:</source>
        <translation>Couleur&#xa0;:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nom&#xa0;:</translation>
    </message>
    <message>
        <source>Type a colour:</source>
        <translation>Saisissez une couleur&#xa0;:</translation>
    </message>
    <message>
        <source>#rrggbb or a name</source>
        <translation>#rrggbb ou un nom</translation>
    </message>
    <message>
        <source>%1 is not a colour.</source>
        <translation>%1 n’est pas une couleur.</translation>
    </message>
    <message>
        <source>A colour as #rrggbb, #rgb or a name such as teal; press Return to apply it.</source>
        <translation>Une couleur en #rrggbb, #rgb ou un nom comme teal&#xa0;; Entrée pour l’appliquer.</translation>
    </message>
    <message>
        <source>Drag on the ring to change the hue, and in the triangle to pick saturation and value; the arrow keys make small steps.</source>
        <translation>Faites glisser sur l’anneau pour changer la teinte, et dans le triangle pour choisir la saturation et la valeur&#xa0;; les flèches procèdent par petits pas.</translation>
    </message>
</context>
</TS>
