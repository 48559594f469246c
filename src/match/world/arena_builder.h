#pragma once
// The two dressings around the shared court, one shown per match mode:
//   "BattleScene"  the match arena: advertising boards, tiered stands with a seated crowd,
//                  banners, walls and a lit ceiling;
//   "TraingScene"  the practice hall: plain walls with wall bars and windows, benches, cones,
//                  shuttle tubes and the feeder machine on the far side.
// Both are roots; the match scene shows one and hides the other. Nothing in them collides.
namespace eng {
class Engine;
class GameObject;
}  // namespace eng

eng::GameObject& BuildBattleArena(eng::Engine& engine);
// Paints the arena's crowd (its one costly picture) on a worker; the next BuildBattleArena takes
// it instead of painting it there. Once per call: later arenas paint their own.
void PrefetchArenaCrowd();
eng::GameObject& BuildTrainingHall(eng::Engine& engine);
