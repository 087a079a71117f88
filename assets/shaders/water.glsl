// A tank of water on a quad: clear at the waving surface, deeper below, with a foam line.
property float _FillAmount = 0;
property float _FoamWidth = 0.08;
property float _WobbleWaveAmplitudeX = 0.05;
property float _WobbleWaveFrequency = 2;
property float _WobbleWavePhase = 0;
property float _Height = 1;
varying vec2 v_place;  // World x, and the depth under the level surface.

#vertex
void main() {
  // Only the filled part is drawn, and a margin for the waves.
  float y = (a_position.y + 0.5) * (_FillAmount + 0.3 / _Height);
  vec4 world = Model() * vec4(a_position.x, y, 0.0, 1.0);
  v_place = vec2(world.x, (_FillAmount - y) * _Height);
  gl_Position = u_viewProjection * world;
}

#fragment
void main() {
  float depth = v_place.y + _WobbleWaveAmplitudeX * sin(v_place.x * _WobbleWaveFrequency + _WobbleWavePhase);
  float deep = clamp(depth / 4.0, 0.0, 1.0);
  vec4 water = mix(vec4(0.3, 0.8, 1.0, 0.34), vec4(0.1, 0.5, 1.0, 0.42), deep);
  vec4 color = mix(vec4(0.92, 0.98, 1.0, 0.9), water, smoothstep(_FoamWidth - 0.02, _FoamWidth + 0.02, depth));
  o_color = Premultiplied(color) * smoothstep(-0.015, 0.015, depth);
}
