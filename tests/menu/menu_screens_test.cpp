// The menu-side screens as a whole: every word they show has its glyphs, the loading scene shows
// the logo for the language and a bar that follows the load, and the layout holds at the screen
// shapes the game runs on.
#include <string_view>
#include <vector>

#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font_library.h"
#include "engine/ui/rect_transform.h"
#include "menu/confirm_quit_ui.h"
#include "menu/create_role_ui.h"
#include "menu/load_scene_controller.h"
#include "menu/setting_back_ui.h"
#include "menu/ui_controller.h"
#include "menu_fixture.h"
#include "scenes/loading_scene.h"
#include "scenes/menu_layout.h"

namespace menutest {
namespace {

// Both words of every text the name entry, the settings and quit dialogs and the loading scene
// choose between. The sizes pin the tables: a new text must be added here too.
static_assert(sizeof(CreateRoleUI::Texts) == 5 * sizeof(const char*));
static_assert(sizeof(SettingBackUI::Texts) == 7 * sizeof(const char*));
static_assert(sizeof(ConfirmQuitUI::Texts) == 3 * sizeof(const char*));
static_assert(sizeof(LoadingTexts) == 2 * sizeof(const char*));

std::vector<std::pair<std::string_view, std::string_view>> everyText() {
  const auto& rc = CreateRoleUI::kChinese;
  const auto& re = CreateRoleUI::kEnglish;
  const auto& sc = SettingBackUI::kChinese;
  const auto& se = SettingBackUI::kEnglish;
  const auto& qc = ConfirmQuitUI::kChinese;
  const auto& qe = ConfirmQuitUI::kEnglish;
  return {
      {rc.title, re.title},
      {rc.placeholder, re.placeholder},
      {rc.confirm, re.confirm},
      {rc.refused, re.refused},
      {rc.saveFailed, re.saveFailed},
      {sc.title, se.title},
      {sc.music, se.music},
      {sc.sound, se.sound},
      {sc.exit, se.exit},
      {sc.smooth, se.smooth},
      {sc.on, se.on},
      {sc.off, se.off},
      {qc.question, qe.question},
      {qc.confirm, qe.confirm},
      {qc.cancel, qe.cancel},
      {kLoadingChinese.title, kLoadingEnglish.title},
      {kLoadingChinese.caption, kLoadingEnglish.caption},
  };
}

TEST(MenuTexts, EveryWordHasItsGlyphsInItsFont) {
  for (auto [chinese, english] : everyText()) {
    EXPECT_FALSE(chinese.empty());
    EXPECT_NE(chinese, english);
    EXPECT_TRUE(eng::ui::fontHasGlyphs("", chinese)) << chinese;  // the default (CJK) face, no fallback
    EXPECT_TRUE(eng::ui::fontHasGlyphs(eng::ui::FontLibrary::kEnglishFont, english)) << english;
  }
}

TEST(MenuLoading, ShowsTheLogoOfTheLanguageAndABarThatFollowsTheLoad) {
  for (auto lang : {eng::SystemLanguage::English, eng::SystemLanguage::ChineseTraditional}) {
    iotest::TempFolder data;
    MenuGame g(data.path(), {lang});
    const bool english = lang == eng::SystemLanguage::English;
    SCOPED_TRACE(english ? "English" : "Chinese");
    EXPECT_EQ(g.active("Canvas/Logo1"), english);
    EXPECT_EQ(g.active("Canvas/Logo2"), !english);
    EXPECT_EQ(g.text("Canvas/Caption").text, english ? "Loading..." : "加载中...");
    eng::ui::Image& bar = g.image("Canvas/ProgressBar");
    float last = -1;
    for (int i = 0; i < 200 && g.engine().activeSceneName() == SceneNames::Loading; ++i) {
      EXPECT_FLOAT_EQ(bar.fillAmount, LoadSceneController::_instance->fillAmount());
      EXPECT_GE(bar.fillAmount, last);
      last = bar.fillAmount;
      g.frames(1);
    }
    EXPECT_GT(last, 0.5f);
    EXPECT_EQ(g.engine().activeSceneName(), SceneNames::StartMenu);
  }
}

// The screen rect of every active button and field below `root`, by path.
std::vector<std::pair<std::string, glm::vec4>> pressables(eng::GameObject& root) {
  std::vector<eng::ui::Selectable*> all;
  root.getComponentsInChildren(all);
  std::vector<std::pair<std::string, glm::vec4>> out;
  for (auto* s : all)
    if (s->gameObject().activeInHierarchy())
      out.emplace_back(s->gameObject().path(), eng::ui::rectOf(s->gameObject())->screenBounds());
  return out;
}

bool overlap(glm::vec4 a, glm::vec4 b) {
  return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
}

TEST(MenuLayoutFit, EveryControlIsOnScreenAndApartAtEveryShape) {
  iotest::TempFolder data;
  createProfile(data.path(), "Ann", 500);
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{1024, 768}, std::pair{1440, 720}, std::pair{2340, 1080}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    MenuGame g(data.path(), {eng::SystemLanguage::English, w, h});
    ASSERT_TRUE(g.reachMenu());
    // The top bar, then each dialog open on its own.
    std::vector<std::string> screens{kTop};
    UIController::_instance->ShowConfirmQuit();
    g.find("Canvas/BackImage/MainMenu/SettingBack")->setActive(true);
    g.find("Canvas/BackImage/MainMenu/SettingBack")->getComponent<SettingBackUI>()->Show();
    g.seconds(0.3f);
    for (const char* root : {kTop, kSettingPanel, kQuitPanel}) {
      const auto controls = pressables(*g.find(root));
      EXPECT_FALSE(controls.empty()) << root;
      for (std::size_t i = 0; i < controls.size(); ++i) {
        const glm::vec4 r = controls[i].second;
        EXPECT_GE(r.x, 0) << controls[i].first;
        EXPECT_GE(r.y, 0) << controls[i].first;
        EXPECT_LE(r.x + r.z, static_cast<float>(w)) << controls[i].first;
        EXPECT_LE(r.y + r.w, static_cast<float>(h)) << controls[i].first;
        for (std::size_t j = i + 1; j < controls.size(); ++j)
          EXPECT_FALSE(overlap(r, controls[j].second)) << controls[i].first << " and " << controls[j].first;
      }
    }
  }
}

// A window resized while the menu is up: the canvas lays out for the new shape at once and the
// camera follows it across the narrow-screen line, while dialogs keep the scale of the screen
// ratio the process first saw (that ratio is fixed until a restart).
TEST(MenuResize, LayoutDialogsAndCameraFollowTheNewWindowShape) {
  iotest::TempFolder data;
  createProfile(data.path(), "Ann", 500);
  MenuGame g(data.path());
  ASSERT_TRUE(g.reachMenu());
  eng::Camera* camera = nullptr;
  for (eng::GameObject* root : g.engine().allRoots())
    if (root->name() == "MenuCamera") camera = root->getComponent<eng::Camera>();
  ASSERT_NE(camera, nullptr);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);

