list(APPEND BM_ENGINE_SOURCES
  engine/render/camera.cpp
  engine/render/gl_backend.cpp
  engine/render/gl_mesh_cache.cpp
  engine/render/gl_shader.cpp
  engine/render/gl_texture_cache.cpp
  engine/render/gl_ui_pass.cpp
  engine/render/light.cpp
  engine/render/mesh.cpp
  engine/render/mesh_builders.cpp
  engine/render/mesh_renderer.cpp
  engine/render/png_writer.cpp
  engine/render/projection.cpp
  engine/render/renderer.cpp
  engine/render/shader_sources.cpp
  engine/render/window.cpp
)
