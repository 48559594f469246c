#include "app/game_app.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>

#include "app/input_glue.h"
#include "app/ui_commands.h"
#include "app/world_commands.h"
#include "art/game_sounds.h"
#include "art/icons.h"
#include "core/orv_kit.h"
#include "engine/art/sprites.h"
#include "engine/audio/audio_system.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/io/pref_store.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/scene/engine.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/font_library.h"
#include "engine/ui/ui_system.h"
#include "scenes/world_debug_keys.h"
#include "services/bgm_controller.h"
#include "services/sound_effect_controller.h"

#include <SDL.h>
#include "app/register_scenes.h"
#include "championship/championship_store.h"
#include "core/main_menu_player_info.h"
#include "core/role_info_class.h"
#include "match/overlays/game_scene_ui_controller.h"
#include "match/world/arena_builder.h"
#include "platform/nativebridge.h"
#include "save/pref_keys.h"
#include "services/anti_aliasing_setting.h"
#include "save/profile_file.h"
#include "save/shipped_tables.h"
#include "scenes/loading_scene.h"
#include "scenes/start_menu_scene.h"
#include "scenes/world_roles.h"
#include "services/mask_ui.h"
#include "services/scene_names.h"

namespace {
bool SoftwareRasteriser(const std::string& glVersion) {
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "SwiftShader", "Software Rasterizer"})
    if (glVersion.find(name) != std::string::npos) return true;
  return false;
}
}  // namespace

GameApp::GameApp(AppOptions options) : options_(std::move(options)) {}

GameApp::~GameApp() {
  // No worker may outlive the sprite cache: the shop's pictures still being drawn stop after the
  // ones in hand.
  CancelWorldPictures();
  eng::art::waitForPreloads();
  driver_.reset();
  // Scene objects go first (their components talk to the UI and tween systems as they die).
  if (engine_) engine_->shutdownScenes();
  renderer_.reset();
  if (input_) input_->setPointerSink(nullptr);
  pointerBridge_.reset();
  input_.reset();
  if (audio_ && endsWithProcess_) audio_->leaveDeviceToProcessExit();
  audio_.reset();
  ui_.reset();
  tweens_.reset();
  engine_.reset();
  window_.reset();  // components clear their instance pointers as they go
  eng::io::PrefStore::setInstance(nullptr);
  prefs_.reset();
}

void GameApp::ResetGameStatics() {
  OrvKit::Reset();
  MaskUI::masking = false;
  MaskUI::pausebool = false;
  ResetSceneStatics();
}