  struct Shape {
    int w, h;
    float fov, dialogScale;
  };
  for (const Shape& s :
       {Shape{1024, 768, 30.0f, 1.0f}, Shape{2340, 1080, 40.0f, 1.0f}, Shape{1280, 720, 40.0f, 1.0f}}) {
    SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
    g.engine().device().setScreenSize(s.w, s.h);
    g.frames(1);
    EXPECT_FLOAT_EQ(camera->fieldOfView, s.fov);
    // The settings button keeps its place at the top-right corner of the new screen.
    const glm::vec4 gear = eng::ui::rectOf(*g.find(kSettingBtn))->screenBounds();
    const auto& T = MenuLayout::topBar;
    const float scale = g.find("Canvas")->getComponent<eng::ui::Canvas>()->scaleFactor();
    EXPECT_NEAR(gear.x + gear.z, static_cast<float>(s.w) + (T.settingCentre.x + T.settingSize * 0.5f) * scale, 2.0f);
    EXPECT_GE(gear.y, 0.0f);
    g.click(kSettingBtn);
    g.seconds(0.3f);
    EXPECT_NEAR(g.find(kSettingPanel)->transform().localScale.x, s.dialogScale, 1e-5);
    g.click("Setting/Close");
    g.seconds(0.3f);
  }
}

}  // namespace
}  // namespace menutest
