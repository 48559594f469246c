/*
 * Builds the loading screen and names its sprites ahead of time. The build lays out the backdrop,
 * both language logos, the bar and the caption on one canvas, then hands the logos and the bar to
 * a LoadSceneController, which takes over from there. The sprite requests go through the same
 * helpers and sizes in both entry points, so a change to one has to be made in the other.
 */
#include "scenes/loading_scene.h"

#include "art/icons.h"
#include "art/ui_kit.h"
#include "core/orv_kit.h"
#include "engine/art/sprites.h"
#include "engine/scene/engine.h"
#include "engine/ui/font_library.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_builder.h"
#include "menu/load_scene_controller.h"
#include "save/tools_class.h"
#include "scenes/menu_layout.h"

namespace ui = eng::ui;

namespace {

constexpr const LoadingTexts& kEnglish = kLoadingEnglish;
constexpr const LoadingTexts& kChinese = kLoadingChinese;

// The backdrop is drawn 180 pixels high and stretched: on the 720-unit reference canvas each pixel
// row covers 4 units.
constexpr int kBackdropHeight = 180;

eng::ImagePtr emblemSprite(GameArt::LogoVariant variant) {
  return GameArt::logo(variant, static_cast<int>(MenuLayout::loading.emblemSize));
}

// The emblem with the game's title under it; one per language.
eng::GameObject& buildLogo(eng::GameObject& canvas, const char* name, GameArt::LogoVariant variant, const char* title,
                           bool english) {
  // The logo's root covers the whole canvas, so emblem and title are placed from the canvas
  // centre, and hiding the root hides both. The emblem spans y -45 to 205 (80 ± 125) and the title
  // -140 to -44 (-92 ± 48), so they just meet.
  const auto& L = MenuLayout::loading;
  eng::GameObject& logo = ui::createRect(canvas, name, ui::RectSpec::stretch());
  ui::createImage(logo, "Emblem", ui::RectSpec::centered(glm::vec2(L.emblemSize), L.emblemPos), glm::vec4(1.0f),
                  emblemSprite(variant));
  ui::Text& t = ui::createText(logo, "Title", ui::RectSpec::centered(L.titleSize, L.titlePos), title);
  UiKit::applyStyle(t, L.title);
  if (english) ToolsClass::ChangeToEn(t);
  return logo;
}

}  // namespace

// The returned images are dropped; only the requests matter. A sprite added to BuildLoadingScene
// belongs here too, with the same size.
void AskLoadingSceneSprites() {
  UiKit::backdrop(kBackdropHeight);
  emblemSprite(GameArt::LogoVariant::English);
  emblemSprite(GameArt::LogoVariant::Chinese);
  UiKit::progressTrack(MenuLayout::loading.barSize);
  UiKit::progressFill(MenuLayout::loading.barSize);
}

void BuildLoadingScene(eng::Engine& e) {
  // Fonts are looked up on a worker while the scene and its sprites are made.
  eng::ui::FontLibrary::instance().prefetch();
  // The two audio players already live: the app makes them before this first scene.

  const auto& L = MenuLayout::loading;
  const bool english = OrvKit::IFEnglish();
  // The sprites are drawn together on worker threads when the scene is built.
  eng::art::DeferredSprites sprites;
  eng::GameObject& canvas = ui::createCanvas(e, "Canvas");
  ui::createImage(canvas, "Backdrop", ui::RectSpec::stretch(), glm::vec4(1.0f), UiKit::backdrop(kBackdropHeight));

  // Both logos are built whatever the language; only the caption below is chosen by it.
  eng::GameObject& logo1 = buildLogo(canvas, "Logo1", GameArt::LogoVariant::English, kEnglish.title, true);
  eng::GameObject& logo2 = buildLogo(canvas, "Logo2", GameArt::LogoVariant::Chinese, kChinese.title, false);

  ui::createImage(canvas, "ProgressBack", ui::RectSpec::centered(L.barSize, L.barPos), glm::vec4(1.0f),
                  UiKit::progressTrack(L.barSize));
  eng::GameObject& bar = ui::createImage(canvas, "ProgressBar", ui::RectSpec::centered(L.barSize, L.barPos),
                                         glm::vec4(1.0f), UiKit::progressFill(L.barSize));
  ui::Image& fill = *bar.getComponent<ui::Image>();
  // The fill has the same rectangle as the track made before it and is revealed from the left: at
  // fillAmount 0.5, 280 of its 560 units show. It starts at 0, so the bar opens empty.
  fill.type = ui::Image::Type::Filled;
  fill.fillMethod = ui::Image::FillMethod::Horizontal;
  fill.fillOrigin = ui::Image::OriginLeft;
  fill.fillAmount = 0;

  ui::Text& caption = ui::createText(canvas, "Caption", ui::RectSpec::centered(L.captionSize, L.captionPos),
                                     english ? kEnglish.caption : kChinese.caption);
  UiKit::applyStyle(caption, L.caption);
  // This makes the English caption bold as well, although its layout style does not ask for bold.
  if (english) ToolsClass::ChangeToEn(caption);

  auto& controller = e.createObject("LoadSceneController").addComponent<LoadSceneController>();
  controller.logo1 = &logo1;
  controller.logo2 = &logo2;
  controller.progressbar = &bar;
}
