/*
 * Runs the bridge inside a BridgeFixture, which supplies an engine for a chosen platform and
 * collects log lines in info and problems. The tests cover what each platform logs, when reward
 * listeners run, and how the single instance is created, kept across scenes and cleared with its
 * engine. The fixture has to exist before Instance() is called, because without an engine that
 * call throws. Messages posted by a host and ordinary scene loads need a frame before their effect
 * is checked.
 */
#include "platform/nativebridge.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <barrier>
#include <stdexcept>
#include <thread>

#include "platform/bridge_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Starts the lines that the operations log themselves. The extra Init lines in the platform table
// come without it.
const std::string P = "-------nativebridge--------->>";

struct PlatformCase {
  Platforms platform;
  std::vector<std::string> initExtra;  // what Init logs after its own line
  bool rewardWatchedAtOnce;
};

class NativebridgePlatform : public ::testing::TestWithParam<PlatformCase> {};

TEST_P(NativebridgePlatform, EveryOperationLogsItsLineThenActsByPlatform) {
  const PlatformCase& c = GetParam();
  BridgeFixture f(c.platform);
  Nativebridge* b = Nativebridge::Instance();
  EXPECT_EQ(b->platform, c.platform);
  int watched = 0;
  b->rewardCallback.push_back([&](const std::string&) { ++watched; });

  b->Init();
  b->ShowBanner(true);
  b->ShowBanner(false);
  b->ShowRectAd(false);
  b->ShowInterstitialAd();
  b->ShowRewardedVideoAd();
  EXPECT_EQ(watched, c.rewardWatchedAtOnce ? 1 : 0);
  b->ShowTips("hello");
  EXPECT_FALSE(b->IsEnglish());
  b->ReportAnalytics("Button", EventParams("page", "shop", "0"));

  // Built in the order of the calls above and compared as a whole, so a missing, extra or
  // misplaced line fails the test.
  std::vector<std::string> expected{P + "init nativebridge"};
  expected.insert(expected.end(), c.initExtra.begin(), c.initExtra.end());
  for (const char* line :
       {"ShowBanner:True", "ShowBanner:False", "ShowRectAd:False", "ShowInterstitialAd", "ShowRewardedVideoAd"})
    expected.push_back(P + line);
  // Where the reward is immediate, the callback runs inside ShowRewardedVideoAd, so its line comes
  // before the one from ShowTips.
  if (c.rewardWatchedAtOnce) expected.push_back(P + "Callback_RewardAd");
  for (const char* line : {"ShowTips", "IsEnglish", "ReportAnalytics"}) expected.push_back(P + line);
  EXPECT_THAT(f.info, ElementsAreArray(expected));

  f.frames(10);  // nothing arrives later either
  EXPECT_EQ(watched, c.rewardWatchedAtOnce ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Nativebridge, NativebridgePlatform,
                         ::testing::Values(PlatformCase{Platforms::EDITOR, {"*********Editor*********"}, true},
                                           PlatformCase{Platforms::IOS, {"IOS not support"}, false},
                                           // No JVM here: Init reports that it found no host and every call is a no-op.
                                           PlatformCase{Platforms::ANDROID, {}, false}),
                         [](const auto& p) { return std::string(enumName(p.param.platform)); });

TEST(Nativebridge, AndroidWithoutAHostReportsItAndCarriesOn) {
  BridgeFixture f(Platforms::ANDROID);
  Nativebridge::Instance()->Init();
  EXPECT_EQ(Nativebridge::Instance()->host(), nullptr);
  ASSERT_FALSE(f.problems.empty());
  // The first problem has to name the JNIEnv, so that the log tells why no host was found.
  EXPECT_NE(f.problems.front().find("JNIEnv"), std::string::npos);
}

TEST(Nativebridge, EditorRewardRunsEveryListenerInOrderBeforeReturning) {
  BridgeFixture f;
  Nativebridge* b = Nativebridge::Instance();
  std::vector<std::string> calls;
  b->rewardCallback.push_back([&](const std::string& m) { calls.push_back("first:" + m); });
  b->rewardCallback.push_back([&](const std::string& m) {
    calls.push_back("second:" + m);
    // A listener added while the callback runs waits for the next video.
    b->rewardCallback.push_back([&](const std::string& m2) { calls.push_back("third:" + m2); });
  });
  b->ShowRewardedVideoAd();
  // The space after each colon is the message itself: listeners receive a single space here, and
  // again from Callback_RewardAd() without an argument.
  EXPECT_THAT(calls, ElementsAre("first: ", "second: "));
  calls.clear();
  // The second listener adds one more listener during this run too. Just one "third" call is
  // expected, so the late addition again waits.
  b->Callback_RewardAd();
  EXPECT_THAT(calls, ElementsAre("first: ", "second: ", "third: "));
}

TEST(Nativebridge, CallbackWithNoListenersOnlyLogs) {
  BridgeFixture f;
  Nativebridge::Instance()->Callback_RewardAd();
  EXPECT_THAT(f.info, ElementsAre(P + "Callback_RewardAd"));
  EXPECT_THAT(f.problems, IsEmpty());
}

TEST(Nativebridge, HostMessageFromAnotherThreadRunsListenersOnTheNextFrameOnce) {
  BridgeFixture f(Platforms::ANDROID);
  Nativebridge* b = Nativebridge::Instance();
  int watched = 0;
  b->rewardCallback.push_back([&](const std::string&) { ++watched; });
  std::thread host([&] { f.engine.postMessage("Nativebridge", "Callback_RewardAd", ""); });
  // Joined before the check, so the message has certainly been posted. The count is still 0
  // because posting doesn't run the listeners; that happens on this thread inside frames(), which
  // is why a plain int is enough.
  host.join();
  EXPECT_EQ(watched, 0);
  f.frames(1);
  EXPECT_EQ(watched, 1);
  f.frames(5);
  EXPECT_EQ(watched, 1);
}

// Both listeners run for every reward, and the callback doesn't say who asked for the video. Each
// one therefore looks at the active scene: the first video counts for StartMenu, the second for
// BattleScene.
TEST(Nativebridge, ListenersTellTheirCallbackByTheActiveScene) {
  BridgeFixture f;
  Nativebridge* b = Nativebridge::Instance();
  int menuPaid = 0, matchContinued = 0;
  b->rewardCallback.push_back([&](const std::string&) {
    if (f.engine.activeSceneName() == "StartMenu") ++menuPaid;
  });
  b->rewardCallback.push_back([&](const std::string&) {
    if (f.engine.activeSceneName() == "BattleScene") ++matchContinued;
  });
  b->ShowRewardedVideoAd();
  EXPECT_EQ(menuPaid, 1);
  EXPECT_EQ(matchContinued, 0);
  f.engine.loadScene("BattleScene");
  // Gives the requested scene change a frame to take effect; the listeners would otherwise still
  // be judged by the old scene.
  f.frames(1);
  b->ShowRewardedVideoAd();
  EXPECT_EQ(menuPaid, 1);
  EXPECT_EQ(matchContinued, 1);
}

// The loading scene initialises the bridge from a component's Awake, as the game does.
struct InitOnAwake : eng::Component {
  void Awake() override { Nativebridge::Instance()->Init(); }
};

TEST(Nativebridge, OneObjectSurvivesAnyNumberOfSceneLoads) {
  BridgeFixture f;
  f.engine.registerScene("Loading", [](eng::Engine& e) { e.createObject("Loader").addComponent<InitOnAwake>(); });
  f.engine.loadSceneNow("Loading");
  Nativebridge* first = Nativebridge::Instance();
  int watched = 0;
  first->rewardCallback.push_back([&](const std::string&) { ++watched; });

  f.engine.loadSceneNow("Loading");  // builds a second loader that asks for the bridge again
  f.engine.loadScene("StartMenu");
  f.frames(1);
  auto op = f.engine.loadSceneAsync("BattleScene");
  // Bounded to 10 frames, so a load that never finishes fails at the assertion below instead of
  // hanging the test.
  for (int i = 0; i < 10 && !op->isDone; ++i) f.frames(1);
  ASSERT_TRUE(op->isDone);

  EXPECT_EQ(f.bridgeObjects(), 1);
  EXPECT_EQ(Nativebridge::Instance(), first);
  EXPECT_EQ(&first->gameObject(), f.engine.find("Nativebridge"));
  // The bridge has to live in the persistent scene, since the objects of an ordinary scene go when
  // the next one loads.
  EXPECT_EQ(first->gameObject().scene(), &f.engine.persistentScene());
  first->Callback_RewardAd();
  EXPECT_EQ(watched, 1);  // listeners survive with it
}

TEST(Nativebridge, TwoRequestsInOneFrameGetTheSameObject) {
  BridgeFixture f;
  EXPECT_EQ(Nativebridge::Instance(), Nativebridge::Instance());
  EXPECT_EQ(f.bridgeObjects(), 1);
}

TEST(Nativebridge, TwoThreadsRacingForTheFirstInstanceGetTheSameOne) {
  BridgeFixture f;
  // Releases both threads together, which makes it likely that both find no instance yet. Each
  // writes its own slot of got, and the slots are read after the joins, so the test needs no lock
  // of its own.
  std::barrier gate(2);
  Nativebridge* got[2] = {nullptr, nullptr};
  auto ask = [&](int i) {
    gate.arrive_and_wait();
    got[i] = Nativebridge::Instance();
  };
  std::thread a(ask, 0), b(ask, 1);
  a.join();
  b.join();
  EXPECT_NE(got[0], nullptr);
  EXPECT_EQ(got[0], got[1]);
  EXPECT_EQ(f.bridgeObjects(), 1);
}

TEST(Nativebridge, FailedCreationReleasesTheLockAndLeavesNoInstance) {
  // The case depends on having no engine, so one left alive by another test would make it
  // meaningless.
  ASSERT_EQ(eng::Engine::current(), nullptr);
  EXPECT_THROW(Nativebridge::Instance(), std::logic_error);
  EXPECT_THROW(Nativebridge::Instance(), std::logic_error);  // would deadlock if the lock were held
  // With an engine present the same call succeeds, so the two failures left nothing behind that
  // blocks creation.
  BridgeFixture f;
  EXPECT_NE(Nativebridge::Instance(), nullptr);
}

TEST(Nativebridge, InstanceIsClearedWithItsEngineAndOnlyByItself) {
  {
    BridgeFixture f;
    Nativebridge* b = Nativebridge::Instance();
    // A stray bridge component elsewhere must not clear the real instance when it goes.
    eng::GameObject& stray = f.engine.createObject("Stray");
    stray.addComponent<Nativebridge>();
    f.engine.destroy(&stray);
    // The destroyed object gets a frame to go away, so the check below runs after its component
    // has had the chance to clear the instance.
    f.frames(1);
    EXPECT_EQ(Nativebridge::Instance(), b);
  }
  BridgeFixture again;
  Nativebridge* fresh = Nativebridge::Instance();  // a new engine gets a new live bridge
  // Compares engines, not bridge pointers: the old bridge is gone with its fixture, and a new one
  // may get the same address.
  EXPECT_EQ(&fresh->gameObject().engine(), &again.engine);
  EXPECT_EQ(again.bridgeObjects(), 1);
}

TEST(Nativebridge, PlatformOptionNames) {
  EXPECT_EQ(Nativebridge::ParsePlatformOption("editor"), Platforms::EDITOR);
  EXPECT_EQ(Nativebridge::ParsePlatformOption("android"), Platforms::ANDROID);
  EXPECT_EQ(Nativebridge::ParsePlatformOption("ios"), Platforms::IOS);
  // Names are matched by exact case, and an unknown or empty name gives no platform, not a
  // default.
  EXPECT_EQ(Nativebridge::ParsePlatformOption("Android"), std::nullopt);
  EXPECT_EQ(Nativebridge::ParsePlatformOption(""), std::nullopt);
}

}  // namespace
