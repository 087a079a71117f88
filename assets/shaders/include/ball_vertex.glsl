// Room on the quad for the smooth edge, and for the shadow below and to the right.
const vec2 kQuadCentre = vec2(0.04, -0.06);
const float kQuadReach = 1.11;

// How the ball is turned as the camera sees it.
struct BallPose {
  vec2 up;     // Where its top points on the screen.
  vec2 front;  // How far its face has swung aside; zero when it looks at the camera.
};

BallPose PlaceBall() {
  mat4 model = Model();
  vec3 centre = model[3].xyz;
  vec3 alongRight = 0.5 * (u_cameraRight * mat3(model));
  vec3 alongUp = 0.5 * (u_cameraUp * mat3(model));

  // The outline of a squashed ball is an ellipse, whose axes are the square root of this matrix.
  float xx = dot(alongRight, alongRight);
  float xy = dot(alongRight, alongUp);
  float yy = dot(alongUp, alongUp);
  float area = sqrt(max(xx * yy - xy * xy, 0.0));
  mat2 outline = mat2(xx + area, xy, xy, yy + area) * inversesqrt(xx + yy + 2.0 * area + 1e-12);

  v_point = kQuadCentre + a_position.xy * (2.0 * kQuadReach);
  vec2 offset = outline * v_point;
  vec3 world = centre + u_cameraRight * offset.x + u_cameraUp * offset.y;
  gl_Position = u_viewProjection * vec4(world, 1.0);

  vec3 body = _TintColor.rgb * _Color.rgb;
  vec3 shade = body * mix(body, vec3(0.92, 0.86, 1.0), 0.62) * 0.8;
  v_lit = vec4(mix(body, vec3(1.0), 0.42 * _Contrast) + _EmissionColor, sqrt(area) * PixelsPerUnit(centre));
  v_body = vec4(body + _EmissionColor, _Color.a);
  v_shade = vec4(mix(body, shade, _Contrast) + _EmissionColor, _WhiteScaleEnabled * _WhiteScaleForce);
  v_gloss = _SpecularColor;
  v_gray = _GrayScaleEnabled * (world.y - _GrayScaleWorldPosY + 0.25);

  vec3 right = normalize(alongRight + 1e-9);
  vec3 up = normalize(alongUp + 1e-9);
  return BallPose(vec2(right.y, up.y), -vec2(right.z, up.z));
}
