// Colour reduction for the sample pictures: the game's pictures are 256-colour bitmaps.
#pragma once

#include <QImage>
#include <QRgb>
#include <vector>

namespace pictures {

// A palette of at most maxColours colours for the picture: variance-driven median cut over the
// picture's colours weighted by their pixel counts, then refined by a few k-means rounds.
// A picture with no more than maxColours distinct colours gets exactly those colours.
std::vector<QRgb> BuildPalette(const QImage& picture, int maxColours = 256);

// The picture in Format_Indexed8 over BuildPalette's colours, padded to a full table of 256.
// dither is the share of each pixel's error passed on to its neighbours (Floyd-Steinberg,
// serpentine): 0 maps every pixel to its nearest colour, 1 is classic full dithering.
QImage ToIndexed8(const QImage& picture, double dither);

}  // namespace pictures
