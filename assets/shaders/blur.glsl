// For render::Blit, on a small picture. Each read falls between texels and so averages four.
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _BlurValue = 1;

#fragment
void main() {
  vec2 stride = _MainTex_TexelSize.xy * 1.5 * _BlurValue;
  vec4 sum = vec4(0.0);
  for (int y = -1; y <= 1; ++y) {
    for (int x = -1; x <= 1; ++x) {
      sum += texture(_MainTex, v_uv + vec2(x, y) * stride);
    }
  }
  o_color = sum / 9.0;
}
