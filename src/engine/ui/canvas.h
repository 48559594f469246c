#pragma once
// The root of a UI tree, drawn over the 3D view (screen-space overlay). Layout happens on a
// reference canvas of 1280 x 720 units that scales to the screen:
//
//   Expand (default): scale = min(W / 1280, H / 720). The whole reference area always fits and
//   the canvas grows along the longer axis: 16:9 is exactly 1280 x 720, 4:3 (1024 x 768) is
//   1280 x 960, 2:1 (1440 x 720) is 1440 x 720. Elements anchored to an edge follow that edge,
//   centred ones stay centred, and nothing laid out for 16:9 is cut off.
//   MatchWidthOrHeight: the logarithmic blend of W / 1280 and H / 720 by `matchWidthOrHeight`
//   (0 width, 1 height), for screens that want one axis fixed.
//   ConstantPixelSize: one canvas unit per pixel times `scaleFactorOverride`.
//
// The canvas owns its root's rect: the root fills the screen, centred, whatever its own fields
// say. Canvases draw in ascending `sortOrder`, ties in creation order; a Canvas below another
// canvas's tree is just part of that tree.
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace eng::ui {

class Canvas : public Component {
 public:
  enum class RenderMode { ScreenSpaceOverlay };
  enum class ScaleMode { Expand, MatchWidthOrHeight, ConstantPixelSize };

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  ScaleMode scaleMode = ScaleMode::Expand;
  glm::vec2 referenceResolution{1280.0f, 720.0f};
  float matchWidthOrHeight = 0.0f;
  float scaleFactorOverride = 1.0f;
  int sortOrder = 0;

  ~Canvas() override;
  void Awake() override;
  void OnDestroy() override;

  // Screen size in pixels the canvas lays out for (the device's screen).
  glm::vec2 screenSize() const;
  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The canvas size in canvas units.
  glm::vec2 size() const { return screenSize() / scaleFactor(); }
  // Canvas units (origin at the centre, y up) to screen pixels (origin top-left, y down).
  glm::mat4 canvasToScreen() const;

  static float scaleFor(ScaleMode mode, glm::vec2 reference, glm::vec2 screen, float match, float constant);

  // Every awake canvas of every engine, in creation order.
  static const std::vector<Canvas*>& all();
  uint64_t creationIndex() const { return creationIndex_; }

 private:
  void unregister();
  uint64_t creationIndex_ = 0;
  bool registered_ = false;
};

}  // namespace eng::ui
