#pragma once
// Clips the drawing and the pointer hits of everything below its object to the object's rect
// (the viewport of a scrolled list). Clipping is by the rect's screen bounds, so a rotated mask
// clips to its bounding box.
#include "engine/scene/component.h"

namespace eng::ui {

class RectMask : public Component {};

}  // namespace eng::ui
