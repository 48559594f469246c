/*
 * Copies the scene-set picture arrays into process-wide tables once, leaving the numbering and the
 * null-on-miss lookup to TextureManager.
 */
#include "services/sprite_manager.h"

#include "services/texture_manager.h"

void SpriteManager::Awake() {
  if (Init) return;
  TextureManager::Fill(SkillSpritedict, SkillSprites);
  TextureManager::Fill(TaskSpritedict, TaskSprites);
  TextureManager::Fill(ClothSpritedict, ClothSprites);
  TextureManager::Fill(HairSpritedict, HairSprites);
  TextureManager::Fill(RacketSpritedict, RacketSprites);
  Init = true;
}

eng::ImagePtr SpriteManager::Find(const std::map<int, eng::ImagePtr>& table, int id) {
  return TextureManager::Find(table, id);
}

void SpriteManager::ResetStatics() {
  // With the flag still up, the next Awake would return early and leave the emptied tables empty.
  Init = false;
  for (auto* t : {&SkillSpritedict, &TaskSpritedict, &ClothSpritedict, &HairSpritedict, &RacketSpritedict}) t->clear();
}
