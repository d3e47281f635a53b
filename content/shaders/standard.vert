out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out float vLetter;

void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = normalize(mat3(iModel) * aNormal);
    vUv = aUv;
    vColor = aColor * iColor;
    vLetter = iExtra.x;
    gl_Position = uViewProj * world;
}
