#pragma once
// Sprites drawn from parameters: panels (rounded rectangles with gradient, outline and shadow),
// circles and rings, bars, badges, and the caller's pictograms as icons and emblems. Every function returns the same
// ImagePtr for the same parameters (a process-wide cache), so screens can ask freely.
//
// Sizes are pixels of the image. Shapes that cast a shadow are inset so the shadow stays inside
// the image. Colours are straight RGBA 0 .. 1. Call these from the main thread (Images take their
// ids there); drawAll spreads the drawing of a batch over worker threads.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/image.h"

namespace eng::art {

struct ShadowStyle {
  glm::vec4 color{0, 0, 0, 0};  // alpha 0: no shadow
  glm::vec2 offset{0, 3};       // pixels
  float blur = 4;               // pixels
};

// A rounded rectangle, e.g. a button or a dialog body.
struct PanelStyle {
  int width = 256;
  int height = 96;
  float radius = 20;        // corner radius in pixels
  glm::vec4 fill{1};        // top (or left) colour
  glm::vec4 fill2{-1};      // bottom (or right) colour; a negative red channel: same as fill
  bool horizontal = false;  // gradient runs left to right
  glm::vec4 outline{0, 0, 0, 0};
  float outlineWidth = 0;  // pixels, inside the shape
  float gloss = 0;         // 0 .. 1: a white sheen on the upper half
  ShadowStyle shadow;
  std::string key() const;
};

struct CircleStyle {
  int size = 96;
  glm::vec4 fill{1};
  glm::vec4 fill2{-1};  // bottom colour of a vertical gradient; negative red: same as fill
  glm::vec4 outline{0, 0, 0, 0};
  float outlineWidth = 0;
  float ringWidth = 0;  // > 0: a ring of this width (pixels) instead of a disc
  ShadowStyle shadow;
  std::string key() const;
};

// A progress bar: track with a fill from the left covering `fraction`.
struct BarStyle {
  int width = 256;
  int height = 28;
  float fraction = 1;  // 0 .. 1
  float radius = -1;   // pixels; negative: fully rounded ends
  glm::vec4 track{0.15f, 0.15f, 0.2f, 0.85f};
  glm::vec4 fill{0.3f, 0.85f, 0.45f, 1};
  glm::vec4 fill2{-1};  // bottom colour of the fill; negative red: a lighter-top sheen is made
  glm::vec4 outline{0, 0, 0, 0};
  float outlineWidth = 0;
  std::string key() const;
};

enum class BadgeShape { Circle, Star, Shield, Hexagon };

// A badge with an empty middle where the UI writes a number.
struct BadgeStyle {
  int size = 64;
  BadgeShape shape = BadgeShape::Circle;
  glm::vec4 fill{0.91f, 0.29f, 0.37f, 1};
  glm::vec4 fill2{-1};
  glm::vec4 outline{1, 1, 1, 1};
  float outlineWidth = 3;
  ShadowStyle shadow{{0, 0, 0, 0.35f}, {0, 2}, 2};
  std::string key() const;
};

struct Pictogram;

// A pictogram drawn as an icon: in full colour with a dark rim and a soft drop shadow, or in one
// colour (the tint) for tinting in the UI. No picture: a clear image of the size.
struct IconStyle {
  const Pictogram* picture = nullptr;
  int size = 96;
  bool mono = false;  // one colour (tint), details cut out: for tinting in the UI
  glm::vec4 tint{1};
  bool outline = true;  // a dark rim around the whole pictogram (full colour only)
  bool shadow = true;   // a soft drop shadow
  std::string key() const;
};

// An emblem: a pictogram whose first part is its badge, which takes the dark rim and the shadow.
struct LogoStyle {
  const Pictogram* emblem = nullptr;
  int size = 256;
  std::string key() const;
};

ImagePtr panel(const PanelStyle& s);
// The nine-slice borders of a panel sprite (left, bottom, right, top, in sprite pixels, as the UI
// Image takes them): corners, outline and shadow stay whole, and only the flat middle stretches,
// so one small panel sprite serves dialogs of any size.
glm::vec4 panelSliceBorder(const PanelStyle& s);
ImagePtr circle(const CircleStyle& s);
ImagePtr bar(const BarStyle& s);
ImagePtr badge(const BadgeStyle& s);
ImagePtr icon(const IconStyle& s);
inline ImagePtr icon(const Pictogram& picture, int size = 96) {
  return icon(IconStyle{.picture = &picture, .size = size});
}
ImagePtr logo(const LogoStyle& s);

// Any one sprite, for drawing many at once.
using SpriteRequest = std::variant<PanelStyle, CircleStyle, BarStyle, BadgeStyle, IconStyle, LogoStyle>;
ImagePtr draw(const SpriteRequest& request);
// Draws a screen's worth of sprites on worker threads (0: one per core, at most 8; 1: on this
// thread) and returns them in request order, cached like the single calls. Sprites are
// independent, so this is only faster.
std::vector<ImagePtr> drawAll(const std::vector<SpriteRequest>& requests, int threads = 0);

// While one lives on a thread, every sprite call on that thread that misses the cache returns at
// once an Image whose pixels are drawn when the scope ends, all of them together on worker threads
// (as drawAll). For scene builders, which only hand sprites to the UI: nothing may read a
// deferred sprite's pixels or size before the scope has ended. Scopes nest; the inner one draws
// what was asked inside it.
class DeferredSprites {
 public:
  explicit DeferredSprites(int threads = 0);
  ~DeferredSprites();
  DeferredSprites(const DeferredSprites&) = delete;
  DeferredSprites& operator=(const DeferredSprites&) = delete;
  // Sprites waiting for their pixels.
  std::size_t pending() const;

  struct Waiting;  // the sprites handed out so far
  Waiting* waiting() const { return waiting_.get(); }
  const DeferredSprites* outer() const { return outer_; }

 private:
  int threads_;
  DeferredSprites* outer_;
  std::unique_ptr<Waiting> waiting_;
};

// Draws in the background every sprite that `ask` asks for (`ask` runs on a thread of its own,
// inside a DeferredSprites scope there), so that a screen built later finds its sprites drawn.
// Returns at once. A sprite asked for on another thread while a preload is still drawing it is
// waited for: at once outside a DeferredSprites scope, or when the asking scope ends.
// `threads` as for DeferredSprites: a preload that need not hurry draws on fewer, and holds fewer
// canvases at once.
void preloadSprites(std::function<void()> ask, int threads = 0);
// Waits until every preload started so far has finished (before the cache may go away).
void waitForPreloads();

// Frees the pixels of every cached sprite with an id below `idsBelow` (see Image::lastId) drawn
// and still holding them (none drawn on screen so far: the renderer frees a sprite's pixels once
// the GPU holds it); each is drawn again when next needed, and a preload that asks for one draws
// it again at its end, on its workers, unless a GPU holds it (Image::onGpu). Returns the bytes freed. For
// a windowed program, never headless, where nothing uploads and every reader would draw them
// again.
std::size_t releaseUndrawnSprites(uint64_t idsBelow);
std::size_t cachedSpriteCount();
void clearSpriteCache();

}  // namespace eng::art
