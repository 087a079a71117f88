/*
 * Turns batches into GL calls and decides for each one whether to draw it now, hand it to the kept
 * frame, only upload its data, or leave it out. Draw describes a batch and its surface as a way,
 * looks that way up among those already drawn, and passes what must be drawn to Issue, which sets
 * scissor, state and program and streams the vertices. The sets of drawn ways outlive the frame,
 * while StartFrame resets the time spent on first draws and the counts of draws. The batch helpers
 * above these work on the batch's own lists and touch no GL.
 */
#include "engine/render/gpu/batch.h"

#include <GLES3/gl3.h>

#include "engine/base/global.h"
#include "engine/render/gpu/kept_frame.h"
#include "engine/render/gpu/program.h"
#include "engine/render/gpu/shader_warmup.h"

namespace render {
namespace {

// What a hidden frame may spend on draws that make the driver compile, beyond the first of them.
constexpr auto kFirstDrawsPerHiddenFrame = std::chrono::milliseconds(2);

void Switch(GLenum feature, bool on) { on ? glEnable(feature) : glDisable(feature); }

// The state that a batch is really drawn with. A mesh in the World keeps its material's state
// untouched; InCanvas changes only Opaque to Alpha; a batch without a material, or a Graphic, also
// takes its depth test from the key. Additive blending survives in every case.
RenderState StateOf(const BatchKey& key) {
  RenderState state = key.material ? key.material.State() : RenderState();
  const bool flat = !key.material || key.use == BatchKey::Use::Graphic;
  if (state.blend == BlendMode::Opaque && (flat || key.use == BatchKey::Use::InCanvas)) {
    state.blend = BlendMode::Alpha;
  }
  if (flat) {
    state.depthTest = key.depthTest;
    state.depthWrite = false;
    state.twoSided = true;
  }
  return state;
}

void ApplyStencil(const RenderState& state) {
  Switch(GL_STENCIL_TEST, state.stencil != StencilMode::Off);
  // Indexed by the numeric value of the mode, so the order here must follow the declaration of
  // StencilMode.
  const GLenum tests[] = {GL_ALWAYS, GL_ALWAYS, GL_EQUAL, GL_NOTEQUAL};
  glStencilFunc(tests[static_cast<int>(state.stencil)], state.stencilValue, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, state.stencil == StencilMode::Write ? GL_REPLACE : GL_KEEP);
}

}  // namespace

const ShaderValues& MaterialValues(const BatchKey& key) {
  // Static, because the function returns a reference that must outlive the call.
  static const ShaderValues kNone;
  return key.material ? key.material.Values() : kNone;
}

void ApplyRenderState(const RenderState& state, bool mirrored) {
  Switch(GL_BLEND, state.blend != BlendMode::Opaque);
  if (state.blend == BlendMode::Additive) {
    // Colours add up, while the factors zero and one leave the alpha already in the target as it
    // was.
    glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
  } else {
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
  // GL writes no depth while the depth test is disabled. A state that writes without testing
  // therefore enables the test too, and passes everything with GL_ALWAYS.
  Switch(GL_DEPTH_TEST, state.depthTest || state.depthWrite);
  glDepthFunc(state.depthTest ? GL_LEQUAL : GL_ALWAYS);
  glDepthMask(state.depthWrite);
  glColorMask(state.colorWrite, state.colorWrite, state.colorWrite, state.colorWrite);
  Switch(GL_CULL_FACE, !state.twoSided);
  // Mirroring reverses the winding of each triangle, so the front face flips with it; otherwise
  // culling would remove the wrong sides.
  glFrontFace(mirrored ? GL_CCW : GL_CW);
  ApplyStencil(state);
}

void PointAtQuadVertices() {
  SetFloatAttribute(0, 4, sizeof(QuadVertex), offsetof(QuadVertex, clip));
  SetFloatAttribute(1, 2, sizeof(QuadVertex), offsetof(QuadVertex, uv));
  SetColorAttribute(2, sizeof(QuadVertex), offsetof(QuadVertex, color));
  SetFloatAttribute(3, 3, sizeof(QuadVertex), offsetof(QuadVertex, filter));
}

void PointAtBoxVertices() {
  SetFloatAttribute(0, 4, sizeof(BoxVertex), offsetof(BoxVertex, clip));
  SetFloatAttribute(1, 2, sizeof(BoxVertex), offsetof(BoxVertex, point));
  SetFloatAttribute(2, 4, sizeof(BoxVertex), offsetof(BoxVertex, shape));
  SetFloatAttribute(3, 3, sizeof(BoxVertex), offsetof(BoxVertex, trim));
  SetColorAttribute(4, sizeof(BoxVertex), offsetof(BoxVertex, face));
  SetColorAttribute(5, sizeof(BoxVertex), offsetof(BoxVertex, lip));
  SetColorAttribute(6, sizeof(BoxVertex), offsetof(BoxVertex, outline));
}

bool Batch::Overlaps(const Rect& area) const {
  // The extent around all areas rejects most misses cheaply, but it also spans the gaps between
  // them, so a hit must be confirmed against the single areas.
  return extent.Overlaps(area) &&
         std::ranges::any_of(areas, [&](const Rect& own) { return own.Overlaps(area); });
}

void Batch::Cover(const Rect& area) {
  // The first area replaces the extent, which would otherwise also stretch to wherever the default
  // rectangle lies.
  if (areas.empty()) extent = area;
  extent = Rect::FromCorners(glm::min(extent.Min(), area.Min()), glm::max(extent.Max(), area.Max()));
  areas.push_back(area);
}

std::optional<Batch> Batch::Trimmed(const std::function<bool(size_t instance, Vec4 sphere)>& keeps) const {
  Batch trimmed{.key = key, .program = program, .sharedProperties = sharedProperties, .radius = radius};
  // Instances are equally long, so 15 vectors for 3 spheres make 5 each, and instance 2 starts at
  // vector 10. The maximum avoids dividing by zero when there are no spheres.
  const size_t vectors = instances.size() / std::max<size_t>(spheres.size(), 1);
  for (size_t instance = 0; instance < spheres.size(); ++instance) {
    const Vec4& sphere = spheres[instance];
    if (!keeps(instance, sphere)) continue;
    const auto first = instances.begin() + ptrdiff_t(instance * vectors);
    trimmed.instances.insert(trimmed.instances.end(), first, first + ptrdiff_t(vectors));
    trimmed.spheres.push_back(sphere);
  }
  if (trimmed.spheres.empty()) return std::nullopt;
  return trimmed;
}

bool Batch::StandsStill() const {
  const ShaderSource& shader = program->Source();
  if (!shader.movesWithTime) return true;
  if (shader.stillWhileZero.empty()) return false;
  const size_t vectors = ShaderSource::kMatrixRows + shader.propertySlots;
  for (size_t first = 0; first < instances.size(); first += vectors) {
    for (const ShaderId gate : shader.stillWhileZero) {
      const auto property = std::ranges::find(shader.properties, gate, &ShaderSource::Value::id);
      if (property == shader.properties.end()) return false;
      // Offsets count floats, four to a vector: offset 6 is component 2 of the second vector after
      // the matrix rows. One nonzero gate in one instance makes the whole batch count as moving.
      const Vec4& slot = instances[first + ShaderSource::kMatrixRows + property->offset / 4];
      if (slot[property->offset % 4] != 0) return false;
    }
  }
  return true;
}

void BatchDrawer::StartFrame() {
  // Hands this frame's flag over before clearing it, so LeftOutHidden answers for the finished
  // frame throughout the next one.
  _leftOutLastFrame = std::exchange(_leftOutThisFrame, false);
  drawCalls = 0;
  firstDraws = 0;
  _firstDrawsThisFrame = {};
}

void BatchDrawer::ForEachTexture(const Batch& batch, const std::function<void(const Texture&)>& visit) {
  if (!batch.key.material) {
    if (batch.key.texture) visit(batch.key.texture);
    return;
  }
  const std::array<const ShaderValues*, 3> sources{&batch.key.uniforms, &batch.key.material.Values(),
                                                   &GlobalValues()};
  for (const auto& uniform : batch.program->Source().uniforms) {
    if (uniform.floats > 0) continue;
    if (const Texture texture = Program::TextureFor(uniform.id, sources)) visit(texture);
  }
}

BatchDrawer::Way BatchDrawer::WayOf(const Batch& batch, const Surface& surface) {
  Way way;
  way.shader = batch.program->Name();
  way.SetState(StateOf(batch.key));
  way.surface = surface.texture          ? Way::Surface::Texture
                : surface.Multisampled() ? Way::Surface::MultisampledWindow
                                         : Way::Surface::Window;
  if (way.surface == Way::Surface::MultisampledWindow) way.samples = WindowSamples();
  // A sampler compiles with what it samples: filtering, wrapping and whether the sides are powers of two.
  ForEachTexture(batch, [&](const Texture& texture) {
    const TextureData& data = texture.Data();
    way.samplers.push_back({data.options.mipmaps, data.options.repeat,
                            std::has_single_bit(unsigned(data.width)),
                            std::has_single_bit(unsigned(data.height)), texture.IsPainting()});
  });
  return way;
}

void BatchDrawer::Upload(const Batch& batch) {
  ForEachTexture(batch, [](const Texture& texture) { texture.Data().Bind(0); });
  if (batch.key.kind == BatchKey::Kind::Meshes) batch.key.mesh.Data().Upload();
}

bool BatchDrawer::Draw(const Batch& batch, const View& view, const Surface& surface) {
  // Must come before WayOf, which reads the program without checking it.
  if (batch.key.kind == BatchKey::Kind::ClearDepth || !batch.program) {
    if (!drawsHidden) IssueOrTakeDown(batch, view, surface);
    return true;
  }
  Way way = WayOf(batch, surface);
  // Nobody sees a hidden picture: once the driver has drawn such a batch, it only needs its data on the GPU
  // for the frame that shows it, and a software driver would pay for every pixel and vertex of it.
  if (_drawnWays.contains(way)) {
    drawsHidden && !keepsHidden ? Upload(batch) : IssueOrTakeDown(batch, view, surface);
    return true;
  }
  if (drawsAhead) {
    if (_drawnAhead.contains(way)) return true;
    Issue(batch, view, surface, MaterialValues(batch.key), GlobalValues());
    // Skip reads the way, so it has to run before the way is moved into the set.
    Global<ShaderWarmup>().Skip(way);
    _drawnAhead.insert(std::move(way));
    return true;
  }
  // The driver built a way drawn ahead already: only the list of the game's own first draws is missing it.
  if (_drawnAhead.contains(way)) {
    drawsHidden && !keepsHidden ? Upload(batch) : IssueOrTakeDown(batch, view, surface);
  } else {
    // With the driver's disk cache empty, a hidden picture rather waits for the warm-up's threads to compile
    // the way than have this frame compile it.
    ShaderWarmup& warmup = Global<ShaderWarmup>();
    // The time is checked before a draw, not during it: after two draws of 1.5 ms, the third is
    // refused at 3 ms. A batch in sight is not held back by this.
    if (drawsHidden && (_firstDrawsThisFrame >= kFirstDrawsPerHiddenFrame || warmup.Awaits(way))) {
      warmup.Hurry(way);
      _leftOutThisFrame = true;
      return false;
    }
    // Timed as it compiles: the kept frame draws what it took down first.
    Global<KeptFrame>().StopTakingDown();
    const auto start = std::chrono::steady_clock::now();
    Issue(batch, view, surface, MaterialValues(batch.key), GlobalValues());
    _firstDrawsThisFrame += std::chrono::steady_clock::now() - start;
    Global<ShaderWarmup>().Skip(way);
    ++firstDraws;
  }
  _drawnInOrder.push_back(way);
  _drawnWays.insert(std::move(way));
  return true;
}

void BatchDrawer::IssueOrTakeDown(const Batch& batch, const View& view, const Surface& surface) {
  KeptFrame& kept = Global<KeptFrame>();
  // Batches for a texture are issued at once even while the kept frame takes down those for the
  // window.
  if (!surface.texture && kept.TakesDown()) return kept.AddBatch(batch, view, surface);
  Issue(batch, view, surface, MaterialValues(batch.key), GlobalValues());
}

void BatchDrawer::Issue(const Batch& batch, const View& view, const Surface& surface,
                        const ShaderValues& materialValues, const ShaderValues& globals) {
  const BatchKey& key = batch.key;
  // The key's scissor is relative to the surface's area. It is set before the clear below, because
  // glClear obeys it too.
  Scissor(surface, {surface.area.x + key.scissor.x, surface.area.y + key.scissor.y, key.scissor.width,
                    key.scissor.height});
  if (key.kind == BatchKey::Kind::ClearDepth) {
    // glClear leaves depth alone while the depth mask is off, as a flat batch drawn before would
    // have left it.
    glDepthMask(true);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    return;
  }
  if (!batch.program) return;

  ApplyRenderState(StateOf(key), key.mirrored);
  if (key.material) {
    batch.program->Use(view, std::array<const ShaderValues*, 3>{&key.uniforms, &materialValues, &globals});
    DrawMeshes(batch);
  } else {
    batch.program->Use(view, {});
    if (key.texture) key.texture.Data().Bind(0);
    key.kind == BatchKey::Kind::Boxes ? DrawBoxes(batch) : DrawQuads(batch);
  }
  ++drawCalls;
}

void BatchDrawer::DrawQuads(const Batch& batch) {
  // The vertex array comes first, since it records the attribute pointers and the index buffer.
  // Stream must precede the pointers, which refer to the buffer bound at that moment.
  glBindVertexArray(_quadArray.Name());
  Stream(std::as_bytes(std::span(batch.quads)));
  PointAtQuadVertices();
  DrawIndexedQuads(batch.quads.size() / 4);
}

void BatchDrawer::DrawBoxes(const Batch& batch) {
  glBindVertexArray(_boxArray.Name());
  Stream(std::as_bytes(std::span(batch.boxes)));
  PointAtBoxVertices();
  DrawIndexedQuads(batch.boxes.size() / 4);
}

void BatchDrawer::DrawMeshes(const Batch& batch) {
  MeshData& mesh = batch.key.mesh.Data();
  const int vectors = ShaderSource::kMatrixRows + batch.program->Source().propertySlots;
  // The stream is bound to the mesh before it is filled. That works because glBufferData replaces
  // the storage but keeps the buffer's name.
  mesh.Bind(_stream, vectors);
  Stream(std::as_bytes(std::span(batch.instances)));
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indices.size(), GL_UNSIGNED_INT, nullptr,
                          batch.instances.size() / vectors);
}

void BatchDrawer::Stream(std::span<const std::byte> bytes) {
  glBindBuffer(GL_ARRAY_BUFFER, _stream.Name());
  glBufferData(GL_ARRAY_BUFFER, bytes.size(), bytes.data(), GL_STREAM_DRAW);
}

// Expects the caller's vertex array to be bound, because the index buffer's binding is stored in
// it. Quads and boxes share these indices.
void BatchDrawer::DrawIndexedQuads(size_t count) {
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _quadIndices.Name());
  if (count > _indexedQuads) {
    // Doubling spares most later rebuilds: 10 quads make indices for 20, and nothing is rebuilt
    // until a batch exceeds 20.
    _indexedQuads = count * 2;
    std::vector<uint32_t> indices;
    for (uint32_t first = 0; first < _indexedQuads * 4; first += 4) {
      // The four corners must follow each other around the quad. The second quad gives 4, 5, 6 and
      // 4, 6, 7, two triangles sharing a diagonal.
      indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(indices).size_bytes(), indices.data(), GL_STATIC_DRAW);
  }
  glDrawElements(GL_TRIANGLES, count * 6, GL_UNSIGNED_INT, nullptr);
}

}  // namespace render
