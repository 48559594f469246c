// RoleInfoClass::GetPlayTimes, kept apart from the other rules because it reaches the host
// bridge, which the plain record rules never need.
#include "core/role_info_class.h"
#include "menu/start_menu_scene_controller.h"
#include "platform/event_params.h"
#include "platform/nativebridge.h"
#include "save/profile_file.h"

void RoleInfoClass::GetPlayTimes() {
  // SOUND: sound effect 1 plays here, before anything else, once the audio player exists.
  StartMenuSceneController::playVedioReturnType = PlayVedioReturnType::GetGold;
  StartMenuSceneController::playvideogold = 0;
  Nativebridge* bridge = Nativebridge::Instance();
  bridge->ReportAnalytics("Button", EventParams("video", "shipin", "2"));
  bridge->ShowRewardedVideoAd();
  ProfileFile::SavePlayer();
}
