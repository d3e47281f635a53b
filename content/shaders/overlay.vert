// Screen-space triangles: positions in pixels from the lower left of the target.
uniform vec2 uTargetSize;
out vec2 vUv;
out vec4 vColor;

void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.xy / uTargetSize * 2.0 - 1.0, 0.0, 1.0);
}
