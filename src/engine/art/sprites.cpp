#include "engine/art/sprites.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>

#include "engine/art/canvas.h"
#include "engine/art/pictogram.h"

namespace eng::art {

struct DeferredSprites::Waiting {
  std::vector<std::pair<std::shared_ptr<Image>, SpriteRequest>> list;
  // Set once this scope's sprites have their pixels; whoever finds one of them in the cache
  // before that waits on it.
  std::promise<void> done;
  std::shared_future<void> doneFuture = done.get_future().share();
  // Sprites this scope was handed that another thread's scope is still drawing.
  std::vector<std::shared_future<void>> others;
  bool background = false;  // a preload: it waits for no one, so no two scopes wait on each other
  // Sprites found in the cache with their pixels freed: drawn again at the scope's end.
  std::vector<ImagePtr> restore;
};

namespace {
// A cached sprite, and while a scope is still drawing it, that scope and its promise.
struct Entry {
  ImagePtr image;
  const DeferredSprites::Waiting* drawing = nullptr;
  std::shared_future<void> done;
};

std::mutex g_mutex;
std::map<std::string, Entry>& cache() {
  static std::map<std::string, Entry> c;
  return c;
}

// The innermost DeferredSprites scope on this thread.
thread_local DeferredSprites* t_scope = nullptr;

bool finished(const std::shared_future<void>& f) {
  return !f.valid() || f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// A hit whose pixels another scope is still drawing: outside a scope, wait for them now; inside
// one, when it ends. A scope of this thread's own is left alone: its end draws the sprite.
ImagePtr settle(const Entry& e) {
  if (finished(e.done)) {
    if (t_scope && t_scope->waiting()->background && e.image->released() && !e.image->onGpu())
      t_scope->waiting()->restore.push_back(e.image);
    return e.image;
  }
  for (const DeferredSprites* s = t_scope; s; s = s->outer())
    if (s->waiting() == e.drawing) return e.image;
  if (!t_scope) {
    e.done.wait();
  } else if (!t_scope->waiting()->background) {
    t_scope->waiting()->others.push_back(e.done);
  }
  return e.image;
}

ImagePtr lookup(const std::string& key) {
  Entry e;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    auto it = cache().find(key);
    if (it == cache().end()) return nullptr;
    e = it->second;
  }
  return settle(e);
}

Pixels render(const SpriteRequest& r);

// The same pixels again, for a renderer that freed them once it had them on the GPU.
std::function<std::vector<uint8_t>()> redrawOf(const SpriteRequest& request) {
  return [request] { return render(request).rgba; };
}

// Wraps finished pixels in an Image on this thread and caches it; a twin that got there first wins.
ImagePtr insert(const std::string& key, Pixels&& px, const SpriteRequest& request) {
  auto img = std::make_shared<Image>();
  img->width = px.width;
  img->height = px.height;
  img->rgba = std::move(px.rgba);
  img->redraw = redrawOf(request);
  Entry e;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    e = cache().emplace(key, Entry{std::move(img), nullptr, {}}).first->second;
  }
  return settle(e);
}

ImagePtr cached(const std::string& key, const SpriteRequest& request) {
  if (ImagePtr hit = lookup(key)) return hit;
  if (!t_scope) return insert(key, render(request), request);
  // An Image without pixels now (its id taken on this thread); the scope's end draws it.
  auto img = std::make_shared<Image>();
  DeferredSprites::Waiting& w = *t_scope->waiting();
  Entry e;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    auto [it, added] = cache().emplace(key, Entry{img, &w, w.doneFuture});
    if (!added) e = it->second;
  }
  if (e.image) return settle(e);
  w.list.emplace_back(img, request);
  return img;
}

// Preloads still drawing, so that none outlives the cache.
std::mutex g_preloadMutex;
std::vector<std::future<void>>& preloads() {
  static std::vector<std::future<void>> p;
  return p;
}

// The pixels a request covers, as its cost to draw.
long long area(const SpriteRequest& r) {
  return std::visit(
      [](const auto& st) -> long long {
        using T = std::decay_t<decltype(st)>;
        if constexpr (std::is_same_v<T, PanelStyle> || std::is_same_v<T, BarStyle>)
          return static_cast<long long>(st.width) * st.height;
        else
          return static_cast<long long>(st.size) * st.size;
      },
      r);
}

