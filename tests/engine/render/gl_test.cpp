// Tests that draw with the GL backend on an offscreen context (SDL's offscreen driver, EGL). They
// skip, saying why, on a machine with no GL driver.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/render/custom_renderer.h"
#include "engine/render/gl_shader.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "render_scene.h"

namespace {

namespace fs = std::filesystem;
using glm::vec3;
using glm::vec4;

constexpr int kW = 160, kH = 90;

struct Rgb {
  int r, g, b;
};
std::ostream& operator<<(std::ostream& o, const Rgb& c) { return o << "(" << c.r << "," << c.g << "," << c.b << ")"; }

Rgb pixel(const eng::Image& img, int x, int y) {
  const uint8_t* p = img.rgba.data() + (static_cast<std::size_t>(y) * img.width + x) * 4;
  return {p[0], p[1], p[2]};
}
Rgb expected(vec3 c) {
  return {static_cast<int>(c.r * 255.0f + 0.5f), static_cast<int>(c.g * 255.0f + 0.5f),
          static_cast<int>(c.b * 255.0f + 0.5f)};
}
::testing::AssertionResult near(Rgb got, Rgb want, int tol = 3) {
  if (std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol && std::abs(got.b - want.b) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << got << ", want " << want;
}

using rendertest::quad;
// Pixels of the window's back buffer, rows top to bottom, as images run.
eng::Image windowPixels(eng::Window& window) {
  eng::Image img;
  img.width = kW;
  img.height = kH;
  std::vector<uint8_t> back(static_cast<std::size_t>(kW) * kH * 4);
  window.makeCurrent();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, back.data());
  const std::size_t row = static_cast<std::size_t>(kW) * 4;
  for (int y = kH - 1; y >= 0; --y)
    img.rgba.insert(img.rgba.end(), back.begin() + static_cast<std::ptrdiff_t>(y * row),
                    back.begin() + static_cast<std::ptrdiff_t>((y + 1) * row));
  return img;
}

int differingPixels(const eng::Image& a, const eng::Image& b, int tol = 1) {
  if (a.rgba.size() != b.rgba.size()) return kW * kH;
  int n = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) n += !near(pixel(a, x, y), pixel(b, x, y), tol);
  return n;
}

// A picture whose texels all differ, so that a shift of its sampling points shows.
eng::ImagePtr rampImage(int w, int h) {
  auto img = std::make_shared<eng::Image>();
  img->width = w;
  img->height = h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int v : {40 + 200 * x / std::max(1, w - 1), 30 + 180 * y / std::max(1, h - 1), 90, 255})
        img->rgba.push_back(static_cast<uint8_t>(v));
  return img;
}

// A bar filled from the left to `fill` of its width, its texture cut with it (as a filled image).
eng::UiQuad filledBar(float x, float y, float w, float h, float fill, const eng::ImagePtr& tex) {
  eng::UiQuad q = quad(x, y, w * fill, h);
  q.uv[1].x = q.uv[2].x = fill;
  q.texture = tex;
  return q;
}

// A side camera over a static ground and a static pillar, and a box that moves.
struct PillarScene {
  eng::Camera& cam;
  eng::MeshRenderer& pillar;
  eng::MeshRenderer& mover;
};
PillarScene pillarScene(eng::Engine& e, vec3 moverAt) {
  auto& cam = rendertest::addSideCamera(e, {9, 1.5f, 0}, 8.0f, 45.0f);
  cam.backgroundColor = {0.1f, 0.1f, 0.15f, 1.0f};
  rendertest::addLight(e, glm::normalize(vec3(-1, -2, -0.5f)), 0.9f);
  auto& ground = rendertest::addMesh(e, eng::meshes::box({12, 0.2f, 12}), {0.2f, 0.6f, 0.3f, 1}, {0, -0.1f, 0});
  auto& pillar = rendertest::addMesh(e, eng::meshes::box({1, 2, 1}), {0.8f, 0.7f, 0.2f, 1}, {1, 1, 0});
  ground.isStatic = pillar.isStatic = true;
  auto& mover = rendertest::addMesh(e, eng::meshes::box({0.6f, 0.6f, 0.6f}), {0.3f, 0.4f, 0.9f, 1}, moverAt);
  return {cam, pillar, mover};
}

// One hidden offscreen window for the whole suite; each test makes its own engine and renderer.
class RenderGl : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { window_ = eng::Window::createOffscreen(kW, kH, &why_).release(); }
  static void TearDownTestSuite() {
    delete window_;
    window_ = nullptr;
  }
  void SetUp() override {
    if (!window_) GTEST_SKIP() << "no GL context available: " << why_;
    ASSERT_EQ(window_->drawableSize(), glm::ivec2(kW, kH));
    previous_ = eng::setLogSink([this](eng::LogLevel level, std::string_view line) {
      if (level == eng::LogLevel::Error) errors_.emplace_back(line);
    });
  }
  void TearDown() override {
    if (!window_) return;
    eng::setLogSink(previous_);
    for (const std::string& e : errors_)
      if (e.find("GL error") != std::string::npos) ADD_FAILURE() << e;
  }
  eng::Image capture(eng::Renderer& r) {
    std::string error;
    std::optional<eng::Image> img = r.capture(&error);
    EXPECT_TRUE(img) << error;
    return img ? *img : eng::Image{};
  }

  static eng::Window* window_;
  static std::string why_;
  eng::LogSink previous_;
  std::vector<std::string> errors_;
};
eng::Window* RenderGl::window_ = nullptr;
std::string RenderGl::why_;

TEST_F(RenderGl, ShadersBuildAsCoreAndEsAndErrorsQuoteTheLine) {
  // A desktop context also takes ES 3.00 sources; an ES context takes only those.
  const std::vector<bool> variants = window_->gles() ? std::vector<bool>{true} : std::vector<bool>{false, true};
  for (bool gles : variants) {
    for (const eng::ShaderSource* s : {&eng::kLitShader, &eng::kVertexLitShader, &eng::kUiShader, &eng::kEdgeFilterShader}) {
      eng::GlShader sh;
      std::string error;
      EXPECT_TRUE(sh.build(*s, gles, &error)) << s->name << (gles ? " as ES 3.00: " : " as 330 core: ") << error;
    }
  }
  const eng::ShaderSource broken{
      "broken", eng::kUiShader.vertex,
      "out vec4 fragColor;\nvoid main() {\n  fragColor = vec4(notDeclaredAnywhere, 1.0);\n}\n"};
  eng::GlShader sh;
  std::string error;
  EXPECT_FALSE(sh.build(broken, window_->gles(), &error));
  EXPECT_NE(error.find("line 3:   fragColor = vec4(notDeclaredAnywhere, 1.0);"), std::string::npos) << error;
  ASSERT_FALSE(errors_.empty());
  EXPECT_NE(errors_.back().find("notDeclaredAnywhere"), std::string::npos);
}

