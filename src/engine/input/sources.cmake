list(APPEND BM_ENGINE_SOURCES
  engine/input/input.cpp
  engine/input/key.cpp
)
