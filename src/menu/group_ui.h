#pragma once
// One group table of the tournament screen: four rows in standing order, each with the role's
// name (and a border for the player), trophies and points, on the going-through background for
// the first two.
#include <array>

#include "engine/render/image.h"
#include "engine/scene/component.h"

namespace eng::ui {
class Image;
class Text;
}  // namespace eng::ui
class ChampionShipsGroupClass;
class ChampionShipsClass;

class GroupUI : public eng::Component {
 public:
  std::array<eng::ui::Text*, 4> RoleNames{};   // "Role<n>/Name"
  std::array<eng::ui::Text*, 4> CupCounts{};   // "Role<n>/CupIcon/IconText"
  std::array<eng::ui::Text*, 4> RoleScores{};  // "Role<n>/Text"
  std::array<eng::ui::Image*, 4> backimage{};  // the row's own image
  std::array<eng::GameObject*, 4> borders{};   // "Role<n>/border"
  std::array<eng::ImagePtr, 2> backsprite{};   // 0 not going through, 1 going through
  eng::ui::Text* GroupName = nullptr;          // "Title"

  void Awake() override;
  void UpdateInfo(const ChampionShipsGroupClass& group);
  void UpdateInfo(const ChampionShipsGroupClass& group, const ChampionShipsClass& championship);
};
