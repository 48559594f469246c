#pragma once
// Lays a UTF-8 string out in lines (hard breaks, word wrap, CJK characters breakable anywhere)
// and draws it into a white-on-transparent picture that a quad tints. Every character is drawn
// by the first font that has it: the style's face, then the CJK fallback. Pixel units throughout.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/image.h"

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace eng::ui {

struct FontFace;

enum class HorizontalAlign { Left, Center, Right };

struct TextLayoutStyle {
  const FontFace* face = nullptr;
  int pixelSize = 14;
  bool bold = false;
  bool italic = false;
  float lineSpacing = 1.0f;
  bool wrap = false;
  int wrapWidth = 0;  // pixels; used when wrap is set
  // Lay out and draw with FontLibrary::measuring() fonts (a shrink-to-fit label's trial sizes, a
  // label's first picture): no face is opened, and the layouter is good until the next such
  // layouter of the same face is made.
  bool measureOnly = false;
};

struct TextLayoutLine {
  std::string text;             // without the trailing spaces of a wrapped line
  std::size_t sourceStart = 0;  // byte range in the laid-out string
  std::size_t sourceEnd = 0;
  int width = 0;
};

struct TextLayoutResult {
  bool ok = false;  // false when no font could be opened
  std::vector<TextLayoutLine> lines;
  int width = 0;       // widest line
  int height = 0;      // all lines
  int lineStep = 0;    // from one line's top to the next, line spacing applied
  int fontHeight = 0;  // ascent + descent of one line
  int ascent = 0;
};

class TextLayouter {
 public:
  explicit TextLayouter(const TextLayoutStyle& style);
  bool ok() const { return primary_ != nullptr; }

  // Width in pixels of one line of text, no wrapping.
  int measure(std::string_view text) const;
  TextLayoutResult layout(std::string_view text) const;
  ImagePtr rasterise(const TextLayoutResult& layout, HorizontalAlign align) const;

 private:
  TTF_Font* fontFor(char32_t cp) const;
  TTF_Font* fallback() const;  // opened on first use
  template <typename Fn>
  void forEachRun(std::string_view text, Fn fn) const;

  TextLayoutStyle style_;
  TTF_Font* primary_ = nullptr;
  const FontFace* fallbackFace_ = nullptr;
  mutable TTF_Font* fallback_ = nullptr;
  mutable bool fallbackTried_ = false;
};

}  // namespace eng::ui
