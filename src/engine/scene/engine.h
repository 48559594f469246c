#pragma once
// The engine: owns the scenes and their objects, runs the frame in a fixed order, loads scenes by
// name from registered builders, and carries the process-wide services (clock, routines, random
// source, device). One Engine exists at a time; Engine::current() returns it.
//
// Frame order (step):
//   input hooks -> posted messages -> Start of pending components -> fixed steps (FixedUpdate,
//   physics hooks which step and dispatch contacts) -> Update -> waiting routines -> tween hooks ->
//   animator hooks -> LateUpdate -> timed and deferred destroys -> render hooks -> scene loads
// Objects and components added or destroyed while a list is walked are applied after the walk.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/random.h"
#include "engine/base/services.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/time/frame_clock.h"
#include "engine/time/routine_scheduler.h"

namespace eng {

// Progress of an asynchronous scene load, as the loading screen reads it.
struct AsyncSceneLoad {
  std::string sceneName;
  float progress = 0;  // 0 .. 1
  bool isDone = false;
};

enum class Phase { Input, Physics, Tweens, Animators, Render };

class Engine {
 public:
  // A scene is built by one or more steps; an asynchronous load runs one step per frame.
  using BuildStep = std::function<void(Engine&)>;

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* current();
  // Destroys every object of every scene now, with their hooks (the destructor does it too;
  // the app calls it first so systems made after the engine still exist while objects die).
  void shutdownScenes();

  FrameClock& time() { return clock_; }
  const FrameClock& time() const { return clock_; }
  RoutineScheduler& routines() { return routines_; }
  Random& random() { return random_; }
  DeviceServices& device() { return device_; }

  // ---- objects
  // A new root object in the scene being built, or else in the active scene.
  GameObject& createObject(std::string name);
  // Destroys the object (and its children) at the end of this frame, or after `delay` scaled seconds.
  void destroy(GameObject* obj, float delay = 0);
  void destroy(Component* c);
  // Moves a root object into the persistent scene, which no scene load unloads.
  void dontDestroyOnLoad(GameObject* obj);
  // By name among active roots and their descendants; a name with '/' is a path from a root.
  GameObject* find(std::string_view nameOrPath) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  GameObject* resolve(uint64_t id) const;  // null when destroyed
  // Every root of the active and persistent scenes, active or not, in order.
  std::vector<GameObject*> allRoots() const;
  template <typename T>
  T* findObjectOfType() const {
    for (GameObject* r : allRoots())
      if (r->activeInHierarchy())
        if (T* t = r->getComponentInChildren<T>()) return t;
    return nullptr;
  }

  // ---- scenes
  void registerScene(const std::string& name, std::vector<BuildStep> steps);
  void registerScene(const std::string& name, BuildStep build) {
    registerScene(name, std::vector<BuildStep>{std::move(build)});
  }
  bool hasScene(const std::string& name) const { return builders_.count(name) != 0; }
  // The scene a loadScene() call asked for, built at the start of the next step; empty if none.
  const std::string& requestedScene() const { return syncLoadRequest_; }
  // Loads at the end of this frame.
  void loadScene(const std::string& name);
  // Builds over the coming frames; the old scene stays until the new one is complete.
  std::shared_ptr<AsyncSceneLoad> loadSceneAsync(const std::string& name);
  // Unloads the active scene and builds `name` now (start-up and tests).
  void loadSceneNow(const std::string& name);
  const std::string& activeSceneName() const { return active_->name(); }
  Scene& activeScene() { return *active_; }
  Scene& persistentScene() { return *persistent_; }
  // Called after every scene load with the new scene's name (after Awake, before Start).
  int addSceneLoadedListener(std::function<void(const std::string&)> fn);
  void removeSceneLoadedListener(int id);

  // ---- messages from other threads (the host), delivered on the main thread between frames
  void postMessage(std::string objectName, std::string method, std::string argument);
  void deliverMessages();

  // ---- engine modules plug into the frame through hooks; dt is scaled time except for Input
  int addHook(Phase phase, std::function<void(float)> fn);
  void removeHook(int id);

  // ---- per-engine state of the engine modules (the physics world, the animator runner...): made
  // on first use with T(Engine&), destroyed after every object has been torn down.
  template <typename T>
  T& module() {
    if (T* m = findModule<T>()) return *m;
    auto owned = std::make_shared<T>(*this);
    T& ref = *owned;
    modules_.push_back({std::type_index(typeid(T)), std::move(owned)});
    return ref;
  }
  // The module if it exists; never creates one (safe in teardown).
  template <typename T>
  T* findModule() const {
    for (const auto& m : modules_)
      if (m.type == std::type_index(typeid(T))) return static_cast<T*>(m.state.get());
    return nullptr;
  }

  // ---- frame
  void step(float unscaledSeconds);
  long long frame() const { return clock_.frameCount(); }
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Instance counters, for tests that check nothing leaks.
  std::size_t liveObjectCount() const { return objects_.size(); }
  std::size_t liveComponentCount() const;

 private:
  struct TagLookup {
    uint64_t epoch = 0;
    const Scene* scene = nullptr;
    std::vector<GameObject*> objects;
  };
  mutable std::unordered_map<std::string, TagLookup> tagLookups_;
  friend class GameObject;
  friend class Component;
  void registerObject(GameObject* o);
  void unregisterObject(GameObject* o);
  void componentAttached(Component* c);
  void awaken(Component* c);
  void enableComponent(Component* c);
  void disableComponent(Component* c);
  void flushDeferredAwakes();
  void destroyNow(GameObject* obj);
  void destroyComponentNow(Component* c);
  void teardown(GameObject* obj);
  void processDestroys();
  void runLoads();
  void finishLoad(std::unique_ptr<Scene> scene);
  void runHooks(Phase phase, float dt);
  template <typename Fn>
  void forEachLive(Fn fn);

  FrameClock clock_;
  RoutineScheduler routines_{clock_};
  Random random_;
  DeviceServices device_;

  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  Scene* building_ = nullptr;
  std::vector<Component*> deferredAwake_;

  std::unordered_map<uint64_t, GameObject*> objects_;
  uint64_t nextObjectId_ = 1;
  std::vector<Component*> live_;  // awoken, not destroyed, in Awake order
  std::vector<Component*> pendingStart_;
  std::vector<uint64_t> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  struct TimedDestroy {
    uint64_t id;
    float remaining;
  };
  std::vector<TimedDestroy> timedDestroys_;
  int walking_ = 0;

  std::map<std::string, std::vector<BuildStep>> builders_;
  std::string syncLoadRequest_;
  struct AsyncState {
    std::shared_ptr<AsyncSceneLoad> op;
    std::unique_ptr<Scene> scene;
    std::size_t nextStep = 0;
    bool begun = false;
  };
  std::unique_ptr<AsyncState> async_;

  struct Hook {
    int id;
    Phase phase;
    std::function<void(float)> fn;
  };
  std::vector<Hook> hooks_;
  int nextHookId_ = 1;
  std::vector<std::pair<int, std::function<void(const std::string&)>>> sceneLoaded_;
  struct ModuleSlot {
    std::type_index type;
    std::shared_ptr<void> state;
  };
  std::vector<ModuleSlot> modules_;

  struct Message {
    std::string object, method, argument;
  };
  std::mutex messageMutex_;
  std::vector<Message> messages_;
  bool quitRequested_ = false;
};

}  // namespace eng
