#pragma once
// SDL2, SDL2_mixer and FluidSynth, opened at run time on the audio thread: linking them would load
// some forty libraries before main() on every start, sound or not, and a machine without them
// still runs the game, silently. Only the audio thread calls these.

#include <SDL.h>
#include <SDL_mixer.h>
#include <fluidsynth.h>

#define TORVANE_AUDIO_FUNCTIONS(X)                                                                       \
  X(SDL_SetHint)                                                                                         \
  X(SDL_Init)                                                                                            \
  X(SDL_QuitSubSystem)                                                                                   \
  X(SDL_RWFromConstMem)                                                                                  \
  X(SDL_GetError)                                                                                        \
  X(Mix_OpenAudio) X(Mix_CloseAudio) X(Mix_QuerySpec) X(Mix_AllocateChannels) X(Mix_LoadWAV_RW)          \
      X(Mix_FreeChunk) X(Mix_PlayChannelTimed) X(Mix_HaltChannel) X(Mix_Playing) X(Mix_HookMusic)        \
          X(Mix_ChannelFinished) X(new_fluid_settings) X(delete_fluid_settings) X(fluid_settings_setnum) \
              X(fluid_settings_setint) X(fluid_settings_setstr) X(new_fluid_synth) X(delete_fluid_synth) \
                  X(fluid_synth_sfload) X(fluid_synth_write_s16) X(fluid_synth_system_reset)             \
                      X(new_fluid_player) X(delete_fluid_player) X(fluid_player_add_mem)                 \
                          X(fluid_player_set_loop) X(fluid_player_play) X(fluid_player_get_status)       \
                              X(new_fluid_defsfloader) X(fluid_sfloader_set_callbacks)                   \
                                  X(fluid_synth_add_sfloader) X(fluid_synth_sfunload)

struct TAudioLibrary {
#define TORVANE_AUDIO_POINTER(name) decltype(&::name) name = nullptr;
  TORVANE_AUDIO_FUNCTIONS(TORVANE_AUDIO_POINTER)
#undef TORVANE_AUDIO_POINTER
  // OpenMP's, when FluidSynth brings it: its sample loader would start a thread per core.
  void (*omp_set_num_threads)(int) = nullptr;
};

// Opens the libraries the first time and returns their functions; nothing when one of them or one
// function is missing. Later calls return the first answer.
const TAudioLibrary* AudioLibrary();
