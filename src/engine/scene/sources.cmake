list(APPEND BM_ENGINE_SOURCES
  engine/scene/component.cpp
  engine/scene/engine.cpp
  engine/scene/game_object.cpp
  engine/scene/transform.cpp
)
