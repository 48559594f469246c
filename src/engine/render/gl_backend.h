#pragma once
// Draws frames with OpenGL 3.3 core / ES 3.0 into a Window's framebuffer or into an image.
// Every call makes the window's context current first; destroy the backend before its window.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/frame_damage.h"
#include "engine/render/gl_mesh_cache.h"
#include "engine/render/gl_shader.h"
#include "engine/render/gl_texture_cache.h"
#include "engine/render/gl_ui_pass.h"
#include "engine/render/render_backend.h"
#include "engine/render/static_layer.h"

namespace eng {

class Window;

class GlBackend final : public RenderBackend {
 public:
  // Null, with the reason, when the shaders do not build.
  static std::unique_ptr<GlBackend> create(Window& window, std::string* error = nullptr);
  ~GlBackend() override;

  bool isNull() const override { return false; }
  void draw(const FrameData& frame) override;
  std::optional<Image> drawToImage(const FrameData& frame, std::string* error) override;
  void collectGarbage() override;
  std::size_t dropIdleTextures(const FrameData& frame, uint64_t frames) override;
  RenderStats stats() const override;

  // Logs and counts GL errors raised since the last check; `where` names the step.
  int checkErrors(const char* where);

  // The static layer (static_layer.h), on unless switched off or refused by the driver; off,
  // every item is drawn every frame.
  void setStaticLayerEnabled(bool on) override;
  bool staticLayerEnabled() const { return layerEnabled_; }
  // Partial frames (frame_damage.h), on unless switched off; they need the static layer.
  void setPartialFramesEnabled(bool on) override;
  void setSkipUnchangedFrames(bool on) override;
  void setRenderScale(float scale) override;
  void setAntiAliasing(AntiAliasing mode) override;
  bool drewLastFrame() const override { return !skipped_; }

 private:
  explicit GlBackend(Window& window) : window_(window) {}
  bool init(std::string* error);
  // `windowAge`: the back buffer's age (Window::backBufferAge) when drawing into the window, -1
  // into an image.
  void drawFrame(const FrameData& frame, int width, int height, unsigned target, int windowAge);
  void drawItems(const FrameData& frame, const std::vector<uint32_t>& order);
  // Clears `target` (bound) as the pass says and draws its opaque items, the static ones through
  // the layer when it can; returns the transparent items still to draw.
  // `action`: the layer's, decided by layerAction; nullopt draws every item.
  const std::vector<uint32_t>& drawOpaque(const FrameData& frame, const CameraPass& pass,
                                          std::optional<StaticLayerPolicy::Action> action, int width, int height,
                                          unsigned target);
  // Splits the pass (split_) and decides the layer; nullopt when the layer has no part in it.
  std::optional<StaticLayerPolicy::Action> layerAction(const FrameData& frame, const CameraPass& pass);
  // A partial frame's scene: the layer and the items over it, inside `rects` only.
  // `partial`: counted as a partial frame (else a whole frame drawn from the layer's picture).
  void drawChanged(const FrameData& frame, const std::vector<PixelRect>& rects, bool partial);
  void drawTransparent(const FrameData& frame, const std::vector<uint32_t>& order);
  void clearFor(const CameraPass& pass);
  bool ensureTarget(int width, int height);
  // The target of a scaled frame's 3D passes (a colour texture, a depth renderbuffer).
  bool ensureScene(int width, int height);
  // Depth rectangles of a scaled frame: the full-size ones shrunk with the target, rounded out.
  std::vector<PixelRect> scaledRects(std::vector<PixelRect> rects) const;
  // The multisampled target of an Msaa frame's 3D passes (colour and depth renderbuffers).
  bool ensureMsaa(int width, int height);
  // The 3D picture into `target` (bound, the window's size): the multisampled one resolved, the
  // scene's texture stretched or filtered. `rects`: only there (a partial frame); null: whole.
  void finishScene(unsigned target, int width, int height, const std::vector<PixelRect>* rects);
  // The edge filter from `texture` (texW x texH) into `target` (bound here, width x height), in
  // `rects` or whole; false when the filter cannot be built.
  bool filterInto(unsigned target, unsigned texture, int texW, int texH, int width, int height,
                  const std::vector<PixelRect>* rects);
  // The filtered copy of the static layer's picture.
  bool ensureFiltered(int width, int height);
  // A whole-target picture (the layer's, resolved or filtered) into the bound target.
  void copyPicture(unsigned texture);
  bool ensureLayer(int width, int height);
  // Colour into `colourRects` (null: the whole target), depth into `depthRects`.
  void copyLayer(const std::vector<PixelRect>* colourRects, const std::vector<PixelRect>& depthRects);
  // The layer program in use over the whole target, cut to each rectangle in turn.
  void drawTargetIn(const std::vector<PixelRect>& rects);
  void copyColourAndDepth(const std::vector<PixelRect>* colourRects, const std::vector<PixelRect>& depthRects);

