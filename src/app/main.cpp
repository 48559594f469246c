#include <SDL.h>
// On Android (and other targets whose entry point is not main) SDL renames main to SDL_main and
// calls it from its own entry point; on a desktop this changes nothing.
#include <SDL_main.h>

#include <cstdio>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/game_app.h"
#include "engine/io/file_op_hook.h"

int main(int argc, char** argv) {
#ifdef __GLIBC__
  // Two malloc arenas for every thread, not one per busy thread: the software rasteriser's
  // threads and the picture workers each left a heap of their own behind, about 25 MB of a
  // session's peak, and two arenas cost the workers no measurable time.
  mallopt(M_ARENA_MAX, 2);
#endif
  // A development aid for crash tests (see file_op_hook.h); unset, it does nothing.
  eng::io::armFileOpHookFromEnvironment();
  int exitCode = 0;
  auto options = ParseAppOptions(argc, argv, exitCode);
  if (!options) return exitCode;
  GameApp app(std::move(*options));
  std::string error;
  if (!app.Init(&error)) {
    std::fprintf(stderr, "badminton: %s\n", error.c_str());
    return 1;
  }
#ifndef __ANDROID__
  // On Android the process may outlive main and start the game again.
  app.EndsWithProcess();
#endif
  return app.Run();
}
