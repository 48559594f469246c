#pragma once
// The pictures behind the shop's and the task list's lookup tables (SpriteManager): element i
// belongs to id 1001 + i. Drawn once per process from the same designs as the 3D art, so a
// shop picture shows the colours and the hair the role will wear.
#include <atomic>
#include <vector>

#include "core/enums.h"
#include "engine/render/image.h"

namespace WorldIcons {

inline constexpr int kIconSize = 128;  // pixels, square

// Each set stops early, after the picture in hand, once `stop` (when given) is set.
using Stop = const std::atomic<bool>*;

// Skills 1001..1006: speed, weight ball, decoys, drop, stamina saving, slowing.
std::vector<eng::ImagePtr> SkillIcons(Stop stop = nullptr);
// One picture per task, by the task's kind, in the order of `kinds` (the tasks by id).
std::vector<eng::ImagePtr> TaskIcons(const std::vector<TaskType>& kinds, Stop stop = nullptr);
// The four cloths, the seven role models (a portrait with the model's hair), the five rackets.
std::vector<eng::ImagePtr> ClothIcons(Stop stop = nullptr);
std::vector<eng::ImagePtr> RoleModelIcons(Stop stop = nullptr);
std::vector<eng::ImagePtr> RacketIcons(Stop stop = nullptr);

}  // namespace WorldIcons
