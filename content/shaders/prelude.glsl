// Shared by every shader: precision, the frame's uniforms, attribute slots and lighting.
precision highp float;
precision highp int;
precision mediump sampler2DArray;

uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform vec3 uLightDir;      // the way light travels, unit length
uniform vec3 uLightColor;    // colour times intensity
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFogColor;
uniform vec2 uFog;           // start and end distance, metres; end <= start turns fog off
uniform vec3 uRimColor;
uniform float uRimStrength;
uniform float uTime;         // seconds

#ifdef VERTEX
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 iModel;   // 4..7
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iExtra;   // x: letter layer
#endif

// Soft wrapped lambert, a sky-to-ground ambient and a rim that lifts silhouettes.
vec3 Shade(vec3 albedo, vec3 n, vec3 worldPos) {
    float ndl = dot(n, -uLightDir);
    float diffuse = clamp((ndl + 0.3) / 1.3, 0.0, 1.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 view = normalize(uCameraPos - worldPos);
    float rim = pow(1.0 - clamp(dot(n, view), 0.0, 1.0), 3.0) * uRimStrength;
    vec3 lit = albedo * (ambient + uLightColor * diffuse);
    // A faint highlight keeps plastic looking like plastic.
    vec3 h = normalize(view - uLightDir);
    float shine = pow(clamp(dot(n, h), 0.0, 1.0), 32.0) * 0.18 * clamp(ndl * 4.0, 0.0, 1.0);
    return lit + uRimColor * rim * (0.4 + 0.6 * diffuse) + uLightColor * shine;
}

vec3 ApplyFog(vec3 color, vec3 worldPos) {
    if (uFog.y <= uFog.x) return color;
    float d = distance(worldPos, uCameraPos);
    float f = clamp((d - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
    return mix(color, uFogColor, f * (2.0 - f));
}