  // The per-draw values a program last received.
  struct ProgramValues {
    bool known = false;
    glm::mat4 model{1.0f};
    glm::vec4 color{0.0f};
    float textured = 0.0f;
    float unlit = 0.0f;
    glm::vec2 material{0.0f};
    std::vector<glm::mat4> bones;
  };
  struct MeshProgram {
    GlShader shader;
    ProgramValues held;
    int model = -1, viewProjection = -1, normalMatrix = -1, color = -1, tex = -1;
    int ambient = -1, lightCount = -1, lightDir = -1, lightColor = -1, cameraPos = -1, material = -1;
    int bones = -1, textured = -1, unlit = -1;
    void locate();
  };

  Window& window_;
  bool gles_ = false;
  // skinned2_ for meshes with two bones a vertex; skinned_ (four) is built when first needed.
  // Unlit materials draw with lit_ (its uUnlit).
  MeshProgram lit_, skinned_, skinned2_, vertexLit_;
  bool skinned4Tried_ = false;
  glm::mat4 passViewProjection_{1.0f};
  glm::vec3 passPosition_{0.0f};
  bool ensureSkinned4(const FrameData& frame);
  void setPassUniforms(MeshProgram& p, const FrameData& frame);
  std::unique_ptr<GlTextureCache> textures_;
  std::unique_ptr<GlMeshCache> meshes_;
  std::unique_ptr<GlUiPass> ui_;
  unsigned worldSampler_ = 0, uiSampler_ = 0;
  // Image target (screenshots): colour and depth renderbuffers.
  unsigned fbo_ = 0, colorRb_ = 0, depthRb_ = 0;
  int targetW_ = 0, targetH_ = 0;
  // The static layer: colour and depth textures of the static items, and the program that copies
  // them into a frame (built on first use).
  bool layerEnabled_ = true;
  unsigned layerFbo_ = 0, layerColorTex_ = 0, layerDepthTex_ = 0, layerVao_ = 0;
  int layerW_ = 0, layerH_ = 0;
  GlShader layerCopy_, layerDepthCopy_, layerBothCopy_;
  // Builds `program` from `source` the first time (off with the layer on failure), then uses it.
  bool useLayerProgram(GlShader& program, const ShaderSource& source);
  StaticLayerPolicy layerPolicy_;
  StaticSplit split_;
  bool layered_ = false;     // the pass just drawn started from the layer
  int layerGeneration_ = 0;  // counts the layer's pictures
  // Partial frames: which layer picture the window's frame was drawn on (-1: none; kUiOnlyWindow:
  // a frame of UI alone over the plain clear), what changed, the presents counted when it was drawn.
  static constexpr int kUiOnlyWindow = -2;
  bool partialFrames_ = true;
  int windowGeneration_ = -1;
  uint64_t presentsAtDraw_ = ~uint64_t{0};
  FrameDamage damage_;
  std::optional<std::vector<PixelRect>> damageRects_;
  std::vector<PixelRect> itemPixels_;  // of split_.dynamics, then split_.transparent
  std::vector<uint32_t> subset_;
  std::vector<const UiQuad*> visibleUi_;
  RenderStats stats_;
  uint64_t releasedAtTrim_ = 0;  // textures_->released() at the last heap trim
  // The frame the window shows (wholeFrameKey), when this drew it; skipped_: the last draw() drew
  // nothing, the window showing that frame already.
  std::vector<uint8_t> shownKey_;
  std::vector<const UiQuad*> keyUi_;
  bool skipUnchanged_ = true;
  // Render scale: the fraction, the scaled target, and the scale of the frame being drawn (1 for
  // a whole-size one).
  float renderScale_ = 1.0f;
  unsigned sceneFbo_ = 0, sceneColorTex_ = 0, sceneDepthRb_ = 0;
  int sceneW_ = 0, sceneH_ = 0;
  float frameScale_ = 1.0f;
  // Anti-aliasing: the mode asked for, the one of the frame being drawn (Off when its target could
  // not be made), the multisampled target, the edge filter (built on first use).
  AntiAliasing antiAliasing_ = AntiAliasing::Off;
  AntiAliasing frameAa_ = AntiAliasing::Off;
  unsigned msFbo_ = 0, msColorRb_ = 0, msDepthRb_ = 0;
  int msW_ = 0, msH_ = 0;
  // Whether a multisampled picture may be resolved straight into the frame's target (the driver
  // refused it once: through the scene's texture from then on).
  bool resolveDirect_ = true;
  GlShader edgeFilter_;
  bool edgeFilterTried_ = false;
  int edgeTexel_ = -1, edgeOutSize_ = -1;
  // The scene's target (msFbo_ or sceneFbo_) holds the 3D of the window's last frame, so a
  // partial frame may draw into it only where it changed.
  bool sceneHoldsWindow_ = false;
  std::vector<PixelRect> filterRects_;  // a partial frame's rectangles grown by the filter's reach
  // The layer's picture filtered (for whole frames with the edge filter), and which layer picture.
  unsigned filteredFbo_ = 0, filteredTex_ = 0;
  int filteredW_ = 0, filteredH_ = 0, filteredGeneration_ = -1;
  // Whole smoothed frames from the layer's picture: where the window is finished from the scene's
  // target, where that target is drawn, and the last window frame's item rectangles there.
  std::vector<PixelRect> pictureRects_, sceneRects_;
  std::optional<std::vector<PixelRect>> lastItems_;
  bool skipped_ = false;
};

}  // namespace eng
