#pragma once
// The picture lookup tables of the whole process: id 1001 + i -> element i of the scene-set
// arrays (skill icons, task icons, shop icons of clothes, role models and rackets). The first
// manager that wakes fills them (and sets `Init`); later managers do nothing. Filled on Awake,
// before any component's Start.
#include <map>
#include <vector>

#include "engine/render/image.h"
#include "engine/scene/component.h"

class SpriteManager : public eng::Component {
 public:
  static inline bool Init = false;
  static inline std::map<int, eng::ImagePtr> SkillSpritedict;
  static inline std::map<int, eng::ImagePtr> TaskSpritedict;
  static inline std::map<int, eng::ImagePtr> ClothSpritedict;
  static inline std::map<int, eng::ImagePtr> HairSpritedict;
  static inline std::map<int, eng::ImagePtr> RacketSpritedict;

  // Scene-set.
  std::vector<eng::ImagePtr> SkillSprites;
  std::vector<eng::ImagePtr> TaskSprites;
  std::vector<eng::ImagePtr> ClothSprites;
  std::vector<eng::ImagePtr> HairSprites;
  std::vector<eng::ImagePtr> RacketSprites;

  void Awake() override;

  // The picture for `id`, or null when the table has none.
  static eng::ImagePtr Find(const std::map<int, eng::ImagePtr>& table, int id);
  static void ResetStatics();
};
