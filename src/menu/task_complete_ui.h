#pragma once
// The banner that drops in when a task reaches its target: it moves down into view over 0.3 s,
// holds 1.5 s, goes back up over 0.3 s and hides (scale 0). One in each scene where tasks can
// advance (the menu and the match); Task::GetCount shows it through `_instance`. A second
// completion while it moves starts again from wherever the banner is.
#include <array>

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace eng::ui {
class Text;
}
class Task;

class TaskCompleteUI : public eng::Component {
 public:
  static inline TaskCompleteUI* _instance = nullptr;

  static constexpr glm::vec2 kShownAnchor{0.05005646f, -1.080002f};
  static constexpr float kMoveSeconds = 0.3f;
  static constexpr float kHoldSeconds = 1.5f;

  eng::GameObject* recetran = nullptr;        // the banner's node (this object unless set)
  std::array<eng::ui::Text*, 2> texts{};      // 0 the heading, 1 the task's name
  glm::vec2 InitAnchorPos{0.0f};              // the resting (hidden) anchored position
  eng::Tween tween;

  ~TaskCompleteUI() override {
    if (_instance == this) _instance = nullptr;
  }
  void Awake() override;
  virtual void Show(const Task& task);

  // Between a Show and the end of its return movement.
  bool showing() const { return showing_; }

 private:
  bool showing_ = false;
};
