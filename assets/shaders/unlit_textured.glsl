property vec4 _Color = vec4(1, 1, 1, 1);
property vec4 _MainTex_ST = vec4(1, 1, 0, 0);
uniform sampler2D _MainTex;
varying vec4 v_color;
varying vec2 v_uv;

#vertex
void main() {
  v_color = Premultiplied(a_color * _Color);
  v_uv = a_uv * _MainTex_ST.xy + _MainTex_ST.zw;
  gl_Position = u_viewProjection * (Model() * vec4(a_position, 1.0));
}

#fragment
void main() {
  o_color = v_color * texture(_MainTex, v_uv);
}
