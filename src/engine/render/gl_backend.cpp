#include "engine/render/gl_backend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <glm/gtc/type_ptr.hpp>

#include "engine/base/log.h"
#include "engine/render/light.h"
#include "engine/render/window.h"

namespace eng {

namespace {

// Allocates `tex` (left bound) as a w x h RGBA8 colour texture laid out as a window's colour
// buffer usually is: desktop drivers take the hint of a BGRA source, so software rasterisers copy
// between it and the window without swizzling.
void allocWindowLikeColour(unsigned tex, int w, int h, bool gles, GLint filter) {
  glBindTexture(GL_TEXTURE_2D, tex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, gles ? GL_RGBA : GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

}  // namespace

void GlBackend::MeshProgram::locate() {
  model = shader.uniform("uModel");
  viewProjection = shader.uniform("uViewProjection");
  normalMatrix = shader.uniform("uNormalMatrix");
  color = shader.uniform("uColor");
  tex = shader.uniform("uMainTex");
  ambient = shader.uniform("uAmbient");
  lightCount = shader.uniform("uLightCount");
  lightDir = shader.uniform("uLightDir");
  lightColor = shader.uniform("uLightColor");
  cameraPos = shader.uniform("uCameraPos");
  material = shader.uniform("uMaterial");
  bones = shader.uniform("uBones");
  textured = shader.uniform("uTextured");
  unlit = shader.uniform("uUnlit");
}

std::unique_ptr<GlBackend> GlBackend::create(Window& window, std::string* error) {
  std::unique_ptr<GlBackend> b(new GlBackend(window));
  window.makeCurrent();
  if (!b->init(error)) return nullptr;
  return b;
}

bool GlBackend::init(std::string* error) {
  gles_ = window_.gles();
  if (!lit_.shader.build(kLitShader, gles_, error) ||
      !skinned2_.shader.build(kSkinned2LitShader, gles_, error) ||
      !vertexLit_.shader.build(kVertexLitShader, gles_, error))
    return false;
  vertexLit_.locate();
  lit_.locate();
  skinned2_.locate();
  ui_ = std::make_unique<GlUiPass>();
  if (!ui_->init(gles_, error)) return false;
  textures_ = std::make_unique<GlTextureCache>();
  meshes_ = std::make_unique<GlMeshCache>();
  glGenSamplers(1, &worldSampler_);
  glSamplerParameteri(worldSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glSamplerParameteri(worldSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glSamplerParameteri(worldSampler_, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glSamplerParameteri(worldSampler_, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glGenSamplers(1, &uiSampler_);
  glSamplerParameteri(uiSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glSamplerParameteri(uiSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glSamplerParameteri(uiSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(uiSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return checkErrors("renderer start-up") == 0;
}

void GlBackend::setStaticLayerEnabled(bool on) {
  layerEnabled_ = on;
  layerPolicy_.invalidate();
  ++layerGeneration_;
}

void GlBackend::setPartialFramesEnabled(bool on) {
  partialFrames_ = on;
  damage_.reset();
}

bool GlBackend::ensureLayer(int w, int h) {
  if (layerFbo_ && w == layerW_ && h == layerH_) return true;
  layerPolicy_.invalidate();
  ++layerGeneration_;
  if (!layerFbo_) {
    std::string why;
    // The copy of depth alone and the copy of both are built when first used: a window that
    // keeps nothing never draws a partial frame, and each program costs a software rasteriser
    // its own compiled code.
    if (!useLayerProgram(layerCopy_, kLayerCopyShader)) return false;
    glGenFramebuffers(1, &layerFbo_);
    glGenTextures(1, &layerColorTex_);
    glGenTextures(1, &layerDepthTex_);
    glGenVertexArrays(1, &layerVao_);
  }
  // Textures, read back pixel for pixel by the copy (texelFetch needs no filtering state).
  allocWindowLikeColour(layerColorTex_, w, h, gles_, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, layerDepthTex_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, w, h, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, layerFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, layerColorTex_, 0);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, layerDepthTex_, 0);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  layerW_ = complete ? w : 0;
  layerH_ = complete ? h : 0;
  return complete;
}

void GlBackend::copyLayer(const std::vector<PixelRect>* colourRects, const std::vector<PixelRect>& depthRects) {
  // Full-target triangles: the rasteriser's threads share them, where a framebuffer blit is one
  // long copy. Colour everywhere (or in the given rectangles); depth only where something is
  // drawn over the layer, since nothing else reads it this frame.
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, layerColorTex_);
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, layerDepthTex_);
  glBindVertexArray(layerVao_);
  if (colourRects && *colourRects == depthRects) {
    // The same rectangles for both: one pass writes colour and depth.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    if (useLayerProgram(layerBothCopy_, kLayerBothCopyShader)) drawTargetIn(depthRects);
  } else {
    copyColourAndDepth(colourRects, depthRects);
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
}

bool GlBackend::useLayerProgram(GlShader& program, const ShaderSource& source) {
  if (!program.program()) {
    std::string why;
    if (!program.build(source, gles_, &why)) {
      logError("the static layer is off: " + why);
      layerEnabled_ = false;
      return false;
    }
    program.use();
    glUniform1i(program.uniform("uColorTex"), 1);
    glUniform1i(program.uniform("uDepthTex"), 2);
    return true;
  }
  program.use();
  return true;
}

void GlBackend::drawTargetIn(const std::vector<PixelRect>& rects) {
  if (rects.empty()) return;
  glEnable(GL_SCISSOR_TEST);
  for (const PixelRect& r : rects) {
    glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    ++stats_.drawCalls;
  }
  glDisable(GL_SCISSOR_TEST);
}

void GlBackend::copyColourAndDepth(const std::vector<PixelRect>* colourRects,
                                   const std::vector<PixelRect>& depthRects) {
  useLayerProgram(layerCopy_, kLayerCopyShader);
  if (!colourRects) {
    glDrawArrays(GL_TRIANGLES, 0, 6);
    ++stats_.drawCalls;
  } else {
    drawTargetIn(*colourRects);
  }
  if (!depthRects.empty()) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    if (useLayerProgram(layerDepthCopy_, kLayerDepthCopyShader)) drawTargetIn(depthRects);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  }
}

GlBackend::~GlBackend() {
  window_.makeCurrent();
  if (window_.lastDrawer() == this) window_.setLastDrawer(nullptr);
  ui_.reset();
  textures_.reset();
  meshes_.reset();
  if (worldSampler_) glDeleteSamplers(1, &worldSampler_);
  if (uiSampler_) glDeleteSamplers(1, &uiSampler_);
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (colorRb_) glDeleteRenderbuffers(1, &colorRb_);
  if (depthRb_) glDeleteRenderbuffers(1, &depthRb_);
  if (sceneFbo_) glDeleteFramebuffers(1, &sceneFbo_);
  if (sceneColorTex_) glDeleteTextures(1, &sceneColorTex_);
  if (sceneDepthRb_) glDeleteRenderbuffers(1, &sceneDepthRb_);
  if (msFbo_) glDeleteFramebuffers(1, &msFbo_);
  if (filteredFbo_) glDeleteFramebuffers(1, &filteredFbo_);
  if (filteredTex_) glDeleteTextures(1, &filteredTex_);
  if (msColorRb_) glDeleteRenderbuffers(1, &msColorRb_);
  if (msDepthRb_) glDeleteRenderbuffers(1, &msDepthRb_);
  if (layerFbo_) glDeleteFramebuffers(1, &layerFbo_);
  if (layerColorTex_) glDeleteTextures(1, &layerColorTex_);
  if (layerDepthTex_) glDeleteTextures(1, &layerDepthTex_);
  if (layerVao_) glDeleteVertexArrays(1, &layerVao_);
}

int GlBackend::checkErrors(const char* where) {
  int n = 0;
  for (GLenum e = glGetError(); e != GL_NO_ERROR && n < 16; e = glGetError(), ++n) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", e);
    logError(std::string("GL error ") + code + " in " + where);
  }
  return n;
}

void GlBackend::setSkipUnchangedFrames(bool on) {
  skipUnchanged_ = on;
  shownKey_.clear();
}

void GlBackend::draw(const FrameData& frame) {
  window_.makeCurrent();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // A frame the window already shows (an idle screen, a loading bar between its steps) is neither
  // drawn nor presented: the window keeps showing it, whatever its swap keeps. It must be this
  // one's last frame, presented once since, and no part of the window lost (exposed) meanwhile.
  skipped_ = false;
  if (skipUnchanged_) {
    keyUi_.clear();
    for (const UiQuad& q : frame.ui.quads)
      if (q.color.a > 0.0f) keyUi_.push_back(&q);
    std::vector<uint8_t> key = wholeFrameKey(frame, keyUi_);
    const bool showsOurLast = window_.lastDrawer() == this && window_.presents() == presentsAtDraw_ + 1;
    if (window_.takeExposed() || !showsOurLast) shownKey_.clear();
    if (!shownKey_.empty() && key == shownKey_) {
      skipped_ = true;
      ++stats_.unchangedFrames;
      return;
    }
    shownKey_ = std::move(key);
  }
  // With nothing presented since the last frame, the back buffer still holds that frame; drawn
  // by someone else, it holds nothing this knows.
  int age = window_.presents() == presentsAtDraw_ ? 1 : window_.backBufferAge();
  if (window_.lastDrawer() != this) age = 0;
  textures_->nextFrame();
  drawFrame(frame, frame.width, frame.height, 0, age);
  presentsAtDraw_ = window_.presents();
  window_.setLastDrawer(this);
  checkErrors("frame");
}

bool GlBackend::ensureTarget(int w, int h) {
  if (fbo_ && w == targetW_ && h == targetH_) return true;
  if (!fbo_) {
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &colorRb_);
    glGenRenderbuffers(1, &depthRb_);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
  glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  targetW_ = complete ? w : 0;
  targetH_ = complete ? h : 0;
  return complete;
}

bool GlBackend::ensureScene(int w, int h) {
  if (sceneFbo_ && w == sceneW_ && h == sceneH_) return true;
  sceneHoldsWindow_ = false;
  if (!sceneFbo_) {
    glGenFramebuffers(1, &sceneFbo_);
    glGenRenderbuffers(1, &sceneDepthRb_);
  }
  // Laid out as the window's colour buffer, so neither the layer's copy into it nor its stretch
  // into the window swizzles on a software rasteriser.
  if (!sceneColorTex_) glGenTextures(1, &sceneColorTex_);
  allocWindowLikeColour(sceneColorTex_, w, h, gles_, GL_LINEAR);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindRenderbuffer(GL_RENDERBUFFER, sceneDepthRb_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColorTex_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepthRb_);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  sceneW_ = complete ? w : 0;
  sceneH_ = complete ? h : 0;
  return complete;
}

void GlBackend::setRenderScale(float scale) {
  renderScale_ = std::isfinite(scale) ? std::clamp(scale, 0.25f, 1.0f) : 1.0f;
  shownKey_.clear();
  damage_.reset();
}

void GlBackend::setAntiAliasing(AntiAliasing mode) {
  if (mode == antiAliasing_) return;
  antiAliasing_ = mode;
  shownKey_.clear();
  damage_.reset();
  sceneHoldsWindow_ = false;
  // The layer holds a picture drawn for the other mode.
  layerPolicy_.invalidate();
  ++layerGeneration_;
}

bool GlBackend::ensureMsaa(int w, int h) {
  if (msFbo_ && w == msW_ && h == msH_) return true;
  if (msW_ < 0) return false;  // refused before
  if (!msFbo_) {
    glGenFramebuffers(1, &msFbo_);
    glGenRenderbuffers(1, &msColorRb_);
    glGenRenderbuffers(1, &msDepthRb_);
  }
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  const int samples = std::min(4, static_cast<int>(maxSamples));
  bool complete = samples >= 2;
  if (complete) {
    glBindRenderbuffer(GL_RENDERBUFFER, msColorRb_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, msDepthRb_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColorRb_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepthRb_);
    complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  if (!complete) logError("no multisampled target on this driver: edges are drawn unsmoothed");
  msW_ = complete ? w : -1;  // -1: refused, said once
  msH_ = complete ? h : -1;
  sceneHoldsWindow_ = false;
  return complete;
}

std::vector<PixelRect> GlBackend::scaledRects(std::vector<PixelRect> rects) const {
  if (frameScale_ >= 1.0f) return rects;
  // A pixel more on every side: the two axes' scales differ by the rounding of the target's size.
  for (PixelRect& r : rects) {
    r.x0 = std::max(0, static_cast<int>(std::floor(static_cast<float>(r.x0) * frameScale_)) - 1);
    r.y0 = std::max(0, static_cast<int>(std::floor(static_cast<float>(r.y0) * frameScale_)) - 1);
    r.x1 = std::min(sceneW_, static_cast<int>(std::ceil(static_cast<float>(r.x1) * frameScale_)) + 1);
    r.y1 = std::min(sceneH_, static_cast<int>(std::ceil(static_cast<float>(r.y1) * frameScale_)) + 1);
  }
  rects.erase(std::remove_if(rects.begin(), rects.end(), [](const PixelRect& r) { return r.x1 <= r.x0 || r.y1 <= r.y0; }),
              rects.end());
  return rects;
}

std::optional<Image> GlBackend::drawToImage(const FrameData& frame, std::string* error) {
  window_.makeCurrent();
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
  if (frame.width <= 0 || frame.height <= 0 || frame.width > maxSize || frame.height > maxSize) {
    if (error)
      *error = "cannot render a " + std::to_string(frame.width) + "x" + std::to_string(frame.height) + " image";
    return std::nullopt;
  }
  if (!ensureTarget(frame.width, frame.height)) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (error) *error = "the GL driver refused an image target";
    return std::nullopt;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  textures_->nextFrame();
  drawFrame(frame, frame.width, frame.height, fbo_, -1);
  Image img;
  img.width = frame.width;
  img.height = frame.height;
  img.rgba.resize(static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (checkErrors("image capture") != 0) {
    if (error) *error = "GL errors while rendering the image (see the log)";
    return std::nullopt;
  }
  // GL reads bottom row first; images run top to bottom. A screen is opaque, whatever alpha the
  // blending left behind.
  const std::size_t row = static_cast<std::size_t>(img.width) * 4;
  std::vector<uint8_t> tmp(row);
  for (int y = 0; y < img.height / 2; ++y) {
    uint8_t* a = img.rgba.data() + static_cast<std::size_t>(y) * row;
    uint8_t* b = img.rgba.data() + static_cast<std::size_t>(img.height - 1 - y) * row;
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
  for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
  return img;
}

void GlBackend::clearFor(const CameraPass& pass) {
  if (pass.clear == CameraClear::SolidColor) {
    glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, pass.clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (pass.clear == CameraClear::DepthOnly) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
}

std::optional<StaticLayerPolicy::Action> GlBackend::layerAction(const FrameData& frame, const CameraPass& pass) {
  if (!layerEnabled_ || pass.clear != CameraClear::SolidColor) return std::nullopt;
  split_ = splitStatic(frame, pass);
  if (split_.statics.empty() && split_.staticsBehind.empty()) return std::nullopt;
  return layerPolicy_.decide(staticLayerKey(frame, pass, split_));
}

const std::vector<uint32_t>& GlBackend::drawOpaque(const FrameData& frame, const CameraPass& pass,
                                                   std::optional<StaticLayerPolicy::Action> action, int width,
                                                   int height, unsigned target) {
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  layered_ = false;
  if (!action || !layerEnabled_) {
    clearFor(pass);
    drawItems(frame, pass.opaque);
    return pass.transparent;
  }
  if (*action == StaticLayerPolicy::Action::Redraw) {
    if (ensureLayer(width, height)) {
      // A multisampled frame draws the layer's items at its samples and keeps them resolved: the
      // layer holds the smoothed picture and a depth of each pixel, copied to all its samples.
      const bool msaa = frameAa_ == AntiAliasing::Msaa;
      glBindFramebuffer(GL_FRAMEBUFFER, msaa ? target : layerFbo_);
      clearFor(pass);
      drawItems(frame, split_.statics);
      drawTransparent(frame, split_.staticsBehind);
      glDisable(GL_BLEND);
      if (msaa) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, layerFbo_);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT,
                          GL_NEAREST);
      }
      ++stats_.staticLayerRedraws;
      ++layerGeneration_;
      // With the edge filter, the layer's picture filtered too: whole frames over it start from
      // that and filter only around what is drawn over it.
      if (frameAa_ == AntiAliasing::Edge && ensureFiltered(width, height) &&
          filterInto(filteredFbo_, layerColorTex_, width, height, width, height, nullptr)) {
        filteredGeneration_ = layerGeneration_;
        glEnable(GL_DEPTH_TEST);
      }
    } else {
      if (layerEnabled_) logError("the static layer's framebuffer is incomplete: drawing every item each frame");
      layerEnabled_ = false;
      action = StaticLayerPolicy::Action::DrawDirect;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target);
  }
  if (*action == StaticLayerPolicy::Action::DrawDirect) {
    clearFor(pass);
    drawItems(frame, pass.opaque);
    return pass.transparent;
  }
  copyLayer(nullptr, scaledRects(depthNeeded(frame, pass, split_)));
  // Hand the copy to the rasteriser now: a software one copies on its threads while this one
  // prepares the moving items.
  glFlush();
  ++stats_.staticLayerReuses;
  layered_ = true;
  drawItems(frame, split_.dynamics);
  return split_.transparent;
}

void GlBackend::drawChanged(const FrameData& frame, const std::vector<PixelRect>& rects, bool partial) {
  // Restore the layer there, then draw again whatever is drawn over it there (with no flush
  // between: the copy is small, and waking a software rasteriser's threads twice costs more). The rectangles
  // share no pixel, so each item is drawn once in each one it reaches, and every pixel sees the
  // same steps in the same order as in a whole frame.
  copyLayer(&rects, rects);
  ++stats_.staticLayerReuses;
  if (partial) ++stats_.partialFrames;
  layered_ = true;
  const std::size_t nd = split_.dynamics.size();
  glEnable(GL_SCISSOR_TEST);
  for (const PixelRect& r : rects) {
    glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
    subset_.clear();
    for (std::size_t k = 0; k < nd; ++k)
      if (overlaps(itemPixels_[k], r)) subset_.push_back(split_.dynamics[k]);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    drawItems(frame, subset_);
    subset_.clear();
    for (std::size_t k = 0; k < split_.transparent.size(); ++k)
      if (overlaps(itemPixels_[nd + k], r)) subset_.push_back(split_.transparent[k]);
    drawTransparent(frame, subset_);
  }
  glDisable(GL_SCISSOR_TEST);
}

void GlBackend::drawTransparent(const FrameData& frame, const std::vector<uint32_t>& order) {
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  drawItems(frame, order);
  glDepthMask(GL_TRUE);
}

void GlBackend::drawFrame(const FrameData& frame, int width, int height, unsigned target, int windowAge) {
  stats_.drawCalls = 0;
  stats_.triangles = 0;
  stats_.uiBatches = 0;
  // Fully transparent quads (faded-out backgrounds, hidden panels) change no pixel.
  visibleUi_.clear();
  for (const UiQuad& q : frame.ui.quads)
    if (q.color.a > 0.0f) visibleUi_.push_back(&q);
  const std::optional<StaticLayerPolicy::Action> firstAction =
      frame.passes.empty() ? std::nullopt : layerAction(frame, frame.passes.front());

  // The 3D passes go to a target of their own when the window's frame is drawn at a render scale
  // below 1 (a smaller one, stretched into the window) or when their edges are smoothed (a
  // multisampled one resolved into the window, or a texture filtered into it); the UI is drawn
  // over them afterwards, at full size and never smoothed.
  frameScale_ = 1.0f;
  frameAa_ = frame.passes.empty() ? AntiAliasing::Off : antiAliasing_;
  int sceneW = width, sceneH = height;
  unsigned sceneTarget = target;
  const bool wantScale = windowAge >= 0 && renderScale_ < 1.0f && !frame.passes.empty();
  if (wantScale || frameAa_ != AntiAliasing::Off) {
    const float s = wantScale ? renderScale_ : 1.0f;
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * s)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * s)));
    // The scene's texture: the scaled picture, the filter's input, or the resolve's when it cannot
    // go straight into the target (a stretch, or a driver that refused).
    const bool needTexture = wantScale || frameAa_ == AntiAliasing::Edge || !resolveDirect_;
    if (!needTexture || ensureScene(w, h)) {
      frameScale_ = static_cast<float>(w) / static_cast<float>(width);
      sceneW = w;
      sceneH = h;
      sceneTarget = needTexture ? sceneFbo_ : target;
      if (frameAa_ == AntiAliasing::Msaa) {
        if (ensureMsaa(w, h))
          sceneTarget = msFbo_;
        else
          frameAa_ = AntiAliasing::Off;
      }
    } else {
      frameAa_ = AntiAliasing::Off;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target);
  }
  const bool scaled = frameScale_ < 1.0f;
  const bool ownScene = sceneTarget != target;

  // Into the window: draw only where the picture changed, when the back buffer holds a frame
  // this knows and both start from the same static layer (never for a scaled frame: its
  // stretched pixels do not follow the items' rectangles). The scene's own target must hold the
  // window's last 3D picture too.
  const std::vector<PixelRect>* changed = nullptr;
  bool continuous = false, itemsKnown = false;
  std::optional<std::vector<PixelRect>> lastItems = std::move(lastItems_);
  lastItems_.reset();
  if (scaled) damage_.reset();
  // A frame of UI alone (no camera: the loading screen) starts from a plain clear, the same
  // every frame, so its changes are its quads' alone.
  const bool uiOnly = frame.passes.empty();
  if (windowAge >= 0 && !scaled) {
    const bool layered =
        frame.passes.size() == 1 && firstAction && *firstAction != StaticLayerPolicy::Action::DrawDirect;
    continuous = uiOnly ? windowGeneration_ == kUiOnlyWindow
                        : layered && *firstAction == StaticLayerPolicy::Action::Reuse &&
                              windowGeneration_ == layerGeneration_ && (!ownScene || sceneHoldsWindow_);
    std::optional<std::vector<PixelRect>> items;
    if (layered) items = pixelsOverLayer(frame, frame.passes.front(), split_);
    itemsKnown = items.has_value();
    if (uiOnly) items.emplace();
    itemPixels_ = items ? *items : std::vector<PixelRect>{};
    if (itemsKnown && ownScene) lastItems_ = itemPixels_;
    damageRects_ =
        damage_.update(continuous, std::move(items), visibleUi_, partialFrames_ ? windowAge : 0, width, height);
    // Damage is known only for a continuous frame whose items all have rectangles.
    if (continuous && damageRects_) changed = &*damageRects_;
  }
  auto grown = [&](const std::vector<PixelRect>& rects, int by) {
    std::vector<PixelRect> out;
    for (PixelRect r : rects) {
      r = {std::max(0, r.x0 - by), std::max(0, r.y0 - by), std::min(width, r.x1 + by), std::min(height, r.y1 + by)};
      if (!r.empty()) out.push_back(r);
    }
    return out;
  };
  // A whole smoothed frame that continues the last one over the same layer: the window starts
  // from the layer's finished picture (resolved, or filtered), and the scene's own target is drawn
  // and finished into the window only around the items drawn over the layer. Its target is
  // brought back to the layer where the last frame's items were too, so it holds this frame's
  // whole 3D picture afterwards, as a whole frame leaves it.
  const bool fromPicture = !changed && continuous && itemsKnown && lastItems && ownScene &&
                           (frameAa_ == AntiAliasing::Msaa ||
                            (frameAa_ == AntiAliasing::Edge && filteredGeneration_ == layerGeneration_));
  constexpr int kReach = 6;  // the filter's span / 2 + 1, and a pixel to spare
  if (fromPicture) {
    const int reach = frameAa_ == AntiAliasing::Edge ? kReach : 0;
    pictureRects_ = disjointCover(grown(itemPixels_, reach), FrameDamage::kMaxRects);
    std::vector<PixelRect> restore = grown(itemPixels_, 2 * reach);
    restore.insert(restore.end(), lastItems->begin(), lastItems->end());
    sceneRects_ = disjointCover(std::move(restore), FrameDamage::kMaxRects);
  }
  // The UI is drawn again where the 3D picture was: the filter reaches past the changed pixels.
  const std::vector<PixelRect>* uiRegions = changed;
  if (changed && frameAa_ == AntiAliasing::Edge) {
    filterRects_ = disjointCover(grown(*changed, kReach), std::max<std::size_t>(changed->size(), 1));
    uiRegions = &filterRects_;
  }

  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  // A frame with no camera still shows something defined.
  if (uiOnly) {
    glClearColor(0, 0, 0, 1);
    if (changed) {
      glEnable(GL_SCISSOR_TEST);
      for (const PixelRect& r : *changed) {
        glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      }
      glDisable(GL_SCISSOR_TEST);
      ++stats_.partialFrames;
    } else {
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
  }
  glFrontFace(GL_CW);  // see projection.h: the view mirrors z
  glCullFace(GL_BACK);
  if (ownScene) {
    glBindFramebuffer(GL_FRAMEBUFFER, sceneTarget);
    glViewport(0, 0, sceneW, sceneH);
  }
  layered_ = false;
  bool firstLayered = false;
  for (std::size_t passIndex = 0; passIndex < frame.passes.size(); ++passIndex) {
    const CameraPass& pass = frame.passes[passIndex];
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    passViewProjection_ = pass.projection * pass.view;
    passPosition_ = pass.position;
    for (MeshProgram* p : {&lit_, &skinned_, &skinned2_, &vertexLit_}) setPassUniforms(*p, frame);
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, worldSampler_);

    if (changed) {
      drawChanged(frame, *changed, true);
    } else if (fromPicture) {
      drawChanged(frame, sceneRects_, false);
      ++stats_.layerPictureFrames;
    } else {
      // One layer: the first camera's, the one that lays down the scene.
      drawTransparent(frame, drawOpaque(frame, pass, passIndex == 0 ? firstAction : std::nullopt, sceneW, sceneH,
                                        sceneTarget));
    }
    if (passIndex == 0) firstLayered = layered_;
  }
  if (windowAge >= 0)
    windowGeneration_ = uiOnly ? kUiOnlyWindow
                        : firstLayered && frame.passes.size() == 1 && !scaled ? layerGeneration_
                                                                              : -1;
  sceneHoldsWindow_ = ownScene && windowAge >= 0 && !scaled;
  glBindVertexArray(0);
  if (ownScene) {
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    if (fromPicture) {
      glBindFramebuffer(GL_FRAMEBUFFER, target);
      glViewport(0, 0, width, height);
      copyPicture(frameAa_ == AntiAliasing::Edge ? filteredTex_ : layerColorTex_);
      finishScene(target, width, height, &pictureRects_);
    } else {
      finishScene(target, width, height, frameAa_ == AntiAliasing::Edge ? uiRegions : changed);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
  }
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  stats_.uiBatches = ui_->draw(visibleUi_, width, height, *textures_, uiSampler_, uiRegions);
  stats_.drawCalls += stats_.uiBatches;
  glDisable(GL_BLEND);
  glBindSampler(0, 0);
  ++stats_.frames;
}

void GlBackend::finishScene(unsigned target, int width, int height, const std::vector<PixelRect>* rects) {
  const std::vector<PixelRect> whole{PixelRect{0, 0, width, height}};
  const std::vector<PixelRect>& parts = rects ? *rects : whole;
  auto blit = [&](unsigned from, unsigned to, int fw, int fh) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    if (fw == width && fh == height) {
      for (const PixelRect& r : parts)
        glBlitFramebuffer(r.x0, r.y0, r.x1, r.y1, r.x0, r.y0, r.x1, r.y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    } else {
      glBlitFramebuffer(0, 0, fw, fh, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }
  };
  bool inTexture = true;  // the picture is in the scene's texture
  if (frameAa_ == AntiAliasing::Msaa) {
    // A resolve keeps the size: into the target when the picture is whole-size, else into the
    // scene's texture, stretched from there.
    if (resolveDirect_ && msW_ == width && msH_ == height) {
      while (glGetError() != GL_NO_ERROR) {
      }
      blit(msFbo_, target, msW_, msH_);
      if (glGetError() == GL_NO_ERROR) {
        inTexture = false;
      } else {
        // The window's colour buffer differs in format from the multisampled one: resolve into
        // the scene's texture (its own format) from now on. This frame's picture goes that way too.
        logInfo("multisampled frames are resolved through a texture on this driver");
        resolveDirect_ = false;
      }
    }
    if (inTexture) {
      if (!ensureScene(msW_, msH_)) return;
      const std::vector<PixelRect> all{PixelRect{0, 0, msW_, msH_}};
      glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, sceneFbo_);
      for (const PixelRect& r : msW_ == width && msH_ == height ? parts : all)
        glBlitFramebuffer(r.x0, r.y0, r.x1, r.y1, r.x0, r.y0, r.x1, r.y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
  }
  if (!inTexture) return;
  if (frameAa_ != AntiAliasing::Edge) {
    blit(sceneFbo_, target, sceneW_, sceneH_);
    return;
  }
  if (!filterInto(target, sceneColorTex_, sceneW_, sceneH_, width, height, rects))
    blit(sceneFbo_, target, sceneW_, sceneH_);
}

bool GlBackend::filterInto(unsigned target, unsigned texture, int texW, int texH, int width, int height,
                           const std::vector<PixelRect>* rects) {
  if (!edgeFilter_.program()) {
    std::string why;
    if (edgeFilterTried_ || !edgeFilter_.build(kEdgeFilterShader, gles_, &why)) {
      if (!edgeFilterTried_) logError("the edge filter is off: " + why);
      edgeFilterTried_ = true;
      return false;
    }
    edgeFilterTried_ = true;
    edgeFilter_.use();
    glUniform1i(edgeFilter_.uniform("uColorTex"), 1);
    edgeTexel_ = edgeFilter_.uniform("uTexel");
    edgeOutSize_ = edgeFilter_.uniform("uOutSize");
  }
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, width, height);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  edgeFilter_.use();
  glUniform2f(edgeTexel_, 1.0f / static_cast<float>(texW), 1.0f / static_cast<float>(texH));
  glUniform2f(edgeOutSize_, static_cast<float>(width), static_cast<float>(height));
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, texture);
  glBindSampler(1, uiSampler_);  // linear and clamped, whatever the texture's own filtering
  if (!layerVao_) glGenVertexArrays(1, &layerVao_);
  glBindVertexArray(layerVao_);
  if (rects) {
    drawTargetIn(*rects);
  } else {
    glDrawArrays(GL_TRIANGLES, 0, 6);
    ++stats_.drawCalls;
  }
  glBindVertexArray(0);
  glBindSampler(1, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  return true;
}

bool GlBackend::ensureFiltered(int w, int h) {
  if (filteredFbo_ && w == filteredW_ && h == filteredH_) return true;
  if (!filteredFbo_) {
    glGenFramebuffers(1, &filteredFbo_);
    glGenTextures(1, &filteredTex_);
  }
  filteredGeneration_ = -1;
  allocWindowLikeColour(filteredTex_, w, h, gles_, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, filteredFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, filteredTex_, 0);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  filteredW_ = complete ? w : 0;
  filteredH_ = complete ? h : 0;
  return complete;
}

void GlBackend::copyPicture(unsigned texture) {
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, texture);
  glBindVertexArray(layerVao_);
  layerCopy_.use();
  glDrawArrays(GL_TRIANGLES, 0, 6);
  ++stats_.drawCalls;
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
}

void GlBackend::setPassUniforms(MeshProgram& p, const FrameData& frame) {
  if (!p.shader.program()) return;  // not built (yet)
  p.shader.use();
  glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(passViewProjection_));
  glUniform1i(p.tex, 0);
  // Whole arrays at once: element locations need not follow one another on every driver.
  glm::vec3 dirs[Light::kMaxLights], colors[Light::kMaxLights];
  const int nl = static_cast<int>(std::min<std::size_t>(frame.lights.size(), Light::kMaxLights));
  for (int i = 0; i < nl; ++i) {
    dirs[i] = frame.lights[i].direction;
    colors[i] = frame.lights[i].color;
  }
  glUniform3fv(p.ambient, 1, glm::value_ptr(frame.ambient));
  glUniform3fv(p.cameraPos, 1, glm::value_ptr(passPosition_));
  glUniform1i(p.lightCount, nl);
  if (nl > 0) {
    glUniform3fv(p.lightDir, nl, glm::value_ptr(dirs[0]));
    glUniform3fv(p.lightColor, nl, glm::value_ptr(colors[0]));
  }
}

bool GlBackend::ensureSkinned4(const FrameData& frame) {
  if (skinned_.shader.program()) return true;
  if (skinned4Tried_) return false;
  skinned4Tried_ = true;
  std::string why;
  if (!skinned_.shader.build(kSkinnedLitShader, gles_, &why)) {
    logError("meshes with more than two bones a vertex are drawn with two: " + why);
    return false;
  }
  skinned_.locate();
  setPassUniforms(skinned_, frame);
  return true;
}

void GlBackend::drawItems(const FrameData& frame, const std::vector<uint32_t>& order) {
  const MeshProgram* current = nullptr;
  int cull = -1;
  unsigned boundTexture = ~0u;
  for (uint32_t index : order) {
    const DrawItem& item = frame.items[index];
    const GlMeshCache::Gpu gpu = meshes_->get(item.mesh);
    if (gpu.indexCount == 0) continue;
    const Material& mat = *item.material;
    // A posed skinned mesh is always lit; its bind pose (no matrices yet) draws as a rigid mesh.
    const bool skinned = !item.skin.empty() && !item.mesh->boneIndices.empty();
    MeshProgram* prog = mat.vertexLit && !mat.unlit ? &vertexLit_ : &lit_;
    if (skinned) prog = gpu.bonesPerVertex > 2 && ensureSkinned4(frame) ? &skinned_ : &skinned2_;
    if (prog != current || prog == &skinned_) {  // building skinned_ may have changed the program
      prog->shader.use();
      current = prog;
    }
    // Values a program already holds are not sent again: the parts of one figure share their
    // matrices, and a software driver re-validates its state for every uniform it is sent.
    ProgramValues& held = prog->held;
    if (!held.known || held.model != item.model) {
      glUniformMatrix4fv(prog->model, 1, GL_FALSE, glm::value_ptr(item.model));
      const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
      glUniformMatrix3fv(prog->normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
      held.model = item.model;
    }
    if (!held.known || held.color != mat.color) {
      glUniform4fv(prog->color, 1, glm::value_ptr(mat.color));
      held.color = mat.color;
    }
    const float textured = mat.mainTexture ? 1.0f : 0.0f;
    if (!held.known || held.textured != textured) {
      glUniform1f(prog->textured, textured);
      held.textured = textured;
    }
    if ((prog == &skinned_ || prog == &skinned2_) && (!held.known || held.bones != item.skin)) {
      glUniformMatrix4fv(prog->bones, static_cast<GLsizei>(item.skin.size()), GL_FALSE, glm::value_ptr(item.skin[0]));
      held.bones = item.skin;
    }
    const glm::vec2 material(mat.specular, std::max(mat.shininess, 1.0f));
    if (!held.known || held.material != material) {
      glUniform2f(prog->material, material.x, material.y);
      held.material = material;
    }
    const float unlit = prog == &lit_ && mat.unlit ? 1.0f : 0.0f;
    if (prog == &lit_ && (!held.known || held.unlit != unlit)) {
      glUniform1f(prog->unlit, unlit);
      held.unlit = unlit;
    }
    held.known = true;
    const unsigned tex = textures_->get(mat.mainTexture, true);
    if (tex != boundTexture) {
      glBindTexture(GL_TEXTURE_2D, tex);
      boundTexture = tex;
    }
    const int wantCull = mat.doubleSided ? 0 : 1;
    if (wantCull != cull) {
      if (wantCull)
        glEnable(GL_CULL_FACE);
      else
        glDisable(GL_CULL_FACE);
      cull = wantCull;
    }
    glBindVertexArray(gpu.vao);
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.triangles += gpu.indexCount / 3;
  }
}

void GlBackend::collectGarbage() {
  window_.makeCurrent();
  const std::size_t before = textures_->size();
  textures_->collect();
  meshes_->collect();
  // Pixels freed after their upload, or textures gone with their scene, are small blocks in the
  // middle of the heap: hand the pages back, or the process keeps them as its own. Only on the
  // frames that freed something (scene starts and ends), since it walks the whole heap.
  if (textures_->released() != releasedAtTrim_ || textures_->size() < before) {
    releasedAtTrim_ = textures_->released();
#ifdef __GLIBC__
    malloc_trim(0);
#endif
  }
}

std::size_t GlBackend::dropIdleTextures(const FrameData& frame, uint64_t frames) {
  window_.makeCurrent();
  // Items the static layer holds are drawn only when it is redrawn: what the frame shows is in use.
  for (const DrawItem& item : frame.items)
    if (item.material) textures_->touch(item.material->mainTexture.get());
  for (const UiQuad& q : frame.ui.quads) textures_->touch(q.texture.get());
  const std::size_t dropped = textures_->dropIdle(frames);
#ifdef __GLIBC__
  if (dropped) malloc_trim(0);
#endif
  return dropped;
}

RenderStats GlBackend::stats() const {
  RenderStats s = stats_;
  s.textures = textures_ ? textures_->size() : 0;
  s.meshes = meshes_ ? meshes_->size() : 0;
  s.textureUploads = textures_ ? textures_->uploads() : 0;
  s.meshUploads = meshes_ ? meshes_->uploads() : 0;
  return s;
}

}  // namespace eng
