#pragma once
// A linked GL program built from a ShaderSource. Compile and link errors go to the log with the
// offending source line quoted, numbered as in the ShaderSource body.
#include <string>
#include <unordered_map>

#include "engine/render/shader_sources.h"

namespace eng {

class GlShader {
 public:
  GlShader() = default;
  ~GlShader();
  GlShader(const GlShader&) = delete;
  GlShader& operator=(const GlShader&) = delete;

  // Needs a current context. False (and the log) on failure.
  bool build(const ShaderSource& source, bool gles, std::string* error = nullptr);
  void use() const;
  // -1 when the program has no such active uniform; cached after the first lookup.
  int uniform(const char* name);
  unsigned program() const { return program_; }

 private:
  unsigned program_ = 0;
  std::unordered_map<std::string, int> uniforms_;
};

}  // namespace eng
