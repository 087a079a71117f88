// The lit surface; `reach` is the squared distance from the middle of the disc.
vec3 BallSurface(float reach) {
  vec2 fromLight = v_point - vec2(-0.32, 0.4);
  float dark = dot(fromLight, fromLight);
  vec3 color = mix(v_lit.rgb, v_body.rgb, smoothstep(-0.25, 0.62, dark));
  color = mix(color, v_shade.rgb, smoothstep(0.55, 2.15, dark));
  // Light thrown back up from below keeps the dark side round.
  float rim = reach * reach * reach;
  return mix(color, v_lit.rgb, rim * clamp(0.16 * v_point.x - 0.42 * v_point.y - 0.12, 0.0, 1.0));
}

// The window's reflection, which stays put while the ball turns under it.
vec3 AddGloss(vec3 color) {
  vec2 spot = mat2(0.83, -0.56, 0.56, 0.83) * (v_point - vec2(-0.39, 0.61)) * vec2(3.6, 7.4);
  float cover = clamp((1.0 - dot(spot, spot)) * min(v_lit.w * 0.08, 3.0) + 0.3, 0.0, 1.0);
  return mix(color, v_gloss, cover * 0.78);
}

vec3 FlashAndDrain(vec3 color) {
  color = mix(color, vec3(1.0), v_shade.w);
  return mix(color, vec3(dot(color, vec3(0.3, 0.5, 0.12))), clamp(v_gray * 2.0, 0.0, 1.0));
}

// Cuts the smooth edge and lays the ball over its shadow.
vec4 FinishBall(vec3 color, float reach) {
  float cover = clamp((1.0 - reach) * 0.5 * v_lit.w + 0.5, 0.0, 1.0);
  vec2 inShadow = v_point - vec2(0.06, -0.09);
  float shadow = 0.26 * clamp((1.1 - dot(inShadow, inShadow)) * 4.0, 0.0, 1.0);
  return mix(vec4(0.06, 0.03, 0.16, 1.0) * shadow, vec4(FlashAndDrain(color), 1.0), cover) * v_body.w;
}
