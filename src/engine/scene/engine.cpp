/*
 * Owns the scenes, the object registry and the component lists, and runs the frame. step() goes
 * through input, messages, Starts, fixed steps, Update, routines, LateUpdate, destruction,
 * rendering and scene loads in that order. Destroy and load requests made by hooks are queued and
 * take effect near the end of step(), so objects are not freed while it walks the components. A
 * component goes from componentAttached() through awaken() and enableComponent() to Start, and
 * leaves through destroyComponentNow(), which blanks its entry in the live list.
 */
#include "engine/scene/engine.h"

#include "engine/io/background_writer.h"

#include <algorithm>

#include "engine/base/log.h"

namespace eng {
namespace {
Engine* g_current = nullptr;
}

// One engine at a time: the assert needs g_current to be empty. The nameless active scene takes
// objects created before the first load; the other holds those that survive loads.
Engine::Engine() : active_(std::make_unique<Scene>("")), persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
  BM_ASSERT(g_current == nullptr);
  g_current = this;
}

void Engine::shutdownScenes() {
  // Tear down as a scene unload would, so OnDestroy hooks run and instance pointers are cleared.
  ++walking_;
  // walking_ above zero makes removeHook() blank an entry instead of erasing it, so OnDestroy
  // hooks can remove hooks during the teardown.
  for (auto& r : active_->roots_) teardown(r.get());
  for (auto& r : persistent_->roots_) teardown(r.get());
  --walking_;
  async_.reset();
  active_->roots_.clear();
  persistent_->roots_.clear();
  live_.clear();
  pendingStart_.clear();
  deferredAwake_.clear();
  destroyQueue_.clear();
  componentDestroyQueue_.clear();
  timedDestroys_.clear();
}

Engine::~Engine() {
  shutdownScenes();
  // Modules last, newest first: objects may still reach them while they are torn down.
  while (!modules_.empty()) modules_.pop_back();
  g_current = nullptr;
}

Engine* Engine::current() { return g_current; }

void Engine::registerObject(GameObject* o) { objects_[o->id()] = o; }
void Engine::unregisterObject(GameObject* o) { objects_.erase(o->id()); }
GameObject* Engine::resolve(uint64_t id) const {
  auto it = objects_.find(id);
  return it == objects_.end() || it->second->destroyPending_ ? nullptr : it->second;
}

std::size_t Engine::liveComponentCount() const {
  return static_cast<std::size_t>(std::count_if(live_.begin(), live_.end(), [](Component* c) { return c != nullptr; }));
}

GameObject& Engine::createObject(std::string name) {
  Scene* target = building_ ? building_ : active_.get();
  auto obj = std::make_unique<GameObject>(*this, std::move(name));
  obj->scene_ = target;
  GameObject& ref = *obj;
  target->roots_.push_back(std::move(obj));
  return ref;
}

void Engine::componentAttached(Component* c) {
  if (!c->owner_->activeInHierarchy()) return;  // wakes when its object first becomes active
  // Objects outside the scene being built, such as persistent ones, wake at once even during a
  // build.
  if (building_ && c->owner_->scene() == building_) {
    deferredAwake_.push_back(c);
    return;
  }
  awaken(c);
}

void Engine::awaken(Component* c) {
  if (c->awoken_ || c->destroyed_) return;
  // Set before the hook, so Awake cannot be entered twice. The conditions are read again
  // afterwards because Awake may have disabled the component.
  c->awoken_ = true;
  live_.push_back(c);
  c->Awake();
  if (!c->destroyed_ && c->enabled_ && c->owner_->activeInHierarchy()) enableComponent(c);
}

void Engine::enableComponent(Component* c) {
  // enabledCalled_ pairs the hooks: OnEnable and OnDisable strictly alternate. It is set before
  // OnEnable, so a component that disables itself there gets its OnDisable.
  if (c->enabledCalled_ || c->destroyed_) return;
  c->enabledCalled_ = true;
  // A component switched off and on again before its Start is listed twice; step() skips the
  // second entry by started_.
  if (!c->started_) pendingStart_.push_back(c);
  c->OnEnable();
}

