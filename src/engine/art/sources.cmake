list(APPEND BM_ENGINE_SOURCES
  engine/art/canvas.cpp
  engine/art/catalogue.cpp
  engine/art/pictograms.cpp
  engine/art/png.cpp
  engine/art/shape.cpp
  engine/art/sprites.cpp
)
