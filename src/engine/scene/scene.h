/*
 * Holds a scene's name and owns its root objects, and through them their subtrees; GameObject
 * edits the root list directly when roots move.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"

namespace eng {

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

 private:
  friend class Engine;
  friend class GameObject;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace eng
