// Index
//   Mesh vertex shader        one for every kind of material
//   Lighting                  key, fill, rim, ambient, specular shared by the lit kinds
//   Fragment shaders by kind  Lit, Unlit, Paper, Nail, Liquid, Sky, Particle, Transparent
//                             (the lit kinds light in linear: sRGB in, sRGB out)
//   UI                        sprites, raw textures and text
//   OpenGL ES                 the browser's form of the same sources

#include "platform/Shaders.h"

namespace platform::shaders
{

// --- Mesh vertex shader ---

std::string MeshVertex()
{
    return R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
void main()
{
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUV = aUV;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";
}

// --- Lighting ---

namespace
{

const char* FRAGMENT_HEADER = R"(#version 330 core
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
uniform vec3 uCameraPos;
uniform vec3 uExposure;    // 1 / the light on a surface turned towards the camera (the same for every pixel)
uniform vec3 uKeyDir;      // the way the key light travels
uniform vec3 uKeyColor;
uniform vec3 uFillDir;
uniform vec3 uFillColor;
uniform vec3 uRimColor;
uniform vec3 uAmbient;
uniform vec4 uColor;       // lit kinds: already linear (the renderer converts material colours once)
uniform sampler2D uMainTex;
uniform sampler2D uSecondTex;
uniform sampler2D uThirdTex;
uniform float uViewLit;    // share of the light that follows the viewer (0: none)

vec3 SurfaceNormal()
{
    vec3 n = normalize(vNormal);
    return gl_FrontFacing ? n : -n;
}

// Colour textures and material colours are sRGB; the lit kinds light in linear and encode once at the end.
vec3 ToLinear(vec3 c)
{
    c = clamp(c, 0.0, 1.0);
    return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(0.04045, c));
}
vec3 ToSrgb(vec3 c)
{
    c = clamp(c, 0.0, 1.0);
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(0.0031308, c));
}

// Identity up to 0.95, then rolling off towards 1: a white surface turned into the key keeps its relief
// instead of clipping flat, and every colour at or below its own value is left as it is.
vec3 Shoulder(vec3 c)
{
    vec3 over = max(c - 0.95, 0.0);
    return min(c, 0.95) + 0.05 * (1.0 - exp(-over / 0.05));
}

// A wrapped key (a soft terminator), a half-Lambert fill and a hemisphere ambient (brighter from above).
// engine::LightRig::Irradiance is the same on the CPU (the driver finds lit points with it): keep them in step.
vec3 Irradiance(vec3 n)
{
    float key = clamp((dot(n, -uKeyDir) + 0.35) / 1.35, 0.0, 1.0);
    float fill = dot(n, -uFillDir) * 0.5 + 0.5;
    return uAmbient * (1.3 + 0.2 * n.y) + uKeyColor * key + uFillColor * fill * fill;
}

// The light is exposed so that a surface facing the camera shows exactly its own colour: shading turns it
// darker or warmer only as it turns away. The rim lifts silhouettes; the key's highlight is kept off the
// surface's face-on centre (where the player reads its colour) and shows where it curves away.
// With uViewLit the surface is lit as if turned that far towards the viewer, and exposed for its own line of
// sight: a body that light fills from within (dye soaked into a felt tip, a liquid behind its glass) shows its
// colour wherever it is seen, shaded only a little towards its silhouette, however it is tipped.
vec3 Shade(vec3 albedo, vec3 n, float specular, float gloss)
{
    vec3 v = normalize(uCameraPos - vWorldPos);
    n = normalize(mix(n, v, uViewLit));
    vec3 l = -uKeyDir;
    vec3 exposure = uViewLit > 0.0 ? 1.0 / max(Irradiance(v), vec3(1e-3)) : uExposure;
    float away = 1.0 - max(dot(n, v), 0.0);
    float rim = away * away * away;
    vec3 h = normalize(l + v);
    float offCentre = 1.0 - smoothstep(0.88, 0.97, dot(n, v));
    float highlight = dot(n, l) > 0.0 ? pow(max(dot(n, h), 0.0), gloss) * specular * offCentre : 0.0;
    vec3 lit = albedo * Irradiance(n) * exposure + (uRimColor * rim + uKeyColor * highlight) * exposure;
    return Shoulder(lit);
}
)";

