#pragma once
// A UTF-8 label. The string is laid out inside the rect (wrapping at its width unless `wrap` is
// off, shrinking to fit with `bestFit`) and drawn into a picture at the screen's pixel size,
// made when the text is first drawn and kept until the string, the style or the canvas scale
// changes. Headless runs never draw, so they never touch a font.
//
// Unlike pictures, texts are no pointer targets by default: a label over a button must not
// swallow the button's clicks. Set raycastTarget for a text that is itself clickable.
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace eng::ui {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Text : public Graphic {
 public:
  Text();

  std::string text;
  std::string font;   // resource name, e.g. "Font/AGENCYB"; empty is the default (CJK) font
  int fontSize = 14;  // canvas units
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;      // false lets long lines run past the rect
  bool bestFit = false;  // shrinks the size (between minSize and maxSize) until the text fits
  int minSize = 10;
  int maxSize = 40;
  float lineSpacing = 1.0f;

  void populate(const UiDrawContext& ctx) override;

  // The picture made by the last draw, with the font size it used (best fit may have shrunk it).
  const ImagePtr& raster() const { return raster_; }
  int rasterisedPixelSize() const { return key_.pixelSize; }
  int usedFontSize() const { return usedFontSize_; }
  int rasterCount() const { return rasterCount_; }
  // The laid-out lines of the last draw.
  const TextLayoutResult& lastLayout() const { return layout_; }
  // The caret spot before byte `offset` of the drawn string, in element space: its bottom point
  // and height. False before the first draw.
  bool caretAt(std::size_t offset, glm::vec2& bottom, float& height) const;

 private:
  struct Key {
    std::string text, font;
    int pixelSize = 0, wrapWidth = -1, fitHeight = -1;
    FontStyle style = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 0;
    bool operator==(const Key&) const = default;
  };
  Rect blockRect(const Rect& r, float pixelScale) const;
  TextLayoutStyle styleFor(const FontFace* face, int pixelSize, int wrapWidth) const;

  Key key_;
  bool haveRaster_ = false;
  ImagePtr raster_;
  TextLayoutResult layout_;
  int usedFontSize_ = 0;
  int rasterCount_ = 0;
  float lastPixelScale_ = 1.0f;
  Rect lastBlock_;
};

}  // namespace eng::ui
