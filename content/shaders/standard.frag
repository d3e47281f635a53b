uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float _HasMainTex;
uniform vec4 _MainTexOffset;  // xy: how far the main texture has scrolled
uniform mediump sampler2DArray _LetterArray;
uniform float _HasLetterArray;
uniform vec4 _LetterColor;
uniform vec4 _EmissionColor;

in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vLetter;
out vec4 fragColor;

void main() {
    vec4 base = vColor * _Color;
    if (_HasMainTex > 0.5) base *= texture(_MainTex, vUv + _MainTexOffset.xy);
    vec3 albedo = base.rgb;
    // The letter sits on the top face: the only part with coordinates in 0..1.
    if (_HasLetterArray > 0.5 && vLetter >= 0.0 && vUv.x >= 0.0 && vUv.y >= 0.0) {
        float ink = texture(_LetterArray, vec3(vUv, vLetter)).a;
        albedo = mix(albedo, _LetterColor.rgb, ink * _LetterColor.a);
    }
    vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
    vec3 color = Shade(albedo, n, vWorld) + _EmissionColor.rgb;
    fragColor = vec4(ApplyFog(color, vWorld), base.a);
}
