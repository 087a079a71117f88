// The values that the lit materials share, and the colour they give a vertex.
property vec4 _Color = vec4(1, 1, 1, 1);
property vec4 _TintColor = vec4(1, 1, 1, 1);
property vec3 _EmissionColor = vec3(0, 0, 0);
property float _Highlight = 0;
property float _WhiteScaleEnabled = 0;
property float _WhiteScaleForce = 0;
// While enabled, whatever is above this height in the world loses its colour.
property float _GrayScaleEnabled = 0;
property float _GrayScaleWorldPosY = 0;
// Only the highlight's pulse moves with time.
still_while_zero _Highlight;
#include "include/lighting"

vec4 SurfaceColor(vec4 vertexColor, vec3 normal, vec3 world) {
  vec4 albedo = vertexColor * _Color * vec4(_TintColor.rgb, 1.0);
  vec3 color = Diffuse(albedo.rgb, normal) + _EmissionColor;
  float white = _WhiteScaleEnabled * _WhiteScaleForce + _Highlight * (0.2 + 0.12 * sin(u_time * 6.0));
  color = mix(color, vec3(1.0), clamp(white, 0.0, 1.0));
  float gray = _GrayScaleEnabled * clamp((world.y - _GrayScaleWorldPosY) * 2.0 + 0.5, 0.0, 1.0);
  return Premultiplied(vec4(mix(color, vec3(Luminance(color)), gray), albedo.a));
}
