list(APPEND BM_ENGINE_SOURCES
  engine/anim/animation_clip.cpp
  engine/anim/animator.cpp
  engine/anim/animator_controller.cpp
  engine/anim/clip_builder.cpp
  engine/anim/skeleton.cpp
)
