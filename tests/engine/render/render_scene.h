#pragma once
// Scenes shared by the render tests and benchmarks: a camera from the side of a green ground
// looking along -x (so +z is on the right of the screen), a directional light, and boxes.
#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/engine.h"

namespace rendertest {

// Camera at `position`, yaw -90 degrees (looking along -x), pitched down by `pitch` degrees.
inline eng::Camera& addSideCamera(eng::Engine& e, const glm::vec3& position, float pitch = 0.0f, float fov = 60.0f) {
  eng::GameObject& o = e.createObject("Main Camera");
  o.setTag("MainCamera");
  o.transform().localPosition = position;
  o.transform().setLocalEulerAngles({pitch, -90.0f, 0.0f});
  auto& cam = o.addComponent<eng::Camera>();
  cam.fieldOfView = fov;
  return cam;
}

// A light whose rays travel along `direction`.
inline eng::Light& addLight(eng::Engine& e, const glm::vec3& direction, float intensity = 1.0f,
                            glm::vec3 ambient = glm::vec3(0.2f)) {
  eng::GameObject& o = e.createObject("Light");
  o.transform().lookAt(o.transform().position() + direction);
  auto& l = o.addComponent<eng::Light>();
  l.intensity = intensity;
  l.ambient = ambient;
  return l;
}

inline eng::MeshRenderer& addMesh(eng::Engine& e, eng::MeshPtr mesh, const glm::vec4& color,
                                  const glm::vec3& position) {
  eng::GameObject& o = e.createObject(mesh->name);
  o.transform().localPosition = position;
  return o.addComponent<eng::MeshRenderer>(std::move(mesh), eng::makeMaterial(color));
}

// The arena the screenshot check and the scene benchmark use: ground, `boxes` boxes in a grid on
// it, a sun from above and behind the camera.
inline void buildArena(eng::Engine& e, int boxes) {
  auto& cam = addSideCamera(e, {14.0f, 4.0f, 0.0f}, 12.0f, 50.0f);
  cam.backgroundColor = {0.12f, 0.13f, 0.18f, 1.0f};
  addLight(e, glm::normalize(glm::vec3(-0.6f, -1.0f, 0.35f)), 1.0f, glm::vec3(0.25f));
  addMesh(e, eng::meshes::plane(14.0f, 26.0f), {0.16f, 0.55f, 0.28f, 1.0f}, {0, 0, 0});
  auto cube = eng::meshes::box(glm::vec3(0.8f));
  const int side = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(boxes)))));
  for (int i = 0; i < boxes; ++i) {
    const int gx = i % side, gz = i / side;
    const float t = static_cast<float>(i) / static_cast<float>(std::max(1, boxes - 1));
    const glm::vec4 color(0.9f - 0.6f * t, 0.35f + 0.4f * t, 0.25f + 0.6f * t, 1.0f);
    const float span = 10.0f;
    const float x = side > 1 ? -span * 0.5f + span * static_cast<float>(gx) / static_cast<float>(side - 1) : 0.0f;
    const float z = side > 1 ? -span + 2.0f * span * static_cast<float>(gz) / static_cast<float>(side - 1) : 0.0f;
    auto& r = addMesh(e, cube, color, {x, 0.4f, z});
    r.transform().setLocalEulerAngles({0.0f, 25.0f * static_cast<float>(i % 4), 0.0f});
  }
}

// An untextured UI quad at x, y (screen pixels, from the top-left) of w x h.
inline eng::UiQuad quad(float x, float y, float w, float h, const glm::vec4& color = glm::vec4(1.0f)) {
  eng::UiQuad q;
  q.pos[0] = {x, y};
  q.pos[1] = {x + w, y};
  q.pos[2] = {x + w, y + h};
  q.pos[3] = {x, y + h};
  q.color = color;
  return q;
}

// A panel of `count` quads: a translucent backing with rows of buttons on it.
inline void fillPanel(eng::UiDrawList& list, int width, int height, int count) {
  auto rect = [&](float x, float y, float w, float h, glm::vec4 c) { list.quads.push_back(quad(x, y, w, h, c)); };
  const float sx = static_cast<float>(width) / 1280.0f, sy = static_cast<float>(height) / 720.0f;
  rect(40 * sx, 40 * sy, 360 * sx, 200 * sy, {0.05f, 0.05f, 0.1f, 0.7f});
  for (int i = 1; i < count; ++i) {
    const int col = (i - 1) % 10, row = (i - 1) / 10;
    rect((56 + col * 34) * sx, (56 + (row % 5) * 34) * sy, 28 * sx, 28 * sy,
         {1.0f, 0.8f - 0.03f * static_cast<float>(col), 0.2f + 0.15f * static_cast<float>(row % 5), 0.9f});
  }
}

}  // namespace rendertest
