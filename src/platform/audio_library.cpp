#include "platform/audio_library.h"

#include <dlfcn.h>

#include <initializer_list>
#include <memory>
#include <vector>

namespace {

// Opens the libraries by their run-time names (the packages' sonames, not the development links).
// They stay loaded for the rest of the run: SDL keeps threads and handlers of its own.
std::vector<void*> Open(std::initializer_list<const char*> names) {
  std::vector<void*> handles;
  for (const char* name : names) {
    void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (!handle) return {};
    handles.push_back(handle);
  }
  return handles;
}

void* Find(const std::vector<void*>& handles, const char* name) {
  for (void* handle : handles)
    if (void* symbol = dlsym(handle, name)) return symbol;
  return nullptr;
}

#define TORVANE_AUDIO_LOOKUP(name)                                                 \
  library->name = reinterpret_cast<decltype(library->name)>(Find(handles, #name)); \
  complete &= library->name != nullptr;

// Never freed, like the libraries they point into: the audio thread may still be closing the
// device while the program's static objects are being destroyed.
template <typename T, typename Fill>
const T* Load(std::initializer_list<const char*> names, Fill fill) {
  const std::vector<void*> handles = Open(names);
  if (handles.empty()) return nullptr;
  auto library = std::make_unique<T>();
  if (!fill(*library, handles)) return nullptr;
  return library.release();
}

}  // namespace

const TSdlLibrary* SdlLibrary() {
  static const TSdlLibrary* const sdl =
      Load<TSdlLibrary>({"libSDL2-2.0.so.0"}, [](TSdlLibrary& lib, const std::vector<void*>& handles) {
        TSdlLibrary* library = &lib;
        bool complete = true;
        TORVANE_SDL_FUNCTIONS(TORVANE_AUDIO_LOOKUP)
        return complete;
      });
  return sdl;
}

const TVorbisLibrary* VorbisLibrary() {
  static const TVorbisLibrary* const vorbis = Load<TVorbisLibrary>(
      {"libvorbisfile.so.3"}, [](TVorbisLibrary& lib, const std::vector<void*>& handles) {
        TVorbisLibrary* library = &lib;
        bool complete = true;
        TORVANE_VORBIS_FUNCTIONS(TORVANE_AUDIO_LOOKUP)
        return complete;
      });
  return vorbis;
}

const TMixerLibrary* MixerLibrary() {
  static const TMixerLibrary* const mixer =
      Load<TMixerLibrary>({"libSDL2-2.0.so.0", "libSDL2_mixer-2.0.so.0"},
                          [](TMixerLibrary& lib, const std::vector<void*>& handles) {
                            TMixerLibrary* library = &lib;
                            bool complete = true;
                            TORVANE_MIXER_FUNCTIONS(TORVANE_AUDIO_LOOKUP)
                            return complete;
                          });
  return mixer;
}

const TSynthLibrary* SynthLibrary() {
  static const TSynthLibrary* const synth =
      Load<TSynthLibrary>({"libfluidsynth.so.3"}, [](TSynthLibrary& lib, const std::vector<void*>& handles) {
        TSynthLibrary* library = &lib;
        bool complete = true;
        TORVANE_SYNTH_FUNCTIONS(TORVANE_AUDIO_LOOKUP)
        library->omp_set_num_threads = reinterpret_cast<void (*)(int)>(Find(handles, "omp_set_num_threads"));
        return complete;
      });
  return synth;
}
