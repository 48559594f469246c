list(APPEND BM_ENGINE_SOURCES
  engine/art/canvas.cpp
  engine/art/contact_sheet.cpp
  engine/art/shape.cpp
  engine/art/sprites.cpp
)
