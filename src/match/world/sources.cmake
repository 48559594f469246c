list(APPEND BM_GAME_SOURCES
  match/world/court_builder.cpp
  match/world/halo_glow.cpp
  match/world/mesh_kit.cpp
  match/world/painter.cpp
  match/world/role_art.cpp
  match/world/role_builder.cpp
  match/world/role_dressing.cpp
  match/world/role_hair.cpp
  match/world/role_mesh.cpp
  match/world/role_models.cpp
  match/world/rotaion_around_an_axis.cpp
  match/world/shuttle_aerodynamics.cpp
  match/world/shuttle_shadow.cpp
  match/world/shuttlecock_template.cpp
  match/world/skin_builder.cpp
)
