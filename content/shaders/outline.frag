uniform vec4 uOutlineColor;
in vec3 vWorld;
out vec4 fragColor;

void main() { fragColor = uOutlineColor; }