bool GameApp::Init(std::string* error) {
  // A log the run was asked to keep and cannot keep fails the start, before any window opens:
  // a soak or a test would otherwise run to the end and find no events.
  if (options_.analyticsLog) {
    std::string why;
    if (!Nativebridge::SetAnalyticsLog(options_.analyticsLog->string(), &why)) {
      if (error) *error = "cannot open the analytics log " + options_.analyticsLog->string() + " (" + why + ")";
      return false;
    }
  }
  engine_ = std::make_unique<eng::Engine>();
  eng::Engine& e = *engine_;
  tweens_ = std::make_unique<eng::TweenSystem>(e);
  ui_ = std::make_unique<eng::ui::UiSystem>(e);
  eng::io::setAppName("badminton");
  const auto data = eng::io::resolveDataFolder(options_.dataDir);
  eng::io::setDataFolder(data);
  const auto assets = eng::io::resolveAssetsFolder();
  eng::io::setAssetsFolder(assets);
  // Before any window opens, headless too: with a broken table the game would play on while every
  // save failed.
  if (const std::vector<std::string> broken = ShippedTables::Check(assets); !broken.empty()) {
    if (error) {
      *error = "cannot start: ";
      for (std::size_t i = 0; i < broken.size(); ++i) *error += (i ? "; " : "") + broken[i];
    }
    return false;
  }
  // The shop's pictures, the first two scenes' sprites and the font lookup are done on workers
  // while the window opens and the loading scene runs.
  PrefetchWorldPictures();
  PrefetchArenaCrowd();  // the menu's stage shows the match's arena behind the role
  // Two preloads, so the loading scene's few sprites are not queued behind the menu's large ones.
  eng::art::preloadSprites(AskLoadingSceneSprites);
  eng::art::preloadSprites(AskStartMenuSprites);
  eng::ui::FontLibrary::instance().prefetch();
  if (!options_.headless) {
    eng::WindowOptions wo;
    wo.title = "Badminton";
    if (options_.size) {
      wo.width = options_.size->first;
      wo.height = options_.size->second;
    }
    std::string why;
    // Android's back key arrives as a key rather than closing the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    window_ = eng::Window::create(wo, &why);
    if (!window_) {
      if (error) *error = "cannot open the game window (" + why + "); run with --headless to play without one";
      return false;
    }
    SetWindowIcon();
    if (!options_.size) {
      const auto px = window_->drawableSize();
      e.device().setScreenSize(px.x, px.y);
    }
  }
  renderer_ = std::make_unique<eng::Renderer>(e, window_.get());
  renderer_->addUiProvider(ui_->drawListProvider());
  if (window_) {
    // Half a second into each scene (its intro: never a rally), the textures of the scene before
    // that it has not drawn are freed; they are drawn again when next shown. Before a match is
    // built, so are the pixels of the menu's pictures drawn ahead and never shown (its dialogs,
    // the shop's cards: see frame()); back in the menu, a preload draws them again in the
    // background, so no dialog waits for them.
    e.addSceneLoadedListener([this](const std::string& name) {
      renderer_->dropUndrawnTexturesAfter(kReleaseUndrawnFrames);
      repaintIn_ = 0;
      if (name == SceneNames::StartMenu) {
        if (menuShown_) repaintIn_ = kReleaseUndrawnFrames;  // after the screen's own pictures
        menuShown_ = true;
      }
    });
  }
  // Sound only with a window: headless runs and CI use the null backend.
  audio_ = std::make_unique<eng::AudioSystem>(!options_.headless);
  audio_->attach(e);
  input_ = std::make_unique<eng::Input>();
  input_->attach(e);
  pointerBridge_ = MakeUiPointerBridge(*ui_);
  input_->setPointerSink(pointerBridge_.get());
  if (window_) {
    input_->setWindowSize(window_->size().x, window_->size().y);
    input_->setDrawableSize(window_->drawableSize().x, window_->drawableSize().y);
  }
  if (options_.seed) {
    e.random().setSeed(*options_.seed);
  } else {
    std::random_device rd;
    e.random().setSeed((static_cast<uint64_t>(rd()) << 32) ^ rd());
  }
  if (options_.today) e.device().overrideToday(*options_.today);
  if (options_.lang) e.device().overrideLanguage(*options_.lang);
  if (options_.size) e.device().setScreenSize(options_.size->first, options_.size->second);
  if (options_.platform) Nativebridge::defaultPlatform = *options_.platform;

  eng::logInfo("data folder: " + data.string());
  eng::logInfo("assets folder: " + assets.string());
  prefs_ = std::make_unique<eng::io::PrefStore>(data);
  eng::io::PrefStore::setInstance(prefs_.get());
  if (window_) {
    // Whole by default: on the software rasteriser measured so far (llvmpipe) the stretch into
    // the window costs more than the smaller 3D saves.
    const float scale = PrefKeys::RenderScale.get(*prefs_);
    if (scale > 0.0f && scale < 1.0f) {
      renderer_->setRenderScale(scale);
      eng::logInfo("the 3D is drawn at " + std::to_string(scale) + " of the window's size (" +
                   (SoftwareRasteriser(window_->glVersion()) ? "a software rasteriser" : "a GPU") + ")");
    }
  }

  renderer_->setAntiAliasing(AntiAliasingSetting::read(*prefs_));

  driver_ = std::make_unique<Driver>(*this);
  RegisterUiDriverCommands(*this);
  RegisterWorldDriverCommands(*this);
  installLifecycle();
  WorldDebugKeys::enabled = options_.debugKeys;
  RegisterGameScenes(*this);
  // The two audio players live for the whole process, from before the first scene.
  SoundEffectController::Create(e, GameArt::soundEffectClips());
  BgmController::Create(e, GameArt::musicTracks());
  e.loadSceneNow(SceneNames::Loading);
  return true;
}

