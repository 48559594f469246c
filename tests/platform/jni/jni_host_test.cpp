// The bridge against a real JVM: the host methods it calls, with their Java arguments, and the
// rewarded-video callback coming back through the registered native method.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/bridge_fixture.h"
#include "platform/jni/jvm.h"
#include "platform/nativebridge.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Slashes instead of dots: FindClass takes class names in this form.
constexpr const char* kHostClass = "com/badminton/test/RecordingHost";

// C++ side of the Java recorder. Everything it reads or sets is static in the Java class, so this
// object holds just the env and a local class reference. Both are valid only on the thread that
// obtained them, so it must be used and destroyed there.
class HostClass {
 public:
  // A failed lookup leaves cls_ null, so found() has to be checked before any other method is
  // used.
  explicit HostClass(JNIEnv* env) : env_(env), cls_(env->FindClass(kHostClass)) {}
  ~HostClass() { env_->DeleteLocalRef(cls_); }
  bool found() const { return cls_ != nullptr; }

  void install(bool withActivity) {
    env_->CallStaticVoidMethod(cls_, env_->GetStaticMethodID(cls_, "install", "(Z)V"),
                               withActivity ? JNI_TRUE : JNI_FALSE);
    check();
  }
  void setFlag(const char* name, bool value) {
    env_->SetStaticBooleanField(cls_, env_->GetStaticFieldID(cls_, name, "Z"), value ? JNI_TRUE : JNI_FALSE);
    check();
  }
  // Returns a new local reference, which the caller must delete.
  jobject activity() {
    return env_->GetStaticObjectField(cls_, env_->GetStaticFieldID(cls_, "currentActivity", "Landroid/app/Activity;"));
  }
  std::vector<std::string> takeCalls() {
    std::vector<std::string> out;
    for (jstring s : take("takeCalls")) {
      out.push_back(JniHost::toUtf8(env_, s));
      env_->DeleteLocalRef(s);
    }
    return out;
  }
  // The string arguments as Java holds them, in UTF-16, so the check does not lean on our own
  // converter.
  std::vector<std::u16string> takeStrings() {
    std::vector<std::u16string> out;
    for (jstring s : take("takeStrings")) {
      const jchar* chars = env_->GetStringChars(s, nullptr);
      // The length comes from GetStringLength because the characters need not end in NUL and may
      // contain one: "a\0b" must give three units.
      out.emplace_back(reinterpret_cast<const char16_t*>(chars), static_cast<std::size_t>(env_->GetStringLength(s)));
      env_->ReleaseStringChars(s, chars);
      env_->DeleteLocalRef(s);
    }
    return out;
  }

 private:
  // Calls a static Java method that takes nothing and returns a String array. Each element comes
  // out as a local reference of its own, which stays valid after the array's is deleted; the
  // caller must delete them.
  std::vector<jstring> take(const char* method) {
    auto arr = static_cast<jobjectArray>(
        env_->CallStaticObjectMethod(cls_, env_->GetStaticMethodID(cls_, method, "()[Ljava/lang/String;")));
    check();
    std::vector<jstring> out;
    for (jsize i = 0; i < env_->GetArrayLength(arr); ++i)
      out.push_back(static_cast<jstring>(env_->GetObjectArrayElement(arr, i)));
    env_->DeleteLocalRef(arr);
    return out;
  }
  // Most JNI calls are not allowed while an exception is pending, so it is cleared here and turned
  // into a test failure. The failure is not fatal, and the test goes on.
  void check() {
    if (!env_->ExceptionCheck()) return;
    env_->ExceptionDescribe();  // prints and clears
    ADD_FAILURE() << "the Java test host threw";
  }
  JNIEnv* env_;
  jclass cls_;
};

// The env provider and the Java host are static settings of the bridge, so SetUp sets them before
// any engine exists and TearDown puts them back after the engine is gone. The engine itself is
// built in start(), which lets a test change the host settings first.
class NativebridgeJni : public ::testing::Test {
 protected:
  void SetUp() override {
    env_ = testJniEnv();
    ASSERT_NE(env_, nullptr);
    host_ = std::make_unique<HostClass>(env_);
    ASSERT_TRUE(host_->found());
    Nativebridge::SetJniEnvProvider(testJniEnv);
    Nativebridge::SetJavaHost({kHostClass, "currentActivity", "Landroid/app/Activity;"});
  }
  void TearDown() override {
    fixture_.reset();  // the bridge releases its global references while the env is still set
    Nativebridge::SetJniEnvProvider({});
    Nativebridge::SetJavaHost({});
    EXPECT_FALSE(env_->ExceptionCheck());
  }
  // A fresh engine and an initialised ANDROID bridge over the recording host.
  Nativebridge* start(bool withActivity = true) {
    // Init reads the activity from the Java class's static field, so install has to come before
    // it.
    host_->install(withActivity);
    fixture_ = std::make_unique<BridgeFixture>(Platforms::ANDROID);
    Nativebridge* b = Nativebridge::Instance();
    b->Init();
    return b;
  }

  JNIEnv* env_ = nullptr;
  std::unique_ptr<HostClass> host_;
  std::unique_ptr<BridgeFixture> fixture_;
};

