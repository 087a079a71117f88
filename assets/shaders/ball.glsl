// A numbered ball. The number rocks and swings as the ball turns, but never so far that it is hard to read.
#include "include/ball"

property float _Number = 0;    // The global tier; 0 shows none.
uniform sampler2D _NumberTex;  // Distance fields of 32 tiers, 4 to a row from the top left.
uniform float _NumberOnly = 0;
uniform float _SteelBand = 0;  // 1 rings the ball with steel: it hangs from a chain.

varying vec2 v_inCell;  // From -0.5 to 0.5 across the number's cell.
flat varying vec2 v_cell;
flat varying vec4 v_ink;  // The outline's colour; w is 0 without a number.

const vec2 kCells = vec2(4.0, 8.0);

#vertex
#include "include/ball_vertex"

const vec2 kCellInRadii = vec2(192.0, 128.0) / 104.0;
const float kMostTilt = 0.4;  // The sine of the angle.
const float kMostSwing = 0.3;

void main() {
  BallPose pose = PlaceBall();
  float sine = pose.up.x * kMostTilt;
  float cosine = sqrt(1.0 - sine * sine);
  v_inCell = mat2(cosine, sine, -sine, cosine) * (v_point - pose.front * kMostSwing) / kCellInRadii;

  float index = mod(floor(_Number + 0.5), kCells.x * kCells.y);
  v_cell = vec2(mod(index, kCells.x) + 0.5, kCells.y - 0.5 - floor(index / kCells.x)) / kCells;
  v_ink = vec4(mix(vec3(0.17, 0.13, 0.31), v_shade.rgb, 0.25), step(0.5, _Number));
}

#fragment
#include "include/ball_fragment"

void main() {
  float reach = dot(v_point, v_point);
  // Shrinking the number towards the rim wraps it round the sphere.
  vec2 inCell = clamp(v_inCell * (0.95 + 0.13 * reach), -0.49, 0.49);
  float field = textureLod(_NumberTex, v_cell + inCell / kCells, 0.0).r * v_ink.w;
  float sharpness = 1.0 / max(fwidth(field) * 0.8, 0.01);
  float outline = clamp((field - 0.25) * sharpness + 0.5, 0.0, 1.0);
  float glyph = clamp((field - 0.47) * sharpness + 0.5, 0.0, 1.0);
  vec3 number = mix(v_ink.rgb, vec3(1.0), glyph);

  vec3 surface = mix(AddGloss(BallSurface(reach)), number, outline);
  float band = _SteelBand * smoothstep(0.66, 0.72, reach) * (1.0 - smoothstep(0.9, 0.95, reach));
  surface = mix(surface, mix(vec3(0.55, 0.58, 0.7), vec3(0.93, 0.95, 1.0), step(0.79, reach) * 0.8), band);
  vec4 ball = FinishBall(surface, reach);
  o_color = mix(ball, vec4(number, 1.0) * (outline * v_body.w), _NumberOnly);
}
