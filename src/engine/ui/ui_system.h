#pragma once
// The UI runtime of one engine: finds the active canvases, walks their trees (layout groups,
// group alpha, clipping), hit-tests pointer positions, fills the renderer's draw list and lists
// the visible elements for the driver. Make one after the Engine and keep it for the whole run:
//
//   eng::Engine engine;
//   eng::ui::UiSystem ui(engine);
//   renderer.setUiProvider(ui.drawListProvider());   // where a renderer exists
//
// Layout is computed at the device screen size (engine.device()); nothing here needs GL.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/draw_list.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace eng::ui {

class Canvas;

// One element of the driver's `dump`.
struct UiDumpEntry {
  std::string path;
  std::optional<std::string> text;  // the element's Text (or field text), if it has one
  bool interactable = false;        // a button, toggle or field that takes input now
  bool visible = false;             // drawn with alpha above 0 and some area on the screen
};

// The state the layout walk carries from a parent to its children.
struct UiNode {
  RectTransform* rect = nullptr;
  glm::mat4 toScreen{1.0f};
  Rect local;          // the element's rect in its own space
  float alpha = 1.0f;  // CanvasGroup alphas multiplied down
  bool blocksRaycasts = true;
  std::optional<glm::vec4> clip;  // screen rect of the masks above and on this element
};

class UiSystem {
 public:
  explicit UiSystem(Engine& engine);
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;
  static UiSystem* current();

  Engine& engine() const { return engine_; }
  EventSystem& events() { return *events_; }
  glm::vec2 screenSize() const;

  // Active, enabled root canvases of this engine, in draw order (lowest sort order first).
  std::vector<Canvas*> canvases() const;

  // The topmost pointer target under a screen point, over all canvases (null when none).
  GameObject* raycast(glm::vec2 screenPos);

  // Replaces `out` with this frame's quads in screen pixels of a width x height target (scaled
  // from the layout size when they differ). Texts are drawn into pictures here, on first use.
  void fillDrawList(UiDrawList& out, int width, int height);
  std::function<void(UiDrawList&, int, int)> drawListProvider();

  // The driver's click, press and release by PATH (see findUiByPath): at the element's screen
  // centre, through the event system, so whatever lies on top there receives it.
  UiPointerResult clickPath(std::string_view path);
  UiPointerResult pressPath(std::string_view path);
  UiPointerResult releasePath(std::string_view path);

  // The active elements below `root` (every canvas when null) that have a text, an image or a
  // button, in draw order.
  std::vector<UiDumpEntry> dump(GameObject* root = nullptr);

  // Walks one canvas in draw order: pre(obj, node) before the children, post(obj, node) after.
  void walk(Canvas& canvas, const std::function<void(GameObject&, const UiNode&)>& pre,
            const std::function<void(GameObject&, const UiNode&)>& post = {});

 private:
  Engine& engine_;
  std::unique_ptr<EventSystem> events_;
};

// The active UI element at a driver PATH: the whole path from its scene root, or a tail of it
// starting at a '/' boundary. Exactly one active element must match; otherwise null, with the
// reason (and the candidates) in `error`.
GameObject* findUiByPath(Engine& engine, std::string_view path, std::string* error);

}  // namespace eng::ui
