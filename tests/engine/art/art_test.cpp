#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <future>
#include <set>
#include <string>

#include "engine/art/canvas.h"
#include "engine/art/pictogram.h"
#include "engine/art/sprites.h"

namespace {

using namespace eng::art;

int alphaAt(const eng::Image& img, int x, int y) {
  return img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4 + 3];
}
glm::ivec3 rgbAt(const eng::Image& img, int x, int y) {
  const uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
  return {p[0], p[1], p[2]};
}

// A caller's pictogram: a gold disc with a ring cut out of it and a dot of ink in the middle.
std::vector<Part> ringedDisc() {
  return {{circle({0, 0}, 0.8f), Paint::solid(rgb(0xFFD04A))},
          {ring({0, 0}, 0.5f, 0.12f), Paint::solid(rgb(0x000000)), Role::Cut},
          {circle({0, 0}, 0.15f), Paint::solid(rgb(0xFF0000)), Role::Ink}};
}
const Pictogram kRingedDisc{"RingedDisc", ringedDisc};
std::vector<Part> blueBadge() {
  return {{circle({0, 0}, 0.8f), Paint::solid(rgb(0x2040FF))}, {circle({0, 0}, 0.3f), Paint::solid(rgb(0xFFFFFF))}};
}
const Pictogram kBlueBadge{"BlueBadge", blueBadge};

TEST(ArtCache, SameParametersGiveTheSameImageAndAnyChangeANewOne) {
  PanelStyle a;
  a.width = 120;
  a.height = 50;
  const std::size_t before = cachedSpriteCount();
  eng::ImagePtr first = panel(a);
  EXPECT_EQ(panel(a), first);
  PanelStyle b = a;
  b.radius += 0.5f;
  EXPECT_NE(panel(b), first);
  IconStyle i;
  i.picture = &kRingedDisc;
  EXPECT_EQ(icon(i), icon(kRingedDisc, 96));
  i.mono = true;
  EXPECT_NE(icon(i), icon(kRingedDisc, 96));
  EXPECT_EQ(cachedSpriteCount(), before + 4);
  EXPECT_EQ(draw(SpriteRequest{a}), first) << "the batch path shares the cache";
}

TEST(ArtSprites, EachKindHasTheRequestedSize) {
  struct Case {
    SpriteRequest request;
    int w, h;
  };
  PanelStyle p;
  p.width = 200;
  p.height = 70;
  CircleStyle c;
  c.size = 40;
  BarStyle b;
  b.width = 300;
  b.height = 20;
  BadgeStyle g;
  g.size = 48;
  IconStyle i;
  i.picture = &kRingedDisc;
  i.size = 64;
  const Case cases[] = {{p, 200, 70}, {c, 40, 40}, {b, 300, 20},
                        {g, 48, 48},  {i, 64, 64}, {LogoStyle{&kBlueBadge, 128}, 128, 128}};
  for (const Case& k : cases) {
    eng::ImagePtr img = draw(k.request);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, k.w);
    EXPECT_EQ(img->height, k.h);
    EXPECT_EQ(img->rgba.size(), static_cast<std::size_t>(k.w) * k.h * 4);
  }
}

