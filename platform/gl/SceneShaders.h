/*
 * Holds the GLSL text that SceneRenderer builds into six programs, each from one vertex and one
 * fragment string. Data enters through per-instance or per-vertex attributes and through uniforms
 * looked up by name, so a renamed uniform has to change on the C++ side too. Three fragment bodies
 * contain the marker FOG_FUNCTIONS, which WithFog replaces with the shared fog text before
 * compiling; it replaces the first occurrence only, so the marker must appear once and not in an
 * earlier comment. Fog then works the same for meshes, particles and ribbons.
 */
#pragma once
// The 3D pass's shader sources (bodies without a #version line; GlProgram adds it). Attribute
// locations are fixed here and shared with SceneRenderer's vertex layouts.
//
// Look: flat-shaded low-poly surfaces (face normals from screen-space derivatives, so every
// mesh reads faceted without duplicated vertices), half-Lambert light that never goes black,
// a sky-to-ground ambient, a filtered shadow map, distance fog, unlit and emissive materials.

namespace wb::shaders {

// ---- meshes: per vertex 0 position, 1 colour; per instance 2–5 model matrix, 6 colour,
// 7 emission rgb + flags (1 unlit, 2 receives no shadow, 4 large surface: ground, roads, walls) ----
inline constexpr int kPosition = 0, kVertexColor = 1, kModel = 2, kInstanceColor = 6, kInstanceExtra = 7;

// No normal is passed on: the fragment shader derives one from vWorld, which is why the world
// position is kept as well as the clip position. A mat4 attribute fills four locations, 2 to 5, so
// the instance colour starts at 6. Vertex and instance colours multiply, so a white vertex leaves
// the instance colour unchanged.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in mat4 iModel;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iExtra;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec4 vColor;
flat out vec4 vExtra;  // one value per instance; flat, so the flags arrive whole
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vColor = aColor * iColor;
  vExtra = iExtra;
  gl_Position = uViewProj * world;
}
)";

// Fog and the shared lighting terms, pasted into the fragment shaders that need them.
inline constexpr const char* kFogFunctions = R"(
uniform vec4 uFogColor;
uniform vec4 uFog;  // x: 0 off, 1 linear, 2 exp, 3 exp2; y: density; z: start; w: end
float FogVisibility(float dist) {
  if (uFog.x < 0.5) return 1.0;
  if (uFog.x < 1.5) return clamp((uFog.w - dist) / max(uFog.w - uFog.z, 0.001), 0.0, 1.0);
  float d = uFog.y * dist;
  if (uFog.x < 2.5) return clamp(exp(-d), 0.0, 1.0);
  return clamp(exp(-d * d), 0.0, 1.0);
}
)";

// The flags are a sum taken apart by division: 6 is even, so lit; floor(6 / 2) = 3 is odd, so it
// receives no shadow; floor(6 / 4) = 1, so it is large. Unlit pixels return early and get neither
// fog nor patches. The derived normal is flipped to face the camera, since its sign depends on
// screen orientation. A face side-on to the light has wrap 0.5 and gets a quarter of it; full
// shadow still leaves 0.3 of the direct light. Points outside the shadow map count as lit.
inline constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
in vec4 vColor;
flat in vec4 vExtra;
layout(location = 0) out vec4 fragColor;
uniform vec3 uCameraPos;
uniform vec3 uToLight;       // unit, towards the light
uniform vec3 uLightColor;    // colour × intensity; black without a light
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uShadowOn;
uniform float uShadowStrength;
uniform mat4 uShadowMatrix;  // world → shadow map texture space (0–1 cube)
uniform vec2 uShadowTexel;
uniform float uShadowDistance;  // metres; shadows fade out over the last sixth
uniform sampler2DShadow uShadowMap;
FOG_FUNCTIONS
// Value noise: large surfaces get soft patches so a field of one colour does not read flat.
float Hash(vec2 p) {
  vec3 p3 = fract(vec3(p.xyx) * 0.1031);
  p3 += dot(p3, p3.yzx + 33.33);
  return fract((p3.x + p3.y) * p3.z);
}
float Noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), u.x), mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), u.x), u.y);
}
float Shadow(vec3 world, vec3 n) {
  // Offset along the face normal, more at grazing light, so faces do not shadow themselves.
  float grazing = 1.0 - clamp(dot(n, uToLight), 0.0, 1.0);
  vec4 s = uShadowMatrix * vec4(world + n * (0.03 + 0.08 * grazing), 1.0);
  if (s.x <= 0.0 || s.x >= 1.0 || s.y <= 0.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
  vec2 o = uShadowTexel * 0.6;
  float sum = texture(uShadowMap, vec3(s.xy + vec2(-o.x, -o.y), s.z)) +
              texture(uShadowMap, vec3(s.xy + vec2(o.x, -o.y), s.z)) +
              texture(uShadowMap, vec3(s.xy + vec2(-o.x, o.y), s.z)) +
              texture(uShadowMap, vec3(s.xy + vec2(o.x, o.y), s.z));
  return sum * 0.25;
}
void main() {
  // Derivatives first, while every pixel of the 2×2 block runs the same code.
  vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
  vec3 albedo = vColor.rgb;
  float flags = floor(vExtra.w + 0.5);
  bool unlit = mod(flags, 2.0) >= 1.0;
  bool receives = mod(floor(flags / 2.0), 2.0) < 1.0;
  bool large = floor(flags / 4.0) >= 1.0;
  if (unlit) {
    fragColor = vec4(albedo + vExtra.rgb, vColor.a);
    return;
  }
  if (large) {
    vec2 q = vWorld.xz + vec2(vWorld.y * 0.7, -vWorld.y * 0.7);
    albedo *= 0.9 + 0.2 * (Noise(q * 0.07) * 0.7 + Noise(q * 0.23 + 7.0) * 0.3);
  }
  vec3 toCamera = uCameraPos - vWorld;
  if (dot(n, toCamera) < 0.0) n = -n;
  float wrap = clamp(dot(n, uToLight) * 0.5 + 0.5, 0.0, 1.0);
  float lit = 1.0;
  float dist = length(toCamera);
  if (uShadowOn > 0.5 && receives && dist < uShadowDistance) {
    float fade = smoothstep(uShadowDistance * 0.83, uShadowDistance, dist);
    lit = mix(1.0, Shadow(vWorld, n), uShadowStrength * (1.0 - fade));
  }
  vec3 direct = uLightColor * (wrap * wrap) * (0.3 + 0.7 * lit);
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  vec3 color = albedo * (ambient + direct) + vExtra.rgb;
  color = mix(uFogColor.rgb, color, FogVisibility(dist));
  fragColor = vec4(color, vColor.a);
}
)";

