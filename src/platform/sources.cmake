list(APPEND BM_GAME_SOURCES
  platform/analytics.cpp
  platform/event_params.cpp
  platform/jni_host.cpp
  platform/modified_utf8.cpp
  platform/nativebridge.cpp
)
