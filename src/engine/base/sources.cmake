list(APPEND BM_ENGINE_SOURCES
  engine/base/log.cpp
  engine/base/random.cpp
  engine/base/services.cpp
)
