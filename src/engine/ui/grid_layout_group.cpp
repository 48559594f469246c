/*
 * Arranges an object's active children in equal cells by writing their anchors, sizes and
 * positions. gridSize settles columns and rows, preferredHeight turns the rows into a height, and
 * layoutIn uses both before placing children; layout runs it against the parent's current rect. No
 * result is cached, so changed children or settings take effect at the next layout call.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/game_object.h"

namespace eng::ui {

glm::ivec2 GridLayoutGroup::gridSize(int n, float width) const {
  if (n <= 0) return {0, 0};
  int cols = 1;
  switch (constraint) {
    case Constraint::FixedColumnCount:
      cols = std::max(1, constraintCount);
      break;
    case Constraint::FixedRowCount: {
      const int rows = std::max(1, constraintCount);
      // Rounds up so the row limit holds: 5 children with 4 rows give 2 columns, which then fill
      // only 3 rows.
      cols = (n + rows - 1) / rows;
      break;
    }
    case Constraint::Flexible: {
      const float inner = width - padding.x - padding.y;
      const float step = cellSize.x + spacing.x;
      // The last column needs no spacing after it, so one spacing is added before dividing: inner
      // width 320, cells 100 and spacing 10 give 330 / 110 = 3. The small term keeps rounding
      // error from losing an exact fit.
      cols = step > 0 ? std::max(1, static_cast<int>(std::floor((inner + spacing.x + 1e-3f) / step))) : 1;
      break;
    }
  }
  cols = std::min(cols, n);
  return {cols, (n + cols - 1) / cols};
}

float GridLayoutGroup::preferredHeight(int n, float width) const {
  const glm::ivec2 g = gridSize(n, width);
  const float rows = static_cast<float>(g.y);
  return padding.z + padding.w + rows * cellSize.y + std::max(0.0f, rows - 1) * spacing.y;
}

void GridLayoutGroup::layoutIn(const Rect& parentRect) {
  RectTransform* self = rectOf(gameObject());
  if (!self) return;
  std::vector<RectTransform*> kids;
  for (const auto& ch : gameObject().children())
    if (ch->activeSelf() && !ch->destroyed())
      if (RectTransform* rt = rectOf(*ch)) kids.push_back(rt);
  const int n = static_cast<int>(kids.size());
  Rect own = self->rectIn(parentRect);
  if (fitContentHeight) {
    const float h = preferredHeight(n, own.size.x);
    // sizeDelta comes on top of the anchored span, so that span is subtracted: height 450 under a
    // fully stretched 600 parent gives -150.
    self->sizeDelta.y = h - parentRect.size.y * (self->anchorMax.y - self->anchorMin.y);
    own = self->rectIn(parentRect);
  }
  const glm::ivec2 g = gridSize(n, own.size.x);
  const glm::vec2 block(static_cast<float>(g.x) * cellSize.x + static_cast<float>(std::max(0, g.x - 1)) * spacing.x,
                        static_cast<float>(g.y) * cellSize.y + static_cast<float>(std::max(0, g.y - 1)) * spacing.y);
  const glm::vec2 inner(own.size.x - padding.x - padding.y, own.size.y - padding.z - padding.w);
  // The alignment value reads as a 3 by 3 table: 5 means column 2 (right), row 1 (middle). Each
  // step shifts the block by half the free space.
  const int col = static_cast<int>(childAlignment) % 3, row = static_cast<int>(childAlignment) / 3;
  // Offset of the cell block from the top-left corner, inside the padding.
  const glm::vec2 offset(padding.x + (inner.x - block.x) * 0.5f * static_cast<float>(col),
                         padding.z + (inner.y - block.y) * 0.5f * static_cast<float>(row));
  for (int i = 0; i < n; ++i) {
    RectTransform& k = *kids[static_cast<std::size_t>(i)];
    const int c = i % std::max(1, g.x), r = i / std::max(1, g.x);
    const float x = offset.x + static_cast<float>(c) * (cellSize.x + spacing.x);
    const float y = offset.y + static_cast<float>(r) * (cellSize.y + spacing.y);
    k.anchorMin = k.anchorMax = glm::vec2(0.0f, 1.0f);
    k.sizeDelta = cellSize;
    // Grid y runs down while rect y runs up, hence the minus. The position is that of the pivot: a
    // 100 unit cell at the corner with a centred pivot lands at (50, -50).
    k.setAnchoredPositionIn(own, {x + k.pivot.x * cellSize.x, -(y + (1.0f - k.pivot.y) * cellSize.y)});
  }
}

void GridLayoutGroup::layout() {
  if (RectTransform* self = rectOf(gameObject())) layoutIn(self->parentRectValue());
}

}  // namespace eng::ui
