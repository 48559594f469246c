#pragma once
// The task panel: one card per accepted, unclaimed task, the fullest first. It slides in from the
// left and out to the right; the cards are rebuilt from the profile on every Show and claim.
#include <functional>

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "menu/menu_screen.h"

class TaskUI;

class TaskMenuUI : public eng::Component, public MenuScreen {
 public:
  static inline TaskMenuUI* _instance = nullptr;

  eng::GameObject* trans = nullptr;
  eng::Tween tween;
  // The card's template: builds one card (with its TaskUI) under the given parent.
  std::function<TaskUI&(eng::GameObject& parent)> taskTemplate;
  eng::GameObject* content = nullptr;       // "TaskMenuBack/Content"
  eng::GameObject* contenttrans = nullptr;  // the scrolled content
  float scale = 1.0f;                       // 0.8 on wide screens

  // Screens of width / height 2.0 or more.
  static constexpr glm::vec2 kWidePanelSize{1334.0f, 467.38f};
  static constexpr glm::vec3 kWidePanelPosition{2001.0f, -4.004942f, 0.0f};
  static constexpr glm::vec2 kWideCellSize{287.7f, 424.2f};
  static constexpr float kWideCardScale = 0.8f;

  ~TaskMenuUI() override;
  void Awake() override;
  void Show() override;
  void Hide() override;
  void UpdateInfo();
  void UIAdapt();
};