TEST_F(NativebridgeJni, InitHoldsTheClassAndTheActivityFromItsStaticField) {
  Nativebridge* b = start();
  ASSERT_NE(b->host(), nullptr);
  jobject activity = host_->activity();
  // Two JNI references to one object can have different values, so identity needs IsSameObject
  // rather than ==.
  EXPECT_TRUE(env_->IsSameObject(b->host()->currentActivity(), activity));
  env_->DeleteLocalRef(activity);
  EXPECT_NE(b->host()->ajc(), nullptr);
  EXPECT_THAT(fixture_->problems, IsEmpty());
}

TEST_F(NativebridgeJni, AdvertCallsPassJavaBooleans) {
  Nativebridge* b = start();
  b->ShowBanner(true);
  b->ShowBanner(false);
  b->ShowRectAd(false);
  b->ShowRectAd(true);
  b->ShowInterstitialAd();
  // The banner goes true then false and the rect ad false then true, so a constant or inverted
  // argument would show up in either list.
  EXPECT_THAT(host_->takeCalls(),
              ElementsAre("showBannerAd_QZT(true)", "showBannerAd_QZT(false)", "showRectAd_QZT(false)",
                          "showRectAd_QZT(true)", "showInterstitialAd_QZT()"));
  EXPECT_EQ(fixture_->info.at(2), "-------nativebridge--------->>ShowBanner:False");
}

TEST_F(NativebridgeJni, AnalyticsPostsTheEventNameAndExactJson) {
  Nativebridge* b = start();
  b->ReportAnalytics("Button", EventParams("page", "shop", "0"));
  b->ReportAnalytics("Button", EventParams("菜单\"", "a\\b😀", "0"));
  EXPECT_THAT(host_->takeCalls(), ElementsAre("postMessage_QZT", "postMessage_QZT"));
  // Each report passes two strings, the event name and the JSON, so two reports give four entries.
  // The quote and the backslash arrive escaped, the Chinese text and the emoji as they are.
  EXPECT_THAT(host_->takeStrings(), ElementsAre(u"Button", uR"({"page":"page","btn_name":"shop","btn_type":"0"})",
                                                u"Button", uR"({"page":"菜单\"","btn_name":"a\\b😀","btn_type":"0"})"));
}

// JNI's NewStringUTF expects modified UTF-8, which encodes NUL and characters beyond U+FFFF, such
// as this emoji, differently from standard UTF-8. These two texts would show a conversion that
// ignores the difference.
TEST_F(NativebridgeJni, TipsTextSurvivesTheCrossingWhole) {
  Nativebridge* b = start();
  b->ShowTips("金币不足，看视频领取😀");
  b->ShowTips(std::string("a\0b", 3));  // NUL would end a plain C string early
  EXPECT_THAT(host_->takeStrings(), ElementsAre(u"金币不足，看视频领取😀", std::u16string(u"a\0b", 3)));
}

TEST_F(NativebridgeJni, IsEnglishReturnsTheHostsAnswer) {
  Nativebridge* b = start();
  EXPECT_FALSE(b->IsEnglish());
  // Changed after Init, so the second answer is right only if the bridge asks the host on each
  // call instead of keeping the first reply.
  host_->setFlag("english", true);
  EXPECT_TRUE(b->IsEnglish());
  EXPECT_THAT(host_->takeCalls(), ElementsAre("isEnglish_QZT()", "isEnglish_QZT()"));
}

