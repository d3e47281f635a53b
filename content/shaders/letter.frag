// A letter plate: only the glyph's ink is drawn; the layer comes per instance.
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
    float ink = _HasLetterArray > 0.5 && vLetter >= 0.0 ? texture(_LetterArray, vec3(vUv, vLetter)).a : 0.0;
    if (ink < 0.5) discard;
    vec4 base = vColor * _Color;
    fragColor = vec4(ApplyFog(Shade(base.rgb, normalize(vNormal), vWorld), vWorld), 1.0);
}
