#pragma once
// The banner that drops in when a task reaches its target. Only its interface exists so far:
// Task::GetCount shows it through `_instance`, which stays null until the banner is built.
#include "engine/scene/component.h"

class Task;

class TaskCompleteUI : public eng::Component {
 public:
  static inline TaskCompleteUI* _instance = nullptr;

  ~TaskCompleteUI() override {
    if (_instance == this) _instance = nullptr;
  }

  virtual void Show(const Task& task) = 0;
};
