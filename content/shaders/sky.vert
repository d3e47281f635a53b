// One triangle over the whole screen at the far plane.
uniform mat4 uInvViewProj;
out vec3 vDirection;

void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 farPoint = uInvViewProj * vec4(p, 1.0, 1.0);
    vDirection = farPoint.xyz / farPoint.w - uCameraPos;
    gl_Position = vec4(p, 1.0, 1.0);
}