TEST(ArtSprites, RoundedPanelHasClearCornersSoftEdgesAndItsGradientAndOutline) {
  PanelStyle s;
  s.width = 160;
  s.height = 80;
  s.radius = 24;
  s.fill = rgb(0xFFFFFF);
  s.fill2 = rgb(0x000080);
  s.outline = rgb(0xFF0000);
  s.outlineWidth = 4;
  const eng::Image& img = *panel(s);
  for (auto [x, y] : {std::pair{0, 0}, {159, 0}, {0, 79}, {159, 79}, {3, 3}})
    EXPECT_EQ(alphaAt(img, x, y), 0) << x << "," << y;
  EXPECT_EQ(alphaAt(img, 80, 40), 255);
  // Along a row through the corner's curve, alpha climbs through in-between values: anti-aliased.
  std::set<int> levels;
  for (int x = 0; x < 24; ++x) levels.insert(alphaAt(img, x, 6));
  int between = 0;
  for (int a : levels) between += (a > 10 && a < 245) ? 1 : 0;
  EXPECT_GE(between, 1);
  EXPECT_EQ(rgbAt(img, 80, 1), glm::ivec3(255, 0, 0)) << "outline on the edge";
  const glm::ivec3 top = rgbAt(img, 80, 8), bottom = rgbAt(img, 80, 71);
  EXPECT_GT(top.r, 200) << "gradient starts light";
  EXPECT_LT(bottom.r, 60) << "and ends dark";
  EXPECT_GT(bottom.b, 100);
}

TEST(ArtSprites, ShadowStaysInsideTheImageAndRingIsHollow) {
  PanelStyle s;
  s.width = 100;
  s.height = 60;
  s.shadow = {{0, 0, 0, 0.5f}, {0, 4}, 4};
  const eng::Image& img = *panel(s);
  EXPECT_EQ(alphaAt(img, 50, 0), 0) << "the shape is inset so its shadow fits";
  EXPECT_GT(alphaAt(img, 50, 58), 0) << "the shadow shows below";
  EXPECT_LT(alphaAt(img, 50, 58), 200);
  CircleStyle r;
  r.size = 64;
  r.ringWidth = 6;
  const eng::Image& ring = *circle(r);
  EXPECT_EQ(alphaAt(ring, 32, 32), 0);
  EXPECT_EQ(alphaAt(ring, 32, 3), 255);
}

TEST(ArtSprites, PanelSliceBordersLeaveOnlyAFlatMiddleToStretch) {
  PanelStyle s;
  s.width = 72;
  s.height = 64;
  s.radius = 14;
  s.outline = rgb(0x000000);
  s.outlineWidth = 3;
  s.shadow = {{0, 0, 0, 0.4f}, {0, 4}, 3};
  const eng::Image& img = *panel(s);
  const glm::vec4 b = panelSliceBorder(s);  // left, bottom, right, top
  ASSERT_LT(b.x + b.z, 72.0f);
  ASSERT_LT(b.y + b.w, 64.0f);
  // Every column of the middle band is the same picture, so stretching it changes nothing.
  for (int y = 0; y < 64; ++y)
    for (int x = static_cast<int>(b.x); x < 72 - static_cast<int>(b.z); ++x)
      ASSERT_EQ(alphaAt(img, x, y), alphaAt(img, static_cast<int>(b.x), y)) << x << "," << y;
  // And every row of the middle band likewise.
  for (int x = 0; x < 72; ++x)
    for (int y = static_cast<int>(b.w); y < 64 - static_cast<int>(b.y); ++y)
      ASSERT_EQ(alphaAt(img, x, y), alphaAt(img, x, static_cast<int>(b.w))) << x << "," << y;
  EXPECT_LT(alphaAt(img, 1, 1), 60) << "the rounded corner lies inside the border";
}

TEST(ArtSprites, BarFillCoversItsFractionFromTheLeft) {
  for (float f : {0.0f, 0.25f, 0.5f, 1.0f}) {
    BarStyle b;
    b.width = 200;
    b.height = 20;
    b.fraction = f;
    b.track = rgb(0x000000);
    b.fill = rgb(0x00FF00);
    b.fill2 = rgb(0x00FF00);
    const eng::Image& img = *bar(b);
    int green = 0;
    for (int x = 0; x < 200; ++x) green += rgbAt(img, x, 10).g > 128 ? 1 : 0;
    EXPECT_NEAR(green, 200 * f, 4) << "fraction " << f;
    if (f > 0) {
      EXPECT_GT(rgbAt(img, 3, 10).g, 128) << "the fill starts at the left end";
    }
  }
}

