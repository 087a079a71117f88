// Blends from one opaque picture to another.
property vec4 _Color = vec4(1, 1, 1, 1);
property float _LerpValue = 0;
uniform sampler2D _FirstTex;
uniform sampler2D _SecondTex;

#fragment
void main() {
  vec3 picture = mix(texture(_FirstTex, v_uv).rgb, texture(_SecondTex, v_uv).rgb, _LerpValue);
  o_color = Premultiplied(_Color) * vec4(picture, 1.0);
}
