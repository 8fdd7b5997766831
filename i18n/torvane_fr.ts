<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
  <context>
    <name>Torvane</name>
    <message>
      <source>&amp;Undo</source>
      <translation>Ann&amp;uler</translation>
    </message>
    <message>
      <source>Re&amp;do</source>
      <translation>Réta&amp;blir</translation>
    </message>
    <message>
      <source>Res&amp;tart</source>
      <translation>Recommen&amp;cer</translation>
    </message>
    <message>
      <source>&amp;Pause</source>
      <translation>&amp;Pause</translation>
    </message>
    <message>
      <source>Cop&amp;y game code</source>
      <translation>Cop&amp;ier le code de partie</translation>
    </message>
    <message>
      <source>Enter &amp;game code...</source>
      <translation>Sai&amp;sir un code de partie...</translation>
    </message>
    <message>
      <source>&amp;Best results...</source>
      <translation>&amp;Meilleurs résultats...</translation>
    </message>
    <message>
      <source>&amp;View</source>
      <translation>A&amp;ffichage</translation>
    </message>
    <message>
      <source>Zoom &amp;in</source>
      <translation>Zoom &amp;avant</translation>
    </message>
    <message>
      <source>Zoom &amp;out</source>
      <translation>Zoom a&amp;rrière</translation>
    </message>
    <message>
      <source>&amp;Actual size</source>
      <translation>&amp;Taille réelle</translation>
    </message>
    <message>
      <source>&amp;Add picture..</source>
      <translation>&amp;Ajouter une image..</translation>
    </message>
    <message>
      <source>&amp;Web</source>
      <translation>&amp;Web</translation>
    </message>
    <message>
      <source>&amp;Home page..</source>
      <translation>Page d’a&amp;ccueil..</translation>
    </message>
    <message>
      <source>&amp;Other games..</source>
      <translation>&amp;Autres jeux..</translation>
    </message>
    <message>
      <source>&amp;Email me..</source>
      <translation>&amp;Nous écrire..</translation>
    </message>
    <message>
      <source>There is no free puzzle number left (9 to 100 are all in use).~Delete a puzzle you no longer need, then try again.</source>
      <translation>Il ne reste aucun numéro de puzzle libre (9 à 100 sont tous pris).~Supprimez un puzzle dont vous n’avez plus besoin, puis réessayez.</translation>
    </message>
    <message>
      <source>Select a command ...</source>
      <translation>Choisissez une commande...</translation>
    </message>
    <message>
      <source>normal</source>
      <translation>normal</translation>
    </message>
    <message>
      <source>hard</source>
      <translation>difficile</translation>
    </message>
    <message>
      <source>medium</source>
      <translation>moyen</translation>
    </message>
    <message>
      <source>very hard</source>
      <translation>très difficile</translation>
    </message>
    <message>
      <source>crazy</source>
      <translation>infernal</translation>
    </message>
    <message>
      <source>Shared puzzle</source>
      <translation>Puzzle partagé</translation>
    </message>
    <message>
      <source>Z turns back, X turns forward</source>
      <translation>Z tourne en arrière, X en avant</translation>
    </message>
    <message>
      <source>Rotor row %1, column %2, %3 tiles</source>
      <translation>Rotor rangée %1, colonne %2, %3 cases</translation>
    </message>
    <message>
      <source>%1 turn in %2.</source>
      <translation>%1 tour en %2.</translation>
    </message>
    <message>
      <source>%1 turns in %2.</source>
      <translation>%1 tours en %2.</translation>
    </message>
    <message>
      <source>Your first result on this board!</source>
      <translation>Votre premier résultat sur ce plateau !</translation>
    </message>
    <message>
      <source>New best: fewest turns and shortest time!</source>
      <translation>Nouveau record : moins de tours et meilleur temps !</translation>
    </message>
    <message>
      <source>New best: fewest turns!</source>
      <translation>Nouveau record : moins de tours !</translation>
    </message>
    <message>
      <source>New best: shortest time!</source>
      <translation>Nouveau record : meilleur temps !</translation>
    </message>
    <message>
      <source>This game code cannot be played.</source>
      <translation>Ce code de partie ne peut pas être joué.</translation>
    </message>
    <message>
      <source>Enter game code</source>
      <translation>Saisir un code de partie</translation>
    </message>
    <message>
      <source>Game code (it starts with TV2- or TV1-):</source>
      <translation>Code de partie (il commence par TV2- ou TV1-) :</translation>
    </message>
    <message>
      <source>Start this game again from its shuffled board?~Your turns and the time so far will be lost.</source>
      <translation>Reprendre cette partie depuis le plateau mélangé ?~Vos tours et le temps écoulé seront perdus.</translation>
    </message>
    <message>
      <source>Paused - press P to go on</source>
      <translation>Pause - appuyez sur P pour reprendre</translation>
    </message>
    <message>
      <source>The game is paused.</source>
      <translation>La partie est en pause.</translation>
    </message>
    <message>
      <source>Game code copied: %1</source>
      <translation>Code de partie copié : %1</translation>
    </message>
    <message>
      <source>Picture must be a Windows 256-colors bitmap file.~Having resolution 352×264 or 352×352 or 440×352.</source>
      <translation>L’image doit être un bitmap Windows en 256 couleurs,~de 352×264, 352×352 ou 440×352 pixels.</translation>
    </message>
    <message>
      <source>Too large for a picture of the game.</source>
      <translation>Trop grande pour une image du jeu.</translation>
    </message>
    <message>
      <source>Cannot be opened.</source>
      <translation>Impossible à ouvrir.</translation>
    </message>
    <message>
      <source>Not a bitmap.</source>
      <translation>Ce n’est pas un bitmap.</translation>
    </message>
    <message>
      <source>Add picture</source>
      <translation>Ajouter une image</translation>
    </message>
    <message>
      <source>Picture file</source>
      <translation>Fichier image</translation>
    </message>
    <message>
      <source>Picture name</source>
      <translation>Nom de l’image</translation>
    </message>
    <message>
      <source>Browse for a bitmap</source>
      <translation>Chercher un bitmap</translation>
    </message>
    <message>
      <source>Open</source>
      <translation>Ouvrir</translation>
    </message>
    <message>
      <source>Bitmaps (*.bmp)</source>
      <translation>Bitmaps (*.bmp)</translation>
    </message>
    <message>
      <source>Enter a file name.</source>
      <translation>Saisissez un nom de fichier.</translation>
    </message>
    <message>
      <source>File does not exist.</source>
      <translation>Le fichier n’existe pas.</translation>
    </message>
    <message>
      <source>Enter a picture name.</source>
      <translation>Saisissez un nom pour l’image.</translation>
    </message>
    <message>
      <source>This file is not a readable bitmap:~%1</source>
      <translation>Ce fichier n’est pas un bitmap lisible :~%1</translation>
    </message>
    <message>
      <source>Picture with such name already exists.</source>
      <translation>Une image de ce nom existe déjà.</translation>
    </message>
    <message>
      <source>The picture library is full: it already holds %1 pictures.</source>
      <translation>La bibliothèque d’images est pleine : elle contient déjà %1 images.</translation>
    </message>
    <message>
      <source>The picture could not be saved as %1:~%2</source>
      <translation>L’image n’a pas pu être enregistrée sous %1 :~%2</translation>
    </message>
    <message>
      <source>The picture library could not be saved:~%1</source>
      <translation>La bibliothèque d’images n’a pas pu être enregistrée :~%1</translation>
    </message>
    <message>
      <source>A puzzle no longer stored</source>
      <translation>Un puzzle qui n’existe plus</translation>
    </message>
    <message>
      <source>Picture</source>
      <translation>Image</translation>
    </message>
    <message>
      <source>Best results</source>
      <translation>Meilleurs résultats</translation>
    </message>
    <message>
      <source>Puzzle</source>
      <translation>Puzzle</translation>
    </message>
    <message>
      <source>Fewest turns</source>
      <translation>Moins de tours</translation>
    </message>
    <message>
      <source>Date</source>
      <translation>Date</translation>
    </message>
    <message>
      <source>Shortest time</source>
      <translation>Meilleur temps</translation>
    </message>
    <message>
      <source>&amp;Reset</source>
      <translation>&amp;Effacer</translation>
    </message>
    <message>
      <source>Close</source>
      <translation>Fermer</translation>
    </message>
    <message>
      <source>No game has been won yet.</source>
      <translation>Aucune partie gagnée pour l’instant.</translation>
    </message>
    <message>
      <source>Forget every best result?~This cannot be undone.</source>
      <translation>Effacer tous les meilleurs résultats ?~Cette action est irréversible.</translation>
    </message>
    <message>
      <source>The help document was not opened in a viewer:~</source>
      <translation>L’aide n’a été ouverte dans aucun lecteur :~</translation>
    </message>
    <message>
      <source>Normal</source>
      <translation>Normal</translation>
    </message>
    <message>
      <source>Hard</source>
      <translation>Difficile</translation>
    </message>
    <message>
      <source>Medium</source>
      <translation>Moyen</translation>
    </message>
    <message>
      <source>Very hard</source>
      <translation>Très difficile</translation>
    </message>
    <message>
      <source>Crazy</source>
      <translation>Infernal</translation>
    </message>
    <message>
      <source>Select game</source>
      <translation>Choisir un jeu</translation>
    </message>
    <message>
      <source>Game difficulty</source>
      <translation>Difficulté</translation>
    </message>
    <message>
      <source>Show grid</source>
      <translation>Afficher la grille</translation>
    </message>
    <message>
      <source>Miscellaneous</source>
      <translation>Divers</translation>
    </message>
    <message>
      <source>Sound effects</source>
      <translation>Effets sonores</translation>
    </message>
    <message>
      <source>Music effects</source>
      <translation>Musique</translation>
    </message>
    <message>
      <source>Keep an unfinished game</source>
      <translation>Garder une partie inachevée</translation>
    </message>
    <message>
      <source>smooth</source>
      <translation>fluide</translation>
    </message>
    <message>
      <source>quick</source>
      <translation>rapide</translation>
    </message>
    <message>
      <source>fast</source>
      <translation>court</translation>
    </message>
    <message>
      <source>slow</source>
      <translation>lent</translation>
    </message>
    <message>
      <source>An unexpected error occurred.</source>
      <translation>Une erreur inattendue s’est produite.</translation>
    </message>
    <message>
      <source>Language</source>
      <translation>Langue</translation>
    </message>
    <message>
      <source>%1:</source>
      <translation>%1 :</translation>
    </message>
    <message>
      <source>No web address is set in the data file.</source>
      <translation>Aucune adresse web n’est indiquée dans le fichier de données.</translation>
    </message>
    <message>
      <source>No e-mail address is set in the data file.</source>
      <translation>Aucune adresse e-mail n’est indiquée dans le fichier de données.</translation>
    </message>
    <message>
      <source>The web address in the data file was not opened:~the game opens only plain http and https addresses.</source>
      <translation>L’adresse web du fichier de données n’a pas été ouverte :~le jeu n’ouvre que de simples adresses http et https.</translation>
    </message>
    <message>
      <source>The e-mail address in the data file was not opened:~the game opens only one plain address, such as name@example.org.</source>
      <translation>L’adresse e-mail du fichier de données n’a pas été ouverte :~le jeu n’ouvre qu’une seule adresse simple, comme name@example.org.</translation>
    </message>
    <message>
      <source>The desktop could not be asked to open the address.</source>
      <translation>Le bureau n’a pas pu ouvrir l’adresse.</translation>
    </message>
    <message>
      <source>The picture %1 is missing: here is %2 instead.</source>
      <translation>L’image %1 est introuvable : voici %2 à la place.</translation>
    </message>
    <message>
      <source>None of the pictures of the library in &apos;%1&apos; can be found in the game folder: the picture games need at least one.</source>
      <translation>Aucune des images de la bibliothèque de « %1 » ne se trouve dans le dossier du jeu : les jeux d’images en demandent au moins une.</translation>
    </message>
    <message>
      <source>The data file %1 holds a setting that is not a number.</source>
      <translation>Le fichier de données %1 contient un réglage qui n’est pas un nombre.</translation>
    </message>
    <message>
      <source>The data file %1 is missing.</source>
      <translation>Le fichier de données %1 est introuvable.</translation>
    </message>
    <message>
      <source>The data file %1 is damaged or is not a Torvane data file.</source>
      <translation>Le fichier de données %1 est endommagé ou n’est pas un fichier de données de Torvane.</translation>
    </message>
    <message>
      <source>Start afresh keeps it beside itself as %1 and puts a fresh copy of the installed game&apos;s in its place. Quit leaves every file as it is.</source>
      <translation>« Recommencer » le garde à côté sous le nom %1 et met à sa place une copie neuve de celui du jeu installé. « Quitter » laisse chaque fichier tel qu’il est.</translation>
    </message>
    <message>
      <source>&amp;Start afresh</source>
      <translation>&amp;Recommencer</translation>
    </message>
    <message>
      <source>Start Torvane from its menu entry to be offered a fresh copy, or replace the file.</source>
      <translation>Lancez Torvane depuis son entrée de menu pour qu’une copie neuve vous soit proposée, ou remplacez le fichier.</translation>
    </message>
    <message>
      <source>&amp;Quit</source>
      <translation>&amp;Quitter</translation>
    </message>
    <message>
      <source>A picture name cannot contain a tilde or a line break.</source>
      <translation>Un nom d’image ne peut contenir ni tilde ni saut de ligne.</translation>
    </message>
    <message>
      <source>%1 pixels wide, %2 high
