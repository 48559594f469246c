#include <gtest/gtest.h>

#include "engine/base/log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Tests check log lines through sinks; keep the console readable.
  if (!std::getenv("BM_TEST_VERBOSE")) eng::setLogQuiet(true);
  return RUN_ALL_TESTS();
}
