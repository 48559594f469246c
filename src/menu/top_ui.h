#pragma once
// The menu's top bar (gold, experience, trophies). Only its interface exists so far: the records
// refresh it through `_instance`, which stays null until the screen itself is built.
#include "engine/scene/component.h"

class TopUI : public eng::Component {
 public:
  static inline TopUI* _instance = nullptr;

  ~TopUI() override {
    if (_instance == this) _instance = nullptr;
  }

  // Redraws the counts; `first` false animates the gold count from its old value.
  virtual void UpdateInfo(bool first) = 0;
};
