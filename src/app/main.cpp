#include <SDL.h>
// On Android (and other targets whose entry point is not main) SDL renames main to SDL_main and
// calls it from its own entry point; on a desktop this changes nothing.
#include <SDL_main.h>

#include <cstdio>

#include "app/game_app.h"
#include "engine/io/file_op_hook.h"

int main(int argc, char** argv) {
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