// The caller's pictogram: in full colour with its paints inside a dark rim; in one colour the
// tint, the cut removed and the ink drawn back in the tint; an emblem's badge takes the rim; no
// picture at all is a clear image.
TEST(ArtPictogram, TheCallersPictureIsDrawnWithItsRolesInFullColourAndInOneColour) {
  const eng::Image& full = *icon(IconStyle{.picture = &kRingedDisc, .size = 64, .shadow = false});
  EXPECT_EQ(rgbAt(full, 32, 32), glm::ivec3(255, 0, 0)) << "ink in its own paint";
  EXPECT_EQ(rgbAt(full, 32 + 10, 32), glm::ivec3(255, 208, 74)) << "the body between ink and cut";
  EXPECT_EQ(rgbAt(full, 32 + 16, 32), glm::ivec3(0, 0, 0)) << "the cut in its own paint";
  EXPECT_EQ(rgbAt(full, 32 + 26, 32), glm::ivec3(0x2A, 0x24, 0x40)) << "the rim just outside the body";
  EXPECT_EQ(alphaAt(full, 0, 0), 0);

  const eng::Image& mono =
      *icon(IconStyle{.picture = &kRingedDisc, .size = 64, .mono = true, .tint = rgb(0x00FF00), .shadow = false});
  EXPECT_EQ(alphaAt(mono, 32 + 16, 32), 0) << "the cut is removed";
  for (int x : {32, 32 + 10, 32 + 22}) {
    EXPECT_EQ(alphaAt(mono, x, 32), 255) << x;
    EXPECT_EQ(rgbAt(mono, x, 32), glm::ivec3(0, 255, 0)) << x;
  }

  const eng::Image& badge = *logo({&kBlueBadge, 128});
  EXPECT_EQ(rgbAt(badge, 64, 64), glm::ivec3(255, 255, 255));
  EXPECT_EQ(rgbAt(badge, 64 + 40, 64), glm::ivec3(0x20, 0x40, 0xFF));
  const glm::ivec3 edge = rgbAt(badge, 64 + 52, 64);
  EXPECT_LT(edge.r + edge.g + edge.b, 3 * 80) << "the badge's dark rim";
  EXPECT_GT(alphaAt(badge, 64 + 52, 64), 200);

  for (const SpriteRequest& none : {SpriteRequest{IconStyle{.size = 20}}, SpriteRequest{LogoStyle{.size = 20}}}) {
    const eng::Image& clear = *draw(none);
    ASSERT_EQ(clear.width, 20);
    for (std::size_t k = 3; k < clear.rgba.size(); k += 4) ASSERT_EQ(clear.rgba[k], 0);
  }
}

// A scene builder's deferred sprites: the same pixels as drawn at once, handed out before they
// exist, shared with a twin asked inside the scope, and finished when the (inner) scope ends.
TEST(ArtDeferred, SpritesGetTheirPixelsWhenTheScopeEnds) {
  clearSpriteCache();
  PanelStyle panelStyle;
  panelStyle.width = 40;
  panelStyle.height = 24;
  IconStyle iconStyle;
  iconStyle.picture = &kRingedDisc;
  iconStyle.size = 48;
  const std::vector<uint8_t> panelPixels = panel(panelStyle)->rgba;
  const std::vector<uint8_t> iconPixels = icon(iconStyle)->rgba;
  clearSpriteCache();

  eng::ImagePtr p, twin, inner;
  {
    DeferredSprites outer(2);
    p = panel(panelStyle);
    twin = draw(SpriteRequest{panelStyle});
    EXPECT_EQ(p, twin);
    EXPECT_TRUE(p->rgba.empty());
    {
      DeferredSprites nested(1);
      inner = icon(iconStyle);
      EXPECT_TRUE(inner->rgba.empty());
      EXPECT_EQ(nested.pending(), 1u);
    }
    EXPECT_EQ(inner->rgba, iconPixels);
    EXPECT_EQ(outer.pending(), 1u);
    EXPECT_TRUE(p->rgba.empty());
  }
  EXPECT_EQ(p->width, 40);
  EXPECT_EQ(p->height, 24);
  EXPECT_EQ(p->rgba, panelPixels);
  EXPECT_GT(p->version, 0u);
  // After the scope a miss draws at once again, and a hit returns the finished sprite.
  EXPECT_EQ(panel(panelStyle), p);
  clearSpriteCache();
}

