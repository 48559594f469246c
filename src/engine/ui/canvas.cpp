/*
 * Keeps a process-wide list of awake canvases and works out each canvas's scale and screen matrix
 * from the device's screen size. Awake adds a canvas to the list and numbers it; OnDestroy and the
 * destructor both lead to unregister, which does its work once. The scale is computed afresh on
 * each call, so a new screen size needs no notification.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/engine.h"
#include "engine/ui/rect_transform.h"

namespace eng::ui {
namespace {
std::vector<Canvas*>& registry() {
  static std::vector<Canvas*> list;
  return list;
}
// Starts at 1, so a creationIndex_ of 0 marks a canvas that has not been awake.
uint64_t g_nextCreation = 1;
}  // namespace

const std::vector<Canvas*>& Canvas::all() { return registry(); }

Canvas::~Canvas() { unregister(); }

void Canvas::Awake() {
  // A canvas needs a rect to own; an object made without one gets it now, before anything else
  // could hold on to the old transform.
  if (!rectOf(gameObject())) gameObject().replaceTransform<RectTransform>();
  if (!registered_) {
    registered_ = true;
    creationIndex_ = g_nextCreation++;
    registry().push_back(this);
  }
}

void Canvas::OnDestroy() { unregister(); }

void Canvas::unregister() {
  if (!registered_) return;
  registered_ = false;
  auto& r = registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

glm::vec2 Canvas::screenSize() const {
  const DeviceServices& d = gameObject().engine().device();
  // At least one pixel each way: a reported size of 0 would give a scale of 0 in the Expand mode,
  // and size() divides by the scale.
  return glm::vec2(std::max(1, d.screenWidth()), std::max(1, d.screenHeight()));
}

float Canvas::scaleFor(ScaleMode mode, glm::vec2 ref, glm::vec2 screen, float match, float constant) {
  switch (mode) {
    case ScaleMode::Expand:
      return std::min(screen.x / ref.x, screen.y / ref.y);
    case ScaleMode::MatchWidthOrHeight: {
      const float m = std::clamp(match, 0.0f, 1.0f);
      // In logarithms opposite ratios cancel: double width and half height give 1 and -1, which at
      // match 0.5 blend to 0, a scale of 1.
      const float logW = std::log2(screen.x / ref.x), logH = std::log2(screen.y / ref.y);
      return std::exp2(logW + (logH - logW) * m);
    }
    case ScaleMode::ConstantPixelSize:
      return constant > 0 ? constant : 1.0f;
  }
  return 1.0f;
}

float Canvas::scaleFactor() const {
  return scaleFor(scaleMode, referenceResolution, screenSize(), matchWidthOrHeight, scaleFactorOverride);
}

glm::mat4 Canvas::canvasToScreen() const {
  const glm::vec2 s = screenSize();
  const float k = scaleFactor();
  glm::mat4 m(1.0f);
  m[0][0] = k;
  // Negative because canvas y points up and screen y down. At 1024 x 768 with k = 0.8, the canvas
  // top y = 480 lands at -0.8 * 480 + 384 = 0.
  m[1][1] = -k;
  m[3][0] = s.x * 0.5f;
  m[3][1] = s.y * 0.5f;
  return m;
}

}  // namespace eng::ui
