// The city's trees. Vertices without alpha are leaves: they take the material's colour. The trees stand
// still, so that a town at rest keeps them in its picture: there are some hundreds on a grown map, too many
// triangles for a software driver to draw again in every frame.
property vec4 _Color = vec4(1, 1, 1, 1);
uniform vec4 _Leaves = vec4(0.3, 0.7, 0.4, 1);
varying vec3 v_color;
#include "include/lighting"

#vertex
void main() {
  vec4 world = Model() * vec4(a_position, 1.0);
  float leaf = 1.0 - a_color.a;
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
