#pragma once
// A named object in a scene: a tag, an active flag, a transform, children and components.
// Objects are owned by their parent (or by their scene when they are roots).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace eng {

class Engine;
class Scene;

class GameObject {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  Engine& engine() const { return engine_; }
  uint64_t id() const { return id_; }
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) {
    tag_ = std::move(t);
    ++s_hierarchyEpoch;
  }
  bool compareTag(std::string_view t) const { return tag_ == t; }

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void setActive(bool active);

  Transform& transform() const { return *transform_; }
  // Replaces the transform with another kind (the UI's RectTransform); keeps nothing of the old one.
  template <typename T>
  T& replaceTransform() {
    auto t = std::make_unique<T>(*this);
    T& ref = *t;
    transform_ = std::move(t);
    return ref;
  }

  GameObject* parent() const { return parent_; }
  Scene* scene() const;
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  std::size_t childCount() const { return children_.size(); }
  GameObject* child(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  // Moves this object under a new parent (nullptr makes it a root of its scene). World position is
  // kept when `keepWorld` is true.
  void setParent(GameObject* newParent, bool keepWorld = false);
  // Index among its siblings; higher draws on top in the UI.
  std::size_t siblingIndex() const;
  void setSiblingIndex(std::size_t index);
  void setAsLastSibling();

  // Child lookup by path of names separated by '/', e.g. "RewardMenuBack/OK". Inactive children count.
  GameObject* find(std::string_view path) const;
  // Full path from the scene root, e.g. "Canvas/MainMenu/StartMenu".
  std::string path() const;

  GameObject& createChild(std::string name);

  template <typename T, typename... Args>
  T& addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  template <typename T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (!c->destroyed_)
        if (auto* p = dynamic_cast<T*>(c.get())) return p;
    return nullptr;
  }
  template <typename T>
  T* getComponentInChildren() const {
    if (auto* p = getComponent<T>()) return p;
    for (const auto& ch : children_)
      if (auto* p = ch->getComponentInChildren<T>()) return p;
    return nullptr;
  }
  template <typename T>
  void getComponentsInChildren(std::vector<T*>& out) const {
    for (const auto& c : components_)
      if (!c->destroyed_)
        if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
    for (const auto& ch : children_) ch->getComponentsInChildren(out);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  bool destroyed() const { return destroyPending_; }

  // Bumped by every change that can change what activeInHierarchy or a tag lookup answers, in any
  // engine: an object made or gone, an active flag, a parent, a tag, a destroy mark, a scene move.
  // Answers computed at the same epoch are still true.
  static uint64_t hierarchyEpoch() { return s_hierarchyEpoch; }

 private:
  friend class Engine;
  friend class Scene;
  void attach(std::unique_ptr<Component> c);
  void propagateActive(bool nowActive);
  static inline uint64_t s_hierarchyEpoch = 1;

  Engine& engine_;
  uint64_t id_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool active_ = true;
  bool destroyPending_ = false;
  std::unique_ptr<Transform> transform_;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on roots only
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  // activeInHierarchy as computed at activeEpoch_ (called for every component of every frame).
  mutable uint64_t activeEpoch_ = 0;
  mutable bool activeCached_ = false;
};

}  // namespace eng
