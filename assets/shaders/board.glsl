// A room of the board on one quad: a rounded well inside a frame that has a lip below it.
property vec4 _TintColor = vec4(0.23, 0.18, 0.49, 1);    // The well at its top,
property vec4 _ShadowColor = vec4(0.13, 0.1, 0.3, 1);    // and at its bottom.
property vec4 _FrameColor = vec4(1, 0.886, 0.69, 1);
property vec4 _LipColor = vec4(0.788, 0.545, 0.29, 1);
property vec4 _Sizes = vec4(1, 1, 1, 1);  // Of the quad, and of the well in its middle.
property vec3 _Shape = vec3(0, 0, 0);     // The well's radius, the frame's width and the lip's height.
uniform sampler2D _MainTex;
varying vec2 v_place;
varying vec3 v_well;
flat varying float v_pixels;

#vertex
void main() {
  vec4 world = Model() * vec4(a_position, 1.0);
  v_place = a_position.xy * _Sizes.xy;
  v_well = mix(_ShadowColor.rgb, _TintColor.rgb, a_position.y + 0.5);
  v_pixels = PixelsPerUnit(world.xyz);
  gl_Position = u_viewProjection * world;
}

#fragment
float DistanceToWell(vec2 place) {
  vec2 corner = abs(place) - _Sizes.zw * 0.5 + _Shape.x;
  return length(max(corner, 0.0)) + min(max(corner.x, corner.y), 0.0) - _Shape.x;
}

float Inside(float distance) { return clamp(0.5 - distance * v_pixels, 0.0, 1.0); }

void main() {
  float well = DistanceToWell(v_place);
  float frame = Inside(well - _Shape.y);
  float lip = Inside(DistanceToWell(v_place + vec2(0.0, _Shape.z)) - _Shape.y);

  float shade = clamp(1.0 + well * 4.0, 0.0, 1.0);
  vec3 inner = v_well * texture(_MainTex, v_place / _Sizes.zw + 0.5).rgb * (1.0 - 0.25 * shade * shade);
  vec3 color = mix(mix(_LipColor.rgb, _FrameColor.rgb, frame), inner, Inside(well));
  o_color = vec4(color, 1.0) * max(frame, lip);
}
