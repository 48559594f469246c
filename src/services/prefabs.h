#pragma once
// Object templates by resource path, as the game loads them ("Prefabs/Badmintonball"): a builder
// that makes a fresh object, the template's own rotation, and setup steps that other modules add
// (the match code puts its shuttlecock controller on every new instance this way).
//
//   Prefabs::AddSetup("Prefabs/Badmintonball", "controller", [](eng::GameObject& o) { ... });
//   eng::GameObject* ball = Prefabs::Instantiate(engine, "Prefabs/Badmintonball", position);
//
// The world's own templates (the two shuttlecocks) are registered by RegisterWorldPrefabs()
// (match/world/shuttlecock_template.h), which the match scene's builder calls; registering again
// replaces the builder and keeps the setup steps.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

class Prefabs {
 public:
  using Build = std::function<eng::GameObject&(eng::Engine&)>;
  using Setup = std::function<void(eng::GameObject&)>;

  struct Template {
    std::string path;
    Build build;
    glm::quat rotation{1, 0, 0, 0};
    std::vector<std::pair<std::string, Setup>> setups;  // by name, in the order added
  };

  static void Register(const std::string& path, Build build, const glm::quat& rotation = glm::quat(1, 0, 0, 0));
  // Adds (or, under the same name, replaces) a step run on every new instance after the builder.
  static void AddSetup(const std::string& path, const std::string& name, Setup setup);
  // The template, or null when none has that path (the resource is missing).
  static const Template* Load(std::string_view path);
  // A new instance at `position` (world) with `rotation` (the template's when none), under
  // `parent` when given (keeping that world pose); null when no template has that path.
  static eng::GameObject* Instantiate(eng::Engine& engine, std::string_view path, const glm::vec3& position,
                                      std::optional<glm::quat> rotation = std::nullopt,
                                      eng::GameObject* parent = nullptr);
  // Forgets every template (tests).
  static void Clear();
};
