/*
 * Drives a small nested menu the way a script would: it finds elements by path, clicks, presses
 * and releases them by path or by screen point, and reads back a dump of what is on the canvas.
 * Lookups return an object or fill an error text, while pointer commands return a result with an
 * ok flag, the path that was hit and an error. The battle counter shows whether a command really
 * reached the button, apart from what its result claims.
 */
#include <map>
#include <string>

#include "engine/ui/canvas_group.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

// The menu is a chain of full-size rects under a background image, with one captioned button at
// the bottom, so its full path has several levels to shorten.
class UiDriver : public UiFixture {
 protected:
  UiDriver() {
    back = &ui::createImage(*canvas, "BackImage", ui::RectSpec::stretch(), {0.1f, 0.1f, 0.1f, 1});
    menu = &ui::createRect(*back, "MainMenu", ui::RectSpec::stretch());
    start = &ui::createRect(*menu, "StartMenu", ui::RectSpec::stretch());
    battle = &ui::createButton(*start, "BattleGameBtn", ui::RectSpec::centered({200, 80}, {0, -100}), "Battle");
    battle->onClick.addListener([this] { ++battles; });
  }
  // Keys the dump by full path for lookup. A null root means the whole UI. Entries with the same
  // path would overwrite one another, so tests keep sibling names distinct.
  std::map<std::string, ui::UiDumpEntry> dumpByPath(eng::GameObject* root = nullptr) {
    std::map<std::string, ui::UiDumpEntry> m;
    for (auto& e : ui.dump(root)) m[e.path] = e;
    return m;
  }
  eng::GameObject *back = nullptr, *menu = nullptr, *start = nullptr;
  ui::Button* battle = nullptr;
  int battles = 0;
};

TEST_F(UiDriver, PathMatchesWholePathsAndTailsAtSlashes) {
  std::string err;
  const std::string full = "Canvas/BackImage/MainMenu/StartMenu/BattleGameBtn";
  for (const char* p :
       {"Canvas/BackImage/MainMenu/StartMenu/BattleGameBtn", "StartMenu/BattleGameBtn", "BattleGameBtn"}) {
    eng::GameObject* o = ui::findUiByPath(engine, p, &err);
    ASSERT_NE(o, nullptr) << p << ": " << err;
    EXPECT_EQ(o->path(), full);
  }
  // A tail must start at a '/' boundary.
  EXPECT_EQ(ui::findUiByPath(engine, "GameBtn", &err), nullptr);
  // The error text is checked too, since it is what tells a caller why the lookup gave null.
  EXPECT_NE(err.find("no active UI element"), std::string::npos);
}

TEST_F(UiDriver, AmbiguousAndInactivePathsFailWithTheCandidates) {
  auto& shop = ui::createRect(*menu, "ShopMenu", ui::RectSpec::stretch());
  // The same name under another parent makes the short path fit two active elements, and the
  // lookup must then refuse instead of picking one.
  ui::createButton(shop, "BattleGameBtn", ui::RectSpec::centered({10, 10}));
  std::string err;
  EXPECT_EQ(ui::findUiByPath(engine, "BattleGameBtn", &err), nullptr);
  EXPECT_NE(err.find("matches 2"), std::string::npos) << err;
  EXPECT_NE(err.find("Canvas/BackImage/MainMenu/StartMenu/BattleGameBtn"), std::string::npos) << err;
  EXPECT_NE(err.find("Canvas/BackImage/MainMenu/ShopMenu/BattleGameBtn"), std::string::npos) << err;
  // Only active elements count: hiding the shop makes the path unique again.
  shop.setActive(false);
  EXPECT_NE(ui::findUiByPath(engine, "BattleGameBtn", &err), nullptr);
  // With both parents hidden, no active match remains, and the error must say the element is
  // inactive rather than unknown.
  start->setActive(false);
  EXPECT_EQ(ui::findUiByPath(engine, "BattleGameBtn", &err), nullptr);
  EXPECT_NE(err.find("inactive"), std::string::npos) << err;
}

TEST_F(UiDriver, ClickGoesThroughWhateverLiesOnTop) {
  const glm::vec2 c = rt(battle->gameObject()).screenCenter();
  // The button is 100 units below the centre, and screen y grows downwards: 360 + 100 = 460.
  EXPECT_EQ(c, glm::vec2(640, 460));
  ui::UiPointerResult r = ui.events().clickAt(c);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.path, "Canvas/BackImage/MainMenu/StartMenu/BattleGameBtn");
  EXPECT_EQ(battles, 1);

  // A modal background on top: the click lands on it, and the driver says so.
  ui::createImage(*menu, "ConfirmQuitBack", ui::RectSpec::stretch(), {0, 0, 0, 0.3f});
  r = ui.events().clickAt(c);
  // The result is ok because something was hit, even though no button was clicked. Callers have to
  // compare the path to know that the intended element got the click.
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.path, "Canvas/BackImage/MainMenu/ConfirmQuitBack");
  EXPECT_EQ(battles, 1);

  EXPECT_FALSE(ui.events().clickAt({-5, 10}).ok);
  // The right edge is exclusive: on a screen 1280 wide, x = 1280 is already outside.
  EXPECT_FALSE(ui.events().clickAt({1280, 10}).ok);
}

