#pragma once
// Pictures made of parts (shapes with their paint), which sprites.cpp draws as icons and logos.
// The engine holds no pictures of its own: the game defines its pictograms and hands them to
// IconStyle and LogoStyle by address.
#include <vector>

#include "engine/art/canvas.h"
#include "engine/art/shape.h"

namespace eng::art {

// How a part behaves in a one-colour icon: bodies take the tint, cuts are removed, ink is drawn
// back in the tint over cuts, shine is left out. In full colour every part is drawn with its paint.
// Ink and shine must lie inside the bodies and cuts: the rim and shadow follow those alone.
enum class Role { Body, Cut, Ink, Shine };

struct Part {
  Shape shape;
  Paint paint;
  Role role = Role::Body;
};

// Unit frame: -1 .. 1 across the image, y down; parts stay within about 0.85 of the centre so the
// rim and the shadow fit. `name` keys the sprite cache, so no two pictograms share one; `parts`
// may run on several drawing threads at once and returns the same parts every time.
struct Pictogram {
  const char* name = "";
  std::vector<Part> (*parts)() = nullptr;
};

}  // namespace eng::art
