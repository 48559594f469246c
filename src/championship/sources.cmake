list(APPEND BM_GAME_SOURCES championship/championship_store.cpp)
list(APPEND BM_GAME_SOURCES
  championship/champion_ships_class.cpp
  championship/champion_ships_group_class.cpp
  championship/champion_ships_knockout_class.cpp
  championship/champion_ships_match.cpp
  championship/champion_ships_role_class.cpp
  championship/championship_file.cpp
  championship/tournament_match_host.cpp)
