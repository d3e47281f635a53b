uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float _HasMainTex;

in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vLetter;
out vec4 fragColor;

void main() {
    vec4 c = vColor * _Color;
    if (_HasMainTex > 0.5) c *= texture(_MainTex, vUv);
    else c.a *= smoothstep(0.5, 0.42, length(vUv - 0.5));  // a soft dot without a picture
    if (c.a < 0.004) discard;
    fragColor = c;
}
