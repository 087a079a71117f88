// Lit at the vertices only: the cheapest way to fill a screen.
#include "include/surface"
varying vec4 v_color;

#vertex
void main() {
  vec4 world = Model() * vec4(a_position, 1.0);
  v_color = SurfaceColor(a_color, WorldNormal(a_normal), world.xyz);
  gl_Position = u_viewProjection * world;
}

#fragment
void main() {
  o_color = v_color;
}
