#pragma once
// The constants of the data file's scrambled form. The game and the data file
// tool read and write with the same values, so they live here and nowhere else.

// Key byte of the two hexadecimal passes.
inline constexpr unsigned char ScrambleKey = 0x5A;
// Largest value of the rolling offset; digits plus offset stay printable ASCII.
inline constexpr int ScrambleMaxOffset = 37;
// Name and value of the entry that marks a data file as the game's own (33 characters).
inline constexpr char StoreMarker[] = "Torvane.Rotor-Rings:DataFile/Mark";
static_assert(sizeof(StoreMarker) - 1 == 33, "the marker is 33 characters long");
