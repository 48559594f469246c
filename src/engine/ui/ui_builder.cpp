/*
 * Builds UI objects from a placement and a few properties. The placement helpers fill in anchors,
 * pivot and size, and the creators stack on one another: an image is a rect with a component, and
 * a button or input field is an image with text children. Parents own the created objects through
 * the scene tree; callers get references for further setup.
 */
#include "engine/ui/ui_builder.h"

#include "engine/scene/engine.h"
#include "engine/ui/canvas.h"

namespace eng::ui {

RectSpec RectSpec::centered(glm::vec2 size, glm::vec2 position) {
  RectSpec s;
  s.size = size;
  s.position = position;
  return s;
}

// With the anchors on the parent's corners, size is a difference from the parent's size: an inset
// of 10 gives -20, so a parent 200 wide leaves 180.
RectSpec RectSpec::stretch(float inset) {
  RectSpec s;
  s.anchorMin = glm::vec2(0.0f);
  s.anchorMax = glm::vec2(1.0f);
  s.size = glm::vec2(-2.0f * inset);
  return s;
}

// Sharing the point between anchor and pivot makes the element hug that spot: {1, 1} puts its top
// right corner on the parent's.
RectSpec RectSpec::at(glm::vec2 anchor, glm::vec2 size, glm::vec2 position) {
  RectSpec s;
  s.anchorMin = s.anchorMax = s.pivot = anchor;
  s.size = size;
  s.position = position;
  return s;
}

RectSpec RectSpec::topBar(float height) {
  RectSpec s;
  s.anchorMin = {0.0f, 1.0f};
  s.anchorMax = {1.0f, 1.0f};
  // The pivot on the top edge keeps that edge in place when the height changes, so the element
  // grows downward.
  s.pivot = {0.5f, 1.0f};
  s.size = {0.0f, height};
  return s;
}

RectSpec RectSpec::bottomBar(float height) {
  RectSpec s;
  s.anchorMin = {0.0f, 0.0f};
  s.anchorMax = {1.0f, 0.0f};
  s.pivot = {0.5f, 0.0f};
  s.size = {0.0f, height};
  return s;
}

void applyRect(RectTransform& rt, const RectSpec& where) {
  rt.anchorMin = where.anchorMin;
  rt.anchorMax = where.anchorMax;
  rt.pivot = where.pivot;
  rt.sizeDelta = where.size;
  rt.setAnchoredPosition(where.position);
}

GameObject& createCanvas(Engine& engine, std::string name, int sortOrder) {
  GameObject& o = engine.createObject(std::move(name));
  // The canvas needs a RectTransform on its object; UiSystem passes over canvases without one.
  o.replaceTransform<RectTransform>();
  o.addComponent<Canvas>().sortOrder = sortOrder;
  return o;
}

GameObject& createRect(GameObject& parent, std::string name, const RectSpec& where) {
  GameObject& o = parent.createChild(std::move(name));
  applyRect(o.replaceTransform<RectTransform>(), where);
  return o;
}

GameObject& createImage(GameObject& parent, std::string name, const RectSpec& where, glm::vec4 color, ImagePtr sprite) {
  GameObject& o = createRect(parent, std::move(name), where);
  Image& img = o.addComponent<Image>();
  img.color = color;
  img.sprite = std::move(sprite);
  return o;
}

Text& createText(GameObject& parent, std::string name, const RectSpec& where, std::string text, int fontSize,
                 TextAnchor alignment, glm::vec4 color) {
  GameObject& o = createRect(parent, std::move(name), where);
  Text& t = o.addComponent<Text>();
  t.text = std::move(text);
  t.fontSize = fontSize;
  t.alignment = alignment;
  t.color = color;
  return t;
}

Button& createButton(GameObject& parent, std::string name, const RectSpec& where, std::string label, glm::vec4 color,
                     ImagePtr sprite) {
  GameObject& o = createImage(parent, std::move(name), where, color, std::move(sprite));
  Button& b = o.addComponent<Button>();
  b.targetGraphic = o.getComponent<Image>();
  if (!label.empty())
    createText(o, "Text", RectSpec::stretch(), std::move(label), 28, TextAnchor::MiddleCenter,
               glm::vec4(0.196f, 0.196f, 0.196f, 1.0f));
  return b;
}

InputField& createInputField(GameObject& parent, std::string name, const RectSpec& where, std::string placeholder,
                             int fontSize) {
  GameObject& o = createImage(parent, std::move(name), where);
  Text& ph = createText(o, "Placeholder", RectSpec::stretch(10.0f), std::move(placeholder), fontSize,
                        TextAnchor::MiddleLeft, glm::vec4(0.196f, 0.196f, 0.196f, 0.5f));
  // Neither label wraps, so a long entry stays on one line and may run past the rect.
  ph.wrap = false;
  // Created after the placeholder, and therefore drawn over it, as children are walked in order.
  Text& t = createText(o, "Text", RectSpec::stretch(10.0f), "", fontSize, TextAnchor::MiddleLeft,
                       glm::vec4(0.196f, 0.196f, 0.196f, 1.0f));
  t.wrap = false;
  InputField& f = o.addComponent<InputField>();
  f.targetGraphic = o.getComponent<Image>();
  f.textComponent = &t;
  f.placeholder = &ph;
  return f;
}

ScrollRect& createScrollView(GameObject& parent, std::string name, const RectSpec& where) {
  // The picture has zero alpha yet still takes the pointer, since raycasts don't look at colour.
  // Drags that start between the items thus reach the view.
  GameObject& view = createImage(parent, std::move(name), where, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
  // The content starts with no height and has to be given one as items are added.
  RectSpec contentSpec = RectSpec::topBar(0.0f);
  GameObject& content = createRect(view, "Content", contentSpec);
  ScrollRect& s = view.addComponent<ScrollRect>();
  s.setContent(&content);
  return s;
}

}  // namespace eng::ui