void GameApp::frame() {
  if (!windowed()) {
    engine_->step(kHeadlessFrame);
    return;
  }
  if (drawnAfterLoading_ && !controllersStarted_) startControllers();
  pumpEvents();
  if (engine_->requestedScene() == SceneNames::BattleScene) {
    // Before the match is built (its own pictures come after), so that the menu's and the
    // match's are never all held at once.
    eng::art::releaseUndrawnSprites(eng::Image::lastId() + 1);
    ReleaseUndrawnWorldPictures();
  }
  const bool loading = engine_->activeSceneName() == SceneNames::Loading;
  if (options_.script) {
    // A script runs on the fixed frame time so that a run is repeatable with or without a window.
    engine_->step(kHeadlessFrame);
  } else {
    const double now =
        static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
    const float dt = lastFrameSeconds_ == 0 ? kHeadlessFrame : static_cast<float>(now - lastFrameSeconds_);
    lastFrameSeconds_ = now;
    engine_->step(dt);
    // A frame the window already showed was not presented, so no vsync paced it: wait out the
    // rest of a 60 Hz frame here rather than spin.
    if (!renderer_->presentedLastFrame()) {
      const double spent = static_cast<double>(SDL_GetPerformanceCounter()) /
                               static_cast<double>(SDL_GetPerformanceFrequency()) -
                           now;
      if (spent < kHeadlessFrame) SDL_Delay(static_cast<Uint32>((kHeadlessFrame - spent) * 1000.0));
    }
  }
  drawnAfterLoading_ = drawnAfterLoading_ || !loading;
  if (repaintIn_ > 0 && --repaintIn_ == 0) {
    // One worker: nothing waits for these, and each canvas drawn at once is memory held.
    eng::art::preloadSprites(
        [] {
          AskStartMenuSprites();
          RestoreWorldPictures();
        },
        1);
  }
}

void GameApp::startControllers() {
  // SDL's controller start-up (the device scan and its mapping table, 5-12 ms) would hold up the
  // window, the loading scene and the first menu frame, none of which takes controller input; it
  // runs once that frame is up, and the pads present then arrive as device-added events.
  controllersStarted_ = true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    eng::logWarning(std::string("no game controllers: ") + SDL_GetError());
}

void GameApp::pumpEvents() {
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    window_->handleEvent(ev);
    if (const auto app = AppLifecycle::FromSdl(ev.type, ev.type == SDL_WINDOWEVENT ? ev.window.event : 0))
      lifecycle_->handle(*app);
    switch (ev.type) {
      case SDL_QUIT:
        engine_->quit();
        break;
      case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          const auto px = window_->drawableSize();
          engine_->device().setScreenSize(px.x, px.y);
          input_->setWindowSize(window_->size().x, window_->size().y);
          input_->setDrawableSize(px.x, px.y);
        }
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input_->releaseAll();
        break;
      case SDL_AUDIODEVICEADDED:
      case SDL_AUDIODEVICEREMOVED:
        audio_->handleDeviceEvent(ev.type, ev.adevice.iscapture != 0);
        break;
      default:
        break;
    }
    input_->handleEvent(ev);
  }
  if (window_->closeRequested()) engine_->quit();
}

int GameApp::RunWindowed() {
  while (!engine_->quitRequested()) frame();
  return 0;
}

void GameApp::SetWindowIcon() {
  // The emblem the desktop install's icon is drawn from, at a size window managers like.
  const eng::ImagePtr icon = GameArt::logo(GameArt::LogoVariant::English, 64);
  if (!icon) return;
  std::vector<uint8_t> pixels = icon->copyPixels();  // SDL copies them into the window's icon
  if (pixels.size() != static_cast<std::size_t>(icon->width) * static_cast<std::size_t>(icon->height) * 4) return;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), icon->width,
                                                            icon->height, 32, icon->width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(window_->sdlWindow(), surface);
  SDL_FreeSurface(surface);
}

