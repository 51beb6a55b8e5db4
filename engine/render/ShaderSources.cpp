#include "engine/render/ShaderSources.h"

namespace engine::shaders {

const std::string_view kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iRow0;
layout(location = 5) in vec4 iRow1;
layout(location = 6) in vec4 iRow2;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iParams;

uniform mat4 uViewProj;

out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out float vClean;

void main() {
    vec4 p = vec4(aPosition, 1.0);
    vWorldPos = vec3(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p));
    vNormal = vec3(dot(iNormal0, aNormal), dot(iNormal1, aNormal), dot(iNormal2, aNormal));
    vUv = aUv;
    vColor = iColor * aColor;
    vClean = iParams.x;
    gl_Position = uViewProj * vec4(vWorldPos, 1.0);
}
)";

// Toon shading: wrapped diffuse pushed through a soft two-tone ramp (the dark side tinted by the shadow
// colour and the ambient), a banded highlight, and a rim that brightens silhouettes.
const std::string_view kMeshFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vClean;

uniform sampler2D uMainTex;
uniform vec3 uCameraPos;
uniform vec3 uLightDir;   // toward the light
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uLit;
uniform vec3 uShadowColor;
uniform vec3 uRimColor;
uniform float uRimStrength;
uniform float uRimPower;
uniform float uSpecular;
uniform float uGlossiness;
uniform vec3 uDirtColor;
uniform float uEmission;
uniform vec4 uFog;        // x enabled, y start, z end
uniform vec3 uFogColor;

out vec4 fragColor;

void main() {
    vec4 base = vColor * texture(uMainTex, vUv);
    vec3 albedo = mix(uDirtColor, base.rgb, clamp(vClean, 0.0, 1.0));
    vec3 color = albedo;
    if (uLit > 0.5) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing)
            n = -n;
        vec3 v = normalize(uCameraPos - vWorldPos);
        float ndl = dot(n, uLightDir);
        float wrapped = (ndl + 0.55) / 1.55;
        float ramp = smoothstep(0.34, 0.5, wrapped);
        vec3 lit = albedo * uLightColor * (0.92 + 0.08 * clamp(ndl, 0.0, 1.0));
        vec3 dark = albedo * uShadowColor * (uAmbient * 1.25);
        color = mix(dark, lit, ramp);

        vec3 h = normalize(uLightDir + v);
        float highlight = pow(max(dot(n, h), 0.0), exp2(uGlossiness * 9.0 + 1.0));
        color += uLightColor * (smoothstep(0.45, 0.55, highlight) * uSpecular * ramp);

        float rim = pow(1.0 - max(dot(n, v), 0.0), max(uRimPower, 0.01));
        float rimBand = smoothstep(0.22, 0.6, rim) * uRimStrength * (0.45 + 0.55 * ramp);
        color = mix(color, uRimColor, clamp(rimBand, 0.0, 1.0));
        color = mix(color, albedo, uEmission);
    }
    if (uFog.x > 0.5) {
        float d = length(uCameraPos - vWorldPos);
        color = mix(color, uFogColor, clamp((d - uFog.y) / max(uFog.z - uFog.y, 0.001), 0.0, 1.0));
    }
    fragColor = vec4(color, base.a);
}
)";

// A full-screen triangle from the vertex id: no buffers needed.
const std::string_view kSkyVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Three-stop vertical gradient, with a little noise so wide gradients do not band. With a horizon
// (uHorizon above -1) the gradient starts at the horizon line instead of the bottom of the screen and
// reaches the top colour at the top of the screen, or a fifth of the screen higher when less sky shows;
// below the horizon it keeps the bottom colour.
const std::string_view kSkyFragment = R"(
in vec2 vUv;
uniform vec4 uTop;
uniform vec4 uMiddle;
uniform vec4 uBottom;
uniform float uMiddlePos;
uniform float uHorizon;
out vec4 fragColor;
void main() {
    float y = clamp(vUv.y, 0.0, 1.0);
    if (uHorizon > -1.0)
        y = clamp((vUv.y - uHorizon) / max(1.0 - uHorizon, 0.2), 0.0, 1.0);
    float m = clamp(uMiddlePos, 0.01, 0.99);
    bool upper = y > m;
    vec3 c = mix(upper ? uMiddle.rgb : uBottom.rgb, upper ? uTop.rgb : uMiddle.rgb,
                 smoothstep(upper ? m : 0.0, upper ? 1.0 : m, y));
    float noise = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    c += (noise - 0.5) / 255.0;
    fragColor = vec4(c, 1.0);
}
)";

const std::string_view kBillboardVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Sprites: 0 soft circle, 1 hard circle, 2 star, 3 square, 4 texture, 5 contact shadow (dense core).
const std::string_view kBillboardFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform int uSprite;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec2 p = vUv * 2.0 - 1.0;
    float r = length(p);
    float shape = 1.0;
    if (uSprite == 0) {
        shape = 1.0 - smoothstep(0.0, 1.0, r);
        shape *= shape;
    } else if (uSprite == 1) {
        shape = 1.0 - smoothstep(0.9, 1.0, r);
    } else if (uSprite == 2) {
        float a = atan(p.y, p.x);
        float edge = 0.55 + 0.45 * pow(abs(cos(a * 2.5)), 3.0);
        shape = 1.0 - smoothstep(edge - 0.08, edge, r);
    } else if (uSprite == 5) {
        shape = 1.0 - smoothstep(0.25, 1.0, r);
    } else if (uSprite == 4) {
        vec4 t = texture(uTexture, vUv);
        fragColor = vColor * t;
        return;
    }
    fragColor = vec4(vColor.rgb, vColor.a * shape);
}
)";

} // namespace engine::shaders