// Depth only, for the shadow map.
inline constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 iModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (iModel * vec4(aPosition, 1.0)); }
)";
// The depth written by rasterisation is the result of this pass; the constant colour carries no
// information. Nothing is discarded here, so a caster's whole triangle blocks light, whatever its
// material's alpha.
inline constexpr const char* kShadowFragment = R"(
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// The id pass: the instance colour carries the object's index, untouched by vertex colours.
inline constexpr const char* kIdVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 iModel;
layout(location = 6) in vec4 iColor;
uniform mat4 uViewProj;
flat out vec4 vId;
void main() {
  vId = iColor;
  gl_Position = uViewProj * (iModel * vec4(aPosition, 1.0));
}
)";
// The colour must reach the framebuffer unchanged, so there is no lighting, fog or interpolation.
// IdColour divides each byte by 255 and an 8-bit channel multiplies it back: 44 / 255 is stored as
// 44. Changing the value even slightly would name a different object. Alpha is fixed at 1 and
// takes no part in the index, which leaves 24 bits for it.
inline constexpr const char* kIdFragment = R"(
flat in vec4 vId;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(vId.rgb, 1.0); }
)";

// ---- sky: one triangle over the screen at the far plane, drawn after opaque geometry ----
// Points of the far plane are linear in screen space, so the view ray is found per vertex.
inline constexpr const char* kSkyVertex = R"(
uniform mat4 uInverseViewProj;
uniform vec3 uCameraPos;
out vec3 vRay;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vec4 far = uInverseViewProj * vec4(p, 1.0, 1.0);
  vRay = far.xyz / far.w - uCameraPos;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";
// Rays differ in length across the triangle, so each is normalised per pixel. The square root
// makes the sky colour arrive quickly above the horizon: at dir.y = 0.25 the mix is already half.
// Below it the horizon colour darkens to three quarters at dir.y = -0.25 and stays there. The sun
// is a disc whose edge fades between about 1.4 and 2.1 degrees from the light direction, plus a
// wide glow from the sixteenth power. Without a light uSunColor is black and both vanish.
inline constexpr const char* kSkyFragment = R"(
in vec3 vRay;
layout(location = 0) out vec4 fragColor;
uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;
uniform vec3 uToLight;
uniform vec3 uSunColor;
void main() {
  vec3 dir = normalize(vRay);
  float up = clamp(dir.y, 0.0, 1.0);
  vec3 color = mix(uHorizonColor, uSkyColor, sqrt(up));
  if (dir.y < 0.0) color = uHorizonColor * (1.0 - 0.25 * clamp(-dir.y * 4.0, 0.0, 1.0));
  float sun = max(dot(dir, uToLight), 0.0);
  float sun2 = sun * sun, sun4 = sun2 * sun2, sun16 = sun4 * sun4 * sun4 * sun4;
  float disc = smoothstep(0.9993, 0.9997, sun);
  color += uSunColor * (disc * 1.2 + sun16 * 0.18);
  fragColor = vec4(color, 1.0);
}
)";

