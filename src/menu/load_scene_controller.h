#pragma once
// The loading scene: the logo for the language, the host bridge's start, and a progress bar that
// fills to one half over the first second and then follows the load of the menu scene.
#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/engine.h"

class LoadSceneController : public eng::Component {
 public:
  static LoadSceneController* _instance;
  ~LoadSceneController() override;

  eng::GameObject* logo1 = nullptr;        // English
  eng::GameObject* logo2 = nullptr;        // Chinese
  eng::GameObject* progressbar = nullptr;  // its Image shows the fill
  std::shared_ptr<eng::AsyncSceneLoad> ao;

  // The bar's fill amount, 0 .. 1.
  float fillAmount() const { return fill_; }
  // Called whenever the fill changes.
  std::function<void(float)> onFillChanged;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  eng::Routine WaitTimesLoadScene();
  void setFill(float f);
  float fill_ = 0;
};
