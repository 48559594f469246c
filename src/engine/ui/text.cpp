/*
 * Draws a text block as one textured quad and finds the caret position within it. populate lays
 * out and rasterises the text only when a key of its inputs changes, then places the block in the
 * element's rect on each call. It also keeps the layout, font size, pixel scale and block
 * position, which caretAt reads, so the caret matches the last drawn text and needs a populate
 * before it. Layout runs in screen pixels, while results are divided by the pixel scale to return
 * to canvas units.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/font_library.h"
#include "engine/ui/utf8.h"

namespace eng::ui {
namespace {
// Both helpers rely on the TextAnchor values running row by row, three to a row: value 5 gives
// column 2 and row 1.
int column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower
bool isBold(FontStyle s) { return s == FontStyle::Bold || s == FontStyle::BoldAndItalic; }
bool isItalic(FontStyle s) { return s == FontStyle::Italic || s == FontStyle::BoldAndItalic; }
}  // namespace

Text::Text() {
  raycastTarget = false;
  color = glm::vec4(0.196f, 0.196f, 0.196f, 1.0f);
}

TextLayoutStyle Text::styleFor(const FontFace* face, int pixelSize, int wrapWidth) const {
  TextLayoutStyle st;
  st.face = face;
  st.pixelSize = pixelSize;
  st.bold = isBold(fontStyle);
  st.italic = isItalic(fontStyle);
  st.lineSpacing = lineSpacing;
  st.wrap = wrap;
  st.wrapWidth = wrapWidth;
  return st;
}

// The block keeps its own size even when larger than the rect, so it then spills over on the sides
// away from the alignment. As y points up, the upper row hangs from the rect's maximum y.
Rect Text::blockRect(const Rect& r, float ps) const {
  const glm::vec2 size = glm::vec2(static_cast<float>(layout_.width), static_cast<float>(layout_.height)) / ps;
  glm::vec2 min;
  switch (column(alignment)) {
    case 0:
      min.x = r.min.x;
      break;
    case 1:
      min.x = r.center().x - size.x * 0.5f;
      break;
    default:
      min.x = r.max().x - size.x;
      break;
  }
  switch (row(alignment)) {
    case 0:
      min.y = r.max().y - size.y;
      break;
    case 1:
      min.y = r.center().y - size.y * 0.5f;
      break;
    default:
      min.y = r.min.y;
      break;
  }
  return Rect{min, size};
}

void Text::populate(const UiDrawContext& ctx) {
  if (text.empty()) return;
  const float ps = ctx.pixelScale > 0 ? ctx.pixelScale : 1.0f;
  const Rect r = ctx.rect;
  Key key;
  key.text = text;
  key.font = font;
  key.style = fontStyle;
  key.alignment = alignment;
  key.lineSpacing = lineSpacing;
  // Sizes enter the key in pixels, so a new screen scale forces a new raster: size 20 at scale 1.5
  // is 30. Width counts only when wrapping and height only for best fit; otherwise a resize just
  // moves the quad. Colour is left out because it is applied when drawing.
  key.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(bestFit ? maxSize : fontSize) * ps)));
  key.wrapWidth = wrap ? std::max(1, static_cast<int>(std::floor(r.size.x * ps))) : -1;
  key.fitHeight = bestFit ? std::max(1, static_cast<int>(std::floor(r.size.y * ps))) : -1;

  if (!haveRaster_ || !(key == key_)) {
    const FontFace* face = FontLibrary::instance().face(font);
    const std::string clean = utf8::sanitise(text, true);
    int size = bestFit ? maxSize : fontSize;
    if (bestFit) {
      // The largest size in [minSize, maxSize] whose layout fits the rect; the smallest otherwise.
      int lo = std::min(minSize, maxSize), hi = std::max(minSize, maxSize), best = lo;
      // Binary search, which assumes that if a size fits, smaller ones do too. From 10 to 40 it
      // tries 25 first; if that fits, it goes on with 26 to 40. One pixel of slack is allowed each
      // way.
      while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const int px = std::max(1, static_cast<int>(std::lround(static_cast<float>(mid) * ps)));
        TextLayoutStyle trial = styleFor(face, px, key.wrapWidth);
        trial.measureOnly = true;  // only the chosen size is opened for good and drawn
        const TextLayoutResult l = TextLayouter(trial).layout(clean);
        if (l.ok && l.width <= static_cast<int>(std::floor(r.size.x * ps)) + 1 && l.height <= key.fitHeight + 1) {
          best = mid;
          lo = mid + 1;
        } else {
          hi = mid - 1;
        }
      }
      size = best;
    }
    usedFontSize_ = size;
    const int px = std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * ps)));
    TextLayoutStyle chosen = styleFor(face, px, key.wrapWidth);
    // A label's first picture comes from the face's measuring font, so no face is opened for it;
    // a label that changes opens its own size, whose glyphs then stay cached between changes.
    chosen.measureOnly = rasterCount_ == 0;
    const TextLayouter layouter(chosen);
    layout_ = layouter.layout(clean);
    static constexpr HorizontalAlign kAlign[3] = {HorizontalAlign::Left, HorizontalAlign::Center,
                                                  HorizontalAlign::Right};
    raster_ = layout_.ok ? layouter.rasterise(layout_, kAlign[column(alignment)]) : nullptr;
    // The key is stored even when the layout failed, so a failure is not retried until an input
    // changes.
    key_ = key;
    haveRaster_ = true;
    ++rasterCount_;
  }
  lastPixelScale_ = ps;
  if (!raster_) return;
  lastBlock_ = blockRect(r, ps);
  ctx.rectQuad(lastBlock_, {0, 0, 1, 1}, drawColor(ctx.alpha), raster_);
}

bool Text::caretAt(std::size_t offset, glm::vec2& bottom, float& height) const {
  if (!haveRaster_ || !layout_.ok) return false;
  const FontFace* face = FontLibrary::instance().face(font);
  const int px = std::max(1, static_cast<int>(std::lround(static_cast<float>(usedFontSize_) * lastPixelScale_)));
  const TextLayouter layouter(styleFor(face, px, key_.wrapWidth));
  const float ps = lastPixelScale_;
  std::size_t li = 0;
  // Picks the last line starting at or before the offset: with starts at 0 and 12, offset 15 falls
  // on the second line, 3 bytes in.
  for (std::size_t i = 0; i < layout_.lines.size(); ++i)
    if (offset >= layout_.lines[i].sourceStart) li = i;
  const TextLayoutLine& line = layout_.lines.empty() ? TextLayoutLine{} : layout_.lines[li];
  // The inner min keeps the unsigned subtraction from wrapping below zero; the outer one holds the
  // caret at the line's end.
  const std::size_t within = std::min(offset - std::min(offset, line.sourceStart), line.text.size());
  const int free = layout_.width - line.width;
  const int lineX = column(alignment) == 0 ? 0 : column(alignment) == 1 ? free / 2 : free;
  const float x = static_cast<float>(lineX + layouter.measure(std::string_view(line.text).substr(0, within))) / ps;
  const float top = static_cast<float>(static_cast<int>(li) * layout_.lineStep) / ps;
  height = static_cast<float>(layout_.fontHeight) / ps;
  bottom = glm::vec2(lastBlock_.min.x + x, lastBlock_.max().y - top - height);
  return true;
}

}  // namespace eng::ui
