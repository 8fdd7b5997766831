<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
  <context>
    <name>Torvane</name>
    <message>
      <source>&amp;Undo</source>
      <translation>&amp;Rückgängig</translation>
    </message>
    <message>
      <source>Re&amp;do</source>
      <translation>&amp;Wiederholen</translation>
    </message>
    <message>
      <source>Res&amp;tart</source>
      <translation>Neu s&amp;tarten</translation>
    </message>
    <message>
      <source>&amp;Pause</source>
      <translation>&amp;Pause</translation>
    </message>
    <message>
      <source>Cop&amp;y game code</source>
      <translation>Spielcode &amp;kopieren</translation>
    </message>
    <message>
      <source>Enter &amp;game code...</source>
      <translation>Spielcode ein&amp;geben...</translation>
    </message>
    <message>
      <source>&amp;Best results...</source>
      <translation>&amp;Bestleistungen...</translation>
    </message>
    <message>
      <source>&amp;View</source>
      <translation>&amp;Ansicht</translation>
    </message>
    <message>
      <source>Zoom &amp;in</source>
      <translation>&amp;Vergrößern</translation>
    </message>
    <message>
      <source>Zoom &amp;out</source>
      <translation>Ver&amp;kleinern</translation>
    </message>
    <message>
      <source>&amp;Actual size</source>
      <translation>&amp;Originalgröße</translation>
    </message>
    <message>
      <source>&amp;Add picture..</source>
      <translation>B&amp;ild hinzufügen..</translation>
    </message>
    <message>
      <source>&amp;Web</source>
      <translation>&amp;Web</translation>
    </message>
    <message>
      <source>&amp;Home page..</source>
      <translation>&amp;Startseite..</translation>
    </message>
    <message>
      <source>&amp;Other games..</source>
      <translation>&amp;Weitere Spiele..</translation>
    </message>
    <message>
      <source>&amp;Email me..</source>
      <translation>&amp;E-Mail an uns..</translation>
    </message>
    <message>
      <source>There is no free puzzle number left (9 to 100 are all in use).~Delete a puzzle you no longer need, then try again.</source>
      <translation>Es ist keine Puzzlenummer mehr frei (9 bis 100 sind alle vergeben).~Löschen Sie ein Puzzle, das Sie nicht mehr brauchen, und versuchen Sie es erneut.</translation>
    </message>
    <message>
      <source>Select a command ...</source>
      <translation>Wählen Sie einen Befehl ...</translation>
    </message>
    <message>
      <source>normal</source>
      <translation>normal</translation>
    </message>
    <message>
      <source>hard</source>
      <translation>schwer</translation>
    </message>
    <message>
      <source>medium</source>
      <translation>mittel</translation>
    </message>
    <message>
      <source>very hard</source>
      <translation>sehr schwer</translation>
    </message>
    <message>
      <source>crazy</source>
      <translation>verrückt</translation>
    </message>
    <message>
      <source>Shared puzzle</source>
      <translation>Geteiltes Puzzle</translation>
    </message>
    <message>
      <source>Z turns back, X turns forward</source>
      <translation>Z dreht zurück, X dreht vorwärts</translation>
    </message>
    <message>
      <source>Rotor row %1, column %2, %3 tiles</source>
      <translation>Rotor Reihe %1, Spalte %2, %3 Felder</translation>
    </message>
    <message>
      <source>%1 turn in %2.</source>
      <translation>%1 Zug in %2.</translation>
    </message>
    <message>
      <source>%1 turns in %2.</source>
      <translation>%1 Züge in %2.</translation>
    </message>
    <message>
      <source>Your first result on this board!</source>
      <translation>Ihr erstes Ergebnis auf diesem Brett!</translation>
    </message>
    <message>
      <source>New best: fewest turns and shortest time!</source>
      <translation>Neue Bestleistung: wenigste Züge und kürzeste Zeit!</translation>
    </message>
    <message>
      <source>New best: fewest turns!</source>
      <translation>Neue Bestleistung: wenigste Züge!</translation>
    </message>
    <message>
      <source>New best: shortest time!</source>
      <translation>Neue Bestleistung: kürzeste Zeit!</translation>
    </message>
    <message>
      <source>This game code cannot be played.</source>
      <translation>Dieser Spielcode lässt sich nicht spielen.</translation>
    </message>
    <message>
      <source>Enter game code</source>
      <translation>Spielcode eingeben</translation>
    </message>
    <message>
      <source>Game code (it starts with TV2- or TV1-):</source>
      <translation>Spielcode (er beginnt mit TV2- oder TV1-):</translation>
    </message>
    <message>
      <source>Start this game again from its shuffled board?~Your turns and the time so far will be lost.</source>
      <translation>Dieses Spiel vom gemischten Brett neu beginnen?~Ihre bisherigen Züge und die Zeit gehen verloren.</translation>
    </message>
    <message>
      <source>Paused - press P to go on</source>
      <translation>Pause - P drücken, um weiterzuspielen</translation>
    </message>
    <message>
      <source>The game is paused.</source>
      <translation>Das Spiel ist angehalten.</translation>
    </message>
    <message>
      <source>Game code copied: %1</source>
      <translation>Spielcode kopiert: %1</translation>
    </message>
    <message>
      <source>Picture must be a Windows 256-colors bitmap file.~Having resolution 352×264 or 352×352 or 440×352.</source>
      <translation>Das Bild muss eine Windows-Bitmap mit 256 Farben sein,~352×264, 352×352 oder 440×352 Pixel groß.</translation>
    </message>
    <message>
      <source>Too large for a picture of the game.</source>
      <translation>Zu groß für ein Bild des Spiels.</translation>
    </message>
    <message>
      <source>Cannot be opened.</source>
      <translation>Lässt sich nicht öffnen.</translation>
    </message>
    <message>
      <source>Not a bitmap.</source>
      <translation>Keine Bitmap.</translation>
    </message>
    <message>
      <source>Add picture</source>
      <translation>Bild hinzufügen</translation>
    </message>
    <message>
      <source>Picture file</source>
      <translation>Bilddatei</translation>
    </message>
    <message>
      <source>Picture name</source>
      <translation>Name des Bildes</translation>
    </message>
    <message>
      <source>Browse for a bitmap</source>
      <translation>Eine Bitmap suchen</translation>
    </message>
    <message>
      <source>Open</source>
      <translation>Öffnen</translation>
    </message>
    <message>
      <source>Bitmaps (*.bmp)</source>
      <translation>Bitmaps (*.bmp)</translation>
    </message>
    <message>
      <source>Enter a file name.</source>
      <translation>Geben Sie einen Dateinamen ein.</translation>
    </message>
    <message>
      <source>File does not exist.</source>
      <translation>Die Datei gibt es nicht.</translation>
    </message>
    <message>
      <source>Enter a picture name.</source>
      <translation>Geben Sie einen Namen für das Bild ein.</translation>
    </message>
    <message>
      <source>This file is not a readable bitmap:~%1</source>
      <translation>Diese Datei ist keine lesbare Bitmap:~%1</translation>
    </message>
    <message>
      <source>Picture with such name already exists.</source>
      <translation>Ein Bild mit diesem Namen gibt es schon.</translation>
    </message>
    <message>
      <source>The picture library is full: it already holds %1 pictures.</source>
      <translation>Die Bildersammlung ist voll: Sie enthält schon %1 Bilder.</translation>
    </message>
    <message>
      <source>The picture could not be saved as %1:~%2</source>
      <translation>Das Bild konnte nicht als %1 gespeichert werden:~%2</translation>
    </message>
    <message>
      <source>The picture library could not be saved:~%1</source>
      <translation>Die Bildersammlung konnte nicht gespeichert werden:~%1</translation>
    </message>
    <message>
      <source>A puzzle no longer stored</source>
      <translation>Ein nicht mehr gespeichertes Puzzle</translation>
    </message>
    <message>
      <source>Picture</source>
      <translation>Bild</translation>
    </message>
    <message>
      <source>Best results</source>
      <translation>Bestleistungen</translation>
    </message>
    <message>
      <source>Puzzle</source>
      <translation>Puzzle</translation>
    </message>
    <message>
      <source>Fewest turns</source>
      <translation>Wenigste Züge</translation>
    </message>
    <message>
      <source>Date</source>
      <translation>Datum</translation>
    </message>
    <message>
      <source>Shortest time</source>
      <translation>Kürzeste Zeit</translation>
    </message>
    <message>
      <source>&amp;Reset</source>
      <translation>&amp;Zurücksetzen</translation>
    </message>
    <message>
      <source>Close</source>
      <translation>Schließen</translation>
    </message>
    <message>
      <source>No game has been won yet.</source>
      <translation>Noch kein Spiel gewonnen.</translation>
    </message>
    <message>
      <source>Forget every best result?~This cannot be undone.</source>
      <translation>Alle Bestleistungen vergessen?~Das lässt sich nicht rückgängig machen.</translation>
    </message>
    <message>
      <source>The help document was not opened in a viewer:~</source>
      <translation>Die Hilfe wurde in keinem Programm geöffnet:~</translation>
    </message>
    <message>
      <source>Normal</source>
      <translation>Normal</translation>
    </message>
    <message>
      <source>Hard</source>
      <translation>Schwer</translation>
    </message>
    <message>
      <source>Medium</source>
      <translation>Mittel</translation>
    </message>
    <message>
      <source>Very hard</source>
      <translation>Sehr schwer</translation>
    </message>
    <message>
      <source>Crazy</source>
      <translation>Verrückt</translation>
    </message>
    <message>
      <source>Select game</source>
      <translation>Spiel auswählen</translation>
    </message>
    <message>
      <source>Game difficulty</source>
      <translation>Schwierigkeit</translation>
    </message>
    <message>
      <source>Show grid</source>
      <translation>Gitter zeigen</translation>
    </message>
    <message>
      <source>Miscellaneous</source>
      <translation>Verschiedenes</translation>
    </message>
    <message>
      <source>Sound effects</source>
      <translation>Klangeffekte</translation>
    </message>
    <message>
      <source>Music effects</source>
      <translation>Musik</translation>
    </message>
    <message>
      <source>Keep an unfinished game</source>
      <translation>Unfertiges Spiel aufheben</translation>
    </message>
    <message>
      <source>smooth</source>
      <translation>weich</translation>
    </message>
    <message>
      <source>quick</source>
      <translation>schnell</translation>
    </message>
    <message>
      <source>fast</source>
      <translation>flott</translation>
    </message>
    <message>
      <source>slow</source>
      <translation>langsam</translation>
    </message>
    <message>
      <source>An unexpected error occurred.</source>
      <translation>Ein unerwarteter Fehler ist aufgetreten.</translation>
    </message>
    <message>
      <source>Language</source>
      <translation>Sprache</translation>
    </message>
    <message>
      <source>%1:</source>
      <translation>%1:</translation>
    </message>
    <message>
      <source>No web address is set in the data file.</source>
      <translation>In der Datendatei ist keine Webadresse eingetragen.</translation>
    </message>
    <message>
      <source>No e-mail address is set in the data file.</source>
      <translation>In der Datendatei ist keine E-Mail-Adresse eingetragen.</translation>
    </message>
    <message>
      <source>The web address in the data file was not opened:~the game opens only plain http and https addresses.</source>
      <translation>Die Webadresse aus der Datendatei wurde nicht geöffnet:~Das Spiel öffnet nur einfache http- und https-Adressen.</translation>
    </message>
    <message>
      <source>The e-mail address in the data file was not opened:~the game opens only one plain address, such as name@example.org.</source>
      <translation>Die E-Mail-Adresse aus der Datendatei wurde nicht geöffnet:~Das Spiel öffnet nur eine einfache Adresse wie name@example.org.</translation>
    </message>
    <message>
      <source>The desktop could not be asked to open the address.</source>
      <translation>Die Arbeitsumgebung konnte die Adresse nicht öffnen.</translation>
    </message>
    <message>
      <source>The picture %1 is missing: here is %2 instead.</source>
      <translation>Das Bild %1 fehlt: Stattdessen kommt %2.</translation>
    </message>
    <message>
      <source>None of the pictures of the library in &apos;%1&apos; can be found in the game folder: the picture games need at least one.</source>
      <translation>Keines der Bilder der Bibliothek in „%1“ ist im Spielordner zu finden: Die Bilderspiele brauchen mindestens eines.</translation>
    </message>
    <message>
      <source>The data file %1 holds a setting that is not a number.</source>
      <translation>Die Datendatei %1 enthält eine Einstellung, die keine Zahl ist.</translation>
    </message>
    <message>
      <source>The data file %1 is missing.</source>
      <translation>Die Datendatei %1 fehlt.</translation>
    </message>
    <message>
      <source>The data file %1 is damaged or is not a Torvane data file.</source>
      <translation>Die Datendatei %1 ist beschädigt oder keine Datendatei von Torvane.</translation>
    </message>
    <message>
      <source>Start afresh keeps it beside itself as %1 and puts a fresh copy of the installed game&apos;s in its place. Quit leaves every file as it is.</source>
      <translation>„Neu beginnen“ bewahrt sie daneben als %1 auf und legt an ihre Stelle eine frische Kopie aus dem installierten Spiel. „Beenden“ lässt alle Dateien, wie sie sind.</translation>
    </message>
    <message>
      <source>&amp;Start afresh</source>
      <translation>&amp;Neu beginnen</translation>
    </message>
    <message>
      <source>Start Torvane from its menu entry to be offered a fresh copy, or replace the file.</source>
      <translation>Starten Sie Torvane über seinen Menüeintrag, um eine frische Kopie angeboten zu bekommen, oder ersetzen Sie die Datei.</translation>
    </message>
    <message>
      <source>&amp;Quit</source>
      <translation>&amp;Beenden</translation>
    </message>
    <message>
      <source>A picture name cannot contain a tilde or a line break.</source>
      <translation>Ein Bildname darf keine Tilde und keinen Zeilenumbruch enthalten.</translation>
    </message>
    <message>
      <source>%1 pixels wide, %2 high
