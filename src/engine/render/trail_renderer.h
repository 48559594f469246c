#pragma once
// A ribbon through the last positions of its object, fading from head to tail: the flight trail
// of a thrown or struck object. Points are recorded after every frame's updates (LateUpdate) on scaled game
// time and live `time` seconds, so a frozen game freezes the trail too; `time` 0 shows nothing.
// The ribbon turns its face to the main camera (or to +x, the side-on view, without one).
#include <deque>

#include <glm/glm.hpp>

#include "engine/render/custom_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace eng {

class TrailRenderer final : public CustomRenderer {
 public:
  TrailRenderer();

  float time = 0.7f;         // seconds a point lives: the length of the trail
  float startWidth = 0.08f;  // metres at the head
  float endWidth = 0.0f;     // at the tail
  glm::vec4 startColor{1.0f, 1.0f, 1.0f, 0.8f};
  glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
  float minVertexDistance = 0.05f;  // metres between recorded points
  bool emitting = true;             // records new points; old ones still fade out
  MaterialPtr material;             // unlit and transparent by default

  // Forgets every point (an object struck anew starts a fresh trail).
  void clear();
  std::size_t pointCount() const { return points_.size(); }
  // Metres along the recorded points, head to tail.
  float length() const;
  glm::vec3 point(std::size_t i) const { return points_[i].position; }  // 0 is the oldest

  void LateUpdate() override;
  void collectDrawItems(std::vector<DrawItem>& out) override;

 private:
  struct Point {
    glm::vec3 position;
    double time;
  };
  void expire(double now);
  std::deque<Point> points_;
  MeshPtr mesh_;
};

}  // namespace eng