// Sprites drawn ahead on a preload's thread: a screen that asks for one while it is still being
// drawn gets it with its pixels, never half drawn or drawn twice, whether it asks inside a
// builder's scope (the scope's end waits) or outside one (the call waits).
TEST(ArtPreload, ASpriteAskedForWhileItsPreloadDrawsItArrivesDrawn) {
  PanelStyle inScope, outside;
  inScope.width = outside.width = 700;
  inScope.height = outside.height = 500;
  inScope.gloss = 1;
  outside.fill = {0.2f, 0.4f, 0.9f, 1.0f};
  clearSpriteCache();
  const std::vector<uint8_t> inScopePixels = panel(inScope)->rgba;
  const std::vector<uint8_t> outsidePixels = panel(outside)->rgba;
  clearSpriteCache();

  std::promise<void> inCache, asked;
  std::shared_future<void> askedFuture = asked.get_future().share();
  eng::ImagePtr drawnAhead;
  preloadSprites([&] {
    drawnAhead = panel(inScope);
    panel(outside);
    inCache.set_value();
    askedFuture.wait();  // the preload's own scope ends (and draws) only after the screen asked
  });
  inCache.get_future().wait();
  const std::size_t count = cachedSpriteCount();
  eng::ImagePtr got;
  {
    DeferredSprites screen(1);
    got = panel(inScope);
    EXPECT_EQ(got, drawnAhead);
    EXPECT_EQ(screen.pending(), 0u);  // not drawn a second time here
    asked.set_value();
  }
  EXPECT_EQ(got->rgba, inScopePixels);
  EXPECT_EQ(panel(outside)->rgba, outsidePixels);
  EXPECT_EQ(cachedSpriteCount(), count);
  waitForPreloads();
  clearSpriteCache();
}

// Sprites made before a mark and never uploaded give up their pixels, later ones keep theirs; a
// preload that asks for a freed one draws it again, to the same pixels, unless a GPU holds it,
// and a reader always gets them.
TEST(ArtPreload, UndrawnSpritesFreeTheirPixelsAndAPreloadDrawsThemAgain) {
  clearSpriteCache();
  PanelStyle early, late;
  early.width = late.width = 120;
  early.height = late.height = 80;
  late.fill = {0.9f, 0.3f, 0.2f, 1.0f};
  const eng::ImagePtr a = panel(early);
  const std::vector<uint8_t> pixels = a->rgba;
  const uint64_t mark = eng::Image::lastId() + 1;
  const eng::ImagePtr b = panel(late);
  EXPECT_EQ(releaseUndrawnSprites(mark), pixels.size());
  EXPECT_TRUE(a->released());
  EXPECT_FALSE(b->released());
  EXPECT_EQ(a->copyPixels(), pixels);  // drawn for the reader, still freed
  EXPECT_TRUE(a->released());

  preloadSprites([&] { EXPECT_EQ(panel(early), a); });
  waitForPreloads();
  EXPECT_FALSE(a->released());
  EXPECT_EQ(a->rgba, pixels);
  EXPECT_EQ(releaseUndrawnSprites(mark), pixels.size()) << "a sprite drawn again can be freed again";
  // One a GPU holds (the renderer's count) is left freed: nothing would read the pixels.
  a->noteGpuCopy(1);
  preloadSprites([&] { panel(early); });
  waitForPreloads();
  EXPECT_TRUE(a->released());
  a->noteGpuCopy(-1);
  clearSpriteCache();
}

}  // namespace