// With uPaintLayer the texture is paint over the colour (skin): clear white (alpha 0) is bare, anything else is
// paint that shows its own colour rather than tinting the skin under it, white paint too. The paint thins out
// towards the edges of its decal, so a spill fades on the skin instead of stopping at a hard line.
const char* LIT = R"(
uniform float uSpecular;
uniform int uPaintLayer;
void main()
{
    vec4 sampled = texture(uMainTex, vUV);
    vec3 texel = sampled.rgb;
    vec3 albedo = uColor.rgb * ToLinear(texel);
    if (uPaintLayer != 0)
    {
        float paint = max(sampled.a, 1.0 - smoothstep(0.97, 1.0, min(texel.r, min(texel.g, texel.b))));
        // The pen never paints the decal's outer 8 % (its border rows); the paint has faded out by there.
        vec2 edge = min(vUV, 1.0 - vUV);
        paint *= smoothstep(0.08, 0.22, min(edge.x, edge.y));
        albedo = mix(uColor.rgb, ToLinear(texel), paint);
    }
    fragColor = vec4(ToSrgb(Shade(albedo, SurfaceNormal(), uSpecular, 24.0)), 1.0);
}
)";

// Unlit colours are shown as they are (sRGB in, sRGB out).
const char* UNLIT = R"(
void main()
{
    fragColor = vec4(uColor.rgb * texture(uMainTex, vUV).rgb, 1.0);
}
)";

// uMainTex "_BaseTex", uSecondTex "_DecalNormalMap" (tangent space, flat = (0.5, 0.5, 1)). The tangent frame
// comes from screen derivatives, so meshes need no tangents; a faint grain breaks up the white. The sheet is
// matte: its highlight only catches the brush relief, so paint on the flat shows its own colour.
const char* PAPER = R"(
uniform vec2 uBaseSize;
float Hash(vec2 p)
{
    return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453);
}
void main()
{
    vec3 n = SurfaceNormal();
    vec3 dp1 = dFdx(vWorldPos), dp2 = dFdy(vWorldPos);
    vec2 duv1 = dFdx(vUV), duv2 = dFdy(vUV);
    vec3 dp2perp = cross(dp2, n), dp1perp = cross(n, dp1);
    vec3 t = dp2perp * duv1.x + dp1perp * duv2.x;
    vec3 b = dp2perp * duv1.y + dp1perp * duv2.y;
    float scale = inversesqrt(max(max(dot(t, t), dot(b, b)), 1e-20));
    mat3 tbn = mat3(t * scale, b * scale, n);
    vec3 decal = texture(uSecondTex, vUV).rgb * 2.0 - 1.0;
    vec3 mapped = dot(decal, decal) > 1e-4 ? normalize(tbn * decal) : n;
    float relief = clamp((1.0 - dot(mapped, n)) * 12.0, 0.0, 1.0);
    float grain = (Hash(floor(vUV * uBaseSize * 2.0)) - 0.5) * 0.012;
    vec3 albedo = uColor.rgb * ToLinear(texture(uMainTex, vUV).rgb) * (1.0 + grain);
    // Shade keeps its highlight off face-on surfaces; the relief brings it back where the brush left ridges.
    vec3 v = normalize(uCameraPos - vWorldPos);
    vec3 h = normalize(v - uKeyDir);
    vec3 ridge = uKeyColor * pow(max(dot(mapped, h), 0.0), 16.0) * 0.12 * relief * uExposure;
    fragColor = vec4(ToSrgb(Shade(albedo, mapped, 0.0, 16.0) + ridge), 1.0);
}
)";

// uColor "_BaseColor", uMainTex the painted layer ("_MainTex"), uSecondTex "_DiffuseTex"; unset textures are
// white. Glossy: a small sharp highlight and a sheen towards the silhouette.
const char* NAIL = R"(
void main()
{
    vec3 albedo = uColor.rgb * ToLinear(texture(uSecondTex, vUV).rgb) * ToLinear(texture(uMainTex, vUV).rgb);
    vec3 n = SurfaceNormal();
    vec3 v = normalize(uCameraPos - vWorldPos);
    float away = 1.0 - max(dot(normalize(mix(n, v, uViewLit)), v), 0.0);
    float sheen = away * away * away * away * 0.12;
    fragColor = vec4(ToSrgb(Shade(albedo, n, 0.55, 90.0) + sheen), 1.0);
}
)";

