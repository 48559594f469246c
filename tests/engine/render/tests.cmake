list(APPEND BM_TEST_SOURCES
  engine/render/gather_test.cpp
  engine/render/frame_damage_test.cpp
  engine/render/gl_test.cpp
  engine/render/mesh_test.cpp
  engine/render/mipmap_test.cpp
  engine/render/projection_test.cpp
  engine/render/shader_es_test.cpp
  engine/render/static_layer_test.cpp
  engine/render/ui_batches_test.cpp
)
