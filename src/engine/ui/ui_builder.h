#pragma once
// Shorthands for scene builders: make a canvas, then elements under it in one line each.
//
//   GameObject& canvas = ui::createCanvas(engine, "Canvas");
//   GameObject& back = ui::createImage(canvas, "BackImage", ui::RectSpec::stretch(), {0, 0, 0, 0.3f});
//   ui::Button& ok = ui::createButton(back, "OK", ui::RectSpec::centered({200, 80}, {0, -120}), "OK");
#include <string>

#include <glm/glm.hpp>

#include "engine/render/image.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace eng::ui {

class Canvas;

// Where an element sits in its parent; see RectTransform for the meaning of each field.
struct RectSpec {
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 position{0.0f};        // anchoredPosition
  glm::vec2 size{100.0f, 100.0f};  // sizeDelta

  static RectSpec centered(glm::vec2 size, glm::vec2 position = glm::vec2(0.0f));
  // Fills the parent, inset by `inset` on every side.
  static RectSpec stretch(float inset = 0.0f);
  // Anchored at a point of the parent (0..1 each axis, y up), pivot at the same point.
  static RectSpec at(glm::vec2 anchor, glm::vec2 size, glm::vec2 position = glm::vec2(0.0f));
  // Spans the parent's width at its top or bottom, `height` tall.
  static RectSpec topBar(float height);
  static RectSpec bottomBar(float height);
};

void applyRect(RectTransform& rt, const RectSpec& where);

// A root object with a Canvas (1280 x 720 reference, Expand scaling).
GameObject& createCanvas(Engine& engine, std::string name, int sortOrder = 0);
// A child with a RectTransform placed by `where`.
GameObject& createRect(GameObject& parent, std::string name, const RectSpec& where = {});
GameObject& createImage(GameObject& parent, std::string name, const RectSpec& where, glm::vec4 color = glm::vec4(1.0f),
                        ImagePtr sprite = nullptr);
Text& createText(GameObject& parent, std::string name, const RectSpec& where, std::string text, int fontSize = 28,
                 TextAnchor alignment = TextAnchor::MiddleCenter, glm::vec4 color = glm::vec4(1.0f));
// A button with an Image as its target graphic and, when `label` is not empty, a child "Text".
Button& createButton(GameObject& parent, std::string name, const RectSpec& where, std::string label = {},
                     glm::vec4 color = glm::vec4(1.0f), ImagePtr sprite = nullptr);
// An input field with children "Placeholder" and "Text".
InputField& createInputField(GameObject& parent, std::string name, const RectSpec& where, std::string placeholder,
                             int fontSize = 28);
// A vertical list: the returned ScrollRect's object is the viewport, with a child "Content"
// anchored to its top that grows downward.
ScrollRect& createScrollView(GameObject& parent, std::string name, const RectSpec& where);

}  // namespace eng::ui
