list(APPEND BM_TEST_SOURCES
  engine/ui/button_test.cpp
  engine/ui/draw_test.cpp
  engine/ui/driver_test.cpp
  engine/ui/font_table_test.cpp
  engine/ui/font_test.cpp
  engine/ui/grid_scroll_test.cpp
  engine/ui/hit_test.cpp
  engine/ui/input_field_test.cpp
  engine/ui/layout_test.cpp
)
