// The painter's sprites and letters. For a letter, the filter turns a distance into coverage.
uniform sampler2D u_atlas;
varying vec2 v_uv;
varying vec4 v_color;
flat varying vec3 v_filter;

#vertex
layout(location = 0) in vec4 a_clip;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec3 a_filter;

void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_filter = a_filter;
  gl_Position = a_clip;
}

#fragment
void main() {
  vec4 texel = clamp(texture(u_atlas, v_uv) * v_filter.x + v_filter.y, 0.0, 1.0);
  o_color = vec4(mix(texel.rgb, vec3(Luminance(texel.rgb)), v_filter.z), texel.a) * v_color;
}
