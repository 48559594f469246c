// The main of bm_gles_tests: as the main of bm_tests, without the game's hooks (the engine alone).
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/log.h"

int main(int argc, char** argv) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ::testing::InitGoogleTest(&argc, argv);
  if (!std::getenv("BM_TEST_VERBOSE")) eng::setLogQuiet(true);
  return RUN_ALL_TESTS();
}