// Draws every request on `threads` workers (this thread among them); out[i] for requests[i].
std::vector<Pixels> renderAll(const std::vector<const SpriteRequest*>& requests, int threads) {
  std::vector<Pixels> done(requests.size());
  if (threads <= 0) threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  threads = std::max(1, std::min<int>(threads, static_cast<int>(requests.size())));
  // Largest first: a big panel handed out last would leave the others waiting on it alone.
  std::vector<std::size_t> order(requests.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return area(*requests[a]) > area(*requests[b]); });
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t k; (k = next.fetch_add(1)) < order.size();) done[order[k]] = render(*requests[order[k]]);
  };
  std::vector<std::thread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
  return done;
}

// Draws the freed pixels of `images` again on `threads` workers (this thread among them).
void restoreAll(const std::vector<ImagePtr>& images, int threads) {
  if (images.empty()) return;
  if (threads <= 0) threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  threads = std::max(1, std::min<int>(threads, static_cast<int>(images.size())));
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t k; (k = next.fetch_add(1)) < images.size();) images[k]->restorePixels();
  };
  std::vector<std::thread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
}

// Key fragments: floats with enough digits to tell any two settings apart.
std::string f(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.5g", static_cast<double>(v));
  return b;
}
std::string c(glm::vec4 v) { return f(v.r) + "," + f(v.g) + "," + f(v.b) + "," + f(v.a); }
std::string sh(const ShadowStyle& s) {
  return c(s.color) + "/" + f(s.offset.x) + "," + f(s.offset.y) + "/" + f(s.blur);
}

glm::vec4 second(glm::vec4 fill, glm::vec4 fill2) { return fill2.r < 0 ? fill : fill2; }

// Pixels a shadow reaches beyond its shape.
float shadowReach(const ShadowStyle& s) {
  if (s.color.a <= 0) return 0;
  return std::max(std::fabs(s.offset.x), std::fabs(s.offset.y)) + s.blur + 1;
}

// The part of a w x h image (pixel frame, origin at the centre) left for a shape once its shadow
// has room on every side: the shadow reaches blur - offset one way and blur + offset the other.
struct Room {
  glm::vec2 centre;
  glm::vec2 half;
};
Room roomFor(int w, int h, const ShadowStyle& s) {
  glm::vec2 lo(0), hi(0);
  if (s.color.a > 0) {
    lo = glm::max(glm::vec2(0), glm::vec2(s.blur) - s.offset) + glm::vec2(1);
    hi = glm::max(glm::vec2(0), glm::vec2(s.blur) + s.offset) + glm::vec2(1);
  }
  const glm::vec2 size(static_cast<float>(w), static_cast<float>(h));
  const glm::vec2 half = glm::max(glm::vec2(1), (size - lo - hi) * 0.5f);
  return {(lo - hi) * 0.5f, half};
}

// A pixel frame: unit = pixel, origin at the image centre.
void pixelFrame(Canvas& cv) { cv.setFrame({cv.width() * 0.5f, cv.height() * 0.5f}, 1.0f); }

// Fill with an inner outline: the outline colour over the whole shape, the fill inset by its width.
void fillOutlined(Canvas& cv, const Shape& s, const Paint& fill, glm::vec4 outline, float outlineWidth) {
  if (outline.a > 0 && outlineWidth > 0) {
    cv.fill(s, outline);
    cv.fill(inflate(s, -outlineWidth / cv.scale()), fill);
  } else {
    cv.fill(s, fill);
  }
}

void castShadow(Canvas& cv, const Shape& s, const ShadowStyle& st) {
  if (st.color.a > 0) cv.shadow(s, st.offset, st.blur, st.color);
}

Pixels renderIcon(const IconStyle& st) {
  Canvas cv(st.size, st.size);
  cv.setUnitFrame();
  const std::vector<Part> parts = st.picture && st.picture->parts ? st.picture->parts() : std::vector<Part>{};
  if (parts.empty()) return cv.toPixels();
  std::vector<Shape> body;
  for (const Part& p : parts)
    if (p.role == Role::Body || p.role == Role::Cut) body.push_back(p.shape);  // ink and shine lie inside these
  const Shape silhouette = unite(body);
  const float rim = 0.075f;
  const float px = cv.scale();
  // The silhouette is rasterised once; the shadow is that mask moved down and blurred.
  auto dropShadow = [&](const std::vector<float>& mask, float alpha) {
    std::vector<float> soft = mask;
    cv.blur(soft, std::max(1, static_cast<int>(0.03f * px + 0.5f)));
    cv.composite(soft, {0, 0, 0, alpha}, {0, std::max(1, static_cast<int>(0.05f * px + 0.5f))});
  };
  if (st.mono) {
    if (st.shadow) dropShadow(cv.coverage(silhouette), 0.3f);
    for (const Part& p : parts) {
      if (p.role == Role::Body || p.role == Role::Ink) cv.fill(p.shape, st.tint);
      if (p.role == Role::Cut) cv.erase(p.shape);
    }
    return cv.toPixels();
  }
  const std::vector<float> outer = cv.coverage(st.outline ? inflate(silhouette, rim) : silhouette);
  if (st.shadow) dropShadow(outer, 0.35f);
  if (st.outline) cv.composite(outer, rgb(0x2A2440));
  for (const Part& p : parts) cv.fill(p.shape, p.paint);
  return cv.toPixels();
}
}  // namespace

