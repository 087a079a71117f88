// A measuring tape: ink ticks that repeat once for each unit of length, whatever the segment's scale, and a
// darker band at its far end where the next segment joins.
#include "include/surface"
property vec4 _MainTex_ST = vec4(1, 1, 0, 0);
property float _EndThreshold = 0.91;
varying vec4 v_color;
varying vec2 v_along;

#vertex
void main() {
  vec4 world = Model() * vec4(a_position, 1.0);
  v_color = SurfaceColor(a_color, WorldNormal(a_normal), world.xyz);
  v_along = vec2(a_position.x, a_position.y);
  gl_Position = u_viewProjection * world;
}

#fragment
void main() {
  float along = v_along.y * _MainTex_ST.y * 4.0;
  float tick = step(0.82, fract(along)) * step(0.02, v_along.x + 0.1);
  float joint = step(_EndThreshold, v_along.y) * 0.35;
  o_color = vec4(v_color.rgb * (1.0 - 0.75 * tick) * (1.0 - joint), v_color.a);
}
