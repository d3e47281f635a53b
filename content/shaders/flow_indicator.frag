// Arrows tiled along u that scroll and fade towards both ends. Without a picture
// the arrows are drawn as chevrons.
uniform sampler2D _MainTex;
uniform float _HasMainTex;
uniform vec4 _Color;
uniform float _Opacity;
uniform float _EmissionIntensity;
uniform float _ScrollSpeed;
uniform float _TileCount;
uniform float _FadeIn;
uniform float _FadeOut;
uniform float _EdgeSoftness;
uniform float _FlowDirection;
uniform float _AreaLength;
uniform float _AreaWidth;
uniform float _FlowTileLength;
uniform float _FlowWidth;
uniform vec4 _FlowOffset;

in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vLetter;
out vec4 fragColor;

void main() {
    float u = vUv.x - _FlowOffset.x / max(_AreaLength, 0.05);
    float across = (vUv.y - 0.5) * _AreaWidth - _FlowOffset.y;
    float halfBand = 0.5 * min(_FlowWidth, _AreaWidth);
    float v = across / max(halfBand, 0.001);  // -1..1 inside the band
    if (abs(v) > 1.0) discard;
    float tile = u * _TileCount - uTime * _ScrollSpeed * _FlowDirection / max(_FlowTileLength, 0.05);
    // Mirrored when reversed, so the arrows point the way they move.
    float f = fract(tile * _FlowDirection);
    float pattern;
    if (_HasMainTex > 0.5) {
        pattern = texture(_MainTex, vec2(f, v * 0.5 + 0.5)).a;
    } else {
        float g = fract(f - abs(v) * 0.35);
        pattern = smoothstep(0.0, 0.05, g) * (1.0 - smoothstep(0.4, 0.46, g));
    }
    float edge = 1.0 - smoothstep(1.0 - max(_EdgeSoftness * 2.0, 0.001), 1.0, abs(v));
    // The end fades are shares of the length, held to a couple of metres so a
    // long path still starts right at the runner's feet.
    float length = max(_AreaLength, 0.05);
    float fadeIn = max(min(_FadeIn * length, 1.5), 0.001);
    float fadeOut = max(min(_FadeOut * length, 2.5), 0.001);
    float along = vUv.x * length;
    float fade = clamp(along / fadeIn, 0.0, 1.0) * clamp((length - along) / fadeOut, 0.0, 1.0);
    fade = fade * fade * (3.0 - 2.0 * fade);
    // Bright chevrons with a white-hot middle over a deep tinted band, with a
    // glowing rim, so the path reads on any keycap colour.
    vec3 glow = _Color.rgb * (0.55 + 0.45 * _EmissionIntensity);
    vec3 core = mix(glow, vec3(1.0), 0.35 * pattern);
    vec3 under = _Color.rgb * 0.16 + vec3(0.03, 0.03, 0.12);
    float rim = smoothstep(0.7, 0.84, abs(v)) * (1.0 - pattern);
    vec3 rgb = mix(mix(under, glow, rim), core, pattern);
    float a = mix(0.68 + 0.3 * rim, 1.0, pattern) * edge * fade * _Opacity * _Color.a;
    if (a < 0.003) discard;
    fragColor = vec4(rgb, a);
}
