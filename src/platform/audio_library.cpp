#include "platform/audio_library.h"

#include <dlfcn.h>

#include <memory>

namespace {

// The run-time names (the packages' sonames), not the development links.
const char* const kLibraries[] = {"libSDL2-2.0.so.0", "libSDL2_mixer-2.0.so.0", "libfluidsynth.so.3"};

void* Find(void* const (&handles)[3], const char* name) {
  for (void* handle : handles)
    if (void* symbol = dlsym(handle, name)) return symbol;
  return nullptr;
}

std::unique_ptr<TAudioLibrary> Load() {
  void* handles[3] = {};
  for (int i = 0; i < 3; ++i)
    if (!(handles[i] = dlopen(kLibraries[i], RTLD_NOW | RTLD_LOCAL))) return nullptr;
  // The libraries stay loaded for the rest of the run: SDL keeps threads and handlers of its own.
  auto library = std::make_unique<TAudioLibrary>();
  bool complete = true;
#define TORVANE_AUDIO_LOOKUP(name)                                                 \
  library->name = reinterpret_cast<decltype(library->name)>(Find(handles, #name)); \
  complete &= library->name != nullptr;
  TORVANE_AUDIO_FUNCTIONS(TORVANE_AUDIO_LOOKUP)
#undef TORVANE_AUDIO_LOOKUP
  library->omp_set_num_threads = reinterpret_cast<void (*)(int)>(Find(handles, "omp_set_num_threads"));
  return complete ? std::move(library) : nullptr;
}

}  // namespace

const TAudioLibrary* AudioLibrary() {
  // Never destroyed: the audio thread may still call into the libraries while the program's
  // statics go at exit (this one, made later on that thread, would go before it is stopped).
  static const TAudioLibrary* const library = Load().release();
  return library;
}
