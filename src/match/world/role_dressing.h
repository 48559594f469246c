#pragma once
// Dressing a built role from good ids through the process's texture tables (TextureManager):
// what RoleFeature does for the player and EnemyInfo for the opponent. An id the tables or the
// role models do not know leaves that part as it was (cloth, racket) or shows the first role
// model, so a role is never left without a body; either way the log says so.
#include <vector>

#include "engine/render/material.h"

namespace eng {
class GameObject;
}
class RoleInfoClass;

namespace RoleDressing {

// The material's main texture := ClothDict[clothid] / RacketDict[racketid]. False when the
// table has no such id.
bool ApplyCloth(const eng::MaterialPtr& clothmaterial, int clothid);
bool ApplyRacket(const eng::MaterialPtr& racketmaterial, int racketid);
// Every role model hidden, then hairgos[hairid - 1001] shown. False (model 1001 shown instead)
// for an id outside the models.
bool ShowModel(const std::vector<eng::GameObject*>& hairgos, int hairid);

// The opponent's dressing from its record (EnemyInfo.UpdateInfo): nothing without a record.
// When `rival` (the player) wears the same cloth, the opponent shows it in the second colourway
// so the two sides can be told apart; the record keeps its ids either way.
void DressFromRecord(const RoleInfoClass* record, const eng::MaterialPtr& clothmaterial,
                     const eng::MaterialPtr& racketmaterial, const std::vector<eng::GameObject*>& hairgos,
                     const RoleInfoClass* rival = nullptr);

// The cloth in its second colourway: the colours turned round (red to green to blue) and
// deepened, so a white or grey kit changes too. Made once per picture and kept.
eng::ImagePtr SecondColourway(const eng::ImagePtr& cloth);
// ApplyCloth in the second colourway.
bool ApplyClothSecondColourway(const eng::MaterialPtr& clothmaterial, int clothid);

}  // namespace RoleDressing
