#pragma once
// Rectangles of pixels in GL's frame (origin bottom-left, x1 and y1 past the end), for the parts
// of a frame that the static layer and partial frames deal in.
#include <cstddef>
#include <vector>

namespace eng {

struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int area() const { return (x1 - x0) * (y1 - y0); }
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  bool operator==(const PixelRect&) const = default;
};

// The smallest rectangle holding both.
PixelRect unite(const PixelRect& a, const PixelRect& b);
bool overlaps(const PixelRect& a, const PixelRect& b);
// Empty (all zero) when they share no pixel.
PixelRect intersection(const PixelRect& a, const PixelRect& b);

// Rectangles covering every pixel of `rects`, no two sharing a pixel, at most `maxRects` of them.
std::vector<PixelRect> disjointCover(std::vector<PixelRect> rects, std::size_t maxRects);

}  // namespace eng
