#pragma once
// Base of every behaviour attached to a GameObject. Hooks, in the order a frame runs them:
//   Awake          once, when the component is added to an active object (or when its object first
//                  becomes active; for objects made by a scene builder, after the whole scene is built)
//   OnEnable       after Awake and whenever the object becomes active again
//   Start          once, before the component's first Update (at the start of the next frame)
//   FixedUpdate    every 0.02 s fixed step of scaled time, before the physics step
//   OnCollisionEnter / OnTriggerEnter   after the fixed step, once per new touch, with the other's tag
//   Update         every frame
//   LateUpdate     every frame, after routines, tweens and animators
//   OnSceneLoaded  on every live component (also the persistent ones) when a scene has loaded
//   OnMessage      a message posted to this object by name (the host bridge's callback)
//   OnDisable      when the object is deactivated or destroyed
//   OnDestroy      once, at the end of the frame in which the component or its object was destroyed
#include <string>
#include <string_view>

#include "engine/scene/contact.h"
#include "engine/time/routine.h"
#include "engine/time/routine_scheduler.h"

namespace eng {

class GameObject;
class Transform;
class Engine;

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Engine& engine() const;

  // A disabled component gets no Update, FixedUpdate, LateUpdate or contacts; its routines go on.
  bool enabled() const { return enabled_; }
  void setEnabled(bool e);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;
  bool destroyed() const { return destroyed_; }

  // Starts a waiting routine owned by this component; it ends early if the component is destroyed
  // or its object deactivated.
  RoutineId startRoutine(Routine routine);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnCollisionEnter(const Contact&) {}
  virtual void OnTriggerEnter(const Contact&) {}
  virtual void OnSceneLoaded(std::string_view sceneName) {}
  virtual void OnMessage(std::string_view method, std::string_view argument) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Which hooks a component actually overrides is not known, so each flag tells the engine whether
  // to put it on that phase's list; subclasses may clear them to save work.
 private:
  friend class GameObject;
  friend class Engine;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
};

}  // namespace eng
