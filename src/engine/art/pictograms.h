#pragma once
// The pictograms and the emblem as lists of parts, drawn by sprites.cpp. Internal to the art module.
#include <vector>

#include "engine/art/canvas.h"
#include "engine/art/shape.h"
#include "engine/art/sprites.h"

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
// rim and the shadow fit.
std::vector<Part> pictogram(Icon icon);
std::vector<Part> emblem(LogoVariant variant);

}  // namespace eng::art