// Cut at the tilted surface plane; the front faces are the body with its colour band towards the surface and
// the back faces seen through the cut are the top.
const char* LIQUID = R"(
uniform vec4 uTopColor;
uniform vec4 uTransitionColor;
uniform float uHeight;
uniform float uTransitionDistance;
uniform float uTopX;
uniform float uTopZ;
uniform vec3 uObjectPos;
void main()
{
    float surface = uHeight + uTopX * (vWorldPos.x - uObjectPos.x) + uTopZ * (vWorldPos.z - uObjectPos.z);
    if (vWorldPos.y > surface)
        discard;
    if (!gl_FrontFacing)
    {
        // The surface faces up, into the key light: its own colour.
        fragColor = vec4(ToSrgb(uTopColor.rgb), 1.0);
        return;
    }
    float band = max(uHeight - uTransitionDistance, 1e-5);
    float t = clamp((vWorldPos.y - uTransitionDistance) / band, 0.0, 1.0);
    vec3 body = mix(uColor.rgb, uTransitionColor.rgb, t);
    fragColor = vec4(ToSrgb(Shade(body, SurfaceNormal(), 0.35, 40.0)), 1.0);
}
)";

// "_Bottom" to "_Top" along v: a background quad or dome has v rising with the view's elevation, a cloth has its
// own uvs.
const char* SKY = R"(
uniform vec4 uTop;
uniform vec4 uBottom;
void main()
{
    float t = clamp(vUV.y, 0.0, 1.0);
    fragColor = vec4(mix(uBottom.rgb, uTop.rgb, t), 1.0);
}
)";

// Particle sprites are generated masks, never painted, so their alpha is their shape. Without a sprite a
// particle is a soft round dot.
const char* PARTICLE = R"(
uniform int uHasMainTex;
void main()
{
    vec4 shape = uHasMainTex != 0 ? texture(uMainTex, vUV)
                                  : vec4(1.0, 1.0, 1.0, 1.0 - smoothstep(0.25, 0.5, length(vUV - 0.5)));
    fragColor = vColor * uColor * shape;
}
)";

// Glass: clear where it is looked through straight on, so the colour inside shows true, and denser towards its
// silhouette, where the eye meets it at a slant (a Fresnel look).
const char* TRANSPARENT = R"(
void main()
{
    vec3 albedo = uColor.rgb * ToLinear(texture(uMainTex, vUV).rgb);
    vec3 n = SurfaceNormal();
    float away = 1.0 - max(dot(n, normalize(uCameraPos - vWorldPos)), 0.0);
    float slant = away * away;
    float alpha = clamp(uColor.a * mix(0.2, 1.8, slant), 0.0, 1.0);
    fragColor = vec4(ToSrgb(Shade(albedo, n, 0.5, 48.0)), alpha);
}
)";

} // namespace

// --- Fragment shaders by kind ---

std::string MeshFragment(engine::ShaderKind kind)
{
    const char* body = LIT;
    switch (kind)
    {
    case engine::ShaderKind::Lit:
        body = LIT;
        break;
    case engine::ShaderKind::Unlit:
        body = UNLIT;
        break;
    case engine::ShaderKind::Paper:
        body = PAPER;
        break;
    case engine::ShaderKind::Nail:
        body = NAIL;
        break;
    case engine::ShaderKind::Liquid:
        body = LIQUID;
        break;
    case engine::ShaderKind::Sky:
        body = SKY;
        break;
    case engine::ShaderKind::Particle:
        body = PARTICLE;
        break;
    case engine::ShaderKind::Transparent:
        body = TRANSPARENT;
        break;
    }
    return std::string(FRAGMENT_HEADER) + body;
}

// --- UI ---

std::string UIVertex()
{
    return R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUV;
out vec4 vColor;
void main()
{
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";
}

std::string UIFragment()
{
    return R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform int uMode;
void main()
{
    vec4 texel = texture(uTexture, vUV);
    if (uMode == 1)
        texel.a = 1.0;
    else if (uMode == 2)
        texel = vec4(1.0, 1.0, 1.0, texel.r);
    fragColor = vColor * texel;
}
)";
}

// --- OpenGL ES ---

std::string ToGlslEs(const std::string& glsl330)
{
    static const std::string DESKTOP = "#version 330 core\n";
    static const std::string ES = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    if (glsl330.compare(0, DESKTOP.size(), DESKTOP) != 0) return glsl330;
    return ES + glsl330.substr(DESKTOP.size());
}

} // namespace platform::shaders
