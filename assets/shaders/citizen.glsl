// A figure whose limbs are moved here, so that a citizen is one renderer. See src/city/art/people.cpp.
property float _Stride = 0;  // From -1 to 1.
property float _ArmsUp = 0;  // From 0 to 1.
varying vec3 v_color;
#include "include/lighting"

#vertex
const float kHip = 0.15;
const float kShoulder = 0.34;
const float kBodyHalfWidth = 0.11;

void main() {
  vec3 position = a_position;
  float side = sign(position.x);
  float downLeg = max(kHip - position.y, 0.0);
  float downArm = max(kShoulder - position.y, 0.0) * step(kBodyHalfWidth, abs(position.x));
  position.z += side * _Stride * 0.6 * (downLeg - downArm);
  position.xy += _ArmsUp * downArm * vec2(side * 0.6, 1.8);
  v_color = Diffuse(a_color.rgb, WorldNormal(a_normal));
  gl_Position = u_viewProjection * (Model() * vec4(position, 1.0));
}

#fragment
void main() {
  o_color = vec4(v_color, 1.0);
}
