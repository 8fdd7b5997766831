<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>Torvane</name>
    <message>
        <source>&amp;Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Re&amp;do</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Res&amp;tart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cop&amp;y game code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter &amp;game code...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Best results...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom &amp;in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom &amp;out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Actual size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add picture..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Web</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Home page..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Other games..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Email me..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no free puzzle number left (9 to 100 are all in use).~Delete a puzzle you no longer need, then try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a command ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>medium</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>very hard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>crazy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shared puzzle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Z turns back, X turns forward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotor row %1, column %2, %3 tiles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 turn in %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 turns in %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your first result on this board!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New best: fewest turns and shortest time!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New best: fewest turns!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New best: shortest time!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This game code cannot be played.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter game code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Game code (it starts with TV2- or TV1-):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start this game again from its shuffled board?~Your turns and the time so far will be lost.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paused - press P to go on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The game is paused.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Game code copied: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture must be a Windows 256-colors bitmap file.~Having resolution 352×264 or 352×352 or 440×352.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Too large for a picture of the game.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot be opened.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not a bitmap.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture file :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture name :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse for a bitmap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitmaps (*.bmp)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a file name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a picture name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This file is not a readable bitmap:~%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture with such name already exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture library is full: it already holds %1 pictures.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture could not be saved as %1:~%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture library could not be saved:~%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A puzzle no longer stored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Best results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Puzzle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fewest turns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shortest time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No game has been won yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forget every best result?~This cannot be undone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The help document was not opened in a viewer:~</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Medium</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Very hard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crazy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Game difficulty :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show grid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Miscellaneous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound effects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Music effects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resume an unfinished game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>smooth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>quick</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>slow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An unexpected error occurred.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
