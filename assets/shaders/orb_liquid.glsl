// The liquid in the orb: a disc that is filled up to a tilting, rippling surface.
property float _FillAmount = 0;
property float _WobbleX = 0;
property float _WobbleZ = 0;
property float _WobbleWaveAmplitudeX = 0;
property float _WobbleWaveAmplitudeZ = 0;

#fragment
void main() {
  vec2 p = v_uv - 0.5;
  float ripple = (0.02 + _WobbleWaveAmplitudeX) * sin(p.x * 8.0 + _WobbleZ * 12.0)
      + 0.4 * _WobbleWaveAmplitudeZ * sin(p.x * 17.0);
  float surface = mix(-0.53, 0.53, _FillAmount) + p.x * _WobbleX + ripple;
  float inside = (1.0 - smoothstep(0.485, 0.5, length(p))) * smoothstep(-0.01, 0.01, surface - p.y);
  vec3 color = mix(vec3(0.78, 0.2, 0.75), vec3(1.0, 0.5, 0.85), v_uv.y);
  o_color = vec4(color, 1.0) * inside;
}