void Engine::disableComponent(Component* c) {
  if (!c->enabledCalled_) return;
  c->enabledCalled_ = false;
  c->OnDisable();
}

void Engine::flushDeferredAwakes() {
  // Scene objects wake in creation order, which is parent before children.
  std::vector<Component*> list;
  // Swapped out first, so that the list walked here does not change when an Awake attaches or
  // destroys components.
  list.swap(deferredAwake_);
  for (Component* c : list)
    if (!c->destroyed_ && c->owner_->activeInHierarchy()) awaken(c);
}

void Engine::destroy(GameObject* obj, float delay) {
  if (!obj || obj->destroyPending_) return;
  if (delay > 0) {
    // Kept by id, as the object may be freed before its time; it is not marked until the delay has
    // run out.
    timedDestroys_.push_back({obj->id(), delay});
    return;
  }
  destroyQueue_.push_back(obj->id());
  // Marked at once so that lookups stop finding it; the hooks run at the end of the frame.
  std::function<void(GameObject*)> mark = [&](GameObject* o) {
    o->destroyPending_ = true;
    for (auto& ch : o->children_) mark(ch.get());
  };
  mark(obj);
  // Makes the lists cached by findAllWithTag() stale, as they may hold the marked objects.
  ++GameObject::s_hierarchyEpoch;
}

void Engine::destroy(Component* c) {
  if (!c || c->destroyed_) return;
  componentDestroyQueue_.push_back(c);
}

void Engine::dontDestroyOnLoad(GameObject* obj) {
  if (!obj) return;
  while (obj->parent_) obj = obj->parent_;  // only roots persist; take the whole tree
  Scene* from = obj->scene_;
  if (from == persistent_.get()) return;
  auto it = std::find_if(from->roots_.begin(), from->roots_.end(), [&](const auto& p) { return p.get() == obj; });
  BM_ASSERT(it != from->roots_.end());
  // Only the owning pointer changes lists, so the object's address and its children stay valid. It
  // moves to the end of the persistent roots.
  auto owned = std::move(*it);
  from->roots_.erase(it);
  owned->scene_ = persistent_.get();
  persistent_->roots_.push_back(std::move(owned));
  ++GameObject::s_hierarchyEpoch;
}

std::vector<GameObject*> Engine::allRoots() const {
  std::vector<GameObject*> out;
  // While a scene is being built its builder can find what it made so far, and the objects that
  // survive loads; never the outgoing scene's, which are destroyed when the load finishes (a
  // builder that kept one, say because its own namesake is inactive, would hold a dangling pointer).
  if (building_)
    for (auto& r : building_->roots_) out.push_back(r.get());
  else
    for (auto& r : active_->roots_) out.push_back(r.get());
  for (auto& r : persistent_->roots_) out.push_back(r.get());
  return out;
}

GameObject* Engine::find(std::string_view nameOrPath) const {
  // A path is split at its first slash: for "A/B/C" the root must be named A and its own find()
  // gets "B/C". Without a slash the name is searched depth first through whole trees, skipping
  // inactive branches.
  const std::size_t slash = nameOrPath.find('/');
  if (slash != std::string_view::npos) {
    const std::string_view rootName = nameOrPath.substr(0, slash);
    for (GameObject* r : allRoots())
      if (!r->destroyPending_ && r->name() == rootName && r->activeInHierarchy())
        if (GameObject* g = r->find(nameOrPath.substr(slash + 1)); g && g->activeInHierarchy()) return g;
    return nullptr;
  }
  std::function<GameObject*(GameObject*)> walk = [&](GameObject* o) -> GameObject* {
    if (o->destroyPending_ || !o->activeSelf()) return nullptr;
    if (o->name() == nameOrPath) return o;
    for (auto& ch : o->children_)
      if (GameObject* g = walk(ch.get())) return g;
    return nullptr;
  };
  for (GameObject* r : allRoots())
    if (GameObject* g = walk(r)) return g;
  return nullptr;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
  auto all = findAllWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
  // A game may ask for the same tag several times a frame; the tree rarely changes between.
  TagLookup& cached = tagLookups_[std::string(tag)];
  const Scene* roots = building_ ? building_ : active_.get();
  // The scene is part of the test because allRoots() gives a different set while a scene is being
  // built, even with the epoch unchanged.
  if (cached.epoch == GameObject::hierarchyEpoch() && cached.scene == roots) return cached.objects;
  std::vector<GameObject*> out;
  std::function<void(GameObject*)> walk = [&](GameObject* o) {
    if (o->destroyPending_ || !o->activeSelf()) return;
    if (o->tag() == tag) out.push_back(o);
    for (auto& ch : o->children_) walk(ch.get());
  };
  for (GameObject* r : allRoots()) walk(r);
  cached = {GameObject::hierarchyEpoch(), roots, out};
  return out;
}