// ---------------------------------------------------------------- keys

std::string PanelStyle::key() const {
  return "panel|" + std::to_string(width) + "x" + std::to_string(height) + "|" + f(radius) + "|" + c(fill) + "|" +
         c(fill2) + "|" + (horizontal ? "h" : "v") + "|" + c(outline) + "|" + f(outlineWidth) + "|" + f(gloss) + "|" +
         sh(shadow);
}
std::string CircleStyle::key() const {
  return "circle|" + std::to_string(size) + "|" + c(fill) + "|" + c(fill2) + "|" + c(outline) + "|" + f(outlineWidth) +
         "|" + f(ringWidth) + "|" + sh(shadow);
}
std::string BarStyle::key() const {
  return "bar|" + std::to_string(width) + "x" + std::to_string(height) + "|" + f(fraction) + "|" + f(radius) + "|" +
         c(track) + "|" + c(fill) + "|" + c(fill2) + "|" + c(outline) + "|" + f(outlineWidth);
}
std::string BadgeStyle::key() const {
  return "badge|" + std::to_string(size) + "|" + std::to_string(static_cast<int>(shape)) + "|" + c(fill) + "|" +
         c(fill2) + "|" + c(outline) + "|" + f(outlineWidth) + "|" + sh(shadow);
}
std::string IconStyle::key() const {
  return std::string("icon|") + (picture ? picture->name : "-") + "|" + std::to_string(size) + "|" +
         (mono ? "m" : "c") + "|" + c(tint) + "|" + (outline ? "o" : "-") + (shadow ? "s" : "-");
}
std::string LogoStyle::key() const {
  return std::string("logo|") + (emblem ? emblem->name : "-") + "|" + std::to_string(size);
}

// ---------------------------------------------------------------- sprites

