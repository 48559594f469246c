#include "engine/render/pixel_rect.h"

#include <algorithm>

namespace eng {

PixelRect unite(const PixelRect& a, const PixelRect& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

bool overlaps(const PixelRect& a, const PixelRect& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

PixelRect intersection(const PixelRect& a, const PixelRect& b) {
  const PixelRect r{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
  return r.empty() ? PixelRect{} : r;
}

std::vector<PixelRect> disjointCover(std::vector<PixelRect> rects, std::size_t maxRects) {
  rects.erase(std::remove_if(rects.begin(), rects.end(), [](const PixelRect& r) { return r.empty(); }), rects.end());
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
        const long long growth =
            static_cast<long long>(unite(rects[i], rects[j]).area()) - rects[i].area() - rects[j].area();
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

}  // namespace eng
