#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/log.h"
#include "menu/menu_hooks.h"

int main(int argc, char** argv) {
  // No sound card and no X server in CI: SDL's dummy audio and its offscreen (EGL) video driver.
  // Set here rather than through ctest, whose ENVIRONMENT property keeps only one variable from
  // gtest_discover_tests. A caller's own setting wins.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ::testing::InitGoogleTest(&argc, argv);
  // Tests check log lines through sinks; keep the console readable.
  if (!std::getenv("BM_TEST_VERBOSE")) eng::setLogQuiet(true);
  // As the game does at start-up: the records' and the match's calls up to the menu.
  InstallMenuHooks();
  return RUN_ALL_TESTS();
}
