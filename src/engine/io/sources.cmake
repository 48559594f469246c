list(APPEND BM_ENGINE_SOURCES
  engine/io/files.cpp
  engine/io/paths.cpp
)
list(APPEND BM_ENGINE_SOURCES engine/io/xml_util.cpp)
