list(APPEND BM_GAME_SOURCES
  services/anti_aliasing_setting.cpp
  services/bgm_controller.cpp
  services/game_timer.cpp
  services/mask_ui.cpp
  services/prefabs.cpp
  services/sound_effect_controller.cpp
  services/sprite_manager.cpp
  services/texture_manager.cpp
)