// ---------------------------------------------------------------- destruction

void Engine::teardown(GameObject* obj) {
  // Children first, then this object's components.
  for (auto& ch : obj->children_) teardown(ch.get());
  obj->destroyPending_ = true;
  for (auto& c : obj->components_) destroyComponentNow(c.get());
}

void Engine::destroyComponentNow(Component* c) {
  if (c->destroyed_) return;
  // Routines stop before the hooks run. A component that never woke gets neither OnDisable nor
  // OnDestroy.
  routines_.stopAll(c);
  if (c->awoken_) {
    disableComponent(c);
    c->OnDestroy();
  }
  c->destroyed_ = true;
  // Blanked, not erased, so the other entries keep their index; processDestroys() and finishLoad()
  // compact the list later.
  std::replace(live_.begin(), live_.end(), c, static_cast<Component*>(nullptr));
  std::replace(pendingStart_.begin(), pendingStart_.end(), c, static_cast<Component*>(nullptr));
  std::replace(deferredAwake_.begin(), deferredAwake_.end(), c, static_cast<Component*>(nullptr));
  deferredAwake_.erase(std::remove(deferredAwake_.begin(), deferredAwake_.end(), nullptr), deferredAwake_.end());
}

void Engine::destroyNow(GameObject* obj) {
  teardown(obj);
  std::vector<std::unique_ptr<GameObject>>& list = obj->parent_ ? obj->parent_->children_ : obj->scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == obj; });
  if (it != list.end()) list.erase(it);  // frees the object and its children
}

void Engine::processDestroys() {
  for (auto& t : timedDestroys_) {
    // Counts down on deltaTime, once a frame: a delay of 0.5 at 0.25 s a frame leaves 0.25, then
    // 0, and the object is destroyed on that second call.
    t.remaining -= clock_.deltaTime();
    if (t.remaining <= 0)
      if (GameObject* o = resolve(t.id)) destroy(o);
  }
  timedDestroys_.erase(std::remove_if(timedDestroys_.begin(), timedDestroys_.end(),
                                      [&](const TimedDestroy& t) { return t.remaining <= 0 || !resolve(t.id); }),
                       timedDestroys_.end());

  // OnDestroy may destroy more; keep going until the queues are empty.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<Component*> comps;
    comps.swap(componentDestroyQueue_);
    for (Component* c : comps) {
      GameObject* owner = c->owner_;
      if (!objects_.count(owner->id())) continue;
      destroyComponentNow(c);
      auto& list = owner->components_;
      list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; }), list.end());
    }
    std::vector<uint64_t> ids;
    ids.swap(destroyQueue_);
    for (uint64_t id : ids) {
      auto it = objects_.find(id);
      if (it != objects_.end()) destroyNow(it->second);
    }
  }
  live_.erase(std::remove(live_.begin(), live_.end(), nullptr), live_.end());
}

// ---------------------------------------------------------------- scenes

void Engine::registerScene(const std::string& name, std::vector<BuildStep> steps) {
  builders_[name] = std::move(steps);
}

void Engine::loadScene(const std::string& name) {
  if (!hasScene(name)) {
    logError("no scene named " + name);
    return;
  }
  // Only noted; runLoads() does the load at the end of step(). A later request in the same frame
  // replaces this one.
  syncLoadRequest_ = name;
}