void GameApp::installLifecycle() {
  AppLifecycle::Actions a;
  a.pauseMatch = [this] {
    if (engine_->activeSceneName() == SceneNames::BattleScene && GameSceneUIController::_instance)
      GameSceneUIController::_instance->PauseForBackground();
  };
  a.suspendAudio = [this](bool suspended) {
    audio_->setSuspended(suspended);
    // A device lost while away (a headset unplugged, the system's audio restarted) may be back.
    if (!suspended) audio_->reopenDevice();
  };
  a.save = [] {
    const RoleInfoClass* p = MainMenuPlayerInfo::playerinfo.get();
    if (!p) return;  // nothing to keep before the first profile exists
    ProfileFile::SavePlayer();
    if (!p->championShipsClassisnull) ChampionshipStore::Save();
  };
  a.dropCaches = [] {
    // Sprites are drawn again from their parameters when next asked for; the ones on screen are
    // held by their images and stay.
    eng::art::waitForPreloads();
    const std::size_t dropped = eng::art::cachedSpriteCount();
    eng::art::clearSpriteCache();
    eng::logInfo("low memory: dropped " + std::to_string(dropped) + " cached sprites");
  };
  lifecycle_ = std::make_unique<AppLifecycle>(std::move(a));

  // The renderer's settings: `render` tells, `render antialiasing off|msaa|edge` switches edge
  // smoothing as the settings dialog does (stored in the preferences, applied at once). Not a
  // section of `state`, for the same reason as `app`.
  driver_->addCommand("render", [this](const std::string& args) {
    if (!args.empty()) {
      const std::string prefix = "antialiasing ";
      const std::optional<eng::AntiAliasing> mode =
          args.rfind(prefix, 0) == 0 ? eng::antiAliasingFromName(args.substr(prefix.size())) : std::nullopt;
      if (!mode) throw DriverError("render needs nothing or antialiasing off, msaa or edge");
      AntiAliasingSetting::set(prefs_.get(), *mode);
    }
    Json j = Driver::Json::object();
    j["antialiasing"] = eng::antiAliasingName(renderer_->antiAliasing());
    j["renderscale"] = renderer_->renderScale();
    return j;
  });

  // Replies with where the app stands afterwards; `app status` only tells. (Not a section of
  // `state`: a seeded run's replies stay as they were.)
  driver_->addCommand("app", [this](const std::string& args) {
    static const std::map<std::string, std::vector<AppEvent>> kSequences = {
        {"background", {AppEvent::FocusLost, AppEvent::WillEnterBackground, AppEvent::DidEnterBackground}},
        {"foreground", {AppEvent::WillEnterForeground, AppEvent::DidEnterForeground, AppEvent::FocusGained}},
        {"lowmemory", {AppEvent::LowMemory}},
        {"terminate", {AppEvent::Terminating}},
        {"status", {}},
    };
    const auto it = kSequences.find(args);
    if (it == kSequences.end()) throw DriverError("app needs background, foreground, lowmemory, terminate or status");
    for (AppEvent e : it->second) lifecycle_->handle(e);
    Json j = Driver::Json::object();
    j["away"] = lifecycle_->away();
    j["audiosuspended"] = audio_->suspended();
    j["cachedsprites"] = eng::art::cachedSpriteCount();
    return j;
  });
}

void GameApp::addStateSection(const std::string& name, std::function<Json()> fn) { sections_[name] = std::move(fn); }

GameApp::Json GameApp::state() const {
  Json s;
  s["scene"] = engine_->activeSceneName();
  s["frame"] = engine_->frame();
  s["timescale"] = engine_->time().timeScale();
  s["lang"] = OrvKit::IFEnglish() ? "en" : "zh";
  s["masking"] = MaskUI::masking;
  s["pausebool"] = MaskUI::pausebool;
  for (const char* name : {"profile", "game", "championship", "timer"}) {
    auto it = sections_.find(name);
    s[name] = it == sections_.end() ? Json(nullptr) : it->second();
  }
  for (const auto& [name, fn] : sections_)
    if (!s.contains(name)) s[name] = fn();
  return s;
}

GameApp::Json GameApp::stateField(const std::string& name) const {
  Json s = Json::object();
  if (name == "scene") {
    s[name] = engine_->activeSceneName();
  } else if (name == "frame") {
    s[name] = engine_->frame();
  } else if (name == "timescale") {
    s[name] = engine_->time().timeScale();
  } else if (name == "lang") {
    s[name] = OrvKit::IFEnglish() ? "en" : "zh";
  } else if (name == "masking") {
    s[name] = MaskUI::masking;
  } else if (name == "pausebool") {
    s[name] = MaskUI::pausebool;
  } else if (auto it = sections_.find(name); it != sections_.end()) {
    s[name] = it->second();
  } else if (Json full = state(); full.contains(name)) {
    s[name] = std::move(full[name]);  // a field added to state() alone, or a section not installed
  }
  return s;
}

int GameApp::Run() {
  if (options_.script) {
    if (*options_.script == "-") return driver_->run(std::cin, std::cout);
    std::ifstream in(*options_.script);
    if (!in) {
      std::fprintf(stderr, "badminton: cannot open the script %s\n", options_.script->c_str());
      return 1;
    }
    return driver_->run(in, std::cout);
  }
  if (windowed()) return RunWindowed();
  return RunHeadlessReport();
}

int GameApp::RunHeadlessReport() {
  // Without a window and a script, run the start-up and say what happened.
  const long long limit = 60LL * 30;
  while (engine_->activeSceneName() != SceneNames::StartMenu && engine_->frame() < limit) frame();
  for (int i = 0; i < 30; ++i) frame();
  const Json s = state();
  std::printf("Headless start-up finished at frame %lld in scene %s (language %s).\n", engine_->frame(),
              s["scene"].get<std::string>().c_str(), s["lang"].get<std::string>().c_str());
  std::printf("Data folder: %s\n", eng::io::dataFolder().c_str());
  if (s["profile"].is_null())
    std::printf("No profile yet: a first run opens the name entry.\n");
  else
    std::printf("Profile: %s\n", s["profile"].dump().c_str());
  return engine_->activeSceneName() == SceneNames::StartMenu ? 0 : 1;
}
