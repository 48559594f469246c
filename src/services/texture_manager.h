#pragma once
// The texture lookup tables of the whole process: id 1001 + i -> element i of the scene-set
// arrays. The first manager that wakes fills them (and sets `init`); later managers do nothing.
// Tables are filled on Awake, before any component's Start, so every dressing finds them.
#include <map>
#include <vector>

#include "engine/render/image.h"
#include "engine/scene/component.h"

class TextureManager : public eng::Component {
 public:
  static inline bool init = false;
  static inline std::map<int, eng::ImagePtr> ClothDict;   // cloth textures of both roles
  static inline std::map<int, eng::ImagePtr> RacketDict;  // racket textures of both roles

  // Scene-set.
  std::vector<eng::ImagePtr> ClothTextures;
  std::vector<eng::ImagePtr> RacketTextures;

  void Awake() override;

  // The entry for `id`, or null when the table has none.
  static eng::ImagePtr Find(const std::map<int, eng::ImagePtr>& table, int id);
  // Fills `table` from `items` as the managers do: id 1001 + i -> items[i].
  static void Fill(std::map<int, eng::ImagePtr>& table, const std::vector<eng::ImagePtr>& items);
  // Empty tables and the flag down, as at process start (tests).
  static void ResetStatics();
};
