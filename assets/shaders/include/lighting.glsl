// One soft light that follows the camera, from its upper left, so that every scene is lit alike.
vec3 ToLight() {
  return normalize(-0.5 * u_cameraRight + 0.56 * u_cameraUp - 0.66 * u_cameraForward);
}

// Shade leans towards violet instead of black, which keeps colours cheerful.
vec3 Diffuse(vec3 albedo, vec3 normal) {
  float light = clamp(dot(normal, ToLight()) * 0.58 + 0.52, 0.0, 1.0);
  return albedo * mix(vec3(0.52, 0.48, 0.68), vec3(1.06, 1.05, 1.03), light);
}

// `halfway` is normalize(ToLight() + ToCamera(world)).
float Highlight(vec3 normal, vec3 halfway) {
  float facing = dot(normal, halfway);
  float sheen = clamp(facing * 4.0 - 3.0, 0.0, 1.0);
  return 0.16 * sheen * sheen + 0.5 * clamp(facing * 55.0 - 53.4, 0.0, 1.0);
}
