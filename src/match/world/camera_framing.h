#pragma once
// Where the match camera stands for the screen's shape. The side view must show the whole court
// (both baselines, with the roles who stand on them clear of the screen's edges) and the highest
// clear's apex, between the HUD's top bar and the bottom row of buttons, at every aspect from
// 4:3 to 2:1 and beyond. The canvas scales with the screen's width (1280 units across), so a
// narrow screen has more canvas height and a wide one less: the bands the HUD takes are fixed in
// canvas units and the camera steps back or comes closer to fit the world between them.
//
// The camera keeps the scene's pitch and field of view and looks along -x at the court; Frame()
// finds the nearest distance from the roles' line that fits, and the height that puts the floor
// under the roles on the bottom band's top edge.
#include <glm/glm.hpp>

#include "engine/scene/component.h"

struct CameraFrame {
  glm::vec3 position{0.0f};
  glm::vec3 euler{0.0f};  // pitch, yaw, roll in degrees
  float fieldOfView = 60;
};

struct CameraFramingBands {
  float pitch = 5.0f;         // degrees down
  float fieldOfView = 58.0f;  // vertical, degrees
  float lineX = 0;            // the roles' line (world x)
  float centreZ = 0;          // the court's middle along z, put at the screen's centre
  float minZ = 0, maxZ = 0;   // what must be in view across: both baselines and a margin
  float ceiling = 7.2f;       // the highest clear's apex: a trained role's hard stroke from 3 m
  float roleHeight = 2.4f;    // a role with its racket up, metres
  float topBand = 80;         // canvas units the top bar takes (its bottom at 72), over the middle
  float cornerBand = 128;     // canvas units the role panels take, in the top corners
  float bottomBand = 192;     // canvas units the buttons take at the bottom (the middle one's top at 178)
  float edgeMargin = 0.03f;   // of the half-width, kept clear at the sides
};

// The match's own numbers: the court from CourtLayout, the HUD's bands as the HUD lays them out.
CameraFramingBands MatchCameraFraming();

class CameraFraming : public eng::Component {
 public:
  CameraFramingBands bands = MatchCameraFraming();

  static CameraFrame Frame(const CameraFramingBands& bands, float aspect);
  // Where a world point lands on a camera so framed: the canvas position from its bottom-left
  // corner (1280 units across), and whether it is in front of the camera.
  static glm::vec2 ToCanvas(const CameraFrame& frame, float aspect, const glm::vec3& world, bool* inFront = nullptr);

  void Awake() override;
  void Update() override;

 private:
  void apply();
  int width_ = 0, height_ = 0;
};
