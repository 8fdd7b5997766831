#pragma once
// The game's artwork: tiles, rotor buttons, dialog pictures, menu images and icons.
// Every image is painted at the screen's device pixel ratio, so it stays crisp on
// high-density screens. All functions need a QGuiApplication. The lists of images
// are painted one image at a time (PaintGameTile ...), as the published lists paint
// an image when it is first shown, or all at once (PaintGameTiles ...).
#include <QIcon>

#include "ui/imagelist.h"

class QPainter;

inline constexpr int GameTileCount = 27;
inline constexpr int ButtonCount = 20;
inline constexpr int PictureCount = 10;
inline constexpr int MenuImageCount = 30;

// Image index of the lists below, painted alone; index must be in range.
QPixmap PaintGameTile(int index);
QPixmap PaintTargetTile(int index);
QPixmap PaintButton(int index);
QPixmap PaintPicture(int index);
QPixmap PaintMenuImage(int index);

// Appends the 27 tile images (32 x 32): for each of the colour sets 0, 1 and 2 the six
// row faces (also the side borders of those rows), the top border and the bottom
// border, index set * 8 + k; then the builder's unpicked tile, picked tile and border.
void PaintGameTiles(TImageList& list);
// The same 27 images, but each row face replaced by that row's target as the side border
// shows it: a flat, dimmed slot in the row's colour with its mark outlined.
void PaintTargetTiles(TImageList& list);

// Appends the 20 rotor button images (19 x 19): five kinds (numbered puzzle, builder
// without tiles, builder defining, builder with tiles, picture game) of four looks each
// (normal, pointer over, pressed left, pressed right).
void PaintButtons(TImageList& list);

// Appends the 10 dialog pictures (32 x 32): question, information, idea, warning, error,
// three spare pictures (puzzle piece, star, gear), the select game icon and the add
// picture icon.
void PaintPictures(TImageList& list);

// Appends the 30 menu images (16 x 16) in the order the main menu refers to them.
void PaintMenuImages(TImageList& list);

// Appends the builder menu's three images (16 x 16): define, complete, delete.
void PaintBuilderMenuImages(TImageList& list);

// The game's icon at 16, 22, 24, 32, 48, 64, 128 and 256 pixels.
QIcon ApplicationIcon();
// The icon of the help-only start: a book with a question mark, at the same sizes.
QIcon HelpBookIcon();
// The help window's link icons: a globe for the web address (mail false) or an
// envelope for the e-mail address, size x size device-independent pixels.
QPixmap LinkIcon(bool mail, int size);

// The application icon as one image of exactly size x size pixels (icon files).
QImage ApplicationIconImage(int size);
// The same icon drawn on any painter (an SVG file's, for one), as at size pixels: its
// details are those of that size.
void DrawApplicationIcon(QPainter& p, int size);
// The help book icon as one image of exactly size x size pixels.
QImage HelpBookIconImage(int size);
