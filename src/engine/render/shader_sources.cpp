#include "engine/render/shader_sources.h"

namespace eng {

std::string shaderPrefix(bool gles) {
  return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

namespace {

const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
// Per-draw material values live in the vertex stage: software rasterisers re-validate the whole
// fragment stage whenever one of its uniforms changes, so fragment uniforms stay per camera.
uniform vec4 uColor;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorldPos = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv;
  vColor = aColor * uColor;
  gl_Position = uViewProjection * world;
}
)";

// The lit vertex stage with skinning: up to four bones a vertex, blended in the skeleton's root
// space before the model matrix. Bone indices arrive as floats (unsigned bytes, not normalised).
// TWO_BONES: the variant for meshes that weigh each vertex by two bones at most (each bone costs
// a software rasteriser's vertex stage four gathered matrix columns).
const char* const kSkinnedVertex = R"(
const int MAX_BONES = 32;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aBoneIndices;
layout(location = 5) in vec4 aBoneWeights;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform mat4 uBones[MAX_BONES];
uniform vec4 uColor;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
#ifdef TWO_BONES
  mat4 skin = uBones[int(aBoneIndices.x)] * aBoneWeights.x + uBones[int(aBoneIndices.y)] * aBoneWeights.y;
#else
  mat4 skin = uBones[int(aBoneIndices.x)] * aBoneWeights.x + uBones[int(aBoneIndices.y)] * aBoneWeights.y +
              uBones[int(aBoneIndices.z)] * aBoneWeights.z + uBones[int(aBoneIndices.w)] * aBoneWeights.w;
#endif
  vec4 posed = skin * vec4(aPosition, 1.0);
  vec4 world = uModel * posed;
  vWorldPos = world.xyz;
  vNormal = uNormalMatrix * (mat3(skin) * aNormal);
  vUv = aUv;
  vColor = aColor * uColor;
  gl_Position = uViewProjection * world;
}
)";

const char* const kLitFragment = R"(
const int MAX_LIGHTS = 4;
uniform sampler2D uMainTex;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec3 uLightDir[MAX_LIGHTS];    // the way each light travels, unit length
uniform vec3 uLightColor[MAX_LIGHTS];  // colour times intensity
uniform vec3 uCameraPos;
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
// Per draw, so uniforms of this stage: every varying costs a software rasteriser's triangle setup.
uniform float uTextured;  // 0: no texture, the colour alone (saves the sampling)
uniform vec2 uMaterial;   // specular strength, shininess
// 1: the colour as it is, no light (signs, lamps). One program for both: each program costs a
// software rasteriser its own compiled code.
uniform float uUnlit;
out vec4 fragColor;
void main() {
  vec4 albedo = uTextured > 0.5 ? vColor * texture(uMainTex, vUv) : vColor;
  if (uUnlit > 0.5) {
    fragColor = albedo;
    return;
  }
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;  // double-sided faces seen from behind
  vec3 v = normalize(uCameraPos - vWorldPos);
  vec3 rgb = uAmbient * albedo.rgb;
  for (int i = 0; i < MAX_LIGHTS; ++i) {
    if (i >= uLightCount) break;
    vec3 l = -uLightDir[i];
    float ndl = max(dot(n, l), 0.0);
    vec3 h = normalize(l + v);
    float highlight = (ndl > 0.0 && uMaterial.x > 0.0) ? uMaterial.x * pow(max(dot(n, h), 0.0), uMaterial.y) : 0.0;
    rgb += uLightColor[i] * (albedo.rgb * ndl + vec3(highlight));
  }
  fragColor = vec4(rgb, albedo.a);
}
)";

// Lit per vertex: the diffuse light of every light summed in the vertex stage, for both faces,
// and no highlight. For flat-faced static geometry (boxes, panels, the floor) under directional
// lights it matches the per-pixel result and costs a fraction of it on software rasterisers.
const char* const kVertexLitVertex = R"(
const int MAX_LIGHTS = 4;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uColor;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec3 uLightDir[MAX_LIGHTS];
uniform vec3 uLightColor[MAX_LIGHTS];
out vec2 vUv;
out vec4 vColor;
out vec3 vLightFront;
out vec3 vLightBack;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 n = normalize(uNormalMatrix * aNormal);
  vec3 front = uAmbient, back = uAmbient;
  for (int i = 0; i < MAX_LIGHTS; ++i) {
    if (i >= uLightCount) break;
    float d = dot(n, -uLightDir[i]);
    front += uLightColor[i] * max(d, 0.0);
    back += uLightColor[i] * max(-d, 0.0);
  }
  vLightFront = front;
  vLightBack = back;
  vUv = aUv;
  vColor = aColor * uColor;
  gl_Position = uViewProjection * world;
}
)";

const char* const kVertexLitFragment = R"(
uniform sampler2D uMainTex;
in vec2 vUv;
in vec4 vColor;
uniform float uTextured;
in vec3 vLightFront;
in vec3 vLightBack;
out vec4 fragColor;
void main() {
  vec4 albedo = uTextured > 0.5 ? vColor * texture(uMainTex, vUv) : vColor;
  fragColor = vec4(albedo.rgb * (gl_FrontFacing ? vLightFront : vLightBack), albedo.a);
}
)";

const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;  // pixels, origin top-left, y down
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition.x / uScreenSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreenSize.y * 2.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(
uniform sampler2D uMainTex;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vColor * texture(uMainTex, vUv);
}
)";

