// Every program of the renderer as a phone's driver sees it: GLSL ES 3.00, compiled and linked by
// the reference compiler (glslangValidator), and the context a build asks for.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/shader_sources.h"
#include "engine/render/window.h"

namespace fs = std::filesystem;

namespace {

struct Checked {
  bool ok = false;
  std::string output;
};

// Compiles both stages as GLSL ES 3.00 (the version line and precision the game prefixes) and
// links them into one program.
Checked validateEs(const std::string& name, const std::string& vertex, const std::string& fragment,
                   const std::string& defines = "") {
  const fs::path dir = fs::temp_directory_path() / ("bm_glsl_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string prefix = eng::shaderPrefix(true) + defines;
  const fs::path vs = dir / (name + ".vert"), fs_ = dir / (name + ".frag"), log = dir / (name + ".log");
  std::ofstream(vs) << prefix << vertex;
  std::ofstream(fs_) << prefix << fragment;
  const std::string cmd =
      std::string("'") + BM_GLSLANG + "' -l '" + vs.string() + "' '" + fs_.string() + "' >'" + log.string() + "' 2>&1";
  Checked c;
  c.ok = std::system(cmd.c_str()) == 0;
  std::ifstream in(log);
  c.output.assign(std::istreambuf_iterator<char>(in), {});
  fs::remove(vs);
  fs::remove(fs_);
  fs::remove(log);
  return c;
}

TEST(ShaderSources, EveryProgramCompilesAndLinksAsGlslEs300) {
  if (std::string(BM_GLSLANG).empty()) GTEST_SKIP() << "glslangValidator not found when this was configured";
  const eng::ShaderSource* all[] = {&eng::kLitShader,
                                    &eng::kLayerCopyShader,
                                    &eng::kLayerDepthCopyShader,
                                    &eng::kLayerBothCopyShader,
                                    &eng::kVertexLitShader,
                                    &eng::kSkinnedLitShader,
                                    &eng::kSkinned2LitShader,
                                    &eng::kUiShader};
  for (const eng::ShaderSource* s : all) {
    const Checked c = validateEs(s->name, s->vertex, s->fragment, s->defines);
    EXPECT_TRUE(c.ok) << s->name << ":\n" << c.output;
  }
  // What desktop GLSL allows and ES 3.00 does not is refused: the check has teeth.
  const Checked desktopOnly = validateEs("desktoponly", "void main() { gl_Position = vec4(0.0); }\n",
                                         "out vec4 c;\nvoid main() { double d = 1.0; c = vec4(float(d)); }\n");
  EXPECT_FALSE(desktopOnly.ok) << desktopOnly.output;
}

TEST(RenderGles, TheContextIsTheKindTheBuildAsksFor) {
  std::string why;
  auto w = eng::Window::createOffscreen(32, 32, &why);
  if (!w) GTEST_SKIP() << "no GL context available: " << why;
#ifdef BM_GLES
  EXPECT_TRUE(w->gles()) << w->glVersion();
  EXPECT_NE(w->glVersion().find("OpenGL ES 3"), std::string::npos) << w->glVersion();
#else
  EXPECT_FALSE(w->gles()) << w->glVersion();
#endif
}

}  // namespace
