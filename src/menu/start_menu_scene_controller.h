#pragma once
// The menu scene's controller: the start-up decisions each time "StartMenu" loads (data upgrade,
// name list, first run or returning player, the play-time timer, the return to a running
// tournament), the whole-state load and save, and the gold for a finished rewarded video.
#include <functional>
#include <string>
#include <vector>

#include "core/enums.h"
#include "engine/scene/component.h"

class NoticeUI;

class StartMenuSceneController : public eng::Component {
 public:
  static SceneReturnType sceneReturnType;
  static StartMenuSceneController* _instance;
  static bool firstloadgame;
  static int playvideogold;
  static constexpr int version = 11231111;
  static PlayVedioReturnType playVedioReturnType;
  static bool showcharboot;

  std::vector<std::string> namelist;
  eng::GameObject* ccamera = nullptr;
  // The field of view the scene gives the menu camera; narrow screens (1.4 or less) use 30.
  float ccameraFieldOfView = 40.0f;
  // Applies the chosen field of view to the menu camera (set by the scene builder).
  std::function<void(float)> onCameraFieldOfView;
  // Scene-set: where start-up says what it could not use in the data folder (the name entry's
  // notice for a new role, the start screen's for a returning player).
  NoticeUI* nameEntryNotice = nullptr;
  NoticeUI* startScreenNotice = nullptr;

  ~StartMenuSceneController() override;
  void Awake() override;
  void Start() override;
  // A window resized across the narrow-screen line gets the camera the new shape calls for.
  void Update() override;

  // Profile, then the tournament when one is running. False when there is no usable profile.
  bool LoadGame();
  // Profile, then the tournament when one is running. False when a write failed (the previous
  // files are intact).
  bool SaveGame();
  bool LoadPlayer();
  bool SavePlayer();
  void ReWriteToLocal();
  void InitNameList();
  bool LoadChampionShips();
  bool SaveChampionShips();
  void CreateGameTimer();
  static void OnPlayVideoForGoldFinish(const std::string& message);

  // Gold for a watched video by rank (150, 200, 250, 300).
  static int VideoGoldForRank(RoleRank rank);
  // The menu camera's field of view for a screen of w x h pixels.
  static float MenuFieldOfView(int width, int height, float sceneFov);

  static void ResetStatics();

 private:
  void applyFieldOfView();
  float sceneFieldOfView_ = 40.0f;    // as the scene set it, before the narrow-screen rule
  int fovWidth_ = 0, fovHeight_ = 0;  // the screen size the field of view was chosen for
};