%3 bits per pixel</source>
      <translation>%1 pixels de large, %2 de haut
%3 bits par pixel</translation>
    </message>
    <message>
      <source>Fits a %1 game</source>
      <translation>Convient au plateau %1</translation>
    </message>
    <message>
      <source>Not a size or depth the game takes</source>
      <translation>Taille ou profondeur que le jeu ne prend pas</translation>
    </message>
    <message>
      <source>circle,triangle,square,diamond,star,cross</source>
      <translation>cercle,triangle,carré,losange,étoile,croix</translation>
    </message>
    <message>
      <source>tile, row %1, column %2</source>
      <translation>case, rangée %1, colonne %2</translation>
    </message>
    <message>
      <source>Board</source>
      <translation>Plateau</translation>
    </message>
    <message>
      <source>%1 rows, %2 columns</source>
      <translation>%1 rangées, %2 colonnes</translation>
    </message>
    <message>
      <source>Turn back</source>
      <translation>Tourner en arrière</translation>
    </message>
    <message>
      <source>Turn forward</source>
      <translation>Tourner en avant</translation>
    </message>
    <message>
      <source>Turns</source>
      <translation>Coups</translation>
    </message>
    <message>
      <source>Time</source>
      <translation>Temps</translation>
    </message>
    <message>
      <source>Hint</source>
      <translation>Indication</translation>
    </message>
    <message>
      <source>%1: %2</source>
      <translation>%1 : %2</translation>
    </message>
    <message>
      <source>Announcements</source>
      <translation>Annonces</translation>
    </message>
    <message>
      <source>%1 %2, belongs to row %3</source>
      <translation>%2, %1, va dans la rangée %3</translation>
    </message>
    <message>
      <source>piece %1, home row %2, column %3</source>
      <translation>pièce %1, sa place : rangée %2, colonne %3</translation>
    </message>
    <message>
      <source>row %1 target: %2 %3</source>
      <translation>cible de la rangée %1 : %3, %2</translation>
    </message>
    <message>
      <source>row %1 column %2</source>
      <translation>rangée %1 colonne %2</translation>
    </message>
    <message>
      <source>%1 tiles: %2</source>
      <translation>%1 cases : %2</translation>
    </message>
    <message>
      <source>row %1 now holds %2 of %3 of its pieces</source>
      <translation>la rangée %1 a maintenant %2 de ses %3 pièces</translation>
    </message>
    <message>
      <source>Undone, back to turn %1: %2</source>
      <translation>Annulé, retour au coup %1 : %2</translation>
    </message>
    <message>
      <source>Redone, turn %1: %2</source>
      <translation>Rétabli, coup %1 : %2</translation>
    </message>
    <message>
      <source>Turn %1: %2</source>
      <translation>Coup %1 : %2</translation>
    </message>
    <message>
      <source>Hint: turn back the rotor at row %1, column %2</source>
      <translation>Indice : tournez en arrière le rotor en rangée %1, colonne %2</translation>
    </message>
    <message>
      <source>Hint: turn forward the rotor at row %1, column %2</source>
      <translation>Indice : tournez en avant le rotor en rangée %1, colonne %2</translation>
    </message>
    <message>
      <source>New game: %1, %2 rows and %3 columns, shuffled.</source>
      <translation>Nouvelle partie : %1, %2 rangées et %3 colonnes, mélangée.</translation>
    </message>
    <message>
      <source>The game goes on.</source>
      <translation>La partie reprend.</translation>
    </message>
    <message>
      <source>Solved! %1</source>
      <translation>Résolu ! %1</translation>
    </message>
    <message>
      <source>red,orange,yellow,green,blue,purple</source>
      <translation>rouge,orange,jaune,vert,bleu,violet</translation>
    </message>
    <message>
      <source>terracotta,ochre,olive,teal,blue,mauve</source>
      <translation>terre cuite,ocre,olive,bleu canard,bleu,mauve</translation>
    </message>
    <message>
      <source>pink,orange,yellow,green,sky blue,violet</source>
      <translation>rose,orange,jaune,vert,bleu ciel,violet</translation>
    </message>
    <message>
      <source>Stuck? Press H for a hint: the rotor to turn next glows.</source>
      <translation>Bloqué ? Appuyez sur H pour un indice : le prochain rotor s’illumine.</translation>
    </message>
  </context>
</TS>
