#include "app/game_app.h"

int main(int argc, char** argv) {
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