TEST_F(UiDriver, CommandsByPathActAtTheElementCentre) {
  ui::UiPointerResult r = ui.clickPath("StartMenu/BattleGameBtn");
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(battles, 1);
  // Off the screen, as a parked screen is: an error naming the path, and no click.
  start->transform().localPosition = glm::vec3(1334, 0, 0);
  // The button's centre is now at x = 640 + 1334 = 1974, past the right edge.
  r = ui.clickPath("BattleGameBtn");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("BattleGameBtn: point"), std::string::npos) << r.error;
  EXPECT_FALSE(ui.clickPath("NoSuchButton").ok);
  // The menu must be back on the screen before the press, which needs a reachable centre as well.
  start->transform().localPosition = glm::vec3(0);
  EXPECT_TRUE(ui.pressPath("BattleGameBtn").ok);
  EXPECT_TRUE(battle->isPressed());
  EXPECT_EQ(ui.releasePath("BattleGameBtn").path, "Canvas/BackImage/MainMenu/StartMenu/BattleGameBtn");
  // The press and release make one click together, so the count goes from 1 to 2, and the failed
  // commands above added nothing.
  EXPECT_EQ(battles, 2);
}

TEST_F(UiDriver, PressAndReleaseHoldSeveralPointers) {
  std::vector<std::string> log;
  auto& fwd = ui::createButton(*start, "Forward", ui::RectSpec::centered({100, 100}, {-400, -200}));
  auto& hit = ui::createButton(*start, "Hit", ui::RectSpec::centered({100, 100}, {400, -200}));
  fwd.onClick.addListener([&] { log.push_back("fwd"); });
  hit.onClick.addListener([&] { log.push_back("hit"); });
  // The centres come out at (240, 560) and (1040, 560), far enough apart that a release point
  // clearly belongs to one of the two presses.
  const glm::vec2 pf = rt(fwd.gameObject()).screenCenter(), ph = rt(hit.gameObject()).screenCenter();
  EXPECT_EQ(ui.events().pressAt(pf).path, fwd.gameObject().path());
  EXPECT_EQ(ui.events().pressAt(ph).path, hit.gameObject().path());
  EXPECT_TRUE(fwd.isPressed());
  EXPECT_TRUE(hit.isPressed());
  // Released in the other order, each at its own button.
  EXPECT_EQ(ui.events().releaseAt(pf).path, fwd.gameObject().path());
  EXPECT_FALSE(fwd.isPressed());
  EXPECT_TRUE(hit.isPressed());
  EXPECT_EQ(ui.events().releaseAt(ph).path, hit.gameObject().path());
  EXPECT_EQ(log, (std::vector<std::string>{"fwd", "hit"}));
  EXPECT_FALSE(ui.events().releaseAt(ph).ok);  // nothing held any more
}

TEST_F(UiDriver, DumpListsElementsWithTextImageOrButton) {
  auto& label = ui::createText(*start, "Title", ui::RectSpec::centered({300, 50}, {0, 200}), "SETTING");
  auto& faded = ui::createImage(*start, "Faded", ui::RectSpec::centered({50, 50}), {1, 1, 1, 0});
  auto& folded = ui::createImage(*start, "Folded", ui::RectSpec::centered({50, 50}));
  // A zero y scale leaves the image without height, so it is listed but not visible.
  folded.transform().localScale = glm::vec3(1, 0, 0);
  // Its centre lands at x = 640 + 2000 = 2640, wholly beyond the right edge.
  auto& off = ui::createImage(*start, "Offscreen", ui::RectSpec::centered({50, 50}, {2000, 0}));
  auto& group = ui::createRect(*start, "Group", ui::RectSpec::stretch());
  group.addComponent<ui::CanvasGroup>().alpha = 0;
  // This button stays interactable while the group's zero alpha hides it, so the two flags are
  // shown to be independent. It is given no caption, and no text entry is expected for it.
  ui::createButton(group, "Hidden", ui::RectSpec::centered({50, 50}));
  ui::createRect(*start, "EmptyNode", ui::RectSpec::stretch());  // no text, image or button: not listed
  auto& inactive = ui::createImage(*start, "Inactive", ui::RectSpec::centered({50, 50}));
  inactive.setActive(false);
  battle->interactable = false;
  (void)label;
  (void)faded;
  (void)off;

  auto d = dumpByPath();
  const std::string s = "Canvas/BackImage/MainMenu/StartMenu/";
  // One expected entry. A text of nullopt means the element has no text of its own: the battle
  // caption belongs to the child "Text", not to the button.
  struct Want {
    std::string path;
    bool visible, interactable;
    std::optional<std::string> text;
  };
  const Want wants[] = {
      {"Canvas/BackImage", true, false, std::nullopt},   {s + "BattleGameBtn", true, false, std::nullopt},
      {s + "BattleGameBtn/Text", true, false, "Battle"}, {s + "Title", true, false, "SETTING"},
      {s + "Faded", false, false, std::nullopt},         {s + "Folded", false, false, std::nullopt},
      {s + "Offscreen", false, false, std::nullopt},     {s + "Group/Hidden", false, true, std::nullopt},
  };
  for (const Want& w : wants) {
    SCOPED_TRACE(w.path);
    // This check has to come first, because indexing the map with a missing path would insert an
    // empty entry and upset the size check below.
    ASSERT_EQ(d.count(w.path), 1u);
    EXPECT_EQ(d[w.path].visible, w.visible);
    EXPECT_EQ(d[w.path].interactable, w.interactable);
    EXPECT_EQ(d[w.path].text, w.text);
  }
  EXPECT_EQ(d.count(s + "EmptyNode"), 0u);
  EXPECT_EQ(d.count(s + "Inactive"), 0u);
  // Equal sizes rule out extra entries that the loop would not notice.
  EXPECT_EQ(d.size(), std::size(wants));
  // Below a root only: the background itself is left out.
  EXPECT_EQ(dumpByPath(start).count("Canvas/BackImage"), 0u);
  // Only the background drops out, 8 - 1 = 7, because the rects between it and the start menu are
  // not listed anyway.
  EXPECT_EQ(dumpByPath(start).size(), std::size(wants) - 1);
}

}  // namespace
}  // namespace uitest
