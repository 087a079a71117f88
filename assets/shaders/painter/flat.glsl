// The painter's plain quads.
varying vec4 v_color;

#vertex
layout(location = 0) in vec4 a_clip;
layout(location = 2) in vec4 a_color;

void main() {
  v_color = a_color;
  gl_Position = a_clip;
}

#fragment
void main() {
  o_color = v_color;
}