// Copies the static layer into a frame: one triangle over the whole target (or a scissored part
// of it), each pixel's colour, with COPY_DEPTH its depth alone, or with COPY_BOTH both in one
// pass, read back exactly.
const char* const kLayerCopyVertex = R"(
#ifndef GL_ES
noperspective
#endif
out vec2 vUv;
void main() {
  // Two triangles over the target, corners 0-1-2 and 0-2-3.
  int k = gl_VertexID < 3 ? gl_VertexID : gl_VertexID - 2;
  if (gl_VertexID == 3) k = 0;
  vec2 corner = vec2(k == 1 || k == 2 ? 1.0 : 0.0, k >= 2 ? 1.0 : 0.0);
  vUv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The colour as a plain nearest-filtered texture lookup at the pixel's centre, the form a
// software rasteriser copies fastest; the depth read back texel for texel.
const char* const kLayerCopyFragment = R"(
uniform sampler2D uColorTex;
uniform highp sampler2D uDepthTex;
#ifndef GL_ES
noperspective
#endif
in vec2 vUv;
out vec4 fragColor;
void main() {
#if defined(COPY_DEPTH)
  fragColor = vec4(0.0);
  gl_FragDepth = texelFetch(uDepthTex, ivec2(gl_FragCoord.xy), 0).r;
#elif defined(COPY_BOTH)
  fragColor = texture(uColorTex, vUv);
  gl_FragDepth = texelFetch(uDepthTex, ivec2(gl_FragCoord.xy), 0).r;
#else
  fragColor = texture(uColorTex, vUv);
#endif
}
)";

// The edge filter: for each pixel of the output, its four diagonal neighbours in the 3D picture
// give the direction along an edge; two and four taps along that direction (at most kSpan texels
// away) are blended, the wider blend only when its luma stays inside the neighbourhood's range
// (else it crossed a second edge). Flat areas come out unchanged, after five plain texel reads
// (the cheap part on a software rasteriser; only edge pixels pay for the filtered taps). The
// picture is sampled with linear filtering, so the output may be larger than it (render scale).
// Reach: at most kSpan / 2 + 1 texels from the pixel.
const char* const kEdgeFilterFragment = R"(
uniform sampler2D uColorTex;
uniform vec2 uTexel;    // 1 / the picture's size
uniform vec2 uOutSize;  // the output's size in pixels
out vec4 fragColor;
const float kSpan = 8.0;
const float kReduceMul = 1.0 / 8.0;
const float kReduceMin = 1.0 / 128.0;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
  vec2 uv = gl_FragCoord.xy / uOutSize;
  ivec2 at = ivec2(uv / uTexel);
  ivec2 last = ivec2(1.0 / uTexel) - 1;
  // "North" is toward smaller y here; with the direction's signs below, dir runs along the edge.
  vec3 m = texelFetch(uColorTex, at, 0).rgb;
  float lnw = luma(texelFetch(uColorTex, clamp(at + ivec2(-1, -1), ivec2(0), last), 0).rgb);
  float lne = luma(texelFetch(uColorTex, clamp(at + ivec2(1, -1), ivec2(0), last), 0).rgb);
  float lsw = luma(texelFetch(uColorTex, clamp(at + ivec2(-1, 1), ivec2(0), last), 0).rgb);
  float lse = luma(texelFetch(uColorTex, clamp(at + ivec2(1, 1), ivec2(0), last), 0).rgb);
  float lm = luma(m);
  float lo = min(lm, min(min(lnw, lne), min(lsw, lse)));
  float hi = max(lm, max(max(lnw, lne), max(lsw, lse)));
  if (hi - lo < 0.1) {
    fragColor = vec4(m, 1.0);
    return;
  }
  vec2 dir = vec2(-((lnw + lne) - (lsw + lse)), (lnw + lsw) - (lne + lse));
  float reduce = max((lnw + lne + lsw + lse) * 0.25 * kReduceMul, kReduceMin);
  float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
  dir = clamp(dir * scale, vec2(-kSpan), vec2(kSpan)) * uTexel;
  vec3 a = 0.5 * (textureLod(uColorTex, uv + dir * (1.0 / 3.0 - 0.5), 0.0).rgb +
                  textureLod(uColorTex, uv + dir * (2.0 / 3.0 - 0.5), 0.0).rgb);
  vec3 b = a * 0.5 + 0.25 * (textureLod(uColorTex, uv - dir * 0.5, 0.0).rgb +
                             textureLod(uColorTex, uv + dir * 0.5, 0.0).rgb);
  float lb = luma(b);
  fragColor = vec4(lb < lo || lb > hi ? a : b, 1.0);
}
)";

}  // namespace

const ShaderSource kLitShader{"lit", kMeshVertex, kLitFragment};
const ShaderSource kVertexLitShader{"vertexlit", kVertexLitVertex, kVertexLitFragment};
const ShaderSource kSkinnedLitShader{"skinned", kSkinnedVertex, kLitFragment};
const ShaderSource kSkinned2LitShader{"skinned2", kSkinnedVertex, kLitFragment, "#define TWO_BONES\n"};
const ShaderSource kUiShader{"ui", kUiVertex, kUiFragment};
const ShaderSource kLayerCopyShader{"layercopy", kLayerCopyVertex, kLayerCopyFragment};
const ShaderSource kLayerDepthCopyShader{"layerdepthcopy", kLayerCopyVertex, kLayerCopyFragment,
                                         "#define COPY_DEPTH\n"};
const ShaderSource kEdgeFilterShader{"edgefilter", kLayerCopyVertex, kEdgeFilterFragment};
const ShaderSource kLayerBothCopyShader{"layerbothcopy", kLayerCopyVertex, kLayerCopyFragment, "#define COPY_BOTH\n"};

}  // namespace eng
