uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyBottom;
in vec3 vDirection;
out vec4 fragColor;

void main() {
    float y = normalize(vDirection).y;
    vec3 c = y > 0.0 ? mix(uSkyHorizon, uSkyTop, pow(y, 0.6)) : mix(uSkyHorizon, uSkyBottom, pow(-y, 0.5));
    fragColor = vec4(c, 1.0);
}
