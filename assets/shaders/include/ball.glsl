// A glossy sphere painted on a quad that faces the camera. The ball is one unit across in its node's space.
// A shader that includes this calls PlaceBall() in its vertex stage and gets, per pixel, v_point: where
// the pixel lies on the ball's disc, whose radius is 1.

property vec4 _Color = vec4(1, 1, 1, 1);
property vec4 _TintColor = vec4(1, 1, 1, 1);
property vec3 _EmissionColor = vec3(0, 0, 0);
property vec3 _SpecularColor = vec3(1, 1, 1);
property float _Contrast = 1;
property float _WhiteScaleEnabled = 0;
property float _WhiteScaleForce = 0;
property float _GrayScaleEnabled = 0;
property float _GrayScaleWorldPosY = 0;

varying vec2 v_point;
varying float v_gray;           // Above 0 where the colour has drained.
flat varying vec4 v_lit;        // The colour towards the light; w is the ball's radius in pixels.
flat varying vec4 v_body;       // Its own colour; w is its opacity.
flat varying vec4 v_shade;      // The colour away from the light; w is how far it has flashed white.
flat varying vec3 v_gloss;
