/*
 * Builds and searches id-keyed picture tables, for its own textures and, through the same two
 * helpers, for SpriteManager.
 */
#include "services/texture_manager.h"

void TextureManager::Fill(std::map<int, eng::ImagePtr>& table, const std::vector<eng::ImagePtr>& items) {
  // Clearing first drops old ids beyond a shorter array; three items give keys 1001 to 1003.
  table.clear();
  for (std::size_t i = 0; i < items.size(); ++i) table[1001 + static_cast<int>(i)] = items[i];
}

eng::ImagePtr TextureManager::Find(const std::map<int, eng::ImagePtr>& table, int id) {
  auto it = table.find(id);
  return it == table.end() ? nullptr : it->second;
}

void TextureManager::Awake() {
  if (init) return;
  Fill(ClothDict, ClothTextures);
  Fill(RacketDict, RacketTextures);
  init = true;
}

void TextureManager::ResetStatics() {
  init = false;
  ClothDict.clear();
  RacketDict.clear();
}
