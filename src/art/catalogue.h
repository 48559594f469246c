#pragma once
// A representative set of the sprites the screens ask for: every pictogram at button size in full
// colour and one colour, the emblems, and the UI kit's pictures in both finishes, with badges.
// Used to look at them all at once (contact sheet) and to measure how long drawing a screen's
// worth of art takes.
#include <string>
#include <vector>

#include "engine/art/sprites.h"

namespace GameArt {

struct CatalogueEntry {
  std::string name;
  eng::art::SpriteRequest request;
};

std::vector<CatalogueEntry> menuCatalogue();

}  // namespace GameArt
