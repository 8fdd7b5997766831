#pragma once
// The audio libraries, opened at run time on the audio thread: linking them would load them before
// main() on every start, sound or not, and a machine without them still runs the game, silently.
// They come in groups, each opened only when first needed:
//   SDL2           the device and the wave decoder, for any sound at all;
//   libvorbisfile  the game's own rendered songs;
//   FluidSynth     a player's own MIDI music (and the build's rendering of the game's songs);
//   SDL2_mixer     an effect in a format the game does not decode (it brings FluidSynth, libsndfile
//                  and a dozen codecs with it).
// Only the audio thread calls these (the build tool and the tests call them on their own thread).

#include <SDL.h>
#include <SDL_mixer.h>
#include <fluidsynth.h>
// The header's own stdio callbacks are not used: the game reads through its regular-file opener.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

// One function a line: the formatter cannot keep such lists steady.
// clang-format off
#define TORVANE_SDL_FUNCTIONS(X) \
  X(SDL_SetHint) \
  X(SDL_Init) \
  X(SDL_QuitSubSystem) \
  X(SDL_RWFromConstMem) \
  X(SDL_GetError) \
  X(SDL_OpenAudioDevice) \
  X(SDL_CloseAudioDevice) \
  X(SDL_PauseAudioDevice) \
  X(SDL_LoadWAV_RW) \
  X(SDL_FreeWAV) \
  X(SDL_NewAudioStream) \
  X(SDL_AudioStreamPut) \
  X(SDL_AudioStreamGet) \
  X(SDL_AudioStreamFlush) \
  X(SDL_AudioStreamAvailable) \
  X(SDL_FreeAudioStream)
// clang-format on

// One function a line: the formatter cannot keep such lists steady.
// clang-format off
#define TORVANE_VORBIS_FUNCTIONS(X) \
  X(ov_open_callbacks) \
  X(ov_clear) \
  X(ov_info) \
  X(ov_comment) \
  X(ov_pcm_total) \
  X(ov_pcm_seek) \
  X(ov_read_float) \
  X(ov_streams)
// clang-format on

// One function a line: the formatter cannot keep such lists steady.
// clang-format off
#define TORVANE_MIXER_FUNCTIONS(X) \
  X(Mix_OpenAudio) \
  X(Mix_CloseAudio) \
  X(Mix_QuerySpec) \
  X(Mix_AllocateChannels) \
  X(Mix_LoadWAV_RW) \
  X(Mix_FreeChunk) \
  X(Mix_PlayChannelTimed) \
  X(Mix_HaltChannel) \
  X(Mix_Playing) \
  X(Mix_HookMusic) \
  X(Mix_ChannelFinished)
// clang-format on

// One function a line: the formatter cannot keep such lists steady.
// clang-format off
#define TORVANE_SYNTH_FUNCTIONS(X) \
  X(new_fluid_settings) \
  X(delete_fluid_settings) \
  X(fluid_settings_setnum) \
  X(fluid_settings_setint) \
  X(fluid_settings_setstr) \
  X(new_fluid_synth) \
  X(delete_fluid_synth) \
  X(fluid_synth_sfload) \
  X(fluid_synth_write_s16) \
  X(fluid_synth_write_float) \
  X(fluid_synth_system_reset) \
  X(new_fluid_player) \
  X(delete_fluid_player) \
  X(fluid_player_add_mem) \
  X(fluid_player_set_loop) \
  X(fluid_player_play) \
  X(fluid_player_get_status) \
  X(new_fluid_defsfloader) \
  X(fluid_sfloader_set_callbacks) \
  X(fluid_synth_add_sfloader) \
  X(fluid_synth_sfunload)
// clang-format on

#define TORVANE_AUDIO_POINTER(name) decltype(&::name) name = nullptr;
struct TSdlLibrary {
  TORVANE_SDL_FUNCTIONS(TORVANE_AUDIO_POINTER)
};
struct TVorbisLibrary {
  TORVANE_VORBIS_FUNCTIONS(TORVANE_AUDIO_POINTER)
};
struct TMixerLibrary {
  TORVANE_MIXER_FUNCTIONS(TORVANE_AUDIO_POINTER)
};
struct TSynthLibrary {
  TORVANE_SYNTH_FUNCTIONS(TORVANE_AUDIO_POINTER)
  // OpenMP's, when FluidSynth brings it: its sample loader would start a thread per core.
  void (*omp_set_num_threads)(int) = nullptr;
};
#undef TORVANE_AUDIO_POINTER

// Each opens its libraries the first time and returns their functions; nothing when a library or
// one function is missing. Later calls return the first answer.
const TSdlLibrary* SdlLibrary();
const TVorbisLibrary* VorbisLibrary();
const TMixerLibrary* MixerLibrary();
const TSynthLibrary* SynthLibrary();

// Sets the synthesiser up for the rate, alike for the game's live music and the build's rendering
// of its songs (audio_synth.cpp): its gain, one core, at most 64 voices, sample-timed songs.
void ConfigureSynth(const TSynthLibrary& lib, fluid_settings_t* settings, double rate);
