#pragma once
// Standard MIDI Files (format 1) from a song.

#include <vector>

#include "score.h"

namespace gensounds {

// One conductor track (title, tempo, metre, key) and one track per part. Every track ends at the
// song's last bar line, so a player that loops the file keeps the beat.
std::vector<unsigned char> WriteMidi(const TSong& song);

}  // namespace gensounds
