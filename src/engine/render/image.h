#pragma once
// A picture in memory (RGBA, 8 bits a channel, rows top to bottom). Sprites, glyph runs and
// generated textures are Images; the renderer uploads one to the GPU the first time it is drawn
// and again whenever `version` changes. Headless runs never upload anything.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace eng {

// The next level of a mipmap chain: max(1, w/2) x max(1, h/2), each texel the rounded mean of the
// 2x2 block above it (clamped at an odd edge). Made on the CPU: the driver's own mipmap
// generation costs a software rasteriser a shader compile the first time it runs.
std::vector<uint8_t> halveRgba(const std::vector<uint8_t>& rgba, int width, int height);
// Every level below a width x height picture, down to 1x1 (none for a 1x1 picture).
std::vector<std::vector<uint8_t>> mipChain(const std::vector<uint8_t>& rgba, int width, int height);

struct Image {
  int width = 0;
  int height = 0;
  // width * height * 4; empty while released (see redraw). Mutable so that the renderer can free
  // and bring back the pixels of a shared picture; nothing else changes a shared picture's pixels.
  mutable std::vector<uint8_t> rgba;
  uint64_t id = nextId();  // stable identity for the renderer's texture cache
  uint32_t version = 0;    // bump after changing the pixels
  // Draws the same pixels again (a generated picture). With it the renderer frees `rgba` once the
  // GPU holds a copy, and draws them again whenever it needs them: a new GL context after a lost
  // one, a texture made again, a mipmap chain. Code that reads a picture it did not make itself
  // reads through copyPixels(), never `rgba`.
  std::function<std::vector<uint8_t>()> redraw;
  // The levels below `rgba` (mipChain), made ahead by the thread that paints a 3D surface's
  // picture so that the renderer only uploads them; the renderer frees them once uploaded, and
  // makes the chain itself when they are missing. Set before the picture is shared.
  mutable std::vector<std::vector<uint8_t>> mips;
  void makeMips() const { mips = mipChain(rgba, width, height); }

  // Frees the pixels of a picture that can draw them again; true when it did.
  bool releasePixels() const {
    std::lock_guard<std::mutex> lock(pixelMutex());
    if (!redraw || released_ || rgba.empty()) return false;
    std::vector<uint8_t>().swap(rgba);
    std::vector<std::vector<uint8_t>>().swap(mips);
    released_ = true;
    return true;
  }
  // Draws released pixels again; false when they are released and cannot be drawn again. The
  // drawing runs outside the lock, so several pictures can be drawn again side by side.
  bool restorePixels() const {
    {
      std::lock_guard<std::mutex> lock(pixelMutex());
      if (!released_) return true;
      if (!redraw) return false;
    }
    std::vector<uint8_t> px = redraw();
    std::lock_guard<std::mutex> lock(pixelMutex());
    if (!released_) return true;  // another thread got there first
    if (px.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) return false;
    rgba = std::move(px);
    released_ = false;
    return true;
  }
  bool released() const {
    std::lock_guard<std::mutex> lock(pixelMutex());
    return released_;
  }
  // How many GPU copies (texture caches) hold the picture: kept by the renderer, read by a
  // preload, which need not bring back the pixels of a picture a GPU holds.
  void noteGpuCopy(int delta) const {
    std::lock_guard<std::mutex> lock(pixelMutex());
    gpuCopies_ += delta;
  }
  bool onGpu() const {
    std::lock_guard<std::mutex> lock(pixelMutex());
    return gpuCopies_ > 0;
  }
  // The pixels, drawn again first when released: safe beside a renderer on another thread.
  std::vector<uint8_t> copyPixels() const {
    {
      std::lock_guard<std::mutex> lock(pixelMutex());
      if (!released_) return rgba;
      if (!redraw) return {};
    }
    return redraw();
  }

  static uint64_t nextId() { return ++idCounter(); }
  // Every picture made so far has an id at most this.
  static uint64_t lastId() { return idCounter().load(); }

 private:
  static std::atomic<uint64_t>& idCounter() {
    // Sprites are drawn on worker threads too.
    static std::atomic<uint64_t> n{0};
    return n;
  }
  // One lock for every picture's release and redraw: both are rare, and Images stay copyable.
  static std::mutex& pixelMutex() {
    static std::mutex m;
    return m;
  }
  mutable bool released_ = false;
  mutable int gpuCopies_ = 0;
};
using ImagePtr = std::shared_ptr<const Image>;

}  // namespace eng
