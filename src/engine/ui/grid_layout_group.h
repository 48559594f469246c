#pragma once
// Places the active children of its object in a grid of equal cells, row by row from the upper
// left corner. The UI system applies it before each layout walk; lists that change children can
// call layout() to see the result at once. With fitContentHeight the object's own height grows
// to hold every row (a scrolled list's content).
#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace eng::ui {

class GridLayoutGroup : public Component {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  enum class Corner { UpperLeft };
  enum class Axis { Horizontal };

  glm::vec2 cellSize{100.0f, 100.0f};
  glm::vec2 spacing{0.0f};
  glm::vec4 padding{0.0f};  // left, right, top, bottom
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;
  bool fitContentHeight = false;

  // Columns and rows for `childCount` children in a rect `width` wide.
  glm::ivec2 gridSize(int childCount, float width) const;
  float preferredHeight(int childCount, float width) const;
  // Positions the children (and sizes the object when fitting); `parentRect` is the parent's rect.
  void layoutIn(const Rect& parentRect);
  void layout();
};

}  // namespace eng::ui
