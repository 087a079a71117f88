property vec4 _Color = vec4(1, 1, 1, 1);
varying vec4 v_color;

#vertex
void main() {
  v_color = Premultiplied(a_color * _Color);
  gl_Position = u_viewProjection * (Model() * vec4(a_position, 1.0));
}

#fragment
void main() {
  o_color = v_color;
}
