#pragma once
// A picture (or a plain colour when it has no sprite): stretched, nine-sliced for panels, or
// partly filled for bars and radial cooldowns.
#include "engine/render/image.h"
#include "engine/ui/graphic.h"

namespace eng::ui {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // fillOrigin values per method.
  enum OriginHorizontal { OriginLeft = 0, OriginRight = 1 };
  enum OriginVertical { OriginBottom = 0, OriginTop = 1 };
  enum Origin360 { Origin360Bottom = 0, Origin360Right = 1, Origin360Top = 2, Origin360Left = 3 };

  ImagePtr sprite;
  glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // the sprite's part of the texture: u0, v0 (top), u1, v1
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  float fillAmount = 1.0f;  // 0..1
  bool fillClockwise = true;
  bool preserveAspect = false;
  // Nine-slice borders in sprite pixels: left, bottom, right, top. One sprite pixel is
  // 1 / pixelsPerUnitMultiplier canvas units.
  glm::vec4 border{0.0f};
  float pixelsPerUnitMultiplier = 1.0f;

  // Size of the sprite's part in pixels (0 without a sprite).
  glm::vec2 spritePixelSize() const;
  // Sizes the rect to the sprite's pixels.
  void setNativeSize();

  void populate(const UiDrawContext& ctx) override;

 private:
  void populateSliced(const UiDrawContext& ctx, const Rect& r, glm::vec4 col) const;
  void populateFilled(const UiDrawContext& ctx, const Rect& r, glm::vec4 col) const;
  void populateRadial(const UiDrawContext& ctx, const Rect& r, glm::vec4 col) const;
};

}  // namespace eng::ui
