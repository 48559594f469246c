list(APPEND BM_ENGINE_SOURCES
  engine/time/frame_clock.cpp
  engine/time/routine_scheduler.cpp
)