std::shared_ptr<AsyncSceneLoad> Engine::loadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncSceneLoad>();
  op->sceneName = name;
  if (!hasScene(name)) {
    logError("no scene named " + name);
    return op;
  }
  async_ = std::make_unique<AsyncState>();
  async_->op = op;
  return op;
}

void Engine::loadSceneNow(const std::string& name) {
  BM_ASSERT(hasScene(name));
  auto scene = std::make_unique<Scene>(name);
  // While building_ is set, createObject() and the lookups turn to the new scene, and its
  // components queue for waking; the old scene stays loaded until finishLoad().
  building_ = scene.get();
  for (auto& step : builders_.at(name)) step(*this);
  building_ = nullptr;
  finishLoad(std::move(scene));
}

void Engine::finishLoad(std::unique_ptr<Scene> scene) {
  // Unload the old scene: every object in it is destroyed now, with its hooks.
  ++walking_;
  for (auto& r : active_->roots_) teardown(r.get());
  --walking_;
  active_->roots_.clear();
  live_.erase(std::remove(live_.begin(), live_.end(), nullptr), live_.end());
  pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), nullptr), pendingStart_.end());
  timedDestroys_.erase(std::remove_if(timedDestroys_.begin(), timedDestroys_.end(),
                                      [&](const TimedDestroy& t) { return !resolve(t.id); }),
                       timedDestroys_.end());
  // Installed before the Awakes, so that their lookups find the new scene.
  active_ = std::move(scene);
  flushDeferredAwakes();
  const std::string name = active_->name();
  // Copies of both lists are walked, because a callback may add components or listeners and so
  // reallocate the originals.
  std::vector<Component*> snapshot = live_;
  for (Component* c : snapshot)
    if (c && !c->destroyed_) c->OnSceneLoaded(name);
  auto listeners = sceneLoaded_;
  for (auto& [id, fn] : listeners) fn(name);
}

void Engine::runLoads() {
  if (!syncLoadRequest_.empty()) {
    std::string name;
    // Taken out before loading; clearing it afterwards would lose a load asked for by an Awake,
    // which now waits for the next frame.
    name.swap(syncLoadRequest_);
    async_.reset();
    loadSceneNow(name);
    return;
  }
  if (!async_) return;
  auto& steps = builders_.at(async_->op->sceneName);
  if (!async_->begun) {
    // The first frame after the request only starts the load, as a real streaming load would.
    async_->begun = true;
    async_->scene = std::make_unique<Scene>(async_->op->sceneName);
    return;
  }
  if (async_->nextStep < steps.size()) {
    building_ = async_->scene.get();
    steps[async_->nextStep++](*this);
    building_ = nullptr;
    // One step a frame. With 4 steps progress goes 0.225, 0.45, 0.675, 0.9; the last tenth comes
    // in a further frame, when the scenes change over.
    async_->op->progress = 0.9f * static_cast<float>(async_->nextStep) / static_cast<float>(steps.size());
    return;
  }
  // Moved out first, so a hook that calls loadSceneAsync() during finishLoad() keeps its new
  // request. isDone is set after the hooks, so they still see it false.
  auto state = std::move(async_);
  finishLoad(std::move(state->scene));
  state->op->progress = 1.0f;
  state->op->isDone = true;
}

int Engine::addSceneLoadedListener(std::function<void(const std::string&)> fn) {
  const int id = nextHookId_++;
  sceneLoaded_.emplace_back(id, std::move(fn));
  return id;
}
void Engine::removeSceneLoadedListener(int id) {
  sceneLoaded_.erase(std::remove_if(sceneLoaded_.begin(), sceneLoaded_.end(), [&](auto& p) { return p.first == id; }),
                     sceneLoaded_.end());
}

// ---------------------------------------------------------------- messages and hooks

void Engine::postMessage(std::string objectName, std::string method, std::string argument) {
  std::lock_guard<std::mutex> lock(messageMutex_);
  messages_.push_back({std::move(objectName), std::move(method), std::move(argument)});
}

