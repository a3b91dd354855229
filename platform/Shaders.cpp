// Index
//   Mesh vertex shader        one for every kind of material
//   Lighting                  key, fill, rim, ambient, specular shared by the lit kinds
//   Fragment shaders by kind  Lit, Unlit, Paper, Nail, Liquid, Sky, Particle, Transparent
//   UI                        sprites, raw textures and text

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
uniform vec3 uKeyDir;      // the way the key light travels
uniform vec3 uKeyColor;
uniform vec3 uFillDir;
uniform vec3 uFillColor;
uniform vec3 uRimColor;
uniform vec3 uAmbient;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform sampler2D uSecondTex;
uniform sampler2D uThirdTex;

vec3 SurfaceNormal()
{
    vec3 n = normalize(vNormal);
    return gl_FrontFacing ? n : -n;
}

// Linear up to 0.8, then rolling off towards 1: a white surface in full light keeps its relief instead of
// clipping flat.
vec3 Shoulder(vec3 c)
{
    vec3 over = max(c - 0.8, 0.0);
    return min(c, 0.8) + 0.2 * (1.0 - exp(-over / 0.2));
}

// A wrapped key (a soft terminator), a half-Lambert fill and a hemisphere ambient (brighter from above), so
// no side turns black; a rim that lifts silhouettes off the background and a Blinn-Phong highlight from the key.
vec3 Shade(vec3 albedo, vec3 n, float specular, float gloss)
{
    vec3 v = normalize(uCameraPos - vWorldPos);
    vec3 l = -uKeyDir;
    float facing = dot(n, l);
    float key = clamp((facing + 0.35) / 1.35, 0.0, 1.0);
    float fill = dot(n, -uFillDir) * 0.5 + 0.5;
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0);
    vec3 h = normalize(l + v);
    float highlight = facing > 0.0 ? pow(max(dot(n, h), 0.0), gloss) * specular : 0.0;
    vec3 ambient = uAmbient * (1.3 + 0.2 * n.y);
    vec3 lit = albedo * (ambient + uKeyColor * key + uFillColor * fill * fill) + uRimColor * rim
             + uKeyColor * highlight;
    return Shoulder(lit);
}
)";

const char* LIT = R"(
uniform float uSpecular;
void main()
{
    vec3 albedo = uColor.rgb * texture(uMainTex, vUV).rgb;
    fragColor = vec4(Shade(albedo, SurfaceNormal(), uSpecular, 24.0), 1.0);
}
)";

const char* UNLIT = R"(
void main()
{
    fragColor = vec4(uColor.rgb * texture(uMainTex, vUV).rgb, 1.0);
}
)";

// uMainTex "_BaseTex", uSecondTex "_DecalNormalMap" (tangent space, flat = (0.5, 0.5, 1)). The tangent frame
// comes from screen derivatives, so meshes need no tangents. uGrain scales a faint paper grain.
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
    float grain = (Hash(floor(vUV * uBaseSize * 2.0)) - 0.5) * 0.035;
    vec3 albedo = uColor.rgb * texture(uMainTex, vUV).rgb * vec3(0.99, 0.975, 0.95) + grain;
    fragColor = vec4(Shade(albedo, mapped, 0.12, 16.0), 1.0);
}
)";

// uColor "_BaseColor", uMainTex the painted layer ("_MainTex"), uSecondTex "_DiffuseTex"; unset textures are
// white. Glossy: a small sharp highlight.
const char* NAIL = R"(
void main()
{
    vec3 albedo = uColor.rgb * texture(uSecondTex, vUV).rgb * texture(uMainTex, vUV).rgb;
    vec3 n = SurfaceNormal();
    vec3 v = normalize(uCameraPos - vWorldPos);
    vec3 shaded = Shade(albedo, n, 0.55, 90.0);
    float sheen = pow(1.0 - max(dot(n, v), 0.0), 4.0) * 0.12;
    fragColor = vec4(Shoulder(shaded + sheen), 1.0);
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
        // The surface faces up, into the key light: nearly its own colour.
        fragColor = vec4(clamp(uTopColor.rgb * (0.8 + 0.2 * uKeyColor), 0.0, 1.0), 1.0);
        return;
    }
    float band = max(uHeight - uTransitionDistance, 1e-5);
    float t = clamp((vWorldPos.y - uTransitionDistance) / band, 0.0, 1.0);
    vec3 body = clamp(mix(uColor.rgb, uTransitionColor.rgb, t), 0.0, 1.0);
    fragColor = vec4(Shade(body, SurfaceNormal(), 0.35, 40.0), 1.0);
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

const char* TRANSPARENT = R"(
void main()
{
    vec3 albedo = uColor.rgb * texture(uMainTex, vUV).rgb;
    fragColor = vec4(Shade(albedo, SurfaceNormal(), 0.5, 48.0), clamp(uColor.a, 0.0, 1.0));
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

} // namespace platform::shaders
