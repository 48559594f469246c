#pragma once
// An on-screen move button: held, it drives the player forward or back.
#include "core/enums.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_handlers.h"

class MoveButton : public eng::Component, public eng::ui::PointerDownHandler, public eng::ui::PointerUpHandler {
 public:
  PlayerMoveButtonDirection movedirection = PlayerMoveButtonDirection::Forward;
  // +1 while the Forward button is held, -1 while Back is held, 0 after a release.
  static inline float horizontal = 0;

  void OnPointerDown(const eng::ui::PointerEventData& e) override;
  void OnPointerUp(const eng::ui::PointerEventData& e) override;
  // The same actions without a pointer (keys, pad, the bot).
  void Press();
  void Release();
};
