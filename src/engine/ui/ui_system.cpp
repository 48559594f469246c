/*
 * Walks the canvas trees to draw them, to find what lies under a point and to report their state.
 * One recursive walk works out each active element's screen transform, alpha, clip and raycast
 * blocking from its parent's; drawing, raycasting and dumping differ only in the callbacks they
 * pass. Canvases come sorted from bottom to top, so drawing takes them in order and raycasting in
 * reverse. The path functions look an element up by name and send pointer actions to its centre
 * through the event system.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace eng::ui {
namespace {

// The one live system, not owned: the constructor sets it and the destructor clears it.
UiSystem* g_current = nullptr;

// The upright box, as x, y, width and height, around the four transformed corners. A rotated rect
// gets a larger box: a 10 x 10 square turned by 45 degrees yields about 14.1 x 14.1.
glm::vec4 boundsOf(const glm::mat4& m, const Rect& r) {
  const glm::vec2 lo = r.min, hi = r.max();
  const glm::vec2 pts[4] = {{lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}, {lo.x, lo.y}};
  glm::vec2 a(1e30f), b(-1e30f);
  for (const auto& p : pts) {
    const glm::vec2 s(m * glm::vec4(p, 0.0f, 1.0f));
    a = glm::min(a, s);
    b = glm::max(b, s);
  }
  return {a.x, a.y, b.x - a.x, b.y - a.y};
}

// {0, 0, 10, 10} and {6, 4, 10, 10} share {6, 4, 4, 6}. Boxes that don't meet give a zero width or
// height, never a negative one, which callers test for.
glm::vec4 intersect(const glm::vec4& a, const glm::vec4& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.z, b.x + b.z), y1 = std::min(a.y + a.w, b.y + b.w);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool inside(const glm::vec4& r, glm::vec2 p) {
  return p.x >= r.x && p.y >= r.y && p.x <= r.x + r.z && p.y <= r.y + r.w;
}

bool isSelfOrAncestor(const GameObject* a, const GameObject* o) {
  for (; o; o = o->parent())
    if (o == a) return true;
  return false;
}

// The walk of one object and its subtree; skips inactive objects and non-UI transforms.
template <typename Pre, typename Post>
void visit(GameObject& o, const UiNode& parent, Canvas* rootCanvas, Pre& pre, Post& post) {
  if (!o.activeSelf() || o.destroyed()) return;
  RectTransform* rt = rectOf(o);
  if (!rt) return;
  const UiParts& parts = rt->parts();
  auto on = [](const Component* c) { return c && c->enabled() && !c->destroyed(); };
  CanvasGroup* group = on(parts.group) ? parts.group : nullptr;
  const bool mask = on(parts.mask);
  // Runs before the rects of this element and its children are read below, so they reflect what
  // the grid has set. The walk's root has no parent rect to pass and is left out.
  if (!rootCanvas && on(parts.grid)) parts.grid->layoutIn(parent.local);
  UiNode n;
  n.rect = rt;
  // Only the root of a walk gets a canvas; children are passed null, so a nested canvas is placed
  // like any other element.
  if (rootCanvas) {
    n.local = rt->rect();
    n.toScreen = rootCanvas->canvasToScreen();
  } else {
    n.local = rt->rectIn(parent.local);
    n.toScreen = parent.toScreen * rt->localMatrixIn(parent.local);
  }
  n.alpha = parent.alpha;
  n.blocksRaycasts = parent.blocksRaycasts;
  n.clip = parent.clip;
  if (group) {
    // Alphas multiply down the tree: 0.5 inside 0.5 gives 0.25, or 0.5 again if the inner group
    // ignores its parents.
    n.alpha = group->ignoreParentGroups ? group->alpha : n.alpha * group->alpha;
    n.blocksRaycasts = group->ignoreParentGroups ? group->blocksRaycasts : n.blocksRaycasts && group->blocksRaycasts;
  }
  if (mask) {
    // The clip takes effect from the masking element itself downward, and nested masks can only
    // narrow it.
    const glm::vec4 b = boundsOf(n.toScreen, n.local);
    n.clip = n.clip ? intersect(*n.clip, b) : b;
  }
  // Before the children, so parents come beneath them in draw order; the post call comes after the
  // whole subtree and can draw on top of it.
  pre(o, n);
  for (std::size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i), n, nullptr, pre, post);
  post(o, n);
}

// Whether a node's transform maps its plane to a line or a point (a zero scale on the way).
bool flattened(const glm::mat4& toScreen) {
  // The determinant of the x and y axes, which is the area a unit square gets on screen, up to its
  // sign.
  return toScreen[0][0] * toScreen[1][1] - toScreen[0][1] * toScreen[1][0] == 0.0f;
}

template <typename Pre, typename Post>
void walkCanvas(Canvas& canvas, Pre& pre, Post& post) {
  UiNode root;
  visit(canvas.gameObject(), root, &canvas, pre, post);
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine), events_(std::make_unique<EventSystem>(*this)) {
  // A second system may be made only after the first is gone.
  BM_ASSERT(g_current == nullptr);
  g_current = this;
}

UiSystem::~UiSystem() { g_current = nullptr; }

UiSystem* UiSystem::current() { return g_current; }

glm::vec2 UiSystem::screenSize() const {
  const DeviceServices& d = engine_.device();
  // At least 1 on each axis, because fillDrawList divides by it.
  return glm::vec2(std::max(1, d.screenWidth()), std::max(1, d.screenHeight()));
}

std::vector<Canvas*> UiSystem::canvases() const {
  std::vector<Canvas*> out;
  for (Canvas* c : Canvas::all()) {
    // The canvas list isn't limited to one engine, so those of other engines are filtered out
    // here.
    if (&c->gameObject().engine() != &engine_ || c->destroyed() || !c->isActiveAndEnabled()) continue;
    const RectTransform* rt = rectOf(c->gameObject());
    if (!rt || rt->parentRect()) continue;  // nested canvases draw as part of their parent's tree
    out.push_back(c);
  }
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    // For equal sort orders the canvas created later lies on top.
    return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : a->creationIndex() < b->creationIndex();
  });
  return out;
}

void UiSystem::walk(Canvas& canvas, const std::function<void(GameObject&, const UiNode&)>& pre,
                    const std::function<void(GameObject&, const UiNode&)>& post) {
  auto preFn = [&](GameObject& o, const UiNode& n) {
    // Calling an empty std::function throws, so either callback may be left out.
    if (pre) pre(o, n);
  };
  auto postFn = [&](GameObject& o, const UiNode& n) {
    if (post) post(o, n);
  };
  walkCanvas(canvas, preFn, postFn);
}

GameObject* UiSystem::raycast(glm::vec2 p) {
  const std::vector<Canvas*> list = canvases();
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    GameObject* hit = nullptr;
    // Draw order: the last target drawn under the point is the one on top.
    auto pre = [&](GameObject& o, const UiNode& n) {
      // Only this element is passed over; its children are still visited, since a group further
      // down may ignore its parents and block again.
      if (!n.blocksRaycasts || (n.clip && !inside(*n.clip, p))) return;
      for (Graphic* g : n.rect->parts().graphics) {
        if (!g->raycastTarget || !g->enabled() || g->destroyed()) continue;
        glm::vec2 local;
        if (RectTransform::screenToLocal(n.toScreen, p, local) && n.local.contains(local)) hit = &o;
        // All graphics of an element share its rect, so the first usable one settles the matter
        // for the element.
        return;
      }
    };
    auto post = [](GameObject&, const UiNode&) {};
    walkCanvas(**it, pre, post);
    // A hit on a higher canvas hides all canvases below it.
    if (hit) return hit;
  }
  return nullptr;
}

// Builds the list in screen layout units first, then stretches it to the size of the target.
void UiSystem::fillDrawList(UiDrawList& out, int width, int height) {
  out.clear();
  const double now = engine_.time().unscaledTime();
  for (Canvas* canvas : canvases()) {
    const float ps = canvas->scaleFactor();
    auto pre = [&](GameObject& o, const UiNode& n) {
      // Under a scale of zero (a closed dialog's card, a preview not yet shown) nothing covers a
      // pixel: such graphics are neither rasterised nor uploaded until they grow.
      if (flattened(n.toScreen)) return;
      // Scrolled well out of its mask (a list's far items), nothing of it can show; the margin
      // leaves what a graphic draws past its rect (shadows, outlines) to the clip itself.
      if (n.clip) {
        constexpr float kMargin = 48.0f;
        glm::vec4 b = boundsOf(n.toScreen, n.local);
        // Grows the box by 48 on every side, hence twice that in width and height. An item 30
        // pixels outside the mask is still handed on, one 60 pixels away is skipped.
        b += glm::vec4(-kMargin, -kMargin, 2 * kMargin, 2 * kMargin);
        const glm::vec4 seen = intersect(*n.clip, b);
        if (seen.z <= 0.0f || seen.w <= 0.0f) return;
      }
      for (Graphic* g : n.rect->parts().graphics) {
        if (!g->enabled() || g->destroyed()) continue;
        if (g->drawColor(n.alpha).a <= 0) continue;
        UiDrawContext ctx;
        ctx.list = &out;
        ctx.toScreen = n.toScreen;
        ctx.rect = n.local;
        ctx.alpha = n.alpha;
        ctx.clip = n.clip;
        ctx.pixelScale = ps;
        ctx.unscaledTime = now;
        g->populate(ctx);
      }
    };
    // The caret is added after the field's children, so it lies over their text.
    auto post = [&](GameObject& o, const UiNode& n) {
      if (InputField* f = n.rect->parts().field; f && !f->destroyed() && f->isFocused())
        f->populateCaret(out, n.clip, now);
    };
    walkCanvas(*canvas, pre, post);
  }
  const glm::vec2 layout = screenSize();
  // For a layout of 1280 x 720 and a target of 2560 x 1440 the factor is 2 on both axes, and a
  // corner at (100, 50) moves to (200, 100). Clips scale in position and size alike.
  if (width > 0 && height > 0 && (static_cast<float>(width) != layout.x || static_cast<float>(height) != layout.y)) {
    const glm::vec2 k(static_cast<float>(width) / layout.x, static_cast<float>(height) / layout.y);
    for (UiQuad& q : out.quads) {
      for (auto& p : q.pos) p *= k;
      if (q.clip) *q.clip *= glm::vec4(k, k);
    }
  }
}

std::function<void(UiDrawList&, int, int)> UiSystem::drawListProvider() {
  return [this](UiDrawList& list, int w, int h) { fillDrawList(list, w, h); };
}

std::vector<UiDumpEntry> UiSystem::dump(GameObject* root) {
  std::vector<UiDumpEntry> out;
  const glm::vec2 screen = screenSize();
  const glm::vec4 screenRect(0.0f, 0.0f, screen.x, screen.y);
  for (Canvas* canvas : canvases()) {
    // Root may lie inside the canvas or above it; a canvas related in neither way has nothing to
    // report.
    if (root && !isSelfOrAncestor(&canvas->gameObject(), root) && !isSelfOrAncestor(root, &canvas->gameObject()))
      continue;
    auto pre = [&](GameObject& o, const UiNode& n) {
      if (root && !isSelfOrAncestor(root, &o)) return;
      std::vector<Graphic*> graphics;
      Selectable* sel = nullptr;
      Text* text = nullptr;
      InputField* field = nullptr;
      for (const auto& c : o.components()) {
        if (c->destroyed()) continue;
        if (auto* g = dynamic_cast<Graphic*>(c.get())) graphics.push_back(g);
        if (auto* s = dynamic_cast<Selectable*>(c.get())) sel = s;
        if (auto* t = dynamic_cast<Text*>(c.get())) text = t;
        if (auto* f = dynamic_cast<InputField*>(c.get())) field = f;
      }
      // Plain containers, with neither a graphic nor a selectable, get no entry.
      if (graphics.empty() && !sel) return;
      UiDumpEntry e;
      e.path = o.path();
      if (text)
        e.text = text->text;
      else if (field)
        e.text = field->text();
      e.interactable = sel && sel->isInteractable();
      // An element with only a selectable has nothing to draw and counts as shown while its alpha
      // is above zero.
      bool draws = graphics.empty() && n.alpha > 0;
      for (Graphic* g : graphics) {
        if (!g->enabled() || g->drawColor(n.alpha).a <= 0) continue;
        if (auto* t = dynamic_cast<Text*>(g); t && t->text.empty()) continue;
        draws = true;
      }
      glm::vec4 area = intersect(boundsOf(n.toScreen, n.local), screenRect);
      if (n.clip) area = intersect(area, *n.clip);
      // Visible means that something would be drawn and part of it falls within the screen and the
      // clip; being covered by another element isn't considered.
      e.visible = draws && area.z > 0 && area.w > 0;
      out.push_back(std::move(e));
    };
    auto post = [](GameObject&, const UiNode&) {};
    walkCanvas(*canvas, pre, post);
  }
  return out;
}

// ---------------------------------------------------------------- driver

namespace {
// Finds the element, then runs the action at its centre. Lookup errors are returned as they are,
// while a failed action's error gets the path put in front.
template <typename Fn>
UiPointerResult atPath(Engine& engine, std::string_view path, Fn act) {
  UiPointerResult r;
  GameObject* o = findUiByPath(engine, path, &r.error);
  if (!o) return r;
  const glm::vec2 centre = rectOf(*o)->screenCenter();
  r = act(centre);
  if (!r.ok) r.error = std::string(path) + ": " + r.error;
  return r;
}
}  // namespace

UiPointerResult UiSystem::clickPath(std::string_view path) {
  return atPath(engine_, path, [&](glm::vec2 p) { return events_->clickAt(p); });
}
UiPointerResult UiSystem::pressPath(std::string_view path) {
  return atPath(engine_, path, [&](glm::vec2 p) { return events_->pressAt(p); });
}
UiPointerResult UiSystem::releasePath(std::string_view path) {
  return atPath(engine_, path, [&](glm::vec2 p) { return events_->releaseAt(p); });
}

// ---------------------------------------------------------------- paths

GameObject* findUiByPath(Engine& engine, std::string_view path, std::string* error) {
  auto fail = [&](std::string why) -> GameObject* {
    if (error) *error = std::move(why);
    return nullptr;
  };
  if (path.empty()) return fail("empty path");
  std::vector<std::pair<GameObject*, std::string>> active;
  std::vector<std::string> inactive;
  // Matches whole names from the end of the full path: "Panel/OK" fits "Canvas/Panel/OK", but "OK"
  // doesn't fit "Canvas/NotOK", as the character before the match must be a slash.
  auto matches = [&](const std::string& full) {
    if (full.size() < path.size() || full.compare(full.size() - path.size(), path.size(), path) != 0) return false;
    return full.size() == path.size() || full[full.size() - path.size() - 1] == '/';
  };
  std::function<void(GameObject*, const std::string&, bool)> walk = [&](GameObject* o, const std::string& prefix,
                                                                        bool parentActive) {
    if (o->destroyed()) return;
    const std::string full = prefix.empty() ? o->name() : prefix + "/" + o->name();
    // An element under an inactive parent is inactive too, whatever its own flag says.
    const bool isActive = parentActive && o->activeSelf();
    // Objects without a RectTransform can't match, but their names still count in the paths of
    // their children.
    if (rectOf(*o) && matches(full)) {
      if (isActive)
        active.emplace_back(o, full);
      else
        inactive.push_back(full);
    }
    for (std::size_t i = 0; i < o->childCount(); ++i) walk(o->child(i), full, isActive);
  };
  for (GameObject* r : engine.allRoots()) walk(r, "", true);
  auto join = [](const std::vector<std::string>& list) {
    std::string s;
    for (const auto& p : list) s += (s.empty() ? "" : ", ") + p;
    return s;
  };
  // Only a single active match is accepted. Several are an error that lists them all, so the
  // caller can give a longer path.
  if (active.size() == 1) return active.front().first;
  if (active.empty()) {
    std::string why = "no active UI element matches '" + std::string(path) + "'";
    if (!inactive.empty()) why += " (inactive: " + join(inactive) + ")";
    return fail(why);
  }
  std::vector<std::string> names;
  for (auto& [o, full] : active) names.push_back(full);
  return fail("'" + std::string(path) + "' matches " + std::to_string(active.size()) +
              " active UI elements: " + join(names));
}

}  // namespace eng::ui
