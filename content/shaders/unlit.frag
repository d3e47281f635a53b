uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float _HasMainTex;
uniform vec4 _MainTexOffset;  // xy: how far the main texture has scrolled

in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vLetter;
out vec4 fragColor;

void main() {
    vec4 c = vColor * _Color;
    if (_HasMainTex > 0.5) c *= texture(_MainTex, vUv + _MainTexOffset.xy);
    fragColor = vec4(ApplyFog(c.rgb, vWorld), c.a);
}
