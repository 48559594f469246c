/*
 * Runs small scenes through the engine and checks when hooks fire, when objects appear and vanish,
 * and what lookups return meanwhile. Most tests register a builder, load it, then advance frames
 * with step(); deferred work such as destruction, requested loads and posted messages shows its
 * effect only after a step. Probe components append their hooks to a log shared through a global
 * pointer, which the fixture sets before each test body and clears after it. The last test needs
 * no log and instead changes one tree step by step, comparing two lookups after each change.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/engine.h"

namespace {

// Points at the running test's log and is null outside the fixture, which is why Probe checks it
// before writing.
std::vector<std::string>* g_log = nullptr;

// Records every hook it receives, prefixed with its label.
class Probe : public eng::Component {
 public:
  explicit Probe(std::string label) : label_(std::move(label)) {}
  void Awake() override { rec("Awake"); }
  void OnEnable() override { rec("OnEnable"); }
  void Start() override { rec("Start"); }
  // Counted rather than logged, so the exact hook sequences compared below do not depend on how
  // many fixed steps a frame happens to run.
  void FixedUpdate() override { ++fixed; }
  void Update() override { rec("Update"); }
  void LateUpdate() override { rec("LateUpdate"); }
  void OnSceneLoaded(std::string_view s) override { rec("Loaded:" + std::string(s)); }
  void OnDisable() override { rec("OnDisable"); }
  void OnDestroy() override { rec("OnDestroy"); }
  int fixed = 0;

 private:
  void rec(const std::string& what) {
    if (g_log) g_log->push_back(label_ + "." + what);
  }
  std::string label_;
};

// Each test gets a fresh log. Engines are locals of the test bodies, so they are gone before
// TearDown clears the pointer.
class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log = &log; }
  void TearDown() override { g_log = nullptr; }
  std::vector<std::string> log;
};

TEST_F(LifecycleTest, SceneBuildWakesAfterBuildThenStartsBeforeFirstUpdate) {
  eng::Engine e;
  e.registerScene("A", [](eng::Engine& en) {
    auto& parent = en.createObject("Parent");
    parent.addComponent<Probe>("p");
    parent.createChild("Child").addComponent<Probe>("c");
    g_log->push_back("built");
  });
  e.loadSceneNow("A");
  e.step(1.0f / 60);
  // Awake and OnEnable run as a pair for one object before the next object's turn, parent first.
  // From Loaded on, each hook goes through both objects before the next hook begins.
  const std::vector<std::string> expected = {"built",      "p.Awake",      "p.OnEnable",  "c.Awake", "c.OnEnable",
                                             "p.Loaded:A", "c.Loaded:A",   "p.Start",     "c.Start", "p.Update",
                                             "c.Update",   "p.LateUpdate", "c.LateUpdate"};
  EXPECT_EQ(log, expected);
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrameAndSceneLoadUnloadsOldObjects) {
  eng::Engine e;
  e.registerScene("A", [](eng::Engine& en) { en.createObject("X").addComponent<Probe>("x"); });
  e.registerScene("B", [](eng::Engine& en) { en.createObject("Y").addComponent<Probe>("y"); });
  e.loadSceneNow("A");
  // Created outside a builder while A is active, so it needs dontDestroyOnLoad to outlive the
  // switch to B.
  auto& keep = e.createObject("Keep");
  keep.addComponent<Probe>("k");
  e.dontDestroyOnLoad(&keep);
  e.step(1.0f / 60);
  log.clear();
  // Only requests the load: the active scene is still A until the next step carries it out.
  e.loadScene("B");
  EXPECT_EQ(e.activeSceneName(), "A");
  e.step(1.0f / 60);
  EXPECT_EQ(e.activeSceneName(), "B");
  EXPECT_NE(e.find("Keep"), nullptr);
  EXPECT_EQ(e.find("X"), nullptr);
  EXPECT_NE(std::find(log.begin(), log.end(), "x.OnDestroy"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "k.Loaded:B"), log.end());

  eng::GameObject* y = e.find("Y");
  ASSERT_NE(y, nullptr);
  e.destroy(y);
  EXPECT_EQ(e.find("Y"), nullptr);  // lookups stop at once
  log.clear();
  e.step(1.0f / 60);
  // It still ran this frame's hooks? No: it was marked before the frame, so only teardown hooks run.
  EXPECT_NE(std::find(log.begin(), log.end(), "y.OnDestroy"), log.end());
  // Only Keep is left: X went with scene A and Y was destroyed.
  EXPECT_EQ(e.liveObjectCount(), 1u);
}

TEST_F(LifecycleTest, TimedDestroyCountsScaledTime) {
  eng::Engine e;
  e.registerScene("A", [](eng::Engine& en) { en.createObject("X"); });
  e.loadSceneNow("A");
  e.destroy(e.find("X"), 0.5f);
  e.time().setTimeScale(0);
  // Two real seconds, four times the delay, yet no scaled time passes and X must stay.
  for (int i = 0; i < 120; ++i) e.step(1.0f / 60);
  EXPECT_NE(e.find("X"), nullptr);
  e.time().setTimeScale(1);
  // 29 frames are about 0.483 s, just short of the 0.5 s delay. The two further steps reach about
  // 0.517 s, so rounding in the summed frame times cannot decide the result.
  for (int i = 0; i < 29; ++i) e.step(1.0f / 60);
  EXPECT_NE(e.find("X"), nullptr);
  e.step(1.0f / 60);
  e.step(1.0f / 60);
  EXPECT_EQ(e.find("X"), nullptr);
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
  eng::Engine e;
  e.registerScene("A", [](eng::Engine& en) { en.createObject("X").addComponent<Probe>("x"); });
  e.loadSceneNow("A");
  auto* p = e.find("X")->getComponent<Probe>();
  for (int i = 0; i < 60; ++i) e.step(1.0f / 60);
  // 60 frames make one second, and 50 fixed steps in it mean 0.02 s each. At time scale 1.2 the
  // same frames hold 1.2 s, hence 60 steps, and at 0 none.
  EXPECT_EQ(p->fixed, 50);
  p->fixed = 0;
  e.time().setTimeScale(1.2f);
  for (int i = 0; i < 60; ++i) e.step(1.0f / 60);
  EXPECT_EQ(p->fixed, 60);
  p->fixed = 0;
  e.time().setTimeScale(0);
  for (int i = 0; i < 60; ++i) e.step(1.0f / 60);
  EXPECT_EQ(p->fixed, 0);
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenActivatedAndPathsFindChildren) {
  eng::Engine e;
  e.registerScene("A", [](eng::Engine& en) {
    auto& root = en.createObject("Canvas");
    auto& menu = root.createChild("RewardMenuBack");
    menu.createChild("OK").addComponent<Probe>("ok");
    menu.setActive(false);
  });
  e.loadSceneNow("A");
  e.step(1.0f / 60);
  // An object built inactive gets no hooks, not even Awake or the scene-loaded call.
  EXPECT_TRUE(log.empty());
  eng::GameObject* canvas = e.find("Canvas");
  // Searching from an object takes a path relative to it and does reach inactive children, unlike
  // the engine's search below.
  eng::GameObject* ok = canvas->find("RewardMenuBack/OK");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->path(), "Canvas/RewardMenuBack/OK");
  EXPECT_EQ(e.find("Canvas/RewardMenuBack/OK"), nullptr);  // inactive: not found by the scene search
  canvas->find("RewardMenuBack")->setActive(true);
  e.step(1.0f / 60);
  // The hooks missed at load are caught up in the first frame after activation, except
  // OnSceneLoaded, which is not replayed.
  const std::vector<std::string> expected = {"ok.Awake", "ok.OnEnable", "ok.Start", "ok.Update", "ok.LateUpdate"};
  EXPECT_EQ(log, expected);
}

TEST_F(LifecycleTest, AsyncLoadReportsProgressAndKeepsOldSceneUntilDone) {
  eng::Engine e;
  e.registerScene("Loading", [](eng::Engine& en) { en.createObject("L"); });
  // Two build steps, so the load has intermediate work over which progress can be reported.
  e.registerScene("Menu", std::vector<eng::Engine::BuildStep>{[](eng::Engine& en) { en.createObject("M1"); },
                                                              [](eng::Engine& en) { en.createObject("M2"); }});
  e.loadSceneNow("Loading");
  auto op = e.loadSceneAsync("Menu");
  std::vector<float> progress;
  while (!op->isDone) {
    e.step(1.0f / 60);
    progress.push_back(op->progress);
    if (!op->isDone) {
      EXPECT_EQ(e.activeSceneName(), "Loading");
    }
    // Ends the test if the load never finishes, instead of looping forever.
    ASSERT_LT(progress.size(), 10u);
  }
  EXPECT_EQ(e.activeSceneName(), "Menu");
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  EXPECT_NE(e.find("M2"), nullptr);
  EXPECT_EQ(e.find("L"), nullptr);
}

TEST_F(LifecycleTest, TagsAndMessages) {
  eng::Engine e;
  e.registerScene("A", [](eng::Engine& en) {
    auto& a = en.createObject("Ball1");
    a.setTag("Ball");
    en.createObject("Ball2").setTag("Ball");
    en.createObject("Net").setTag("Net");
  });
  e.loadSceneNow("A");
  EXPECT_EQ(e.findAllWithTag("Ball").size(), 2u);
  EXPECT_EQ(e.findWithTag("Net")->name(), "Net");

  struct Receiver : eng::Component {
    std::vector<std::string> got;
    void OnMessage(std::string_view m, std::string_view a) override {
      got.push_back(std::string(m) + "|" + std::string(a));
    }
  };
  auto& r = e.find("Net")->addComponent<Receiver>();
  // Addressed by object name. The argument is a single space, and the check below shows it arrives
  // untrimmed.
  e.postMessage("Net", "Callback_RewardAd", " ");
  EXPECT_TRUE(r.got.empty());  // delivered between frames, on the main thread
  e.step(1.0f / 60);
  ASSERT_EQ(r.got.size(), 1u);
  EXPECT_EQ(r.got[0], "Callback_RewardAd| ");
}

// A scene's builder sees what it has built and what survives loads, never the outgoing scene's
// objects: those are destroyed when the load finishes, so a pointer to one would dangle (a scene
// reloaded over itself whose namesake object is built inactive used to find the old one).
TEST_F(LifecycleTest, ABuilderNeverFindsTheOutgoingScenesObjects) {
  eng::Engine e;
  // Static, so the captureless builder can reach them and the second load sees the new value of
  // hall.
  static bool hall = true;
  static eng::GameObject* found = nullptr;
  static eng::GameObject* foundKeep = nullptr;
  e.registerScene("Match", [](eng::Engine& en) {
    en.createObject("Hall").setActive(hall);
    en.createObject("Marker").setTag("Ball");
    found = en.find("Hall");
    foundKeep = en.find("Keep");
  });
  e.loadSceneNow("Match");
  ASSERT_NE(found, nullptr);
  auto& keep = e.createObject("Keep");
  e.dontDestroyOnLoad(&keep);
  // With the new Hall inactive, find can only return null or the old, still existing Hall, so a
  // null result proves the old one is hidden.
  hall = false;  // the reload builds its hall inactive
  e.loadSceneNow("Match");
  EXPECT_EQ(found, nullptr) << "the outgoing scene's hall";
  EXPECT_EQ(foundKeep, &keep) << "objects that survive loads stay in reach";
  EXPECT_EQ(e.findAllWithTag("Ball").size(), 1u) << "only the new scene's";
  // Outside a build, lookups see the running scene as before.
  EXPECT_NE(e.find("Marker"), nullptr);
}

}  // namespace

namespace {
// activeInHierarchy and findAllWithTag answer from what they computed last until the tree
// changes: each change below must show in both at once, in tree order.
TEST(HierarchyLookups, EveryChangeToTheTreeShowsAtOnce) {
  // The engine is never stepped here, so b and leaf remain valid references even after b is
  // destroyed.
  eng::Engine e;
  eng::GameObject& root = e.createObject("Root");
  eng::GameObject& a = root.createChild("A");
  eng::GameObject& b = root.createChild("B");
  eng::GameObject& leaf = a.createChild("Leaf");
  a.setTag("Ball");
  b.setTag("Ball");
  // Joins the names in the order returned, so one string checks both which objects are found and
  // their order.
  auto names = [&] {
    std::string out;
    for (eng::GameObject* o : e.findAllWithTag("Ball")) out += o->name();
    return out;
  };
  // Steps build on one another: each changes the tree the previous one left. For example, leaf is
  // inactive under a once a is off, becomes active by moving under b, and is listed only once it
  // is tagged itself, after its parent b.
  struct Step {
    const char* what;
    std::function<void()> change;
    bool leafActive;
    const char* balls;
  };
  const Step steps[] = {
      {"as built", [] {}, true, "AB"},
      {"root off", [&] { root.setActive(false); }, false, ""},
      {"root on", [&] { root.setActive(true); }, true, "AB"},
      {"a off", [&] { a.setActive(false); }, false, "B"},
      {"leaf under b", [&] { leaf.setParent(&b); }, true, "B"},
      {"leaf tagged", [&] { leaf.setTag("Ball"); }, true, "BLeaf"},
      {"a on, first", [&] {
         a.setActive(true);
         b.setAsLastSibling();
       }, true, "ABLeaf"},
      {"b first", [&] { b.setSiblingIndex(0); }, true, "BLeafA"},
      {"b destroyed", [&] { e.destroy(&b); }, true, "A"},
      {"a untagged", [&] { a.setTag("Untagged"); }, true, ""},
  };
  // After b is destroyed its child leaf drops out of the tag lookup with it, though leaf still
  // reports active.
  for (const Step& s : steps) {
    // Asked before the change too, so that a stale answer would be served.
    (void)leaf.activeInHierarchy();
    (void)names();
    s.change();
    EXPECT_EQ(leaf.activeInHierarchy(), s.leafActive) << s.what;
    EXPECT_EQ(names(), s.balls) << s.what;
  }
  eng::GameObject& c = e.createObject("C");
  c.setTag("Ball");
  EXPECT_EQ(names(), "C") << "a new object";
}
}  // namespace
