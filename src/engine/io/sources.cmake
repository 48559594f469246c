list(APPEND BM_ENGINE_SOURCES
  engine/io/background_writer.cpp
  engine/io/assets.cpp
  engine/io/file_op_hook.cpp
  engine/io/files.cpp
  engine/io/paths.cpp
  engine/io/pref_store.cpp
  engine/io/xml_util.cpp
)
