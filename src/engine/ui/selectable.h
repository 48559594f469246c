#pragma once
// Base of the controls a person presses (Button, Toggle, InputField): the interactable flag and
// the colour tint of the target graphic for the normal, pressed and disabled looks.
#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/ui/component_ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handlers.h"

namespace eng::ui {

class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
 public:
  enum class Transition { None, ColorTint };
  struct ColorBlock {
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
  };

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  // The graphic the tint applies to; the object's own graphic when left empty.
  ComponentRef<Graphic> targetGraphic;

  // Interactable, active and enabled, and no CanvasGroup above turns interaction off.
  bool isInteractable() const;
  bool isPressed() const { return pressed_; }
  // Applies the tint for the current state at once (it is also refreshed every frame).
  void refreshTint();

  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override { refreshTint(); }
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;

 private:
  bool pressed_ = false;
};

}  // namespace eng::ui
