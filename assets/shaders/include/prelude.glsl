// The engine puts this at the top of every shader.
uniform mat4 u_viewProjection;
uniform vec3 u_cameraPosition;
uniform vec3 u_cameraRight;
uniform vec3 u_cameraUp;
uniform vec3 u_cameraForward;
uniform float u_orthographic;
uniform vec2 u_viewSize;
uniform float u_projectionScale;
uniform float u_time;

vec4 Premultiplied(vec4 color) {
  return vec4(color.rgb * color.a, color.a);
}

float Luminance(vec3 color) {
  return dot(color, vec3(0.299, 0.587, 0.114));
}

vec3 ToCamera(vec3 world) {
  return normalize(mix(u_cameraPosition - world, -u_cameraForward, u_orthographic));
}

float PixelsPerUnit(vec3 world) {
  float w = mix(dot(world - u_cameraPosition, u_cameraForward), 1.0, u_orthographic);
  return 0.5 * u_viewSize.y * u_projectionScale / w;
}
