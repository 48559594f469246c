/*
 * Works out what an object inherits from the groups on it and above it by walking up its parents
 * on each call; nothing is cached, so a changed field counts from the next query. Disabled and
 * destroyed groups are passed over, and an object with no group gets 1 and true.
 */
#include "engine/ui/canvas_group.h"

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace eng::ui {
namespace {
template <typename Fn>
void forGroups(const GameObject& obj, Fn fn) {
  for (const GameObject* o = &obj; o; o = o->parent()) {
    const RectTransform* rt = rectOf(*o);
    CanvasGroup* g = rt ? rt->parts().group : o->getComponent<CanvasGroup>();
    if (g && g->enabled() && !g->destroyed()) {
      fn(*g);
      // Tested after fn, so the group that ends the walk still applies itself: alpha 0.5 below a
      // group of 0.4 yields 0.5, not 0.2.
      if (g->ignoreParentGroups) return;
    }
  }
}
}  // namespace

float CanvasGroup::effectiveAlpha(const GameObject& obj) {
  float a = 1.0f;
  forGroups(obj, [&](const CanvasGroup& g) { a *= g.alpha; });
  return a;
}

bool CanvasGroup::effectiveInteractable(const GameObject& obj) {
  bool on = true;
  forGroups(obj, [&](const CanvasGroup& g) { on = on && g.interactable; });
  return on;
}

bool CanvasGroup::effectiveBlocksRaycasts(const GameObject& obj) {
  bool on = true;
  forGroups(obj, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
  return on;
}

}  // namespace eng::ui
