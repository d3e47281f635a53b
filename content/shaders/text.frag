uniform vec4 _Color;
uniform mediump sampler2DArray _LetterArray;
uniform float _HasLetterArray;

in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vLetter;
out vec4 fragColor;

void main() {
    float ink = _HasLetterArray > 0.5 ? texture(_LetterArray, vec3(vUv, vLetter)).a : 1.0;
    // A dark halo one step out keeps text readable on any background.
    float halo = 0.0;
    if (_HasLetterArray > 0.5) {
        vec2 o = vec2(0.045, 0.0);
        halo = max(max(texture(_LetterArray, vec3(vUv + o.xy, vLetter)).a, texture(_LetterArray, vec3(vUv - o.xy, vLetter)).a),
                   max(texture(_LetterArray, vec3(vUv + o.yx, vLetter)).a, texture(_LetterArray, vec3(vUv - o.yx, vLetter)).a));
    }
    vec4 c = vColor * _Color;
    vec3 rgb = mix(vec3(0.08, 0.06, 0.12), c.rgb, ink);
    float a = max(ink, halo * 0.8) * c.a;
    if (a < 0.01) discard;
    fragColor = vec4(rgb, a);
}
