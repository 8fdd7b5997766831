#pragma once
// Ogg Vorbis encoding for the rendered songs (and the tests' own small streams).

#include <string>
#include <utility>
#include <vector>

// Writes interleaved float samples of the given channels and rate as an Ogg Vorbis file at
// quality 0.4 (about 128 kbit/s for stereo), with the comments given as name and value. Throws
// std::runtime_error when the file cannot be written.
void WriteOggVorbis(const std::string& path, const std::vector<float>& samples, int channels, int rate,
                    const std::vector<std::pair<std::string, std::string>>& comments, int serial = 1);
