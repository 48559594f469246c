#pragma once
// Plays an AnimatorController on a Skeleton. Advanced once per frame in the engine's animator
// phase with scaled time (times `speed`), so a time scale of 0 freezes it and 1.2 speeds it up.
//
// One update: try the transitions (none during a cross-fade), advance the playing states, pose
// the skeleton, write the pose to the bone objects under this object (child objects named after
// the bones, at any depth) and compute the skinning matrices, then call the animation events
// whose times the playback crossed: each once per pass through the clip, also when a long frame
// jumps over it, never while time stands still, and not again while a clip that does not loop
// holds its last frame. Events go to every AnimationEventReceiver component on this object and
// to the handlers registered by name; a handler may change the animator or destroy its object.
//
// During a cross-fade the current state is still the one being left (as a game's checks of
// "the figure is in Idle or Move" expect); the one being entered is nextStateInfo().
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/skeleton.h"
#include "engine/scene/component.h"

namespace eng {

class Transform;

struct AnimatorStateInfo {
  std::string name;
  float normalizedTime = 0;  // 0 .. 1 over one pass; grows past 1 (looping or holding the end)
  float length = 0;          // seconds of one pass at speed 1
  bool loop = false;
  bool IsName(std::string_view n) const { return name == n; }
};

class Animator : public Component {
 public:
  Animator() = default;
  Animator(std::shared_ptr<const AnimatorController> controller, std::shared_ptr<const Skeleton> skeleton);

  void setController(std::shared_ptr<const AnimatorController> controller);
  void setSkeleton(std::shared_ptr<const Skeleton> skeleton);
  const Skeleton* skeleton() const { return skeleton_.get(); }

  float speed = 1.0f;

  // ---- parameters; a missing name or a wrong type is logged once and ignored
  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  void SetBool(std::string_view name, bool value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  bool GetBool(std::string_view name) const;  // also reads a trigger's pending flag
  bool hasParameter(std::string_view name) const;

  // ---- states (layer 0 is the only layer)
  // Jumps to the state at once, ending any cross-fade; events before `normalizedTime` do not fire.
  void Play(std::string_view stateName, float normalizedTime = 0);
  void CrossFade(std::string_view stateName, float seconds);
  AnimatorStateInfo currentStateInfo(int layer = 0) const;
  AnimatorStateInfo nextStateInfo(int layer = 0) const;  // empty name when not in a transition
  const std::string& currentStateName(int layer = 0) const;
  bool IsName(std::string_view stateName) const { return currentStateName() == stateName; }
  bool isInTransition(int layer = 0) const { return next_.state >= 0; }

  // ---- events
  int addEventHandler(std::string name, std::function<void()> handler);
  void removeEventHandler(int id);

  // ---- pose
  const std::vector<BoneTransform>& localPose() const { return pose_; }
  // Model-space pose times the inverse bind matrices, one per bone, for the skinned mesh.
  const std::vector<glm::mat4>& skinMatrices() const { return skin_; }

  // Advances by `dt` scaled seconds; the engine calls it every frame.
  void update(float dt);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Playing {
    int state = -1;
    double time = 0;  // normalized; double, so a loop playing for hours keeps its event times exact
  };
  struct Param {
    AnimatorParameterType type;
    float f = 0;
    int i = 0;
    bool b = false;
  };
  struct BoneLink {
    uint64_t id = 0;
    GameObject* object = nullptr;
  };
  struct Handler {
    int id;
    std::string name;
    std::function<void()> fn;
  };

  const AnimatorController::Compiled* graph() const;
  Param* param(std::string_view name, AnimatorParameterType type, bool triggerAsBool = false);
  const Param* param(std::string_view name, AnimatorParameterType type, bool triggerAsBool = false) const;
  void warnOnce(std::string_view name, const char* what) const;
  void resetParameters();
  void rebind();
  bool conditionsHold(const AnimatorController::Transition& t, const Playing& from) const;
  void tryTransitions();
  void begin(int state, float duration);
  void weights(const AnimatorController::State& s, std::vector<float>& out) const;
  AnimatorStateInfo describe(const Playing& p) const;
  float stateLength(const Playing& p) const;
  void advance(Playing& p, float dt);
  void samplePlaying(const Playing& p, std::vector<BoneTransform>& out);
  void sampleClip(int clip, double normalized, std::vector<BoneTransform>& out);
  void applyPose();
  void dispatchEvents();

  std::shared_ptr<const AnimatorController> controller_;
  std::shared_ptr<const Skeleton> skeleton_;
  std::vector<Param> params_;
  Playing current_;
  Playing next_;
  float fadeElapsed_ = 0;
  float fadeDuration_ = 0;

  std::vector<std::vector<int>> clipBones_;  // per compiled clip: bone index of each track
  std::vector<BoneLink> boneObjects_;        // per bone
  bool bound_ = false;
  std::vector<BoneTransform> pose_, scratchB_, scratchC_;
  std::vector<glm::mat4> model_, skin_;
  mutable std::vector<float> weights_;

  std::vector<std::string> pendingEvents_;
  std::vector<Handler> handlers_;
  int nextHandlerId_ = 1;
  mutable std::vector<std::string> warned_;
};

}  // namespace eng
