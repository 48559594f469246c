list(APPEND BM_ENGINE_SOURCES
  engine/tween/ease.cpp
  engine/tween/tween.cpp
  engine/tween/tween_system.cpp
)
