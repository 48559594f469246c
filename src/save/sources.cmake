list(APPEND BM_GAME_SOURCES
  save/profile_file.cpp
  save/shipped_tables.cpp
  save/start_decision.cpp
  save/tools_class.cpp
  save/xml_extend.cpp
)