void Engine::deliverMessages() {
  std::vector<Message> batch;
  {
    std::lock_guard<std::mutex> lock(messageMutex_);
    // Swapped under the lock and delivered outside it: OnMessage may post again without a
    // deadlock, and that message waits for the next frame.
    batch.swap(messages_);
  }
  for (auto& m : batch) {
    GameObject* target = find(m.object);
    if (!target) {
      logWarning("message " + m.method + " for missing object " + m.object);
      continue;
    }
    std::vector<Component*> comps;
    for (auto& c : target->components_) comps.push_back(c.get());
    for (Component* c : comps)
      if (!c->destroyed_ && c->awoken_) c->OnMessage(m.method, m.argument);
  }
}

int Engine::addHook(Phase phase, std::function<void(float)> fn) {
  const int id = nextHookId_++;
  hooks_.push_back({id, phase, std::move(fn)});
  return id;
}
void Engine::removeHook(int id) {
  // An emptied hook is passed over by runHooks(); erasing during a run would shift the entries it
  // is indexing.
  for (auto& h : hooks_)
    if (h.id == id) h.fn = nullptr;
  if (!walking_)
    hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [](const Hook& h) { return !h.fn; }), hooks_.end());
}

void Engine::runHooks(Phase phase, float dt) {
  ++walking_;
  // The size is read anew each turn, so a hook added during the run is reached in the same pass if
  // its phase matches.
  for (std::size_t i = 0; i < hooks_.size(); ++i)
    if (hooks_[i].phase == phase && hooks_[i].fn) {
      auto fn = hooks_[i].fn;  // the hook may remove itself
      fn(dt);
    }
  --walking_;
  // Only the outermost run tidies up, as an outer one may still be indexing the list.
  if (!walking_)
    hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [](const Hook& h) { return !h.fn; }), hooks_.end());
}

template <typename Fn>
void Engine::forEachLive(Fn fn) {
  ++walking_;
  const std::size_t n = live_.size();  // components woken during the walk join next frame
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = live_[i];
    // A component that has not had its Start is skipped, which keeps Update from coming before
    // Start.
    if (!c || c->destroyed_ || !c->started_ || !c->enabled_ || !c->owner_->activeInHierarchy()) continue;
    fn(c);
  }
  --walking_;
}

// ---------------------------------------------------------------- frame

void Engine::step(float unscaledSeconds) {
  clock_.beginFrame(unscaledSeconds);
  runHooks(Phase::Input, clock_.unscaledDeltaTime());
  deliverMessages();

  {
    std::vector<Component*> starting;
    // Components attached or enabled by a Start land in the emptied pendingStart_ and wait for the
    // next frame.
    starting.swap(pendingStart_);
    for (Component* c : starting) {
      if (!c || c->destroyed_ || c->started_) continue;
      if (!c->enabled_ || !c->owner_->activeInHierarchy()) {
        if (!c->started_) pendingStart_.push_back(c);  // starts when it is next enabled
        continue;
      }
      c->started_ = true;
      c->Start();
    }
    // Keep only the ones still waiting for an enable.
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                       [](Component* c) { return !c || c->destroyed_ || c->started_; }),
                        pendingStart_.end());
  }

  // Can be none or several; Physics hooks follow FixedUpdate inside each step, so they see what it
  // just changed.
  const int steps = clock_.takeFixedSteps();
  for (int s = 0; s < steps; ++s) {
    forEachLive([](Component* c) { c->FixedUpdate(); });
    runHooks(Phase::Physics, clock_.fixedDeltaTime());
  }

  forEachLive([](Component* c) { c->Update(); });
  routines_.update();
  runHooks(Phase::Tweens, clock_.deltaTime());
  runHooks(Phase::Animators, clock_.deltaTime());
  forEachLive([](Component* c) { c->LateUpdate(); });
  // Before rendering, so destroyed objects are gone when the Render hooks run; loads wait until
  // after it, and a new scene's components get their Start at the next step().
  processDestroys();
  runHooks(Phase::Render, clock_.deltaTime());
  runLoads();
  // The frame's preference changes go to the disk now, off this thread, one write a file.
  io::BackgroundWriter::releaseAll();
}

}  // namespace eng
