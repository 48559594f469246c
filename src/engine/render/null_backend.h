/*
 * Satisfies the backend interface without a GPU: frames are ignored, statistics stay at their
 * defaults, and drawToImage returns no image, with a message if error is non-null.
 */
#pragma once
#include "engine/render/render_backend.h"

namespace eng {

class NullBackend final : public RenderBackend {
 public:
  bool isNull() const override { return true; }
  void draw(const FrameData&) override {}
  std::optional<Image> drawToImage(const FrameData&, std::string* error) override {
    if (error) *error = "no GL backend";
    return std::nullopt;
  }
  void collectGarbage() override {}
  RenderStats stats() const override { return {}; }
};

}  // namespace eng
