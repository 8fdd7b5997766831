#include "platform/audio_synth.h"

#include <algorithm>

#include "platform/audio_library.h"

void ConfigureSynth(const TSynthLibrary& lib, fluid_settings_t* settings, double rate) {
  lib.fluid_settings_setnum(settings, "synth.sample-rate", rate);
  lib.fluid_settings_setnum(settings, "synth.gain", kSynthGain);
  // The music is two or three voices: one core renders it, and no thread of the synthesiser's own
  // drives the song (it runs on the rendered samples).
  lib.fluid_settings_setint(settings, "synth.cpu-cores", 1);
  // The songs sound at most eight notes, 45 voices with their stereo samples and release tails, at
  // once; each voice the synthesiser holds ready costs about 10 kB (it holds 256 by default).
  lib.fluid_settings_setint(settings, "synth.polyphony", 64);
  lib.fluid_settings_setstr(settings, "player.timing-source", "sample");
  // The songs play a handful of the soundfont's instruments: their samples are read when a song
  // picks them, not all of them up front (about 5 MB less for the whole run).
  lib.fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
  if (lib.omp_set_num_threads) lib.omp_set_num_threads(1);
}

std::optional<std::vector<float>> RenderMidiSong(const std::vector<unsigned char>& midi, int rate,
                                                 std::int64_t frames, const std::string& soundFont) {
  const TSynthLibrary* lib = SynthLibrary();
  if (!lib || frames <= 0) return std::nullopt;
  fluid_settings_t* settings = lib->new_fluid_settings();
  if (!settings) return std::nullopt;
  ConfigureSynth(*lib, settings, rate);
  fluid_synth_t* synth = lib->new_fluid_synth(settings);
  fluid_player_t* player = synth ? lib->new_fluid_player(synth) : nullptr;
  std::optional<std::vector<float>> out;
  if (player && lib->fluid_synth_sfload(synth, soundFont.c_str(), 1) != FLUID_FAILED &&
      lib->fluid_player_add_mem(player, midi.data(), midi.size()) == FLUID_OK &&
      lib->fluid_player_play(player) == FLUID_OK) {
    std::vector<float> samples(static_cast<std::size_t>(frames) * 2);
    // In the pieces the game's device asks for, so that the song's events fall as they do there.
    constexpr std::int64_t kPiece = 1024;
    for (std::int64_t at = 0; at < frames; at += kPiece) {
      const int n = static_cast<int>(std::min(kPiece, frames - at));
      float* piece = samples.data() + at * 2;
      lib->fluid_synth_write_float(synth, n, piece, 0, 2, piece, 1, 2);
    }
    out = std::move(samples);
  }
  if (player) lib->delete_fluid_player(player);
  if (synth) lib->delete_fluid_synth(synth);
  lib->delete_fluid_settings(settings);
  return out;
}
