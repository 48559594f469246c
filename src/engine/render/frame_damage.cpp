#include "engine/render/frame_damage.h"

#include <algorithm>
#include <cmath>

namespace eng {

PixelRect intersection(const PixelRect& a, const PixelRect& b) {
  PixelRect r{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
  if (r.x1 <= r.x0 || r.y1 <= r.y0) return {};
  return r;
}

bool overlaps(const PixelRect& a, const PixelRect& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

namespace {

bool empty(const PixelRect& r) { return r.x1 <= r.x0 || r.y1 <= r.y0; }

PixelRect unite(const PixelRect& a, const PixelRect& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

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
    if (empty(top)) return {};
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

std::vector<PixelRect> disjointCover(std::vector<PixelRect> rects, std::size_t maxRects) {
  rects.erase(std::remove_if(rects.begin(), rects.end(), empty), rects.end());
  auto box = [](const std::vector<PixelRect>& rs) {
    PixelRect all = rs[0];
    for (const PixelRect& r : rs) all = unite(all, r);
    return std::vector<PixelRect>{all};
  };
  // A great many small changes (a scrolled list): one box is cheaper to find and to draw.
  if (rects.size() > 256) return box(rects);
  maxRects = std::max<std::size_t>(maxRects, 1);
  // Join overlapping rectangles until none overlap; a joined one goes on looking at the rest.
  auto joinOverlaps = [&] {
    for (bool joined = true; joined;) {
      joined = false;
      for (std::size_t i = 0; i < rects.size(); ++i)
        for (std::size_t j = i + 1; j < rects.size();) {
          if (overlaps(rects[i], rects[j])) {
            rects[i] = unite(rects[i], rects[j]);
            rects[j] = rects.back();
            rects.pop_back();
            joined = true;
          } else {
            ++j;
          }
        }
    }
  };
  joinOverlaps();
  if (rects.size() > 64) return box(rects);
  while (rects.size() > maxRects) {
    // Too many: join the pair that grows least, then look for overlaps again.
    std::size_t bi = 0, bj = 1;
    long long best = -1;
    for (std::size_t i = 0; i < rects.size(); ++i)
      for (std::size_t j = i + 1; j < rects.size(); ++j) {
        const long long growth = static_cast<long long>(unite(rects[i], rects[j]).area()) - rects[i].area() - rects[j].area();
        if (best < 0 || growth < best) {
          best = growth;
          bi = i;
          bj = j;
        }
      }
    rects[bi] = unite(rects[bi], rects[bj]);
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
    joinOverlaps();
  }
  return rects;
}

void FrameDamage::reset() {
  changes_ = {};
  haveLast_ = false;
  lastItems_.reset();
  lastUi_.clear();
}

std::optional<std::vector<PixelRect>> FrameDamage::update(bool continuous, std::optional<std::vector<PixelRect>> itemPixels,
                                                          const std::vector<const UiQuad*>& ui, int age, int width, int height) {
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
    all.insert(all.end(), changes_[static_cast<std::size_t>(i)].rects.begin(), changes_[static_cast<std::size_t>(i)].rects.end());
  }
  std::vector<PixelRect> cover = disjointCover(std::move(all), kMaxRects);
  long long area = 0;
  for (const PixelRect& r : cover) area += r.area();
  // Most of the picture changed: drawing it whole costs no more.
  if (area * 10 > static_cast<long long>(width) * height * 6) return std::nullopt;
  return cover;
}

}  // namespace eng
