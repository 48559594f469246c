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
  return app.Run();
}