namespace {
Pixels renderPanel(const PanelStyle& st) {
  Canvas cv(st.width, st.height);
  pixelFrame(cv);
  const Room room = roomFor(st.width, st.height, st.shadow);
  const glm::vec2 centre = room.centre, half = room.half;
  const Shape s = roundBox(centre, half, st.radius);
  castShadow(cv, s, st.shadow);
  const glm::vec4 to = second(st.fill, st.fill2);
  const Paint p = st.horizontal ? Paint::horizontal(st.fill, to, centre.x - half.x, centre.x + half.x)
                                : Paint::vertical(st.fill, to, centre.y - half.y, centre.y + half.y);
  fillOutlined(cv, s, p, st.outline, st.outlineWidth);
  if (st.gloss > 0) {
    const float ow = st.outline.a > 0 ? st.outlineWidth : 0;
    const Shape inner = inflate(s, -(ow + 2));
    const Shape upper = intersect(inner, roundBox({centre.x, centre.y - half.y}, {half.x + 2, half.y * 0.55f}, 0));
    cv.fill(upper, Paint::vertical({1, 1, 1, 0.55f * st.gloss}, {1, 1, 1, 0.1f * st.gloss}, centre.y - half.y,
                                   centre.y - half.y * 0.1f));
  }
  return cv.toPixels();
}

Pixels renderCircle(const CircleStyle& st) {
  Canvas cv(st.size, st.size);
  pixelFrame(cv);
  const Room room = roomFor(st.size, st.size, st.shadow);
  const float r = std::min(room.half.x, room.half.y);
  const glm::vec2 centre = room.centre;
  const Shape s = st.ringWidth > 0 ? ring(centre, r - st.ringWidth * 0.5f, st.ringWidth) : art::circle(centre, r);
  castShadow(cv, s, st.shadow);
  fillOutlined(cv, s, Paint::vertical(st.fill, second(st.fill, st.fill2), centre.y - r, centre.y + r), st.outline,
               st.outlineWidth);
  return cv.toPixels();
}

Pixels renderBar(const BarStyle& st) {
  Canvas cv(st.width, st.height);
  pixelFrame(cv);
  const glm::vec2 half{st.width * 0.5f, st.height * 0.5f};
  const float radius = st.radius < 0 ? half.y : st.radius;
  const Shape track = roundBox({0, 0}, half, radius);
  fillOutlined(cv, track, Paint::solid(st.track), st.outline, st.outlineWidth);
  const float ow = st.outline.a > 0 ? st.outlineWidth : 0;
  const Shape inner = inflate(track, -(ow + 1));
  const float frac = std::clamp(st.fraction, 0.0f, 1.0f);
  if (frac > 0) {
    const float right = -half.x + ow + 1 + (st.width - 2 * (ow + 1)) * frac;
    // The filled part keeps the rounded ends of the track: the track's inside cut at the level.
    const Shape level =
        intersect(inner, roundBox({(-half.x + right) * 0.5f - 1, 0}, {(right + half.x) * 0.5f + 1, half.y}, 0));
    const glm::vec4 top = st.fill2.r < 0 ? mix(st.fill, {1, 1, 1, st.fill.a}, 0.35f) : st.fill;
    const glm::vec4 bottom = st.fill2.r < 0 ? st.fill : st.fill2;
    cv.fill(level, Paint::vertical(top, bottom, -half.y, half.y));
  }
  return cv.toPixels();
}

Pixels renderBadge(const BadgeStyle& st) {
  Canvas cv(st.size, st.size);
  cv.setUnitFrame();
  const float inset = shadowReach(st.shadow) / cv.scale();
  const float r = std::max(0.1f, 1.0f - inset);
  Shape s;
  switch (st.shape) {
    case BadgeShape::Circle:
      s = art::circle({0, 0}, r);
      break;
    case BadgeShape::Star:
      s = inflate(star({0, 0.04f * r}, r * 0.92f, r * 0.6f, 5), 0.06f * r);
      break;
    case BadgeShape::Shield: {
      s = scale(heraldicShield(), r / 0.9f);
      break;
    }
    case BadgeShape::Hexagon: {
      std::vector<glm::vec2> v;
      for (int i = 0; i < 6; ++i)
        v.push_back(r * 0.92f * glm::vec2(std::cos(i * 1.0471976f), std::sin(i * 1.0471976f)));
      s = inflate(polygon(v), 0.06f * r);
      break;
    }
  }
  castShadow(cv, s, st.shadow);
  fillOutlined(cv, s, Paint::vertical(st.fill, second(st.fill, st.fill2), -r, r), st.outline, st.outlineWidth);
  return cv.toPixels();
}

Pixels renderLogo(const LogoStyle& st) {
  Canvas cv(st.size, st.size);
  cv.setUnitFrame();
  const std::vector<Part> parts = st.emblem && st.emblem->parts ? st.emblem->parts() : std::vector<Part>{};
  if (parts.empty()) return cv.toPixels();
  cv.shadow(parts.front().shape, {0, 0.03f * cv.scale()}, 0.04f * cv.scale(), {0, 0, 0, 0.4f});
  cv.fill(inflate(parts.front().shape, 0.03f), rgb(0x2A2440));
  for (const Part& p : parts) cv.fill(p.shape, p.paint);
  return cv.toPixels();
}
}  // namespace

glm::vec4 panelSliceBorder(const PanelStyle& st) {
  const Room room = roomFor(st.width, st.height, st.shadow);
  const float r = std::clamp(std::max(st.radius, st.outline.a > 0 ? st.outlineWidth : 0.0f), 0.0f,
                             std::min(room.half.x, room.half.y));
  const glm::vec2 size(static_cast<float>(st.width), static_cast<float>(st.height));
  const glm::vec2 lo = size * 0.5f + room.centre - room.half;  // image pixels from the left / top edge
  const glm::vec2 hi = size * 0.5f - room.centre - room.half;  // from the right / bottom edge
  // The shadow's own rounded corners sit up to offset + blur further along each axis.
  const glm::vec2 shade = st.shadow.color.a > 0 ? glm::abs(st.shadow.offset) + glm::vec2(st.shadow.blur) : glm::vec2(0);
  return {std::ceil(lo.x + r + shade.x + 1), std::ceil(hi.y + r + shade.y + 1), std::ceil(hi.x + r + shade.x + 1),
          std::ceil(lo.y + r + shade.y + 1)};
}

ImagePtr panel(const PanelStyle& st) { return cached(st.key(), SpriteRequest{st}); }
ImagePtr circle(const CircleStyle& st) { return cached(st.key(), SpriteRequest{st}); }
ImagePtr bar(const BarStyle& st) { return cached(st.key(), SpriteRequest{st}); }
ImagePtr badge(const BadgeStyle& st) { return cached(st.key(), SpriteRequest{st}); }
ImagePtr icon(const IconStyle& st) { return cached(st.key(), SpriteRequest{st}); }
ImagePtr logo(const LogoStyle& st) { return cached(st.key(), SpriteRequest{st}); }

