// Glossy plastic: lit at the vertices, with a highlight for each pixel.
#include "include/surface"
uniform float _Gloss = 1;
varying vec4 v_color;
varying vec3 v_normal;
flat varying vec3 v_halfway;

#vertex
void main() {
  vec4 world = Model() * vec4(a_position, 1.0);
  v_normal = WorldNormal(a_normal);
  v_color = SurfaceColor(a_color, v_normal, world.xyz);
  v_halfway = normalize(ToLight() + ToCamera(Model()[3].xyz));
  gl_Position = u_viewProjection * world;
}

#fragment
void main() {
  float shine = _Gloss * Highlight(normalize(v_normal), v_halfway);
  o_color = mix(v_color, vec4(1.0), shine * min(v_color.a * 3.0, 1.0));
}
