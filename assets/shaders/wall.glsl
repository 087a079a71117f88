// The stone and candy of walls inside the board: glossy like lit, and darker for a segment whose texture is
// offset downwards, so that neighbouring segments alternate.
#include "include/surface"
uniform float _Gloss = 0.6;
property vec4 _MainTexOffset = vec4(1, 1, 0, 0);
property vec4 _MainTex_ST = vec4(1, 1, 0, 0);
varying vec4 v_color;
varying vec3 v_normal;
flat varying vec3 v_halfway;

#vertex
void main() {
  vec4 world = Model() * vec4(a_position, 1.0);
  v_normal = WorldNormal(a_normal);
  vec4 lit = SurfaceColor(a_color, v_normal, world.xyz);
  float shade = clamp(-(_MainTexOffset.w + _MainTex_ST.w) * 1.2, 0.0, 0.45);
  v_color = vec4(lit.rgb * (1.0 - shade), lit.a);
  v_halfway = normalize(ToLight() + ToCamera(Model()[3].xyz));
  gl_Position = u_viewProjection * world;
}

#fragment
void main() {
  float shine = _Gloss * Highlight(normalize(v_normal), v_halfway);
  o_color = mix(v_color, vec4(1.0), shine * min(v_color.a * 3.0, 1.0));
}
