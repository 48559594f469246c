/*
 * Decides which items of a pass can be kept in a cached image, which pixels the remaining items
 * may touch, and whether the cached image still matches. splitStatic sorts the items first; its
 * result feeds both the rectangle functions and staticLayerKey, whose bytes
 * StaticLayerPolicy::decide compares with earlier keys. wholeFrameKey reuses the layer's key for
 * complete passes and adds poses and UI quads. Only the policy keeps state between frames.
 */
#include "engine/render/static_layer.h"

#include "engine/render/frame_damage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/glm.hpp>
#include <type_traits>

namespace eng {
namespace {

// Appends raw object bytes to a vector it does not own. Keys are compared byte by byte, so a value
// that is equal but stored differently, such as 0.0 and -0.0, counts as a change.
class KeyWriter {
 public:
  explicit KeyWriter(std::vector<uint8_t>& out) : out_(out) {}
  template <class T>
  void put(const T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    const auto* p = reinterpret_cast<const uint8_t*>(&v);
    out_.insert(out_.end(), p, p + sizeof(T));
  }
  void put(bool b) { out_.push_back(b ? 1 : 0); }

 private:
  std::vector<uint8_t>& out_;
};

// A skinned item is kept out even when flagged static, because the layer's key records no bone
// matrices.
bool layerable(const DrawItem& d) { return d.isStatic && d.skin.empty(); }

}  // namespace

StaticSplit splitStatic(const FrameData& frame, const CameraPass& pass) {
  StaticSplit s;
  for (uint32_t i : pass.opaque) (layerable(frame.items[i]) ? s.statics : s.dynamics).push_back(i);
  // How far back anything drawn each frame may reach (by bounding spheres: a posed figure reaches
  // beyond its mesh's box).
  auto depth = [&](const DrawItem& d) { return glm::dot(d.boundsCentre - pass.position, pass.forward); };
  // With nothing drawn each frame this stays at -1e30, so the static transparent items all pass
  // the test below and go into the layer.
  float farthest = -1e30f;
  for (uint32_t i : s.dynamics) farthest = std::max(farthest, depth(frame.items[i]) + frame.items[i].boundsRadius);
  for (uint32_t i : pass.transparent)
    if (!layerable(frame.items[i])) farthest = std::max(farthest, depth(frame.items[i]) + frame.items[i].boundsRadius);
  // A static item's own box, not its bounding sphere: a long strip of crowd is far from the
  // camera along all its length.
  auto nearest = [&](const DrawItem& d) {
    const Bounds& b = d.mesh->bounds();
    float n = 1e30f;
    for (int c = 0; c < 8; ++c) {
      const glm::vec3 corner((c & 1) ? b.max.x : b.min.x, (c & 2) ? b.max.y : b.min.y, (c & 4) ? b.max.z : b.min.z);
      n = std::min(n, glm::dot(glm::vec3(d.model * glm::vec4(corner, 1.0f)) - pass.position, pass.forward));
    }
    return n;
  };
  // Worked case: a moving item at depth 10 with radius 2 sets farthest to 12. A static pane whose
  // nearest corner is at 12.5 joins the layer, while one at 11.9 is blended every frame. A tie
  // also stays out of the layer.
  for (uint32_t i : pass.transparent) {
    const DrawItem& d = frame.items[i];
    (layerable(d) && nearest(d) > farthest ? s.staticsBehind : s.transparent).push_back(i);
  }
  return s;
}

std::optional<PixelRect> itemPixels(const FrameData& frame, const glm::mat4& viewProjection, const DrawItem& d) {
  // The tightest box known: a posed mesh's own, a rigid mesh's bounds where its matrix puts them,
  // else a cube around the bounding sphere.
  glm::mat4 toClip = viewProjection;
  glm::vec3 bmin = d.boundsCentre - glm::vec3(d.boundsRadius), bmax = d.boundsCentre + glm::vec3(d.boundsRadius);
  if (d.hasPosedBox) {
    bmin = d.posedMin;
    bmax = d.posedMax;
  } else if (d.skin.empty() && d.mesh) {
    // Mesh bounds are in the mesh's own space, so the model matrix joins the transform here; the
    // other two boxes are already in world space.
    toClip = viewProjection * d.model;
    bmin = d.mesh->bounds().min;
    bmax = d.mesh->bounds().max;
  }
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (int c = 0; c < 8; ++c) {
    const glm::vec3 corner((c & 1) ? bmax.x : bmin.x, (c & 2) ? bmax.y : bmin.y, (c & 4) ? bmax.z : bmin.z);
    const glm::vec4 clip = toClip * glm::vec4(corner, 1.0f);
    // Dividing by a w near zero or below would mirror the corner or throw it far off, so no
    // rectangle could be relied on to contain the item.
    if (clip.w <= 1e-4f) return std::nullopt;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    lo = glm::min(lo, ndc);
    hi = glm::max(hi, ndc);
  }
  // Two pixels of margin for rounding at the edges.
  PixelRect r{static_cast<int>(std::floor((lo.x * 0.5f + 0.5f) * static_cast<float>(frame.width))) - 2,
              static_cast<int>(std::floor((lo.y * 0.5f + 0.5f) * static_cast<float>(frame.height))) - 2,
              static_cast<int>(std::ceil((hi.x * 0.5f + 0.5f) * static_cast<float>(frame.width))) + 2,
              static_cast<int>(std::ceil((hi.y * 0.5f + 0.5f) * static_cast<float>(frame.height))) + 2};
  // The upper ends are exclusive. On a target 800 wide, NDC x from -0.5 to 0.5 gives 200 to 600,
  // and 198 to 602 with the margin; an upper NDC of 1.5 would give 1002 and is cut to 800.
  r = {std::max(r.x0, 0), std::max(r.y0, 0), std::min(r.x1, frame.width), std::min(r.y1, frame.height)};
  if (r.x1 <= r.x0 || r.y1 <= r.y0) return PixelRect{};
  return r;
}

std::optional<std::vector<PixelRect>> pixelsOverLayer(const FrameData& frame, const CameraPass& pass,
                                                      const StaticSplit& split) {
  const glm::mat4 vp = pass.projection * pass.view;
  std::vector<PixelRect> rects;
  rects.reserve(split.dynamics.size() + split.transparent.size());
  for (const std::vector<uint32_t>* list : {&split.dynamics, &split.transparent})
    for (uint32_t i : *list) {
      const std::optional<PixelRect> r = itemPixels(frame, vp, frame.items[i]);
      if (!r) return std::nullopt;
      // An item off the target still adds its empty rectangle, so the list keeps one entry for
      // each item, in drawing order.
      rects.push_back(*r);
    }
  return rects;
}

std::vector<PixelRect> depthNeeded(const FrameData& frame, const CameraPass& pass, const StaticSplit& split,
                                   std::size_t maxRects) {
  const std::optional<std::vector<PixelRect>> items = pixelsOverLayer(frame, pass, split);
  // One unbounded item makes the other rectangles pointless, so a single one covers the target.
  if (!items) return {PixelRect{0, 0, frame.width, frame.height}};
  return disjointCover(*items, maxRects);
}

// Writes the fields in a fixed order, so equal inputs give equal bytes. A new setting that affects
// the layer's pixels must be added here, or a stale layer would be reused. Listed items need both
// a mesh and a material, as both are dereferenced.
std::vector<uint8_t> staticLayerKey(const FrameData& frame, const CameraPass& pass, const StaticSplit& split) {
  std::vector<uint8_t> key;
  key.reserve(256 + (split.statics.size() + split.staticsBehind.size()) * 128);
  KeyWriter w(key);
  w.put(frame.width);
  w.put(frame.height);
  w.put(pass.view);
  w.put(pass.projection);
  w.put(pass.position);
  w.put(static_cast<int>(pass.clear));
  w.put(pass.clearColor);
  w.put(frame.ambient);
  w.put(frame.lights.size());
  for (const LightData& l : frame.lights) {
    w.put(l.direction);
    w.put(l.color);
  }
  auto item = [&](uint32_t i) {
    const DrawItem& d = frame.items[i];
    const Material& m = *d.material;
    w.put(d.mesh->id());
    w.put(d.mesh->version());
    w.put(d.model);
    w.put(m.color);
    w.put(m.mainTexture ? m.mainTexture->id : uint64_t{0});
    w.put(m.mainTexture ? m.mainTexture->version : uint32_t{0});
    w.put(m.unlit);
    w.put(m.vertexLit);
    w.put(m.doubleSided);
    w.put(m.specular);
    w.put(m.shininess);
  };
  // Each list is preceded by its length; without it, an item moving from one list to the other
  // could leave the bytes unchanged.
  w.put(split.statics.size());
  for (uint32_t i : split.statics) item(i);
  w.put(split.staticsBehind.size());
  for (uint32_t i : split.staticsBehind) item(i);
  return key;
}

std::vector<uint8_t> wholeFrameKey(const FrameData& frame, const std::vector<const UiQuad*>& ui) {
  std::vector<uint8_t> key;
  key.reserve(256 + frame.items.size() * 160 + ui.size() * 96);
  KeyWriter w(key);
  w.put(frame.passes.size());
  for (const CameraPass& pass : frame.passes) {
    // Treating every item as static makes staticLayerKey cover the whole pass, moving items
    // included.
    StaticSplit all;
    all.statics = pass.opaque;
    all.staticsBehind = pass.transparent;
    const std::vector<uint8_t> k = staticLayerKey(frame, pass, all);
    w.put(k.size());
    key.insert(key.end(), k.begin(), k.end());
    for (const std::vector<uint32_t>* list : {&pass.opaque, &pass.transparent})
      for (uint32_t i : *list) {
        // Poses are missing from the key above, so they follow here; the count is written even
        // when it is zero, to keep neighbouring items apart.
        w.put(frame.items[i].skin.size());
        for (const glm::mat4& m : frame.items[i].skin) w.put(m);
      }
  }
  // The size is written again because a frame without passes would otherwise not record it.
  w.put(frame.width);
  w.put(frame.height);
  w.put(ui.size());
  // Each quad as drawn (frame_damage.h): a change smaller than a pixel changes no pixel.
  for (const UiQuad* q : ui) {
    const DrawnQuad d = drawnQuad(*q);
    // The flag comes first because the two forms of a quad write different data.
    w.put(d.aligned);
    if (d.aligned) {
      for (int32_t v : {d.x0, d.y0, d.x1, d.y1, d.u0, d.v0, d.u1, d.v1}) w.put(v);
    } else {
      for (const glm::vec2& p : d.pos) w.put(p);
      for (const glm::vec2& p : d.uv) w.put(p);
    }
    w.put(d.color);
    w.put(q->texture ? q->texture->id : uint64_t{0});
    w.put(q->texture ? q->texture->version : uint32_t{0});
    w.put(d.clip.has_value());
    if (d.clip) w.put(*d.clip);
  }
  return key;
}

// For keys A, A, A, B, A the answers are DrawDirect, Redraw, Reuse, DrawDirect, Reuse: B leaves
// the held layer alone, so A is still valid afterwards. After invalidate, an unchanged key gives
// Redraw at once.
StaticLayerPolicy::Action StaticLayerPolicy::decide(const std::vector<uint8_t>& key) {
  Action a = Action::DrawDirect;
  if (!held_.empty() && key == held_) {
    a = Action::Reuse;
  } else if (key == last_) {
    a = Action::Redraw;
    // Recorded before the caller has drawn anything, so a layer that could not be drawn must be
    // reported through invalidate.
    held_ = key;
  }
  last_ = key;
  return a;
}

}  // namespace eng