namespace {
std::string keyOf(const SpriteRequest& r) {
  return std::visit([](const auto& st) { return st.key(); }, r);
}
Pixels render(const SpriteRequest& r) {
  return std::visit(
      [](const auto& st) -> Pixels {
        using T = std::decay_t<decltype(st)>;
        if constexpr (std::is_same_v<T, PanelStyle>) return renderPanel(st);
        if constexpr (std::is_same_v<T, CircleStyle>) return renderCircle(st);
        if constexpr (std::is_same_v<T, BarStyle>) return renderBar(st);
        if constexpr (std::is_same_v<T, BadgeStyle>) return renderBadge(st);
        if constexpr (std::is_same_v<T, IconStyle>) return renderIcon(st);
        if constexpr (std::is_same_v<T, LogoStyle>) return renderLogo(st);
      },
      r);
}
}  // namespace

ImagePtr draw(const SpriteRequest& request) { return cached(keyOf(request), request); }

std::vector<ImagePtr> drawAll(const std::vector<SpriteRequest>& requests, int threads) {
  std::vector<ImagePtr> out(requests.size());
  std::vector<std::string> keys(requests.size());
  std::map<std::string, std::size_t> missing;  // key -> the first request that needs it
  for (std::size_t i = 0; i < requests.size(); ++i) {
    keys[i] = keyOf(requests[i]);
    out[i] = lookup(keys[i]);
    if (!out[i]) missing.emplace(keys[i], i);
  }
  std::vector<std::size_t> jobs;
  std::vector<const SpriteRequest*> todo;
  for (const auto& [key, i] : missing) {
    jobs.push_back(i);
    todo.push_back(&requests[i]);
  }
  // Workers only draw pixels; Images are made below, on this thread.
  std::vector<Pixels> done = renderAll(todo, threads);
  for (std::size_t j = 0; j < jobs.size(); ++j) insert(keys[jobs[j]], std::move(done[j]), *todo[j]);
  for (std::size_t i = 0; i < requests.size(); ++i)
    if (!out[i]) out[i] = lookup(keys[i]);
  return out;
}

DeferredSprites::DeferredSprites(int threads)
    : threads_(threads), outer_(t_scope), waiting_(std::make_unique<Waiting>()) {
  t_scope = this;
}

DeferredSprites::~DeferredSprites() {
  t_scope = outer_;
  restoreAll(waiting_->restore, threads_);
  std::vector<const SpriteRequest*> todo;
  for (const auto& [image, request] : waiting_->list) todo.push_back(&request);
  std::vector<Pixels> done = renderAll(todo, threads_);
  for (std::size_t i = 0; i < done.size(); ++i) {
    Image& img = *waiting_->list[i].first;
    img.width = done[i].width;
    img.height = done[i].height;
    img.redraw = redrawOf(waiting_->list[i].second);  // before the pixels, which a renderer may be waiting for
    img.rgba = std::move(done[i].rgba);
    ++img.version;
  }
  waiting_->done.set_value();
  for (const auto& f : waiting_->others) f.wait();
}

void preloadSprites(std::function<void()> ask, int threads) {
  std::lock_guard<std::mutex> lock(g_preloadMutex);
  preloads().push_back(std::async(std::launch::async, [ask = std::move(ask), threads] {
    DeferredSprites scope(threads);
    scope.waiting()->background = true;
    ask();
  }));
}

void waitForPreloads() {
  std::vector<std::future<void>> running;
  {
    std::lock_guard<std::mutex> lock(g_preloadMutex);
    running.swap(preloads());
  }
  for (auto& f : running) f.wait();
}

std::size_t DeferredSprites::pending() const { return waiting_->list.size(); }

std::size_t releaseUndrawnSprites(uint64_t idsBelow) {
  std::vector<ImagePtr> done;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    for (const auto& [key, e] : cache())
      if (e.image->id < idsBelow && finished(e.done)) done.push_back(e.image);
  }
  std::size_t bytes = 0;
  for (const ImagePtr& img : done) {
    const std::size_t size = static_cast<std::size_t>(img->width) * static_cast<std::size_t>(img->height) * 4;
    if (img->releasePixels()) bytes += size;
  }
  return bytes;
}

std::size_t cachedSpriteCount() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return cache().size();
}

void clearSpriteCache() {
  std::lock_guard<std::mutex> lock(g_mutex);
  cache().clear();
}

}  // namespace eng::art
