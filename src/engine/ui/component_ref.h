#pragma once
// A reference from one UI component to another (a button's target graphic, a field's text)
// that reads as null once the other is destroyed, instead of dangling.
#include <cstdint>

#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"

namespace eng::ui {

template <typename T>
class ComponentRef {
 public:
  ComponentRef() = default;
  ComponentRef(T* c) { set(c); }  // NOLINT: assigning a pointer is the natural spelling
  ComponentRef& operator=(T* c) {
    set(c);
    return *this;
  }

  T* get() const {
    if (!ptr_ || !engine_) return nullptr;
    GameObject* o = engine_->resolve(objectId_);
    if (!o) return nullptr;
    for (const auto& c : o->components())
      if (c.get() == base_) return c->destroyed() ? nullptr : ptr_;
    return nullptr;
  }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  void set(T* c) {
    ptr_ = c;
    base_ = c;
    engine_ = c ? &c->gameObject().engine() : nullptr;
    objectId_ = c ? c->gameObject().id() : 0;
  }
  T* ptr_ = nullptr;
  const Component* base_ = nullptr;
  Engine* engine_ = nullptr;
  uint64_t objectId_ = 0;
};

}  // namespace eng::ui
