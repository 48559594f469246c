#pragma once
// A fresh engine with the two game scenes, a captured log and the bridge's process-wide settings
// put back afterwards.
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "platform/nativebridge.h"

class BridgeFixture {
 public:
  explicit BridgeFixture(Platforms platform = Platforms::EDITOR) : savedPlatform_(Nativebridge::defaultPlatform) {
    Nativebridge::defaultPlatform = platform;
    previousSink_ = eng::setLogSink([this](eng::LogLevel level, std::string_view text) {
      (level == eng::LogLevel::Info ? info : problems).emplace_back(text);
    });
    engine.registerScene("StartMenu", [](eng::Engine& e) { e.createObject("MenuRoot"); });
    engine.registerScene("BattleScene", [](eng::Engine& e) { e.createObject("BattleRoot"); });
    engine.loadSceneNow("StartMenu");
  }
  ~BridgeFixture() {
    eng::setLogSink(previousSink_);
    Nativebridge::defaultPlatform = savedPlatform_;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(1.0f / 60);
  }
  // Roots named "Nativebridge" in the active and persistent scenes.
  int bridgeObjects() const {
    int n = 0;
    for (eng::GameObject* r : engine.allRoots())
      if (r->name() == "Nativebridge" && !r->destroyed()) ++n;
    return n;
  }

  eng::Engine engine;
  std::vector<std::string> info;      // info lines: the bridge's operation log
  std::vector<std::string> problems;  // warnings and errors

 private:
  Platforms savedPlatform_;
  eng::LogSink previousSink_;
};
