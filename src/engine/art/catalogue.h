#pragma once
// A representative set of the sprites the menus ask for: every pictogram at button size in full
// colour and one colour, the emblem, panels, bars and badges. Used to look at them all at once
// (contact sheet) and to measure how long drawing a screen's worth of art takes.
#include <string>
#include <vector>

#include "engine/art/sprites.h"

namespace eng::art {

struct CatalogueEntry {
  std::string name;
  SpriteRequest request;
};

std::vector<CatalogueEntry> menuCatalogue();

}  // namespace eng::art
