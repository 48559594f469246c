list(APPEND BM_ENGINE_SOURCES
  engine/audio/audio_clip.cpp
  engine/audio/audio_source.cpp
  engine/audio/audio_system.cpp
  engine/audio/synth.cpp
  engine/audio/synth_effects.cpp
  engine/audio/synth_music.cpp
)
