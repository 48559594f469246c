/*
 * Compiles a vertex and a fragment shader behind a shared prefix, links them and caches uniform
 * locations by name. build() does the work through compile(), which hands a failed driver log to
 * describeLog() to pair each message with its source line. A new program replaces the old one only
 * after it has linked, so a failed rebuild leaves the previous program and its locations in use.
 */
#include "engine/render/gl_shader.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <regex>
#include <sstream>
#include <vector>

#include "engine/base/log.h"

namespace eng {
namespace {

int countLines(const std::string& s) {
  int n = 0;
  for (char c : s) n += c == '\n';
  return n;
}

std::vector<std::string> splitLines(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Driver logs name the line as "0:12(5)" (Mesa), "ERROR: 0:12:" (most ES drivers) or "0(12)"
// (NVIDIA); each message is logged with that line of the source.
std::string describeLog(const std::string& log, const std::string& fullSource, int prefixLines,
                        const std::string& what) {
  static const std::regex lineRef(R"((?:^|[^0-9])0[:(]([0-9]+))");
  const std::vector<std::string> source = splitLines(fullSource);
  std::string out;
  for (const std::string& msg : splitLines(log)) {
    if (msg.empty()) continue;
    std::string entry = what + ": " + msg;
    std::smatch m;
    if (std::regex_search(msg, m, lineRef)) {
      const int line = std::stoi(m[1].str());
      if (line >= 1 && line <= static_cast<int>(source.size()))
        entry += "\n    line " + std::to_string(line - prefixLines) + ": " + source[line - 1];
    }
    out += entry + "\n";
  }
  return out;
}

unsigned compile(GLenum stage, const std::string& fullSource, int prefixLines, const std::string& what,
                 std::string* error) {
  const GLuint s = glCreateShader(stage);
  const char* text = fullSource.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // GL reports length 0 when there is no log, so at least one byte is kept. The length includes
    // the closing NUL, which the resize below cuts off.
    std::string log(static_cast<std::size_t>(std::max(len, 1)), '\0');
    glGetShaderInfoLog(s, len, nullptr, log.data());
    log.resize(std::strlen(log.c_str()));
    const std::string text2 = describeLog(log, fullSource, prefixLines, what + " does not compile");
    logError(text2);
    if (error) *error = text2;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

GlShader::~GlShader() {
  if (program_) glDeleteProgram(program_);
}

bool GlShader::build(const ShaderSource& src, bool gles, std::string* error) {
  const std::string prefix = shaderPrefix(gles) + src.defines;
  // Counts newlines, so it equals the number of lines ahead of the body as long as the prefix ends
  // in one.
  const int prefixLines = countLines(prefix);
  const std::string name(src.name);
  const GLuint vs = compile(GL_VERTEX_SHADER, prefix + src.vertex, prefixLines, name + " vertex shader", error);
  if (!vs) return false;
  const GLuint fs = compile(GL_FRAGMENT_SHADER, prefix + src.fragment, prefixLines, name + " fragment shader", error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  const GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // An attached shader is only marked for deletion here; GL frees it together with the program, on
  // the failure path as well.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
    std::string log(static_cast<std::size_t>(std::max(len, 1)), '\0');
    glGetProgramInfoLog(p, len, nullptr, log.data());
    log.resize(std::strlen(log.c_str()));
    const std::string text = name + " shader does not link: " + log;
    logError(text);
    if (error) *error = text;
    glDeleteProgram(p);
    return false;
  }
  if (program_) glDeleteProgram(program_);
  program_ = p;
  // Locations belong to one program, so those of the old one must go. Callers that stored a
  // location need to ask for it again after a rebuild.
  uniforms_.clear();
  return true;
}

void GlShader::use() const { glUseProgram(program_); }

int GlShader::uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  const int loc = glGetUniformLocation(program_, name);
  // A location of -1 is cached too, so a uniform the compiler dropped costs one driver query. GL
  // ignores uniform calls made with -1.
  uniforms_.emplace(name, loc);
  return loc;
}

}  // namespace eng
