#pragma once
// The roles as the two scenes place them. The player's role carries RoleFeature (wired to the
// role's materials and models) so that the menu, the shop and the match dress it the same way.
#include <glm/glm.hpp>

#include "match/world/role_builder.h"

namespace eng {
class Engine;
class GameObject;
}  // namespace eng
class RoleFeature;

// The player's role, tag "Player", at `position` facing +z turned by `yaw` degrees, with a
// RoleFeature. Dress it with RoleFeature::_instance->UpdateInfo() once a profile is loaded.
// `detail`: see RoleSpec; the match's roles stand small on screen.
eng::GameObject& BuildPlayerRole(eng::Engine& engine, const glm::vec3& position, float yaw = 0.0f,
                                 const char* name = "Player", float detail = kRoleDetailFar);
// The opponent's role, tag "Enemy", facing -z; dressed from its record by the match code
// (RoleDressing::DressFromRecord with the RoleRig's materials and models).
eng::GameObject& BuildEnemyRole(eng::Engine& engine, const glm::vec3& position);

// The menu scene's role "Role": the player's role standing at `position` in the menu's 3D view,
// turned three-quarters toward the camera at `cameraPosition` (face and racket both show), with
// its texture tables ("WorldTextures": TextureManager and SpriteManager) made first. The menu
// builder calls this in its 3D-view step; the menu controller dresses it on start.
eng::GameObject& BuildMenuRole(eng::Engine& engine, const glm::vec3& position, const glm::vec3& cameraPosition);

// "WorldTextures": the TextureManager and SpriteManager of the generated art. Build it before any
// role is dressed (the tables fill on its Awake, once per process).
eng::GameObject& BuildWorldTextures(eng::Engine& engine);

// Starts drawing the shop's pictures (skills, tasks, cloths, role models, rackets) on worker
// threads, once per process; BuildWorldTextures takes them, waiting if they are not done. Needs
// the assets folder set. WaitWorldPictures blocks until a started drawing has finished (call it
// before the process tears down).
void PrefetchWorldPictures();
// Frees the pixels of the shop's pictures not on screen so far, once they are drawn (each is
// drawn again when next needed); does nothing while they are still being drawn. Windowed only:
// see eng::art::releaseUndrawnSprites. RestoreWorldPictures draws the freed ones again, on the
// calling thread (a worker's).
void ReleaseUndrawnWorldPictures();
void RestoreWorldPictures();
void WaitWorldPictures();
// For the end of the process: stops a drawing under way after the picture each worker has in
// hand, and waits only for those. True when it cut a drawing short (a later prefetch starts
// again); false when none was started or it had finished.
bool CancelWorldPictures();

// RoleFeature's scene-set fields from the role's RoleRig.
void WireRoleFeature(RoleFeature& feature, eng::GameObject& role);
