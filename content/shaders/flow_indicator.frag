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
    float pattern;
    if (_HasMainTex > 0.5) {
        pattern = texture(_MainTex, vec2(fract(tile), v * 0.5 + 0.5)).a;
    } else {
        float f = fract(tile * _FlowDirection + abs(v) * 0.45);
        pattern = smoothstep(0.0, 0.05, f) * (1.0 - smoothstep(0.46, 0.52, f));
    }
    // A faint band under the arrows shows the path between them.
    pattern = max(pattern, 0.22);
    float edge = 1.0 - smoothstep(1.0 - max(_EdgeSoftness * 2.0, 0.001), 1.0, abs(v));
    float fade = clamp(vUv.x / max(_FadeIn, 0.001), 0.0, 1.0) * clamp((1.0 - vUv.x) / max(_FadeOut, 0.001), 0.0, 1.0);
    float a = pattern * edge * fade * _Opacity * _Color.a;
    if (a < 0.003) discard;
    fragColor = vec4(_Color.rgb * (0.6 + 0.4 * _EmissionIntensity), a);
}
