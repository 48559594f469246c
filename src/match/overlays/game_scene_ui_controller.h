#pragma once
// The match HUD's controller: the pause button and back key, the game banner, the out-of-limit
// notice, the hit flash, the ribbons, and the way into the outcome panel and the continue offer.
#include <array>
#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/enums.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace eng {
class GameObject;
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace eng

class RewardMenuUI;
class GamePauseUI;
class ShowRoundUI;
class PlayVideoRePlayUI;

class GameSceneUIController : public eng::Component {
 public:
  static GameSceneUIController* _instance;

  RewardMenuUI* rewardmenu = nullptr;        // child "RewardMenu"
  GamePauseUI* gamepauseui = nullptr;        // child "GamePauseUI"
  ShowRoundUI* showroundui = nullptr;        // child "ShowRound"
  PlayVideoRePlayUI* playvideoui = nullptr;  // child "PlayVideoRePlay"
  eng::GameObject* OutSideTrans = nullptr;
  eng::ui::Text* OutSideText = nullptr;
  eng::Tween tweener;
  std::array<eng::ui::Image*, 2> pas{};  // hit flash: 0 inner flash, 1 outer ring
  std::array<eng::ui::RectTransform*, 2> pastrans{};
  eng::GameObject* caidai1 = nullptr;
  eng::GameObject* caidai2 = nullptr;
  // Starts the celebration effect over the outcome panel (set by the scene; may be empty).
  std::function<void()> playCelebration;

  ~GameSceneUIController() override;
  void Awake() override;
  void Start() override;
  void Update() override;

  void OnPauseBtnClick();
  // The app lost focus or went to the background: the pause button's press, unless the pause
  // dialog is open already (a second press would start it over).
  void PauseForBackground();
  void ShowroundUI(int round);
  void ShowOutSideTrans();
  void ShowPa(glm::vec3 worldpos, int index);
  // The same from a point already on the screen (pixels, y up) of the given size.
  void ShowPaAtScreen(glm::vec2 screen, int width, int height, int index);
  void ShowCaidai();
  void HideCaidai();
  void ShowRewardMenu(GameOverModel winorlose);
  void ShowPlayVideoUI();
  // The continue offer is a modal dialog: while it is open no pause dialog opens.
  bool ContinueOfferOpen() const;
  // Closes the offer without answering it: the match it was made for has ended another way.
  void CloseContinueOffer();

  // What the back key does this frame; runs it and returns true when it did something.
  bool HandleBackKey(bool backDown);

  // A match is about to start in this scene (the countdown opens it): a championship match pays
  // by the stage it was played in, which booking it may move on, so the stage is read now.
  void NoteMatchStarting();
  ChampionShipsSchedule matchStage() const { return matchStage_; }
  // The outcome panel's Next starts another match in this scene, which may have its outcome.
  void NoteNextMatch();

  static constexpr float kCheerSeconds = 0.02f;        // the winner's "Win" flag is up this long
  static constexpr float kOutcomeDelaySeconds = 1.3f;  // from the last point to the outcome panel

 private:
  eng::Tween outsideTween_;
  ChampionShipsSchedule matchStage_ = ChampionShipsSchedule::GroupMatch;
  std::array<eng::Tween, 4> flashTweens_{};
  bool outcomeTaken_ = false;  // this match's outcome panel is pending or open
};
