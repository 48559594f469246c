/*
 * Gathers an engine's lights, meshes and cameras into a FrameData and hands it to a backend, for
 * the window, for cameras' target images and for captures. The Render hook runs renderFrame, which
 * first fills the waiting target images, then gathers the scene, lets the UI providers add their
 * quads, draws and presents. A capture takes the same steps without presenting, on the window's
 * backend or, when that is null, on an offscreen one made at first need and then kept. lastUsed_
 * follows whichever of the two drew last, and stats reads from it.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/render/custom_renderer.h"
#include "engine/render/gl_backend.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/null_backend.h"
#include "engine/render/png_writer.h"
#include "engine/render/window.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"

namespace eng {
namespace {
Renderer* g_current = nullptr;
}

Renderer::Renderer(Engine& engine, Window* window, RendererOptions options)
    : engine_(engine), window_(window), options_(options) {
  if (window_) {
    std::string error;
    backend_ = GlBackend::create(*window_, &error);
    if (!backend_) logError("renderer falls back to drawing nothing: " + error);
  }
  // From here on backend_ is never null, so the other methods use it unchecked.
  if (!backend_) backend_ = std::make_unique<NullBackend>();
  lastUsed_ = backend_.get();
  hookId_ = engine_.addHook(Phase::Render, [this](float) { renderFrame(); });
  g_current = this;
}

Renderer::~Renderer() {
  if (Engine::current() == &engine_) engine_.removeHook(hookId_);
  // The offscreen backend was created on the offscreen window, so it goes first.
  offscreenBackend_.reset();
  offscreenWindow_.reset();
  backend_.reset();
  // An older renderer going away leaves the newest one current.
  if (g_current == this) g_current = nullptr;
}

Renderer* Renderer::current() { return g_current; }

glm::ivec2 Renderer::targetSize() const {
  if (window_ && !backend_->isNull()) return window_->drawableSize();
  return {engine_.device().screenWidth(), engine_.device().screenHeight()};
}

int Renderer::addUiProvider(UiProvider provider) {
  const int id = nextProviderId_++;
  providers_.push_back({id, std::move(provider)});
  return id;
}

void Renderer::removeUiProvider(int id) {
  // The entry is emptied before anything is erased: during a walk in fillUi an erase would shift
  // the entries behind it and the loop would skip one. The walk erases the emptied entries when it
  // ends.
  for (Provider& p : providers_)
    if (p.id == id) p.fn = nullptr;
  if (!walkingProviders_)
    providers_.erase(std::remove_if(providers_.begin(), providers_.end(), [](const Provider& p) { return !p.fn; }),
                     providers_.end());
}

void Renderer::fillUi(FrameData& frame) {
  frame.ui.clear();
  // A counter rather than a flag, because a provider may itself cause another fillUi, for example
  // through capture(); just the outermost walk may erase.
  ++walkingProviders_;
  // By index, since a provider may add another and make the vector reallocate. One added during
  // the walk still runs in the same walk.
  for (std::size_t i = 0; i < providers_.size(); ++i) {
    if (!providers_[i].fn) continue;
    auto fn = providers_[i].fn;  // it may remove itself
    fn(frame.ui, frame.width, frame.height);
  }
  --walkingProviders_;
  if (!walkingProviders_)
    providers_.erase(std::remove_if(providers_.begin(), providers_.end(), [](const Provider& p) { return !p.fn; }),
                     providers_.end());
}

FrameData Renderer::gatherFrame(glm::ivec2 size) {
  std::vector<Camera*> cameras;
  // Cameras with a target image are left to renderTargets.
  for (Camera* c : Camera::all())
    if (&c->engine() == &engine_ && c->isActiveAndEnabled() && !c->targetImage) cameras.push_back(c);
  return gatherFrame(size, cameras);
}

void Renderer::renderTargets(RenderBackend& backend) {
  for (Camera* c : Camera::all()) {
    if (&c->engine() != &engine_ || !c->targetPending || !c->targetImage || !c->isActiveAndEnabled()) continue;
    // Cleared before the draw, so a failed or zero-sized picture is not tried again until it is
    // requested anew.
    c->targetPending = false;
    Image& target = *c->targetImage;
    if (target.width <= 0 || target.height <= 0) continue;
    std::string why;
    // fillUi is not called for this frame, so the picture carries no quads from the UI providers.
    FrameData frame = gatherFrame({target.width, target.height}, {c});
    std::optional<Image> img = backend.drawToImage(frame, &why);
    if (!img) {
      logError("a camera's picture was not drawn: " + why);
      continue;
    }
    target.rgba = std::move(img->rgba);
    // Raised together with the new pixels; after a failed draw both the old picture and its
    // version stay.
    ++target.version;
  }
}

FrameData Renderer::gatherFrame(glm::ivec2 size, const std::vector<Camera*>& chosen) {
  FrameData f;
  f.width = size.x;
  f.height = size.y;

  for (Light* l : Light::all()) {
    if (&l->engine() != &engine_ || !l->isActiveAndEnabled()) continue;
    // Lights past kMaxLights add no direct light, but their ambient still counts.
    f.ambient += l->ambient;
    if (f.lights.size() < static_cast<std::size_t>(Light::kMaxLights))
      f.lights.push_back({l->direction(), l->color * l->intensity});
  }
  // Replaces the sum rather than adding to it; a single active light, even a black one, turns this
  // fallback off.
  if (f.lights.empty()) f.ambient = options_.ambientWithoutLights;

  for (MeshRenderer* r : MeshRenderer::all()) {
    if (&r->engine() != &engine_ || !r->visible || !r->mesh || !r->material || !r->isActiveAndEnabled()) continue;
    DrawItem item;
    item.mesh = r->mesh;
    item.material = r->material;
    item.model = r->transform().localToWorldMatrix();
    // The sphere around the mesh's box: half its diagonal times the largest axis scale, so uneven
    // scaling cannot push a corner outside. A 2 x 2 x 1 box has diagonal 3; scaled by (1, 2, 1)
    // its radius is 0.5 * 3 * 2 = 3.
    const Bounds& b = r->mesh->bounds();
    item.boundsCentre = glm::vec3(item.model * glm::vec4(b.center(), 1.0f));
    const float scale = std::max({glm::length(glm::vec3(item.model[0])), glm::length(glm::vec3(item.model[1])),
                                  glm::length(glm::vec3(item.model[2]))});
    item.boundsRadius = 0.5f * glm::length(b.size()) * scale;
    item.isStatic = r->isStatic;
    f.items.push_back(std::move(item));
  }
  for (CustomRenderer* r : CustomRenderer::all()) {
    if (&r->engine() != &engine_ || !r->isActiveAndEnabled()) continue;
    // Marks where this renderer's items begin, so the filter below checks just those. Items
    // without a mesh or material must go, as the sorting below reads the material unchecked.
    const std::size_t first = f.items.size();
    r->collectDrawItems(f.items);
    f.items.erase(std::remove_if(f.items.begin() + static_cast<std::ptrdiff_t>(first), f.items.end(),
                                 [](const DrawItem& d) { return !d.mesh || !d.material; }),
                  f.items.end());
  }

  std::vector<Camera*> cameras = chosen;
  // Stable, so cameras of equal depth keep the order they came in.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

  // Counted per camera: an item outside the view of two cameras adds 2.
  culled_ = 0;
  const float aspect = size.y > 0 ? static_cast<float>(size.x) / static_cast<float>(size.y) : 1.0f;
  for (Camera* c : cameras) {
    CameraPass pass;
    const CameraPose pose = c->pose();
    pass.view = viewMatrix(pose);
    pass.projection = projectionMatrix(c->projection(), aspect);
    pass.position = pose.position;
    pass.forward = pose.rotation * glm::vec3(0, 0, 1);
    pass.clear = c->clearFlags;
    pass.clearColor = c->backgroundColor;
    const Frustum frustum = Frustum::fromMatrix(pass.projection * pass.view);
    const glm::vec3 forward = pose.rotation * glm::vec3(0, 0, 1);
    std::vector<std::pair<float, uint32_t>> far, near;
    // Passes refer to items by index, so f.items must not be reordered or shortened once this loop
    // has begun.
    for (uint32_t i = 0; i < f.items.size(); ++i) {
      const DrawItem& item = f.items[i];
      if (!frustum.intersectsSphere(item.boundsCentre, item.boundsRadius)) {
        ++culled_;
        continue;
      }
      const float depth = glm::dot(item.boundsCentre - pose.position, forward);
      (item.material->transparent ? far : near).push_back({depth, i});
    }
    // Opaque near to far, so hidden surfaces fail the depth test before they are shaded; by the
    // nearest point of their bounds, so a large floor under everything still goes first.
    for (auto& [d, i] : near) d -= f.items[i].boundsRadius;
    // A floor with its centre at depth 20 and radius 15 sorts at 5, ahead of a crate at depth 10
    // with radius 1, which sorts at 9.
    std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [d, i] : near) pass.opaque.push_back(i);
    // Farthest first, by centre, so that nearer surfaces blend over those behind them.
    std::stable_sort(far.begin(), far.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [d, i] : far) pass.transparent.push_back(i);
    f.passes.push_back(std::move(pass));
  }
  return f;
}

void Renderer::renderFrame() {
  // Reset first, so the early returns below report that nothing was presented.
  presented_ = false;
  if (backend_->isNull()) return;
  const glm::ivec2 size = targetSize();
  if (size.x <= 0 || size.y <= 0) return;  // minimised
  // Before the main gather and draw, so the window's frame can use the new pictures; it also
  // leaves culled_ holding the main frame's count.
  renderTargets(*backend_);
  FrameData frame = gatherFrame(size);
  fillUi(frame);
  backend_->draw(frame);
  lastUsed_ = backend_.get();
  presented_ = backend_->drewLastFrame();
  // When the backend skipped the draw there is no new picture to swap in.
  if (options_.presentAfterFrame && presented_) window_->swap();
  backend_->collectGarbage();
  // The countdown moves only on frames really drawn, so the decrement must stay last in the chain.
  // After dropUndrawnTexturesAfter(3) the third drawn frame brings it to 0 and drops what the last
  // 3 did not use.
  if (dropAfter_ > 0 && backend_->drewLastFrame() && --dropAfter_ == 0)
    backend_->dropIdleTextures(frame, static_cast<uint64_t>(dropFrames_));
}

void Renderer::dropUndrawnTexturesAfter(int frames) {
  // At least 1, because 0 in dropAfter_ means that no drop is waiting.
  dropAfter_ = std::max(frames, 1);
  dropFrames_ = dropAfter_;
}

RenderBackend* Renderer::captureBackend(glm::ivec2 size, std::string* error) {
  // The size matters only when the offscreen window is first created; later captures reuse it
  // whatever their size.
  if (!backend_->isNull()) return backend_.get();
  if (offscreenBackend_) return offscreenBackend_.get();
  // A failure is remembered, so later captures return the same error without trying to create a
  // context again.
  if (offscreenError_.empty()) {
    std::string why;
    offscreenWindow_ = Window::createOffscreen(std::max(size.x, 1), std::max(size.y, 1), &why);
    if (offscreenWindow_) offscreenBackend_ = GlBackend::create(*offscreenWindow_, &why);
    if (offscreenBackend_) {
      // This backend starts later than the settings may have been changed, so the stored values
      // are applied now.
      offscreenBackend_->setStaticLayerEnabled(staticLayer_);
      offscreenBackend_->setAntiAliasing(antiAliasing_);
    }
    if (!offscreenBackend_) {
      offscreenWindow_.reset();
      offscreenError_ = "no GL driver available for an offscreen render: " + why;
    }
  }
  if (!offscreenBackend_) {
    if (error) *error = offscreenError_;
    return nullptr;
  }
  return offscreenBackend_.get();
}

std::optional<Image> Renderer::capture(std::string* error) {
  const glm::ivec2 size = targetSize();
  RenderBackend* backend = captureBackend(size, error);
  if (!backend) return std::nullopt;
  renderTargets(*backend);
  FrameData frame = gatherFrame(size);
  fillUi(frame);
  std::optional<Image> img = backend->drawToImage(frame, error);
  lastUsed_ = backend;
  backend->collectGarbage();
  return img;
}

bool Renderer::screenshot(const std::filesystem::path& path, std::string* error) {
  // Collects the reason from whichever step fails, so it can be logged even when the caller passes
  // no error.
  std::string why;
  std::optional<Image> img = capture(&why);
  if (img && writePng(path, *img, &why)) return true;
  logError("screenshot " + path.string() + " failed: " + why);
  if (error) *error = why;
  return false;
}

void Renderer::setSkipUnchangedFrames(bool on) { backend_->setSkipUnchangedFrames(on); }

void Renderer::setRenderScale(float scale) {
  // The finite test comes first because clamp would let NaN through: 0.1 becomes 0.25, 1.7 becomes
  // 1, and NaN or infinity becomes 1.
  renderScale_ = std::isfinite(scale) ? std::clamp(scale, 0.25f, 1.0f) : 1.0f;
  backend_->setRenderScale(renderScale_);
}

void Renderer::setAntiAliasing(AntiAliasing mode) {
  // Kept as well as forwarded, for an offscreen backend created later.
  antiAliasing_ = mode;
  backend_->setAntiAliasing(mode);
  if (offscreenBackend_) offscreenBackend_->setAntiAliasing(mode);
}

const char* antiAliasingName(AntiAliasing mode) {
  switch (mode) {
    case AntiAliasing::Msaa:
      return "msaa";
    case AntiAliasing::Edge:
      return "edge";
    case AntiAliasing::Off:
      break;
  }
  return "off";
}

std::optional<AntiAliasing> antiAliasingFromName(const std::string& name) {
  // Compares against antiAliasingName, so the two directions cannot drift apart; the match is
  // exact, case included.
  for (AntiAliasing m : {AntiAliasing::Off, AntiAliasing::Msaa, AntiAliasing::Edge})
    if (name == antiAliasingName(m)) return m;
  return std::nullopt;
}

void Renderer::setPartialFramesEnabled(bool on) { backend_->setPartialFramesEnabled(on); }

void Renderer::setStaticLayerEnabled(bool on) {
  staticLayer_ = on;
  backend_->setStaticLayerEnabled(on);
  if (offscreenBackend_) offscreenBackend_->setStaticLayerEnabled(on);
}

RenderStats Renderer::stats() const {
  RenderStats s = lastUsed_->stats();
  // Culling happens in gatherFrame, not in the backend, so its count is filled in here; any later
  // gather, even one that is not drawn, replaces it.
  s.culled = culled_;
  return s;
}

}  // namespace eng
