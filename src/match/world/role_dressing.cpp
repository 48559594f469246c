/*
 * Turns good ids into what a role shows: textures are looked up in the TextureManager tables and
 * put on the role's materials, and one model of the list is made active. DressFromRecord drives
 * the rest for a whole record and picks the recoloured cloth when both sides wear the same one.
 * Recoloured pictures are kept in a map for later calls.
 */
#include "match/world/role_dressing.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "core/role_info_class.h"
#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "services/texture_manager.h"

namespace RoleDressing {
namespace {
// The material is touched only once a texture is found, so a failed lookup leaves the old one in
// place. A null material returns false without a warning.
bool apply(const eng::MaterialPtr& material, const std::map<int, eng::ImagePtr>& table, int id, const char* what) {
  if (!material) return false;
  eng::ImagePtr tex = TextureManager::Find(table, id);
  if (!tex) {
    eng::logWarning(std::string("no ") + what + " texture for id " + std::to_string(id) + "; the role keeps its look");
    return false;
  }
  material->mainTexture = std::move(tex);
  return true;
}
}  // namespace

bool ApplyCloth(const eng::MaterialPtr& clothmaterial, int clothid) {
  return apply(clothmaterial, TextureManager::ClothDict, clothid, "cloth");
}

bool ApplyRacket(const eng::MaterialPtr& racketmaterial, int racketid) {
  return apply(racketmaterial, TextureManager::RacketDict, racketid, "racket");
}

bool ShowModel(const std::vector<eng::GameObject*>& hairgos, int hairid) {
  for (eng::GameObject* g : hairgos)
    if (g) g->setActive(false);
  // 1001 gives 0 and 1003 gives 2; 1000 gives -1, which the range test turns away.
  const long index = static_cast<long>(hairid) - 1001;
  // The range is tested before the element is read, and a null entry counts as unknown too.
  const bool known =
      index >= 0 && index < static_cast<long>(hairgos.size()) && hairgos[static_cast<std::size_t>(index)];
  if (!known) eng::logWarning("no role model for id " + std::to_string(hairid) + "; showing the first one");
  // With an empty list, or a null first entry in the fallback, nothing is shown and the result is
  // false.
  eng::GameObject* shown =
      known ? hairgos[static_cast<std::size_t>(index)] : (hairgos.empty() ? nullptr : hairgos.front());
  if (shown) shown->setActive(true);
  return known;
}

eng::ImagePtr SecondColourway(const eng::ImagePtr& cloth) {
  if (!cloth) return nullptr;
  static std::map<const eng::Image*, std::pair<std::weak_ptr<const eng::Image>, eng::ImagePtr>> made;
  auto it = made.find(cloth.get());
  // The key is a bare address, which a new picture may reuse once the old one is gone. The weak
  // pointer tells them apart: it locks to `cloth` only if the entry was made from this very
  // picture.
  if (it != made.end() && it->second.first.lock() == cloth) return it->second.second;
  auto out = std::make_shared<eng::Image>();
  out->width = cloth->width;
  out->height = cloth->height;
  // Copies the alpha along with the colours; the loop below rewrites only the first three bytes of
  // each pixel.
  out->rgba = cloth->rgba;
  // A deep navy the colours are pulled toward, so even a white kit reads as another one.
  constexpr float kDeep[3] = {0.10f, 0.16f, 0.42f};
  constexpr float kPull = 0.45f;
  for (std::size_t i = 0; i + 3 < out->rgba.size(); i += 4) {
    const float r = cloth->rgba[i] / 255.0f, g = cloth->rgba[i + 1] / 255.0f, b = cloth->rgba[i + 2] / 255.0f;
    const float turned[3] = {b, r, g};
    for (int c = 0; c < 3; ++c) {
      // White shows the pull: 0.55 plus 0.45 of the navy gives 0.595, 0.622 and 0.739, stored as
      // 152, 159 and 188.
      const float v = turned[c] * (1 - kPull) + kDeep[c] * kPull;
      out->rgba[i + static_cast<std::size_t>(c)] = static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
  }
  made[cloth.get()] = {cloth, out};
  return out;
}

bool ApplyClothSecondColourway(const eng::MaterialPtr& clothmaterial, int clothid) {
  if (!clothmaterial) return false;
  eng::ImagePtr tex = SecondColourway(TextureManager::Find(TextureManager::ClothDict, clothid));
  // With no picture to recolour, the plain path takes over, and its own lookup logs the missing
  // id.
  if (!tex) return ApplyCloth(clothmaterial, clothid);
  clothmaterial->mainTexture = std::move(tex);
  return true;
}

void DressFromRecord(const RoleInfoClass* record, const eng::MaterialPtr& clothmaterial,
                     const eng::MaterialPtr& racketmaterial, const std::vector<eng::GameObject*>& hairgos,
                     const RoleInfoClass* rival) {
  if (!record) return;
  // Only the cloth ids are compared. The parts are applied independently, so an unknown cloth does
  // not stop the racket or the model from changing.
  if (rival && rival->clothid == record->clothid)
    ApplyClothSecondColourway(clothmaterial, record->clothid);
  else
    ApplyCloth(clothmaterial, record->clothid);
  ApplyRacket(racketmaterial, record->racketid);
  ShowModel(hairgos, record->hairid);
}

}  // namespace RoleDressing
