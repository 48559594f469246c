/*
 * Runs the object tree: ownership of children and components, the active state inherited from
 * parents, reparenting, sibling order and lookup by path. An object is held by one unique_ptr, in
 * its parent's child list or its scene's root list, and moving it hands that pointer from one list
 * to the other. Changes of the effective active state go through propagateActive, which has the
 * engine awaken, enable or disable the components below. The shared s_hierarchyEpoch is bumped
 * along the way, so that cached active states are computed again.
 */
#include "engine/scene/game_object.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"

namespace eng {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(engine),
      id_(engine.nextObjectId_++),
      name_(std::move(name)),
      transform_(std::make_unique<Transform>(*this)) {
  engine_.registerObject(this);
  ++s_hierarchyEpoch;
}

GameObject::~GameObject() {
  // Children first, so that their transforms never see a dead parent.
  children_.clear();
  // Cleared by hand so that components die while the object is still registered with the engine.
  components_.clear();
  engine_.unregisterObject(this);
  ++s_hierarchyEpoch;
}

// Climbs the parents only when the epoch has moved since the last answer; the recursion fills the
// ancestors' caches too. Epochs start at 1 and activeEpoch_ at 0, so the first call computes.
bool GameObject::activeInHierarchy() const {
  if (activeEpoch_ == s_hierarchyEpoch) return activeCached_;
  activeCached_ = active_ && (!parent_ || parent_->activeInHierarchy());
  activeEpoch_ = s_hierarchyEpoch;
  return activeCached_;
}

Scene* GameObject::scene() const {
  const GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->scene_;
}

void GameObject::setActive(bool active) {
  if (active_ == active) return;
  // Read before the flag changes, to compare effective states: under an inactive parent both are
  // false and no component is touched.
  const bool wasActive = activeInHierarchy();
  active_ = active;
  ++s_hierarchyEpoch;
  const bool nowActive = activeInHierarchy();
  if (wasActive != nowActive) propagateActive(nowActive);
}

void GameObject::propagateActive(bool nowActive) {
  // Parents before children on enable; children before parents on disable.
  if (nowActive) {
    // Walked by index with the size read again each round, so a component appended during these
    // calls does not invalidate the loop.
    for (std::size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (c->destroyed_) continue;
      if (!c->awoken_) {
        if (engine_.building_) {
          // During a scene build the first awakening is only queued.
          engine_.deferredAwake_.push_back(c);
          continue;
        }
        engine_.awaken(c);
      } else if (c->enabled_) {
        engine_.enableComponent(c);
      }
    }
    // A child whose own flag is off stays inactive either way, so its whole subtree is skipped.
    for (std::size_t i = 0; i < children_.size(); ++i)
      if (children_[i]->active_) children_[i]->propagateActive(true);
  } else {
    for (std::size_t i = 0; i < children_.size(); ++i)
      if (children_[i]->active_) children_[i]->propagateActive(false);
    for (auto& c : components_) {
      if (c->destroyed_ || !c->awoken_) continue;
      engine_.disableComponent(c.get());
      // Deactivating an object drops its routines, even for a disabled component.
      engine_.routines().stopAll(c.get());
    }
  }
}

void GameObject::attach(std::unique_ptr<Component> c) {
  // The owner is set and the component stored before the engine hears of it, so it can already be
  // found on its object.
  c->owner_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  engine_.componentAttached(raw);
}

GameObject& GameObject::createChild(std::string name) {
  auto child = std::make_unique<GameObject>(engine_, std::move(name));
  child->parent_ = this;
  GameObject& ref = *child;
  children_.push_back(std::move(child));
  return ref;
}

void GameObject::setParent(GameObject* newParent, bool keepWorld) {
  if (newParent == parent_) return;
  // Moving an object under itself or a descendant would close a loop, and every climb through
  // parent_ would then never end.
  for (GameObject* p = newParent; p; p = p->parent_) BM_ASSERT(p != this);
  // The world pose and active state depend on the old parents, so they are taken before the object
  // is unlinked.
  const glm::vec3 worldPos = transform_->position();
  const glm::quat worldRot = transform_->rotation();
  const bool wasActive = activeInHierarchy();

  // Keeps the object alive between the two lists; erasing its only owner would destroy it in
  // mid-call.
  std::unique_ptr<GameObject> self;
  auto take = [&](std::vector<std::unique_ptr<GameObject>>& list) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == this; });
    BM_ASSERT(it != list.end());
    self = std::move(*it);
    list.erase(it);
  };
  // Must be asked while the old parent link stands, since a child learns its scene only from its
  // root.
  Scene* sc = scene();
  if (parent_)
    take(parent_->children_);
  else
    take(scene_->roots_);

  ++s_hierarchyEpoch;
  if (newParent) {
    scene_ = nullptr;
    parent_ = newParent;
    newParent->children_.push_back(std::move(self));
  } else {
    parent_ = nullptr;
    scene_ = sc;
    sc->roots_.push_back(std::move(self));
  }
  // Scale is not compensated. Without keepWorld the local values stay, so the world pose follows
  // the new parent.
  if (keepWorld) {
    transform_->setPosition(worldPos);
    transform_->setRotation(worldRot);
  }
  const bool nowActive = activeInHierarchy();
  if (wasActive != nowActive) propagateActive(nowActive);
}

std::size_t GameObject::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return i;
  return 0;
}

void GameObject::setSiblingIndex(std::size_t index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  const std::size_t cur = siblingIndex();
  auto self = std::move(list[cur]);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(cur));
  // The index counts positions after removal: in A, B, C, moving A to 1 gives B, A, C, and
  // SIZE_MAX is cut to 2, the end.
  index = std::min(index, list.size());
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
  ++s_hierarchyEpoch;  // the order tag lookups answer in
}

void GameObject::setAsLastSibling() { setSiblingIndex(SIZE_MAX); }

// Descends one name per level, taking the first match without backtracking: with two children
// named "a", "a/b" searches only the first. An empty path returns this object.
GameObject* GameObject::find(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (const auto& ch : cur->children_)
      if (!ch->destroyPending_ && ch->name_ == part) {
        next = ch.get();
        break;
      }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(cur);
}

std::string GameObject::path() const {
  std::string p = name_;
  for (const GameObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
  return p;
}

}  // namespace eng
