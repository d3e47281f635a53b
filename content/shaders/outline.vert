// The outline is the mesh grown along its normals and drawn inside out, behind the object.
uniform float uOutlineWidth;
out vec3 vWorld;

void main() {
    vec3 n = normalize(mat3(iModel) * aNormal);
    vec4 world = iModel * vec4(aPosition, 1.0);
    world.xyz += n * uOutlineWidth;
    vWorld = world.xyz;
    gl_Position = uViewProj * world;
}
