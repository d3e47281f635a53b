uniform vec4 _Color;

in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vLetter;
out vec4 fragColor;

void main() {
    float d = length(vUv - 0.5) * 2.0;
    float a = (1.0 - smoothstep(0.35, 1.0, d)) * vColor.a * _Color.a;
    fragColor = vec4(vColor.rgb * _Color.rgb, a);
}
