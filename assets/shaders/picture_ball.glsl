// A ball with a picture under its gloss, which turns all the way round with it.
#include "include/ball"

uniform sampler2D _MainTex;
uniform float _PictureSize = 0.8;  // As a share of the ball's diameter.

varying vec2 v_inPicture;

#vertex
#include "include/ball_vertex"

void main() {
  BallPose pose = PlaceBall();
  vec2 up = normalize(pose.up + vec2(0.0, 1e-4));
  v_inPicture = mat2(up.y, up.x, -up.x, up.y) * (v_point - pose.front * 0.3) * (0.5 / _PictureSize);
}

#fragment
#include "include/ball_fragment"

void main() {
  float reach = dot(v_point, v_point);
  vec4 picture = texture(_MainTex, v_inPicture + 0.5) * step(max(abs(v_inPicture.x), abs(v_inPicture.y)), 0.5);
  o_color = FinishBall(AddGloss(BallSurface(reach) * (1.0 - picture.a) + picture.rgb), reach);
}
