#include "match/world/role_dressing.h"

#include <string>

#include "core/role_info_class.h"
#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "services/texture_manager.h"

namespace RoleDressing {
namespace {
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
  const long index = static_cast<long>(hairid) - 1001;
  const bool known =
      index >= 0 && index < static_cast<long>(hairgos.size()) && hairgos[static_cast<std::size_t>(index)];
  if (!known) eng::logWarning("no role model for id " + std::to_string(hairid) + "; showing the first one");
  eng::GameObject* shown =
      known ? hairgos[static_cast<std::size_t>(index)] : (hairgos.empty() ? nullptr : hairgos.front());
  if (shown) shown->setActive(true);
  return known;
}

void DressFromRecord(const RoleInfoClass* record, const eng::MaterialPtr& clothmaterial,
                     const eng::MaterialPtr& racketmaterial, const std::vector<eng::GameObject*>& hairgos) {
  if (!record) return;
  ApplyCloth(clothmaterial, record->clothid);
  ApplyRacket(racketmaterial, record->racketid);
  ShowModel(hairgos, record->hairid);
}

}  // namespace RoleDressing
