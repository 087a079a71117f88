varying vec2 v_uv;
varying vec4 v_color;
varying vec3 v_normal;
varying vec3 v_world;

#vertex
void main() {
  vec4 world = Model() * vec4(a_position, 1.0);
  v_uv = a_uv;
  v_color = a_color;
  v_normal = WorldNormal(a_normal);
  v_world = world.xyz;
  gl_Position = u_viewProjection * world;
}
