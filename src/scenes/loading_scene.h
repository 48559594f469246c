#pragma once
namespace eng {
class Engine;
}

// The loading scene's words: the game's title under the emblem and the caption under the bar.
struct LoadingTexts {
  const char* title;
  const char* caption;
};
inline constexpr LoadingTexts kLoadingEnglish{"BADMINTON", "Loading..."};
inline constexpr LoadingTexts kLoadingChinese{"羽毛球", "加载中..."};

// The loading scene's object tree: the backdrop, the two logos (English and Chinese), the
// progress bar with its caption, the controller, and the two audio players of the whole run.
void BuildLoadingScene(eng::Engine& engine);
// Asks for every sprite the loading scene uses, so they can be drawn ahead of it (see
// eng::art::preloadSprites).
void AskLoadingSceneSprites();