// ---- particles: camera-facing quads from per-instance data ----
// 0 position + size, 1 colour, 2 velocity + style, 3 age, lifetime
// Styles, in ParticleSprite's order: 0 soft puff, 1 coin, 2 confetti piece, 3 streak (sparks, lightning), 4 droplet.
inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec4 iPositionSize;
layout(location = 1) in vec4 iColor;
layout(location = 2) in vec4 iVelocityStyle;
layout(location = 3) in vec4 iAge;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
out float vStyle;
out float vDistance;
out float vShade;
vec3 Hue(float h) {
  vec3 k = clamp(abs(mod(h * 6.0 + vec3(0.0, 4.0, 2.0), 6.0) - 3.0) - 1.0, 0.0, 1.0);
  return mix(vec3(1.0), k, 0.8);
}
void main() {
  vec2 corner = vec2(gl_VertexID == 1 || gl_VertexID == 3 ? 1.0 : -1.0, gl_VertexID >= 2 ? 1.0 : -1.0);
  vCorner = corner;
  float style = iVelocityStyle.w;
  float size = iPositionSize.w * 0.5;
  float seed = fract(iAge.y * 7.31 + iAge.y * iAge.y * 3.7);
  vec3 right = uCameraRight;
  vec3 up = uCameraUp;
  vColor = iColor;
  vShade = 1.0;
  if (style > 2.5 && style < 3.5) {
    vec3 v = iVelocityStyle.xyz;
    vec3 view = normalize(iPositionSize.xyz - uCameraPos);
    vec3 along = v - dot(v, view) * view;
    float speed = length(along);
    if (speed > 0.001) {
      up = along / speed;
      right = normalize(cross(view, up));
      up *= 1.0 + speed * 0.06 / max(size, 0.01);
    }
  } else if (style > 0.5 && style < 2.5) {
    float angle = seed * 6.2831 + iAge.x * (style < 1.5 ? 0.0 : 4.0 + seed * 3.0);
    float spin = cos(iAge.x * (6.0 + seed * 4.0) + seed * 6.2831);
    vec2 c = vec2(cos(angle), sin(angle));
    vec3 r = right * c.x + up * c.y;
    vec3 u = -right * c.y + up * c.x;
    right = r * max(abs(spin), 0.15);
    up = u;
    vShade = 0.75 + 0.25 * spin;
    if (style > 1.5) vColor.rgb = Hue(seed);
  }
  vStyle = style;
  vec3 world = iPositionSize.xyz + (right * corner.x + up * corner.y) * size;
  vDistance = length(world - uCameraPos);
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";
// vCorner runs from -1 to 1, so r = 1 is the circle that touches the quad's edges. Styles 1 and 4
// are cut to that circle, style 2 fills the quad, and styles 0 and 3 fade out through alpha. The
// style arrives as a float, so it is compared at half steps. A puff's alpha is scaled by 1.4 at
// its centre, so 0.5 becomes 0.7 there and falls to 0 at the rim. Nearly invisible pixels are
// discarded before the fog is worked out. Fog changes the colour and not the alpha.
inline constexpr const char* kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in float vStyle;
in float vDistance;
in float vShade;
layout(location = 0) out vec4 fragColor;
FOG_FUNCTIONS
void main() {
  float r = length(vCorner);
  vec4 c = vColor;
  if (vStyle < 0.5) {
    float a = 1.0 - smoothstep(0.0, 1.0, r);
    c.a *= a * a * 1.4;
    c.rgb *= 1.0 + 0.35 * (1.0 - r);
  } else if (vStyle < 1.5) {
    if (r > 1.0) discard;
    float rim = smoothstep(0.72, 0.82, r);
    c.rgb = mix(c.rgb * 1.15, c.rgb * 0.7, rim) * vShade;
    c.rgb += vec3(0.35) * smoothstep(0.5, 0.0, length(vCorner - vec2(-0.35, 0.35)));
  } else if (vStyle < 2.5) {
    c.rgb *= vShade;
  } else if (vStyle < 3.5) {
    float a = 1.0 - smoothstep(0.0, 1.0, abs(vCorner.x)) ;
    c.a *= a * (1.0 - smoothstep(0.6, 1.0, abs(vCorner.y)));
    c.rgb = mix(c.rgb, vec3(1.0), 0.4 * a);
  } else {
    if (r > 1.0) discard;
    c.rgb *= 1.0 - 0.3 * smoothstep(0.3, 1.0, r);
  }
  if (c.a <= 0.003) discard;
  c.rgb = mix(uFogColor.rgb, c.rgb, FogVisibility(vDistance));
  fragColor = c;
}
)";

// ---- ribbons: trails and lines, built on the CPU, unlit ----
inline constexpr const char* kRibbonVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
out vec4 vColor;
out float vDistance;
void main() {
  vColor = aColor;
  vDistance = length(aPosition - uCameraPos);
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";
// Only the colour moves towards the fog; alpha keeps the value built on the CPU, so a faded
// stretch stays faded in fog. The distance is measured at the vertices and interpolated, so along
// a long segment passing close to the camera it is an approximation.
inline constexpr const char* kRibbonFragment = R"(
in vec4 vColor;
in float vDistance;
layout(location = 0) out vec4 fragColor;
FOG_FUNCTIONS
void main() {
  vec4 c = vColor;
  c.rgb = mix(uFogColor.rgb, c.rgb, FogVisibility(vDistance));
  fragColor = c;
}
)";

}  // namespace wb::shaders