// A unit box in front of the camera with its +x face toward it; the light arrives from several
// directions. Lambert: colour x (ambient + max(n . -dir, 0)), no highlight.
TEST_F(RenderGl, LitBoxIsShadedByTheLightAndTheClearColourFillsTheRest) {
  const vec3 albedo(0.8f, 0.3f, 0.2f);
  struct Case {
    const char* what;
    vec3 direction;
    float lambert;
  } cases[] = {
      {"head on", {-1, 0, 0}, 1.0f},
      {"from above at 45 degrees", glm::normalize(vec3(-1, -1, 0)), 0.70711f},
      {"from the right at 60 degrees", glm::normalize(vec3(-0.5f, 0, -0.8660254f)), 0.5f},
      {"from behind", {1, 0, 0.0001f}, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Engine e;
    auto& cam = rendertest::addSideCamera(e, {5, 0, 0}, 0.0f, 30.0f);
    cam.backgroundColor = {0.1f, 0.2f, 0.3f, 1.0f};
    rendertest::addLight(e, c.direction, 1.0f, vec3(0.2f));
    auto& box = rendertest::addMesh(e, eng::meshes::box(), vec4(albedo, 1.0f), {0, 0, 0});
    box.material->specular = 0.0f;
    eng::Renderer r(e, window_);
    const eng::Image img = capture(r);
    ASSERT_EQ(img.width, kW);
    EXPECT_TRUE(near(pixel(img, kW / 2, kH / 2), expected(albedo * (0.2f + c.lambert))));
    EXPECT_TRUE(near(pixel(img, 1, 1), expected({0.1f, 0.2f, 0.3f})));
    EXPECT_TRUE(near(pixel(img, kW - 2, kH - 2), expected({0.1f, 0.2f, 0.3f})));
  }
}

// What worldToScreenPoint says and what the GPU draws must agree, or UI pinned to the world
// (markers, hit-test overlays) drifts: a small box to +z shows on the right, at that point.
TEST_F(RenderGl, DrawnPositionMatchesWorldToScreenPoint) {
  eng::Engine e;
  auto& cam = rendertest::addSideCamera(e, {8, 1.5f, 0.5f}, 8.0f, 40.0f);
  cam.backgroundColor = {0, 0, 0, 1};
  auto& marker = rendertest::addMesh(e, eng::meshes::box(vec3(0.3f)), {1, 1, 0, 1}, {0, 2.0f, 2.0f});
  marker.material->unlit = true;
  eng::Renderer r(e, window_);
  const glm::vec3 s = cam.worldToScreenPoint(marker.transform().position());
  EXPECT_GT(s.x, kW / 2 + 10);
  EXPECT_LT(s.y, kH / 2);  // above the camera's eye line
  const eng::Image img = capture(r);
  EXPECT_TRUE(near(pixel(img, static_cast<int>(s.x), static_cast<int>(s.y)), {255, 255, 0}, 1));
  EXPECT_TRUE(near(pixel(img, kW - static_cast<int>(s.x), static_cast<int>(s.y)), {0, 0, 0}, 1));
  EXPECT_TRUE(near(pixel(img, static_cast<int>(s.x), kH - static_cast<int>(s.y)), {0, 0, 0}, 1));
}

// A camera with a picture of its own draws into it once per request, at the picture's size, and
// never on the screen: the screen keeps its own camera's view, before and after.
TEST_F(RenderGl, CameraWithAPictureDrawsIntoItOncePerRequestAndNeverOnTheScreen) {
  eng::Engine e;
  auto& screen = rendertest::addSideCamera(e, {5, 0, 0}, 0.0f, 30.0f);
  screen.backgroundColor = {0, 0, 0, 1};
  auto& portrait = rendertest::addSideCamera(e, {5, 10, 0}, 0.0f, 30.0f);  // 10 m up: the other box
  portrait.backgroundColor = {0, 1, 0, 1};
  portrait.depth = -1;  // drawn first if it ever reached the screen, and main() if it counted
  auto pic = std::make_shared<eng::Image>();
  pic->width = 40;
  pic->height = 30;
  pic->rgba.assign(40 * 30 * 4, 0);
  portrait.targetImage = pic;
  for (auto [colour, y] : {std::pair{vec4(0, 0, 1, 1), 0.0f}, std::pair{vec4(1, 0, 0, 1), 10.0f}})
    rendertest::addMesh(e, eng::meshes::box(), colour, {0, y, 0}).material->unlit = true;
  eng::Renderer r(e, window_);
  EXPECT_EQ(eng::Camera::main(), &screen);

  auto screenShowsItsOwnView = [&] {
    const eng::Image img = capture(r);
    EXPECT_TRUE(near(pixel(img, kW / 2, kH / 2), {0, 0, 255}, 1));
    EXPECT_TRUE(near(pixel(img, 1, 1), {0, 0, 0}, 1));
  };
  screenShowsItsOwnView();
  EXPECT_EQ(pic->version, 0u) << "nothing asked for the picture yet";

  portrait.targetPending = true;
  screenShowsItsOwnView();
  EXPECT_FALSE(portrait.targetPending);
  EXPECT_EQ(pic->version, 1u);
  ASSERT_EQ(pic->rgba.size(), 40u * 30u * 4u);
  EXPECT_TRUE(near(pixel(*pic, 20, 15), {255, 0, 0}, 1)) << "the box in the portrait camera's view";
  EXPECT_TRUE(near(pixel(*pic, 1, 1), {0, 255, 0}, 1)) << "its own background";
  EXPECT_EQ(pic->rgba[3], 255) << "an opaque picture";

  screenShowsItsOwnView();
  EXPECT_EQ(pic->version, 1u) << "drawn once per request, not every frame";
  portrait.gameObject().setActive(false);
  portrait.targetPending = true;
  screenShowsItsOwnView();
  EXPECT_EQ(pic->version, 1u) << "a camera switched off draws nothing";
}

// Textures read the right way round on the faces a camera sees: the image's left column on the
// left, its top row at the top (a mirrored box face or cylinder is easy to miss in a picture).
TEST_F(RenderGl, TexturesFaceTheViewerTheRightWayRound) {
  // Quadrants: red, blue over green, blue; big enough that filtering stays inside a quadrant.
  auto img = std::make_shared<eng::Image>();
  img->width = img->height = 16;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const bool right = x >= 8, bottom = y >= 8;
      const uint8_t px[4] = {uint8_t(!right && !bottom ? 255 : 0), uint8_t(!right && bottom ? 255 : 0),
                             uint8_t(right ? 255 : 0), 255};
      img->rgba.insert(img->rgba.end(), px, px + 4);
    }
  struct Case {
    const char* what;
    eng::MeshPtr mesh;
  } cases[] = {
      {"box face", eng::meshes::box(glm::vec3(1.6f))},
      {"cylinder side", eng::meshes::cylinder(0.8f, 1.6f)},  // and its seam is at the back
      {"sphere", eng::meshes::sphere(0.8f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Engine e;
    rendertest::addSideCamera(e, {5, 0, 0}, 0.0f, 30.0f).backgroundColor = {0, 0, 0, 1};
    auto& r = rendertest::addMesh(e, c.mesh, {1, 1, 1, 1}, {0, 0, 0});
    r.material->unlit = true;
    r.material->mainTexture = img;
    eng::Renderer renderer(e, window_);
    const eng::Image out = capture(renderer);
    const int dx = 12, dy = 12;
    EXPECT_TRUE(near(pixel(out, kW / 2 - dx, kH / 2 - dy), {255, 0, 0}, 2)) << "upper left";
    EXPECT_TRUE(near(pixel(out, kW / 2 + dx, kH / 2 - dy), {0, 0, 255}, 2)) << "upper right";
    EXPECT_TRUE(near(pixel(out, kW / 2 - dx, kH / 2 + dy), {0, 255, 0}, 2)) << "lower left";
  }
}

// Depth writes are off for transparent meshes, so only far-to-near order gives the right blend.
TEST_F(RenderGl, TransparentMeshesBlendFarToNearOverOpaqueOnes) {
  eng::Engine e;
  rendertest::addSideCamera(e, {6, 0, 0}, 0.0f, 30.0f).backgroundColor = {0, 0, 1, 1};
  auto add = [&](vec4 color, float x) {
    auto& q = rendertest::addMesh(e, eng::meshes::box({0.1f, 2.0f, 2.0f}), color, {x, 0, 0});
    q.material->unlit = true;
    q.material->transparent = color.a < 1.0f;
    return &q;
  };
  add({1, 0, 0, 0.5f}, 1.0f);  // nearest, added first
  add({0, 1, 0, 0.5f}, 0.0f);
  add({0, 0, 0, 1.0f}, -1.0f);  // opaque black wall behind both
  eng::Renderer r(e, window_);
  // Over black: green at half, then red at half over that.
  EXPECT_TRUE(near(pixel(capture(r), kW / 2, kH / 2), {128, 64, 0}, 2));
  EXPECT_TRUE(near(pixel(capture(r), 2, 2), {0, 0, 255}, 1));
}

TEST_F(RenderGl, UiQuadsDrawInOrderClippedBlendedAndTexturedTopDown) {
  eng::Engine e;
  eng::Renderer r(e, window_);
  auto img = std::make_shared<eng::Image>();
  img->width = img->height = 2;
  img->rgba = {255, 255, 255, 255, 0, 0, 0, 255,  // top row: white, black
               0,   0,   0,   255, 0, 0, 0, 255};
  const eng::ImagePtr tex = img;
  r.addUiProvider([&](eng::UiDrawList& l, int w, int h) {
    EXPECT_EQ(w, kW);
    EXPECT_EQ(h, kH);
    l.quads.push_back(quad(0, 0, kW, kH, {1, 0, 0, 1}));      // red everywhere
    l.quads.push_back(quad(0, 0, kW / 2, kH, {0, 1, 0, 1}));  // green on the left half
    auto clipped = quad(0, 0, kW, kH, {0, 0, 1, 1});          // blue, but only in the clip
    clipped.clip = vec4(100, 10, 20, 30);
    l.quads.push_back(clipped);
    l.quads.push_back(quad(20, 50, 20, 20, {1, 1, 1, 0.5f}));  // half-transparent white on green
    auto textured = quad(120, 60, 20, 20, {1, 1, 1, 1});
    textured.texture = tex;
    l.quads.push_back(textured);
  });
  const eng::Image out = capture(r);
  EXPECT_TRUE(near(pixel(out, 10, 10), {0, 255, 0}, 0));   // green over red
  EXPECT_TRUE(near(pixel(out, 140, 80), {255, 0, 0}, 0));  // only red
  EXPECT_TRUE(near(pixel(out, 110, 20), {0, 0, 255}, 0));  // inside the clip
  EXPECT_TRUE(near(pixel(out, 110, 45), {255, 0, 0}, 0));  // below the clip
  EXPECT_TRUE(near(pixel(out, 95, 20), {255, 0, 0}, 0));   // left of the clip
  EXPECT_TRUE(near(pixel(out, 30, 60), {128, 255, 128}, 1));
  EXPECT_TRUE(near(pixel(out, 122, 62), {255, 255, 255}, 8));  // the image's top-left texel
  EXPECT_TRUE(near(pixel(out, 137, 77), {0, 0, 0}, 8));
  // The clip and the texture take calls of their own; the white square joins the first call, past
  // the clipped quad whose pixels it does not touch.
  EXPECT_EQ(r.stats().uiBatches, 3);
}

// GPU copies follow their sources: a bumped version re-uploads, a dead image or mesh is freed,
// and an invalid mesh is refused rather than read out of bounds.
TEST_F(RenderGl, GpuCopiesFollowImagesAndMeshes) {
  eng::Engine e;
  rendertest::addSideCamera(e, {5, 0, 0}, 0.0f, 30.0f).backgroundColor = {0, 0, 0, 1};
  auto mesh = eng::meshes::box();
  mesh->fillColor({1, 0, 0, 1});
  auto& box = rendertest::addMesh(e, mesh, {1, 1, 1, 1}, {0, 0, 0});
  box.material->unlit = true;
  eng::Renderer r(e, window_);

  auto img = std::make_shared<eng::Image>();
  img->width = img->height = 1;
  img->rgba = {0, 255, 0, 255};
  r.addUiProvider([&](eng::UiDrawList& l, int, int) {
    if (!img) return;
    auto q = quad(0, 0, 10, 10, {1, 1, 1, 1});
    q.texture = img;
    l.quads.push_back(q);
  });
  eng::Image out = capture(r);
  EXPECT_TRUE(near(pixel(out, 5, 5), {0, 255, 0}, 0));
  EXPECT_TRUE(near(pixel(out, kW / 2, kH / 2), {255, 0, 0}, 0));
  EXPECT_EQ(r.stats().textures, 1u);
  EXPECT_EQ(r.stats().meshes, 1u);

  img->rgba = {0, 0, 255, 255};
  ++img->version;
  mesh->fillColor({1, 1, 0, 1});
  out = capture(r);
  EXPECT_TRUE(near(pixel(out, 5, 5), {0, 0, 255}, 0));
  EXPECT_TRUE(near(pixel(out, kW / 2, kH / 2), {255, 255, 0}, 0));

  img.reset();
  mesh->indices[0] = 1000;
  mesh->markDirty();
  out = capture(r);
  EXPECT_EQ(r.stats().textures, 0u);
  EXPECT_TRUE(near(pixel(out, kW / 2, kH / 2), {0, 0, 0}, 0));
  ASSERT_FALSE(errors_.empty());
  EXPECT_NE(errors_.back().find("index 1000"), std::string::npos) << errors_.back();

  box.mesh.reset();
  mesh.reset();
  capture(r);
  EXPECT_EQ(r.stats().meshes, 0u);
}

// A picture that can draw its pixels again frees them once the GPU has them; a renderer that
// starts afresh (as after a lost context) and a reader on the CPU both get them back. One that
// cannot draw them again keeps them.
TEST_F(RenderGl, RedrawablePicturesFreeTheirPixelsOnceUploaded) {
  eng::Engine e;
  rendertest::addSideCamera(e, {5, 0, 0}, 0.0f, 30.0f).backgroundColor = {0, 0, 0, 1};
  int redraws = 0;
  auto redrawable = std::make_shared<eng::Image>();
  redrawable->width = redrawable->height = 1;
  redrawable->rgba = {0, 255, 0, 255};
  redrawable->redraw = [&redraws] {
    ++redraws;
    return std::vector<uint8_t>{0, 255, 0, 255};
  };
  auto plain = std::make_shared<eng::Image>();
  plain->width = plain->height = 1;
  plain->rgba = {0, 0, 255, 255};
  auto provider = [&](eng::UiDrawList& l, int, int) {
    auto q = quad(0, 0, 10, 10, {1, 1, 1, 1});
    q.texture = redrawable;
    l.quads.push_back(q);
    q = quad(20, 0, 30, 10, {1, 1, 1, 1});
    q.texture = plain;
    l.quads.push_back(q);
  };
  for (int context = 0; context < 2; ++context) {
    eng::Renderer r(e, window_);
    r.addUiProvider(provider);
    const eng::Image out = capture(r);
    EXPECT_TRUE(near(pixel(out, 5, 5), {0, 255, 0}, 0)) << "context " << context;
    EXPECT_TRUE(near(pixel(out, 25, 5), {0, 0, 255}, 0)) << "context " << context;
    EXPECT_TRUE(redrawable->released());
    EXPECT_TRUE(redrawable->rgba.empty());
    EXPECT_FALSE(plain->released());
    EXPECT_EQ(plain->rgba.size(), 4u);
    capture(r);  // still on the GPU: nothing drawn again
    EXPECT_EQ(redraws, context) << "context " << context;
  }
  EXPECT_EQ(redrawable->copyPixels(), (std::vector<uint8_t>{0, 255, 0, 255}));
  EXPECT_EQ(redraws, 2);
}

// A redrawable 1x1 picture of one colour that counts its redraws and the threads they ran on.
// With `meet`, a redraw waits (up to two seconds, once) until redraws have run on two threads.
struct Rendezvous {
  std::mutex m;
  std::condition_variable cv;
  std::set<std::thread::id> seen;
  bool gaveUp = false;
  void arrive() {
    std::unique_lock<std::mutex> lock(m);
    seen.insert(std::this_thread::get_id());
    cv.notify_all();
    if (!gaveUp && !cv.wait_for(lock, std::chrono::seconds(2), [&] { return seen.size() >= 2; })) gaveUp = true;
  }
};
struct CountedPicture {
  std::shared_ptr<eng::Image> image = std::make_shared<eng::Image>();
  std::shared_ptr<std::vector<std::thread::id>> redraws = std::make_shared<std::vector<std::thread::id>>();
  explicit CountedPicture(std::vector<uint8_t> rgba, std::shared_ptr<Rendezvous> meet = nullptr) {
    image->width = image->height = 1;
    image->rgba = rgba;
    image->redraw = [rgba, log = redraws, meet] {
      if (meet) meet->arrive();
      static std::mutex m;
      std::lock_guard<std::mutex> lock(m);
      log->push_back(std::this_thread::get_id());
      return rgba;
    };
  }
};

// Some frames into a new screen, the copies of pictures none of those frames drew are freed,
// and drawn again when next shown; what the frames show stays, the static layer's pictures
// too, though a frame from the layer never asks for them.
TEST_F(RenderGl, TexturesNotDrawnSinceAScreenChangeAreFreedAndComeBack) {
  eng::Engine e;
  auto scene = pillarScene(e, {2.5f, 0.8f, -3});
  CountedPicture wall({200, 100, 50, 255}), before({0, 255, 0, 255}), after({0, 0, 255, 255});
  scene.pillar.material->mainTexture = wall.image;
  eng::ImagePtr showing = before.image;  // the picture the UI shows
  auto provider = [&](eng::UiDrawList& l, int, int) {
    auto q = quad(0, 0, 10, 10, {1, 1, 1, 1});
    q.texture = showing;
    l.quads.push_back(q);
  };
  eng::Renderer r(e, window_);
  r.setSkipUnchangedFrames(false);
  r.addUiProvider(provider);
  r.renderFrame();
  r.renderFrame();
  ASSERT_EQ(r.stats().textures, 2u);  // the wall and the first picture
  const uint64_t reusesBefore = r.stats().staticLayerReuses;

  showing = after.image;
  r.dropUndrawnTexturesAfter(3);
  for (int i = 0; i < 3; ++i) r.renderFrame();
  EXPECT_GT(r.stats().staticLayerReuses, reusesBefore + 1) << "the frames did not come from the layer";
  EXPECT_EQ(r.stats().textures, 2u) << "the wall and the second picture stay, the first goes";
  EXPECT_TRUE(before.image->released());
  EXPECT_TRUE(wall.redraws->empty()) << "the static layer's picture was freed and drawn again";

  showing = before.image;
  r.renderFrame();
  EXPECT_TRUE(near(pixel(windowPixels(*window_), 5, 5), {0, 255, 0}, 0));
  EXPECT_EQ(before.redraws->size(), 1u);
  EXPECT_EQ(r.stats().textures, 3u);
  r.renderFrame();
  EXPECT_EQ(before.redraws->size(), 1u) << "kept once drawn again";
}

// The freed pixels of the pictures a frame needs are drawn again side by side on workers, each
// once, and the frame shows every one of them.
TEST_F(RenderGl, PicturesShownAgainAreRedrawnSideBySide) {
  eng::Engine e;
  rendertest::addSideCamera(e, {5, 0, 0}, 0.0f, 30.0f).backgroundColor = {0, 0, 0, 1};
  auto meet = std::make_shared<Rendezvous>();
  std::vector<CountedPicture> pictures;
  for (int i = 0; i < 6; ++i)
    pictures.emplace_back(std::vector<uint8_t>{uint8_t(40 * i), 255, uint8_t(200 - 30 * i), 255}, meet);
  auto provider = [&](eng::UiDrawList& l, int, int) {
    for (int i = 0; i < 6; ++i) {
      auto q = quad(static_cast<float>(20 * i), 0, 10, 10, {1, 1, 1, 1});
      q.texture = pictures[static_cast<std::size_t>(i)].image;
      l.quads.push_back(q);
    }
  };
  {
    eng::Renderer first(e, window_);
    first.addUiProvider(provider);
    capture(first);
  }
  for (const CountedPicture& p : pictures) {
    ASSERT_TRUE(p.image->released());
    ASSERT_TRUE(p.redraws->empty());
  }
  eng::Renderer r(e, window_);  // a new context's cache: every picture is drawn again
  r.addUiProvider(provider);
  const eng::Image out = capture(r);
  std::set<std::thread::id> threads;
  for (int i = 0; i < 6; ++i) {
    const CountedPicture& p = pictures[static_cast<std::size_t>(i)];
    EXPECT_TRUE(near(pixel(out, 20 * i + 5, 5), {40 * i, 255, 200 - 30 * i}, 0)) << i;
    ASSERT_EQ(p.redraws->size(), 1u) << i;
    threads.insert(p.redraws->front());
  }
  if (std::thread::hardware_concurrency() >= 2) {
    EXPECT_GT(threads.size(), 1u) << "every picture was drawn again on one thread";
  }
}

// The window path (draw into the default framebuffer, then present) gives the same picture as
// the image path screenshots use.
TEST_F(RenderGl, WindowFrameMatchesTheCapturedImage) {
  eng::Engine e;
  rendertest::buildArena(e, 9);
  eng::RendererOptions opts;
  opts.presentAfterFrame = false;
  eng::Renderer r(e, window_, opts);
  r.addUiProvider([](eng::UiDrawList& l, int w, int h) { rendertest::fillPanel(l, w, h, 20); });
  e.step(1.0f / 60);
  const eng::Image back = windowPixels(*window_);
  EXPECT_EQ(differingPixels(back, capture(r)), 0);
  // Every box the camera sees and the ground take a draw each; the panel's quads share one.
  const eng::FrameData f = r.gatherFrame({kW, kH});
  ASSERT_EQ(f.passes.size(), 1u);
  EXPECT_GT(f.passes[0].opaque.size(), 5u);
  EXPECT_EQ(r.stats().drawCalls, static_cast<int>(f.passes[0].opaque.size()) + 1);
}

// Frames that start from the static layer look exactly like frames that draw every item: a box
// moving in front of and behind a static one (the layer's depth hides it), a crowd strip
// blended behind everything, and changes to the static items themselves.
TEST_F(RenderGl, StaticLayerFramesMatchFramesThatDrawEveryItem) {
  eng::Engine e;
  auto [cam, pillar, mover] = pillarScene(e, {0, 0.8f, -3});
  auto& strip = rendertest::addMesh(e, eng::meshes::box({0.1f, 2, 10}), {0.9f, 0.3f, 0.3f, 0.5f}, {-5, 1.2f, 0});
  strip.material->transparent = true;
  strip.isStatic = true;

  eng::Renderer layered(e, window_);
  eng::Renderer plain(e, window_);
  plain.setStaticLayerEnabled(false);
  auto expectSame = [&](const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(differingPixels(capture(layered), capture(plain)), 0);
  };
  // Across the pillar's front (x = 2.5) and behind it (x = -0.5).
  for (int i = 0; i < 8; ++i) {
    mover.transform().localPosition = {i < 4 ? 2.5f : -0.5f, 0.8f, -3.0f + 1.2f * static_cast<float>(i % 4)};
    expectSame("the box moves");
  }
  EXPECT_GE(layered.stats().staticLayerReuses, 5u);
  EXPECT_EQ(plain.stats().staticLayerReuses, 0u);

  pillar.material->color = {0.2f, 0.8f, 0.9f, 1};
  expectSame("a static item changes colour");
  pillar.transform().localPosition.z = 1.0f;
  expectSame("a static item moves");
  const uint64_t reused = layered.stats().staticLayerReuses;
  for (int i = 0; i < 3; ++i) {
    cam.transform().localPosition.y = 1.5f + 0.05f * static_cast<float>(i + 1);
    expectSame("the camera shakes");
  }
  EXPECT_EQ(layered.stats().staticLayerReuses, reused);  // a new picture each frame: drawn directly
}

// Frames drawn into the window only where they changed look exactly like frames drawn whole:
// a box moving in front of and behind a static pillar under a translucent bar, a label that
// changes, a quad that moves and one cut by a clip, a dimming quad over everything, and a
// frame in which nothing changes.
TEST_F(RenderGl, PartialWindowFramesMatchWholeFrames) {
  eng::Engine e;
  eng::MeshRenderer& mover = pillarScene(e, {2.5f, 0.8f, -3}).mover;

  struct Ui {
    vec4 label{1, 1, 1, 1};
    float slider = 10;
    bool dim = false;
  } ui;
  auto fill = [&ui](eng::UiDrawList& l, int w, int) {
    l.quads.push_back(quad(0, 30, static_cast<float>(w), 12, {0, 0, 0, 0.5f}));
    l.quads.push_back(quad(4, 4, 30, 10, ui.label));
    l.quads.push_back(quad(ui.slider, 70, 12, 12, {0.9f, 0.2f, 0.2f, 0.8f}));
    eng::UiQuad cut = quad(100, 60, 40, 25, {0.2f, 0.9f, 0.9f, 1});
    cut.clip = glm::vec4(110, 50, 20, 30);
    l.quads.push_back(cut);
    if (ui.dim) l.quads.push_back(quad(0, 0, static_cast<float>(w), 90, {0, 0, 0, 0.4f}));
  };
  eng::Renderer r(e, window_);
  r.addUiProvider(fill);
  r.setSkipUnchangedFrames(false);  // a frame like the last is drawn too, as a partial frame
  eng::Renderer whole(e, window_);
  whole.setStaticLayerEnabled(false);
  whole.addUiProvider(fill);
  auto expectSame = [&](const char* what) {
    SCOPED_TRACE(what);
    r.renderFrame();
    const eng::Image back = windowPixels(*window_);
    EXPECT_EQ(differingPixels(back, capture(whole)), 0);
  };
  for (int i = 0; i < 3; ++i) expectSame("the first frames");
  for (int i = 0; i < 8; ++i) {
    mover.transform().localPosition = {i < 4 ? 2.5f : -0.5f, 0.8f, -3.0f + 1.2f * static_cast<float>(i % 4)};
    if (i == 2) ui.label = {1, 0.8f, 0.1f, 1};
    ui.slider = 10.0f + 9.0f * static_cast<float>(i);
    expectSame("the box and the slider move");
  }
  const uint64_t partial = r.stats().partialFrames;
  EXPECT_GE(partial, 6u);
  expectSame("nothing changes");
  ui.dim = true;
  expectSame("a dialog's shade comes up");
  mover.transform().localPosition.z = 0.5f;
  expectSame("the box moves under the shade");
  ui.dim = false;
  expectSame("the shade goes");
  // The shade's coming and going change every pixel: those two frames are whole.
  EXPECT_EQ(r.stats().partialFrames, partial + 2);

  // Off, every frame is whole.
  r.setPartialFramesEnabled(false);
  const uint64_t before = r.stats().partialFrames;
  mover.transform().localPosition.z = -1.0f;
  expectSame("partial frames switched off");
  EXPECT_EQ(r.stats().partialFrames, before);
}

// A frame the window already shows is neither drawn nor presented; any change, a frame drawn
// into the window by someone else, or the window losing part of its picture draws again.
TEST_F(RenderGl, FramesTheWindowAlreadyShowsAreNeitherDrawnNorPresented) {
  eng::Engine e;
  eng::MeshRenderer& mover = pillarScene(e, {2.5f, 0.8f, -3}).mover;
  vec4 label{1, 1, 1, 1};
  float labelX = 4, badgeX = 120, barFill = 0.5f;
  const eng::ImagePtr ramp = rampImage(8, 2);
  auto fill = [&](eng::UiDrawList& l, int, int) {
    l.quads.push_back(quad(labelX, 4, 30, 10, label));
    eng::UiQuad badge = quad(badgeX, 20, 24, 12);
    badge.texture = ramp;
    l.quads.push_back(badge);
    l.quads.push_back(filledBar(40, 60, 100, 8, barFill, ramp));
  };
  eng::Renderer r(e, window_);
  r.addUiProvider(fill);
  eng::Renderer other(e, window_);
  other.setStaticLayerEnabled(false);
  other.addUiProvider(fill);
  struct Step {
    const char* what;
    std::function<void()> change;
    bool draws;
  };
  SDL_Event exposed{};
  exposed.type = SDL_WINDOWEVENT;
  exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
  exposed.window.windowID = SDL_GetWindowID(window_->sdlWindow());
  const std::vector<Step> steps = {
      {"the first frame", [] {}, true},
      {"the same again", [] {}, false},
      {"and again", [] {}, false},
      {"a quad changes colour", [&] { label = {1, 0.5f, 0, 1}; }, true},
      {"the same again", [] {}, false},
      {"an item moves", [&] { mover.transform().localPosition.z = -1.0f; }, true},
      {"another renderer drew into the window", [&] { other.renderFrame(); }, true},
      {"the same again", [] {}, false},
      {"part of the window was uncovered", [&] { window_->handleEvent(exposed); }, true},
      {"the same again", [] {}, false},
      // What is compared is the picture as drawn: the window must then equal the new frame.
      {"the bar fills by less than a pixel", [&] { barFill = 0.503f; }, false},
      {"the bar's edge passes a pixel centre", [&] { barFill = 0.51f; }, true},
      {"a plain quad moves by a fraction of a pixel", [&] { labelX = 4.3f; }, false},
      {"a pictured quad moves by a fraction of a pixel", [&] { badgeX = 120.3f; }, true},
      {"a plain quad moves by a whole pixel", [&] { labelX = 5.3f; }, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.change();
    const uint64_t presents = window_->presents();
    const uint64_t unchanged = r.stats().unchangedFrames;
    r.renderFrame();
    EXPECT_EQ(r.presentedLastFrame(), s.draws);
    EXPECT_EQ(window_->presents(), presents + (s.draws ? 1 : 0));
    EXPECT_EQ(r.stats().unchangedFrames, unchanged + (s.draws ? 0 : 1));
    EXPECT_EQ(differingPixels(windowPixels(*window_), capture(other), 0), 0);
  }
}

// A screen of UI alone (no camera, as the loading screen) over a window that keeps its pixels is
// drawn only where its quads changed, and shows what a whole frame shows; a camera coming in
// draws whole again.
TEST_F(RenderGl, UiAloneFramesAreDrawnOnlyWhereTheyChanged) {
  eng::Engine e;
  const eng::ImagePtr backdrop = rampImage(4, 16), bar = rampImage(16, 1);
  float barFill = 0.0f;
  auto fill = [&](eng::UiDrawList& l, int w, int h) {
    eng::UiQuad back = quad(0, 0, static_cast<float>(w), static_cast<float>(h));
    back.texture = backdrop;
    l.quads.push_back(back);
    l.quads.push_back(quad(60, 30, 40, 20, {0.9f, 0.8f, 0.3f, 0.7f}));
    l.quads.push_back(filledBar(20, 70, 120, 6, barFill, bar));
  };
  eng::Renderer r(e, window_);
  r.addUiProvider(fill);
  eng::Renderer whole(e, window_);
  whole.addUiProvider(fill);
  const uint64_t partial = r.stats().partialFrames;
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    barFill = 0.07f * static_cast<float>(i);
    r.renderFrame();
    EXPECT_EQ(differingPixels(windowPixels(*window_), capture(whole), 0), 0);
  }
  // Every frame after the first changed only the bar.
  EXPECT_EQ(r.stats().partialFrames, partial + 7);
  pillarScene(e, {2.5f, 0.8f, -3});
  barFill = 0.8f;
  const uint64_t before = r.stats().partialFrames;
  r.renderFrame();
  EXPECT_EQ(r.stats().partialFrames, before);
  EXPECT_EQ(differingPixels(windowPixels(*window_), capture(whole), 0), 0);
}

// At a render scale below 1 the window's 3D is drawn smaller and stretched: it differs from the
// whole-size picture only along edges, while the UI over it stays pixel-exact, a moving item
// through the static layer lands where it should, and screenshots stay whole-size.
TEST_F(RenderGl, RenderScaleDrawsTheSceneSmallerAndTheUiWhole) {
  eng::Engine e;
  eng::MeshRenderer& mover = pillarScene(e, {2.5f, 0.8f, -3}).mover;
  auto fill = [](eng::UiDrawList& l, int, int) {
    l.quads.push_back(quad(7, 5, 1, 60, {1, 0, 1, 1}));  // one pixel wide: a stretch would smear it
    l.quads.push_back(quad(20, 70, 50, 9, {0.1f, 0.9f, 0.2f, 0.7f}));
  };
  eng::Renderer r(e, window_);
  r.addUiProvider(fill);
  r.setRenderScale(0.5f);
  eng::Renderer whole(e, window_);
  whole.addUiProvider(fill);
  for (float z : {-3.0f, -1.0f, 1.0f}) {
    SCOPED_TRACE(z);
    mover.transform().localPosition.z = z;
    r.renderFrame();
    r.renderFrame();  // the second frame draws from the static layer
    const eng::Image window = windowPixels(*window_);
    const eng::Image full = capture(r);
    EXPECT_EQ(differingPixels(full, capture(whole)), 0) << "a screenshot is not drawn whole";
    EXPECT_LT(differingPixels(window, full), kW * kH / 8) << "more than the edges differ";
    EXPECT_GT(differingPixels(window, full), 0) << "the scene was not drawn smaller";
    for (int y = 5; y < 65; ++y) ASSERT_TRUE(near(pixel(window, 7, y), {255, 0, 255}, 0)) << y;
    EXPECT_TRUE(near(pixel(window, 6, 30), pixel(full, 6, 30), 12));
  }
  EXPECT_GE(r.stats().staticLayerReuses, 3u);
}

// Anti-aliasing, in each mode, into the window and into a screenshot: a white slab tilted across
// the view has an edge of intermediate pixels only when smoothed, and a 1-pixel UI line over it
// stays exact. The same at a render scale of 0.5, where the smoothed 3D is stretched.
TEST_F(RenderGl, AntiAliasingSmoothsTheSceneEdgesAndNeverTheUi) {
  eng::Engine e;
  auto& cam = rendertest::addSideCamera(e, {8, 0, 0}, 0.0f, 40.0f);
  cam.backgroundColor = {0, 0, 0, 1};
  eng::MeshRenderer& slab = rendertest::addMesh(e, eng::meshes::box({0.2f, 6, 1.4f}), {1, 1, 1, 1}, {0, 0, 0});
  slab.material->unlit = true;
  slab.transform().localRotation = glm::angleAxis(glm::radians(28.0f), vec3(1, 0, 0));
  auto fill = [](eng::UiDrawList& l, int, int) { l.quads.push_back(quad(80, 0, 1, 90, {1, 0, 1, 1})); };
  // Neither background nor slab: the edge's blend.
  auto blended = [](const eng::Image& img) {
    int n = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const Rgb p = pixel(img, x, y);
        n += p.r > 24 && p.r < 231 && p.r == p.g && p.g == p.b;
      }
    return n;
  };
  struct Case {
    eng::AntiAliasing mode;
    float scale;
  } cases[] = {{eng::AntiAliasing::Off, 1.0f},  {eng::AntiAliasing::Msaa, 1.0f}, {eng::AntiAliasing::Edge, 1.0f},
               {eng::AntiAliasing::Msaa, 0.5f}, {eng::AntiAliasing::Edge, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << eng::antiAliasingName(c.mode) << " at " << c.scale);
    eng::Renderer r(e, window_);
    r.addUiProvider(fill);
    r.setAntiAliasing(c.mode);
    r.setRenderScale(c.scale);
    r.renderFrame();
    const eng::Image window = windowPixels(*window_);
    const eng::Image shot = capture(r);
    for (const eng::Image* img : {&window, &shot}) {
      SCOPED_TRACE(img == &window ? "the window" : "a screenshot");
      // Both edges of the slab cross the whole height: about 2 x 90 edge pixels.
      if (c.mode == eng::AntiAliasing::Off && (c.scale == 1.0f || img == &shot))
        EXPECT_EQ(blended(*img), 0);
      else
        EXPECT_GT(blended(*img), 90);
      for (int y = 0; y < kH; ++y) ASSERT_TRUE(near(pixel(*img, 80, y), {255, 0, 255}, 0)) << y;
    }
  }
}

// Smoothed frames drawn from the static layer, and drawn into the window only where they changed,
// look like frames drawn whole with every item: exactly for the edge filter, and for MSAA exactly
// between the layer's whole and partial frames (the layer keeps each pixel resolved, so a moving
// edge over a static one blends with the resolved colour: a few pixels may differ from a frame
// with every item multisampled). A screenshot between two frames leaves the next one right.
// With partial frames off, the window's whole frames start from the layer's finished picture and
// draw the scene only around the items: the same pictures again.
TEST_F(RenderGl, AntiAliasedLayerAndPartialFramesMatchWholeFrames) {
  for (auto [mode, partial] : {std::pair{eng::AntiAliasing::Msaa, true}, std::pair{eng::AntiAliasing::Edge, true},
                               std::pair{eng::AntiAliasing::Msaa, false}, std::pair{eng::AntiAliasing::Edge, false}}) {
    SCOPED_TRACE(testing::Message() << eng::antiAliasingName(mode) << (partial ? ", partial frames" : ", whole frames"));
    eng::Engine e;
    eng::MeshRenderer& mover = pillarScene(e, {2.5f, 0.8f, -3}).mover;
    float slider = 10;
    auto fill = [&slider](eng::UiDrawList& l, int w, int) {
      l.quads.push_back(quad(0, 30, static_cast<float>(w), 12, {0, 0, 0, 0.5f}));
      l.quads.push_back(quad(slider, 70, 12, 12, {0.9f, 0.2f, 0.2f, 0.8f}));
    };
    eng::Renderer r(e, window_);  // the layer, partial frames
    r.addUiProvider(fill);
    r.setSkipUnchangedFrames(false);
    r.setPartialFramesEnabled(partial);
    r.setAntiAliasing(mode);
    eng::Renderer layered(e, window_);  // the layer, whole frames (into an image)
    layered.addUiProvider(fill);
    layered.setAntiAliasing(mode);
    eng::Renderer all(e, window_);  // every item every frame
    all.setStaticLayerEnabled(false);
    all.addUiProvider(fill);
    all.setAntiAliasing(mode);
    auto expectSame = [&](const char* what) {
      SCOPED_TRACE(what);
      r.renderFrame();
      const eng::Image back = windowPixels(*window_);
      capture(layered);
      const eng::Image fromLayer = capture(layered);  // the second one reuses the layer
      EXPECT_EQ(differingPixels(back, fromLayer), 0);
      const int apart = differingPixels(back, capture(all));
      if (mode == eng::AntiAliasing::Edge)
        EXPECT_EQ(apart, 0);
      else
        EXPECT_LT(apart, 40);
    };
    r.renderFrame();  // new items are drawn directly (multisampled), and kept from the next frame on
    for (int i = 0; i < 3; ++i) expectSame("the first frames");
    const uint64_t partialBefore = r.stats().partialFrames;
    const uint64_t pictureBefore = r.stats().layerPictureFrames;
    for (int i = 0; i < 8; ++i) {
      mover.transform().localPosition = {i < 4 ? 2.5f : -0.5f, 0.8f, -3.0f + 1.2f * static_cast<float>(i % 4)};
      slider = 10.0f + 9.0f * static_cast<float>(i);
      expectSame("the box and the slider move");
      if (i == 4) {
        // A screenshot through the same targets, of a picture the window does not show: the box
        // just past where the next frame puts it, within the filter's reach of that frame's change.
        const vec3 at = mover.transform().localPosition;
        mover.transform().localPosition = {-0.5f, 0.8f, -1.45f};
        capture(r);
        mover.transform().localPosition = at;
      }
    }
    if (partial) {
      EXPECT_GE(r.stats().partialFrames, partialBefore + 6);
    } else {
      EXPECT_EQ(r.stats().partialFrames, partialBefore);
      EXPECT_GE(r.stats().layerPictureFrames, pictureBefore + 6);  // not drawn the long way
    }
    // Partial frames after whole ones, the box sweeping over where it was: nothing of its old
    // places may be left in the scene's target.
    r.setPartialFramesEnabled(true);
    for (int i = 0; i < 10; ++i) {
      mover.transform().localPosition = {i % 2 ? 2.5f : -0.5f, 0.8f, 0.6f - 0.45f * static_cast<float>(i)};
      expectSame("partial frames again");
    }
  }
}

// A posed mesh hands the renderer one matrix per bone; it draws with the two-bone program when no
// vertex weighs more than two bones, and with the four-bone one (built on first use) otherwise.
// Both must land the box where the weighted matrices put it.
class PosedBox : public eng::CustomRenderer {
 public:
  eng::MeshPtr mesh;
  std::vector<glm::mat4> bones;
  void collectDrawItems(std::vector<eng::DrawItem>& out) override {
    eng::DrawItem d = makeItem(mesh, material, glm::mat4(1.0f), 4.0f);
    d.skin = bones;
    out.push_back(std::move(d));
  }
  eng::MaterialPtr material = [] {
    auto m = eng::makeMaterial({1, 0, 0, 1});
    m->unlit = true;
    return m;
  }();
};

TEST_F(RenderGl, PosedMeshesFollowTheirWeightedBonesWithTwoOrFourBonesAVertex) {
  struct Case {
    const char* what;
    glm::u8vec4 index;
    vec4 weight;
    float shift;  // along z, where the weighted bones put the box
  } cases[] = {
      {"two bones", {2, 3, 0, 0}, {0.5f, 0.5f, 0, 0}, 2.0f},
      {"four bones", {0, 1, 2, 3}, {0.25f, 0.25f, 0.25f, 0.25f}, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Engine e;
    auto& cam = rendertest::addSideCamera(e, {8, 0, 0}, 0.0f, 40.0f);
    cam.backgroundColor = {0, 0, 0, 1};
    auto& posed = e.createObject("Posed").addComponent<PosedBox>();
    posed.mesh = eng::meshes::box({0.6f, 0.6f, 0.6f});
    posed.mesh->boneIndices.assign(posed.mesh->positions.size(), c.index);
    posed.mesh->boneWeights.assign(posed.mesh->positions.size(), c.weight);
    posed.bones = {glm::mat4(1.0f), glm::mat4(1.0f), glm::translate(glm::mat4(1.0f), vec3(0, 0, 2)),
                   glm::translate(glm::mat4(1.0f), vec3(0, 0, 2))};
    eng::Renderer r(e, window_);
    const eng::Image img = capture(r);
    const vec3 at = cam.worldToScreenPoint({0, 0, c.shift});
    const vec3 rest = cam.worldToScreenPoint({0, 0, 0});
    // Posed meshes are lit: with no light in the scene, by the ambient 0.4 alone.
    EXPECT_TRUE(near(pixel(img, static_cast<int>(at.x), static_cast<int>(at.y)), {102, 0, 0}, 2));
    EXPECT_TRUE(near(pixel(img, static_cast<int>(rest.x), static_cast<int>(rest.y)), {0, 0, 0}, 0));
  }
}

std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(RenderGl, ScreenshotWritesATopDownPngOrSaysWhyNot) {
  const fs::path dir = fs::temp_directory_path() / ("bm_render_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  eng::Engine e;
  rendertest::addSideCamera(e, {5, 0, 0}).backgroundColor = {0, 0, 1, 1};
  eng::Renderer r(e, window_);
  r.addUiProvider([](eng::UiDrawList& l, int, int) { l.quads.push_back(quad(0, 0, 8, 8, {1, 0, 0, 1})); });

  const fs::path file = dir / "shot.png";
  std::string error;
  ASSERT_TRUE(r.screenshot(file, &error)) << error;
  const std::string bytes = readBytes(file);
  ASSERT_GT(bytes.size(), 8u);
  EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  int w = 0, h = 0, comp = 0;
  stbi_uc* px = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                                      &w, &h, &comp, 4);
  ASSERT_NE(px, nullptr);
  EXPECT_EQ(w, kW);
  EXPECT_EQ(h, kH);
  EXPECT_EQ((Rgb{px[0], px[1], px[2]}).r, 255);  // the red square is at the top-left
  const uint8_t* last = px + (static_cast<std::size_t>(h) * w - 1) * 4;
  EXPECT_TRUE(near({last[0], last[1], last[2]}, {0, 0, 255}, 0));
  EXPECT_EQ(last[3], 255);
  stbi_image_free(px);

  error.clear();
  EXPECT_FALSE(r.screenshot(dir / "no-such-folder" / "shot.png", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(fs::exists(dir / "no-such-folder"));
  fs::remove_all(dir);
}

// Headless: frames draw nothing and never ask the UI, but a screenshot starts an offscreen
// context on demand at the device screen size and draws the whole frame.
TEST_F(RenderGl, HeadlessRendererDrawsOnlyForScreenshots) {
  const fs::path file = fs::temp_directory_path() / ("bm_render_headless_" + std::to_string(::getpid()) + ".png");
  eng::Engine e;
  e.device().setScreenSize(320, 180);
  rendertest::addSideCamera(e, {5, 0, 0}).backgroundColor = {0, 1, 0, 1};
  eng::Renderer r(e);
  EXPECT_TRUE(r.headless());
  EXPECT_EQ(eng::Renderer::current(), &r);
  EXPECT_EQ(r.targetSize(), glm::ivec2(320, 180));
  std::vector<glm::ivec2> asked;
  r.addUiProvider([&](eng::UiDrawList&, int w, int h) { asked.push_back({w, h}); });
  for (int i = 0; i < 3; ++i) e.step(1.0f / 60);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(r.stats().frames, 0);

  std::string error;
  ASSERT_TRUE(eng::Renderer::current()->screenshot(file, &error)) << error;
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], glm::ivec2(320, 180));
  int w = 0, h = 0, comp = 0;
  stbi_uc* px = stbi_load(file.c_str(), &w, &h, &comp, 4);
  ASSERT_NE(px, nullptr);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 180);
  EXPECT_TRUE(near({px[0], px[1], px[2]}, {0, 255, 0}, 0));
  stbi_image_free(px);
  fs::remove(file);
}

}  // namespace

namespace {

TEST(RenderWindow, F11TogglesFullscreenAndCloseIsRemembered) {
  std::string why;
  auto w = eng::Window::createOffscreen(64, 64, &why);
  if (!w) GTEST_SKIP() << "no GL context available: " << why;
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_F11;
  key.key.windowID = SDL_GetWindowID(w->sdlWindow());
  EXPECT_FALSE(w->fullscreen());
  EXPECT_TRUE(w->handleEvent(key));
  EXPECT_TRUE(w->fullscreen());
  key.key.repeat = 1;  // a held key does not flip it back and forth
  EXPECT_FALSE(w->handleEvent(key));
  EXPECT_TRUE(w->fullscreen());
  key.key.repeat = 0;
  w->handleEvent(key);
  EXPECT_FALSE(w->fullscreen());

  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  close.window.windowID = key.key.windowID;
  EXPECT_FALSE(w->closeRequested());
  w->handleEvent(close);
  EXPECT_TRUE(w->closeRequested());
}

}  // namespace
