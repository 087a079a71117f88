// The shell around a booster's possible target: a faint veil with a bright rim.
property float _EffectStrength = 0;
varying float v_facing;

#vertex
void main() {
  vec4 world = Model() * vec4(a_position, 1.0);
  v_facing = dot(normalize(WorldNormal(a_normal)), ToCamera(world.xyz));
  gl_Position = u_viewProjection * world;
}

#fragment
void main() {
  float rim = 1.0 - abs(v_facing);
  float opacity = min(0.22 + 1.5 * rim * rim, 1.0) * _EffectStrength;
  o_color = vec4(1.0, 0.98, 0.85, 1.0) * opacity;
}
