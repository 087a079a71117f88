// The engine puts this at the top of the vertex stage of every material.
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 i_row0;
layout(location = 5) in vec4 i_row1;
layout(location = 6) in vec4 i_row2;

mat4 Model() {
  return transpose(mat4(i_row0, i_row1, i_row2, vec4(0.0, 0.0, 0.0, 1.0)));
}

// By the cofactors, which stay right under uneven scale. They are taken of rows brought to about
// unit length, since a canvas may scale a mesh by a thousandth.
vec3 WorldNormal(vec3 normal) {
  float scale = inversesqrt(dot(i_row0.xyz, i_row0.xyz) + dot(i_row1.xyz, i_row1.xyz) + 1e-20);
  vec3 x = i_row0.xyz * scale;
  vec3 y = i_row1.xyz * scale;
  vec3 z = i_row2.xyz * scale;
  vec3 yz = cross(y, z);
  vec3 turned = vec3(dot(yz, normal), dot(cross(z, x), normal), dot(cross(x, y), normal));
  return normalize(dot(x, yz) < 0.0 ? -turned : turned);
}
