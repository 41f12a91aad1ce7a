/*
 * Three pairs of vertex and fragment sources, one each for meshes, effects and UI, kept as string
 * constants to be compiled at run time. The out names of a vertex stage must match the in names of
 * its fragment stage, and the attribute locations must match the vertex layout set up in C++.
 * Meshes are lit and fogged per pixel, while effects and UI pass their vertex colour through.
 */
#pragma once
// ShaderSources: the GLSL 3.30 core programs of the renderer.

namespace strike::shaders {

// Instanced primitive meshes: sun Lambert + hemispheric ambient + linear distance fog.
inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in vec3 iNormal0;
layout(location = 7) in vec3 iNormal1;
layout(location = 8) in vec3 iNormal2;
layout(location = 9) in vec4 iColor;
layout(location = 10) in float iUnlit;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
flat out float vUnlit;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    vColor = iColor;
    vUnlit = iUnlit;
    gl_Position = uViewProjection * world;
}
)";

// Unlit instances skip both light and fog. The ambient term runs from 0.6 for a normal facing down
// to 1.0 for one facing up, and back faces flip their normal so both sides are lit. With fog from
// 50 to 150, a point at distance 100 gets half fog colour; the 0.001 floor avoids a division by
// zero when start equals end.
inline constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
flat in float vUnlit;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec3 uEye;
uniform vec3 uFog; // start, end, on (0 or 1)
out vec4 fragColor;
void main() {
    vec3 color = vColor.rgb;
    if (vUnlit < 0.5) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        float diffuse = max(dot(n, uToSun), 0.0);
        color *= uAmbient * (0.8 + 0.2 * n.y) + uSunColor * diffuse;
        float distance = length(vWorld - uEye);
        float fog = uFog.z * clamp((distance - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
        color = mix(color, uFogColor, fog);
    }
    fragColor = vec4(color, vColor.a);
}
)";

// World-space coloured triangles (tracers, marks, flashes).
inline constexpr const char* kEffectVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Alpha goes out unchanged, so transparency depends on the blend state set by the caller.
inline constexpr const char* kEffectFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Screen-space UI: uMode 0 colour only, 1 RGBA texture, 2 glyph coverage as alpha.
inline constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Mode 2 reads only red because the glyph atlas is a one-channel texture.
inline constexpr const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uMode;
out vec4 fragColor;
void main() {
    if (uMode == 1) fragColor = texture(uTexture, vUv) * vColor;
    else if (uMode == 2) fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r);
    else fragColor = vColor;
}
)";

} // namespace strike::shaders