TEST_F(NativebridgeJni, WatchedVideoComesBackThroughTheNativeMethodOnTheNextFrame) {
  Nativebridge* b = start();
  std::vector<std::string> heard;
  // Both callbacks hold a reference to the local heard, so frames that deliver a reward must run
  // inside this test body.
  b->rewardCallback.push_back([&](const std::string& m) { heard.push_back("menu:" + m); });
  b->rewardCallback.push_back([&](const std::string& m) { heard.push_back("match:" + m); });
  b->ShowRewardedVideoAd();
  EXPECT_THAT(host_->takeCalls(), ElementsAre("showRewardedVideoAd_QZT()"));
  EXPECT_THAT(heard, IsEmpty());  // delivered between frames, on this thread
  fixture_->frames(1);
  // The message is a single space, hence "menu: ". The three further frames below show that one
  // video is delivered once, although the callbacks stay registered.
  EXPECT_THAT(heard, ElementsAre("menu: ", "match: "));
  fixture_->frames(3);
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(NativebridgeJni, AThrowingHostMethodIsClearedAndLogged) {
  Nativebridge* b = start();
  host_->setFlag("throwOnInterstitial", true);
  b->ShowInterstitialAd();
  EXPECT_FALSE(env_->ExceptionCheck());
  ASSERT_FALSE(fixture_->problems.empty());
  EXPECT_THAT(fixture_->problems.back(), HasSubstr("IllegalStateException: no fill"));
  b->ShowBanner(true);  // the VM is still usable
  // The throwing call is listed too, so the Java method was reached, and the banner call after it
  // went through.
  EXPECT_THAT(host_->takeCalls(), ElementsAre("showInterstitialAd_QZT()", "showBannerAd_QZT(true)"));
}

TEST_F(NativebridgeJni, MissingActivityOrClassLeavesTheBridgeQuiet) {
  Nativebridge* b = start(/*withActivity=*/false);
  EXPECT_EQ(b->host(), nullptr);
  b->ShowBanner(true);
  EXPECT_THAT(host_->takeCalls(), IsEmpty());
  EXPECT_THAT(fixture_->problems.front(), HasSubstr("currentActivity is null"));

  // The old fixture must go first. Assigning a new one directly would build it before the old one
  // is destroyed, and the old destructor would then put back its own saved log sink and platform
  // over the new settings.
  fixture_.reset();
  Nativebridge::SetJavaHost({"com/badminton/test/NoSuchHost", "currentActivity", "Landroid/app/Activity;"});
  b = start();
  EXPECT_EQ(b->host(), nullptr);
  // A failed class lookup leaves a Java exception pending, so the bridge must have cleared it
  // after logging its text.
  EXPECT_FALSE(env_->ExceptionCheck());
  EXPECT_THAT(fixture_->problems.front(), HasSubstr("NoClassDefFoundError"));
}

// The host activity the game ships (android/), under the bridge's default configuration: every
// call finds its method, the native registers, and a watched video pays on the next frame. A
// renamed method or a changed signature on either side fails here.
TEST_F(NativebridgeJni, TheShippedActivityAnswersEveryCallOfTheBridge) {
  // An empty host selects the bridge's default configuration in place of the recorder chosen in
  // SetUp. It has to be set before Init.
  Nativebridge::SetJavaHost({});
  jclass probe = env_->FindClass("com/badminton/test/ShippedHostProbe");
  ASSERT_NE(probe, nullptr);
  // A failed ASSERT in here returns from the lambda only; the test body carries on.
  auto callProbe = [&](const char* name) {
    env_->CallStaticVoidMethod(probe, env_->GetStaticMethodID(probe, name, "()V"));
    ASSERT_FALSE(env_->ExceptionCheck());
  };
  auto takeCalls = [&] {
    auto arr = static_cast<jobjectArray>(
        env_->CallStaticObjectMethod(probe, env_->GetStaticMethodID(probe, "takeCalls", "()[Ljava/lang/String;")));
    std::vector<std::string> out;
    for (jsize i = 0; i < env_->GetArrayLength(arr); ++i) {
      auto js = static_cast<jstring>(env_->GetObjectArrayElement(arr, i));
      out.push_back(JniHost::toUtf8(env_, js));
      env_->DeleteLocalRef(js);
    }
    env_->DeleteLocalRef(arr);
    return out;
  };
  callProbe("start");
  fixture_ = std::make_unique<BridgeFixture>(Platforms::ANDROID);
  Nativebridge* b = Nativebridge::Instance();
  b->Init();
  ASSERT_NE(b->host(), nullptr) << ::testing::PrintToString(fixture_->problems);
  std::vector<std::string> heard;
  b->rewardCallback.push_back([&](const std::string& m) { heard.push_back(m); });

  b->ShowBanner(true);
  b->ShowRectAd(false);
  b->ShowInterstitialAd();
  b->ShowTips("比分");
  b->ReportAnalytics("Button", EventParams("page", "shop", "0"));
  b->ShowRewardedVideoAd();
  // The activity answers from the device's locale.
  jclass locale = env_->FindClass("java/util/Locale");
  auto setLocale = [&](const char* which) {
    jobject l = env_->GetStaticObjectField(locale, env_->GetStaticFieldID(locale, which, "Ljava/util/Locale;"));
    env_->CallStaticVoidMethod(locale, env_->GetStaticMethodID(locale, "setDefault", "(Ljava/util/Locale;)V"), l);
    env_->DeleteLocalRef(l);
  };
  // The default locale belongs to the whole JVM, which later tests share, so it is saved here and
  // put back after the two checks.
  jobject before =
      env_->CallStaticObjectMethod(locale, env_->GetStaticMethodID(locale, "getDefault", "()Ljava/util/Locale;"));
  setLocale("CHINA");
  EXPECT_FALSE(b->IsEnglish());
  setLocale("UK");
  EXPECT_TRUE(b->IsEnglish());
  env_->CallStaticVoidMethod(locale, env_->GetStaticMethodID(locale, "setDefault", "(Ljava/util/Locale;)V"), before);
  env_->DeleteLocalRef(before);
  env_->DeleteLocalRef(locale);
  // The two IsEnglish calls leave no entry; the other six appear in the order they were made.
  EXPECT_THAT(takeCalls(), ElementsAre("banner true", "rect false", "interstitial", "tip 比分",
                                       R"(event Button {"page":"page","btn_name":"shop","btn_type":"0"})", "video"));
  // One frame delivers the reward, as with the recording host. No problems by this point means
  // that none of the calls above logged a warning or an error.
  fixture_->frames(1);
  EXPECT_THAT(heard, ElementsAre(" "));
  EXPECT_THAT(fixture_->problems, IsEmpty());

  callProbe("stop");
  env_->DeleteLocalRef(probe);
}

}  // namespace