%3 bits per pixel</source>
      <translation>%1 Pixel breit, %2 hoch
%3 Bit pro Pixel</translation>
    </message>
    <message>
      <source>Fits a %1 game</source>
      <translation>Passt zum Brett %1</translation>
    </message>
    <message>
      <source>Not a size or depth the game takes</source>
      <translation>Größe oder Farbtiefe passt nicht zum Spiel</translation>
    </message>
    <message>
      <source>circle,triangle,square,diamond,star,cross</source>
      <translation>Kreis,Dreieck,Quadrat,Raute,Stern,Kreuz</translation>
    </message>
    <message>
      <source>tile, row %1, column %2</source>
      <translation>Feld, Reihe %1, Spalte %2</translation>
    </message>
    <message>
      <source>Board</source>
      <translation>Spielbrett</translation>
    </message>
    <message>
      <source>%1 rows, %2 columns</source>
      <translation>%1 Reihen, %2 Spalten</translation>
    </message>
    <message>
      <source>Turn back</source>
      <translation>Zurückdrehen</translation>
    </message>
    <message>
      <source>Turn forward</source>
      <translation>Vorwärtsdrehen</translation>
    </message>
    <message>
      <source>Turns</source>
      <translation>Züge</translation>
    </message>
    <message>
      <source>Time</source>
      <translation>Zeit</translation>
    </message>
    <message>
      <source>Hint</source>
      <translation>Hinweis</translation>
    </message>
    <message>
      <source>%1: %2</source>
      <translation>%1: %2</translation>
    </message>
    <message>
      <source>Announcements</source>
      <translation>Ansagen</translation>
    </message>
    <message>
      <source>%1 %2, belongs to row %3</source>
      <translation>%2, %1, gehört in Reihe %3</translation>
    </message>
    <message>
      <source>piece %1, home row %2, column %3</source>
      <translation>Teil %1, gehört in Reihe %2, Spalte %3</translation>
    </message>
    <message>
      <source>row %1 target: %2 %3</source>
      <translation>Ziel der Reihe %1: %3, %2</translation>
    </message>
    <message>
      <source>row %1 column %2</source>
      <translation>Reihe %1 Spalte %2</translation>
    </message>
    <message>
      <source>%1 tiles: %2</source>
      <translation>%1 Felder: %2</translation>
    </message>
    <message>
      <source>row %1 now holds %2 of %3 of its pieces</source>
      <translation>Reihe %1 hat jetzt %2 von %3 ihrer Teile</translation>
    </message>
    <message>
      <source>Undone, back to turn %1: %2</source>
      <translation>Zurückgenommen, wieder bei Zug %1: %2</translation>
    </message>
    <message>
      <source>Redone, turn %1: %2</source>
      <translation>Wiederholt, Zug %1: %2</translation>
    </message>
    <message>
      <source>Turn %1: %2</source>
      <translation>Zug %1: %2</translation>
    </message>
    <message>
      <source>Hint: turn back the rotor at row %1, column %2</source>
      <translation>Tipp: den Rotor in Reihe %1, Spalte %2 zurückdrehen</translation>
    </message>
    <message>
      <source>Hint: turn forward the rotor at row %1, column %2</source>
      <translation>Tipp: den Rotor in Reihe %1, Spalte %2 vorwärtsdrehen</translation>
    </message>
    <message>
      <source>New game: %1, %2 rows and %3 columns, shuffled.</source>
      <translation>Neues Spiel: %1, %2 Reihen und %3 Spalten, gemischt.</translation>
    </message>
    <message>
      <source>The game goes on.</source>
      <translation>Das Spiel geht weiter.</translation>
    </message>
    <message>
      <source>Solved! %1</source>
      <translation>Gelöst! %1</translation>
    </message>
    <message>
      <source>red,orange,yellow,green,blue,purple</source>
      <translation>rot,orange,gelb,grün,blau,lila</translation>
    </message>
    <message>
      <source>terracotta,ochre,olive,teal,blue,mauve</source>
      <translation>terrakotta,ocker,oliv,petrol,blau,malve</translation>
    </message>
    <message>
      <source>pink,orange,yellow,green,sky blue,violet</source>
      <translation>pink,orange,gelb,grün,himmelblau,violett</translation>
    </message>
    <message>
      <source>Stuck? Press H for a hint: the rotor to turn next glows.</source>
      <translation>Festgefahren? H zeigt einen Hinweis: Der nächste Rotor leuchtet.</translation>
    </message>
  </context>
</TS>
