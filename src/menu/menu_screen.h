#pragma once
// What the menu's navigation needs of a screen or dialog it opens: `Show` starts its entry (the
// object has just been made active), `Hide` its exit. A component on the screen's own object
// implements it; UIController finds it there.
class MenuScreen {
 public:
  virtual ~MenuScreen() = default;
  virtual void Show() = 0;
  virtual void Hide() {}
};
