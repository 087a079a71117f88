// The painter's rounded boxes. Lengths are in pixels, and a shape is (half width, half height, radius, centre y).
varying vec2 v_point;
varying vec4 v_face;
flat varying vec4 v_outerShape;
flat varying vec4 v_faceShape;
flat varying vec4 v_glossShape;
flat varying vec4 v_lip;
flat varying vec4 v_outline;
flat varying vec4 v_edges;

#vertex
layout(location = 0) in vec4 a_clip;
layout(location = 1) in vec2 a_point;
layout(location = 2) in vec4 a_shape;
layout(location = 3) in vec3 a_trim;
layout(location = 4) in vec4 a_face;
layout(location = 5) in vec4 a_lip;
layout(location = 6) in vec4 a_outline;

// Takes the radius off the half size, which is what the distance needs.
vec4 Shape(vec2 halfSize, float radius, float centerY) {
  radius = clamp(radius, 0.0, max(min(halfSize.x, halfSize.y), 0.0));
  return vec4(halfSize - radius, radius, centerY);
}

void main() {
  float outline = a_shape.w;
  float lip = a_trim.x;
  vec2 face = a_shape.xy - vec2(outline, outline + 0.5 * lip);
  float radius = min(a_shape.z - outline, min(face.x, face.y));
  float margin = 0.14 * min(face.x, face.y);
  vec2 gloss = vec2(face.x - margin - 0.25 * radius, 0.36 * face.y);

  v_point = a_point;
  v_face = a_face;
  v_outerShape = Shape(a_shape.xy, a_shape.z, 0.0);
  v_faceShape = Shape(face, radius, 0.5 * lip);
  v_glossShape = Shape(gloss, radius - margin, 0.5 * lip + face.y - margin - gloss.y);
  v_lip = a_lip;
  v_outline = a_outline;
  // A trim that is not there is moved out of reach, so that it leaves no fringe.
  v_edges = vec4(outline > 0.0 ? outline : -1e4, lip > 0.0 ? 0.0 : -1e4, a_trim.yz);
  gl_Position = a_clip;
}

#fragment
float Distance(vec4 shape) {
  vec2 beyond = abs(v_point - vec2(0.0, shape.w)) - shape.xy;
  return length(max(beyond, 0.0)) + min(max(beyond.x, beyond.y), 0.0) - shape.z;
}

float Inside(float distance) {
  return clamp(0.5 - distance, 0.0, 1.0);
}

void main() {
  float outer = Distance(v_outerShape);
  vec4 color = v_face;
  color.rgb = mix(color.rgb, vec3(color.a), v_edges.z * Inside(Distance(v_glossShape)));
  // The lip shows only under the face.
  float underFace = v_point.y < v_faceShape.w ? Distance(v_faceShape) + v_edges.y : -1.0;
  color = mix(v_lip, color, Inside(underFace));
  color = mix(v_outline, color, Inside(outer + v_edges.x));
  float coverage = Inside(outer * v_edges.w);
  // A blurred edge eases in and out.
  o_color = color * mix(coverage * coverage * (3.0 - 2.0 * coverage), coverage, v_edges.w);
}
