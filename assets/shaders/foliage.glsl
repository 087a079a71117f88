// The city's trees. Vertices without alpha are leaves: they take the material's colour and sway in the wind.
// A draw with `_Sway` zero has no leaves, such as a trunk or a shadow, and is kept while it stands still.
property vec4 _Color = vec4(1, 1, 1, 1);
property float _Sway = 1;
still_while_zero _Sway;
uniform vec4 _Leaves = vec4(0.3, 0.7, 0.4, 1);
varying vec3 v_color;
#include "include/lighting"

#vertex
void main() {
  vec4 world = Model() * vec4(a_position, 1.0);
  float leaf = (1.0 - a_color.a) * _Sway;
  world.xz += leaf * 0.025 * world.y * sin(u_time * 1.4 + 0.6 * i_row0.w + 0.35 * i_row2.w);
  // A tint replaces the green rather than darkening it.
  float tinted = 1.0 - min(_Color.r, min(_Color.g, _Color.b));
  vec3 leaves = mix(_Leaves.rgb, _Color.rgb, clamp(tinted * 2.0, 0.0, 0.85));
  v_color = Diffuse(a_color.rgb * mix(vec3(1.0), leaves, leaf), WorldNormal(a_normal));
  gl_Position = u_viewProjection * world;
}

#fragment
void main() {
  o_color = vec4(v_color, 1.0);
}
