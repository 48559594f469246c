/*
 * Keeps object templates in one map by path and builds instances from them. Register and AddSetup
 * may come in either order, since each creates the entry if needed and fills its own part; a path
 * with setups but no builder still counts as missing.
 */
#include "services/prefabs.h"

#include <map>

#include "engine/base/log.h"
#include "engine/scene/engine.h"

namespace {
std::map<std::string, Prefabs::Template, std::less<>>& registry() {
  // The transparent std::less<> lets Load look up a string_view without building a string.
  static std::map<std::string, Prefabs::Template, std::less<>> templates;
  return templates;
}
}  // namespace

void Prefabs::Register(const std::string& path, Build build, const glm::quat& rotation) {
  Template& t = registry()[path];
  t.path = path;
  t.build = std::move(build);
  t.rotation = rotation;
}

void Prefabs::AddSetup(const std::string& path, const std::string& name, Setup setup) {
  Template& t = registry()[path];
  t.path = path;
  for (auto& [n, s] : t.setups)
    if (n == name) {
      // Replacing in place keeps the step's position in the run order.
      s = std::move(setup);
      return;
    }
  t.setups.emplace_back(name, std::move(setup));
}

const Prefabs::Template* Prefabs::Load(std::string_view path) {
  auto it = registry().find(path);
  if (it == registry().end() || !it->second.build) return nullptr;
  return &it->second;
}

eng::GameObject* Prefabs::Instantiate(eng::Engine& engine, std::string_view path, const glm::vec3& position,
                                      std::optional<glm::quat> rotation, eng::GameObject* parent) {
  const Template* t = Load(path);
  if (!t) {
    eng::logError("no object template at " + std::string(path));
    return nullptr;
  }
  eng::GameObject& obj = t->build(engine);
  obj.transform().setPosition(position);
  obj.transform().setRotation(rotation.value_or(t->rotation));
  if (parent) obj.setParent(parent, true);
  // Setups run last, so they see the final pose and parent.
  for (const auto& [name, setup] : t->setups) setup(obj);
  return &obj;
}

void Prefabs::Clear() { registry().clear(); }
