#include "engine/render/frame_damage.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

int floorPx(float v) { return static_cast<int>(std::floor(std::clamp(v, -1e6f, 1e6f))); }
int ceilPx(float v) { return static_cast<int>(std::ceil(std::clamp(v, -1e6f, 1e6f))); }

}  // namespace

PixelRect uiQuadPixels(const UiQuad& q, int width, int height) {
  float minX = q.pos[0].x, maxX = q.pos[0].x, minY = q.pos[0].y, maxY = q.pos[0].y;
  for (const glm::vec2& p : q.pos) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {0, 0, width, height};
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  // A pixel of margin for rounding; y still counts down from the top here.
  PixelRect top{floorPx(minX) - 1, floorPx(minY) - 1, ceilPx(maxX) + 1, ceilPx(maxY) + 1};
  if (q.clip) {
    const glm::vec4& c = *q.clip;
    top = intersection(top, {floorPx(c.x), floorPx(c.y), ceilPx(c.x + c.z), ceilPx(c.y + c.w)});
    if (top.empty()) return {};
  }
  return intersection({top.x0, height - top.y1, top.x1, height - top.y0}, {0, 0, width, height});
}

namespace {

bool sameShape(const UiQuad& a, const UiQuad& b) {
  for (int i = 0; i < 4; ++i)
    if (a.pos[i] != b.pos[i] || a.uv[i] != b.uv[i]) return false;
  return a.color == b.color && a.clip == b.clip;
}

}  // namespace

bool FrameDamage::QuadSig::same(const UiQuad& q) const {
  if (!sameShape(quad, q)) return false;
  if (!q.texture) return texture == 0;
  return texture == q.texture->id && version == q.texture->version;
}

void FrameDamage::reset() {
  changes_ = {};
  haveLast_ = false;
  lastItems_.reset();
  lastUi_.clear();
}

std::optional<std::vector<PixelRect>> FrameDamage::update(bool continuous,
                                                          std::optional<std::vector<PixelRect>> itemPixels,
                                                          const std::vector<const UiQuad*>& ui, int age, int width,
                                                          int height) {
  Change change;
  if (continuous && haveLast_ && width == lastWidth_ && height == lastHeight_ && itemPixels && lastItems_) {
    change.everywhere = false;
    change.rects = *lastItems_;
    change.rects.insert(change.rects.end(), itemPixels->begin(), itemPixels->end());
    // The UI's quads paint in order: past the common start and end of the two lists, every quad
    // of either list marks its pixels.
    const std::size_t before = lastUi_.size(), after = ui.size(), common = std::min(before, after);
    std::size_t head = 0, tail = 0;
    while (head < common && lastUi_[head].same(*ui[head])) ++head;
    while (tail < common - head && lastUi_[before - 1 - tail].same(*ui[after - 1 - tail])) ++tail;
    for (std::size_t i = head; i + tail < before; ++i) change.rects.push_back(lastUi_[i].pixels);
    for (std::size_t i = head; i + tail < after; ++i) change.rects.push_back(uiQuadPixels(*ui[i], width, height));
  }
  std::rotate(changes_.rbegin(), changes_.rbegin() + 1, changes_.rend());
  changes_[0] = std::move(change);
  lastItems_ = std::move(itemPixels);
  lastUi_.clear();
  for (const UiQuad* q : ui) {
    QuadSig sig;
    sig.quad = *q;
    sig.quad.texture.reset();
    sig.texture = q->texture ? q->texture->id : 0;
    sig.version = q->texture ? q->texture->version : 0;
    sig.pixels = uiQuadPixels(*q, width, height);
    lastUi_.push_back(std::move(sig));
  }
  lastWidth_ = width;
  lastHeight_ = height;
  haveLast_ = true;

  if (age < 1 || age > kMaxAge) return std::nullopt;
  std::vector<PixelRect> all;
  for (int i = 0; i < age; ++i) {
    if (changes_[static_cast<std::size_t>(i)].everywhere) return std::nullopt;
    all.insert(all.end(), changes_[static_cast<std::size_t>(i)].rects.begin(),
               changes_[static_cast<std::size_t>(i)].rects.end());
  }
  std::vector<PixelRect> cover = disjointCover(std::move(all), kMaxRects);
  long long area = 0;
  for (const PixelRect& r : cover) area += r.area();
  // Most of the picture changed: drawing it whole costs no more.
  if (area * 10 > static_cast<long long>(width) * height * 6) return std::nullopt;
  return cover;
}

}  // namespace eng
