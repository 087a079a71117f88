#include "engine/render/gpu/kept_frame.h"

#include <GLES3/gl3.h>

#include <cstring>
#include <map>

#include "engine/base/frame.h"
#include "engine/base/global.h"
#include "engine/base/platform.h"
#include "engine/render/gpu/program.h"

namespace render {
namespace {

// Beyond this share of the window's pixels, a frame draws everything straight into the window: drawing most
// of it again part by part would cost more than the pixels left as they were save.
constexpr float kMostRedrawn = 0.5f;
// Each part of the window drawn again draws every draw that reaches into it, which costs the driver about as
// much as this many pixels more: two parts are drawn as one where that adds fewer.
constexpr size_t kMostParts = 24;
constexpr float kPixelsJoinedFreely = 32 * 32;
// Past this many pairs of draws the two frames are not compared, and everything is drawn.
constexpr size_t kMostComparisons = 250'000;
// The grid of the window's pixels read back after a frame that it holds, besides where that frame changed.
constexpr int kSampleRows = 5;
constexpr int kSampleColumns = 3;
// What changed is drawn again in whole cells of this many pixels a side.
constexpr float kCellPixels = 16;
// Around what changed: where the driver's pixels and ours round apart.
constexpr float kMarginPixels = 2;

float PixelsOf(const Rect& area) { return area.IsEmpty() ? 0 : area.width * area.height; }

Rect Joined(const Rect& first, const Rect& second) {
  if (first.IsEmpty()) return second;
  if (second.IsEmpty()) return first;
  return Rect::FromCorners(glm::min(first.Min(), second.Min()), glm::max(first.Max(), second.Max()));
}

bool SameView(const View& first, const View& second) {
  return first.viewProjection == second.viewProjection && first.position == second.position &&
         first.right == second.right && first.up == second.up && first.forward == second.forward &&
         first.size == second.size && first.projectionScale == second.projectionScale &&
         first.orthographic == second.orthographic;
}

size_t PartsOf(const Batch& batch) {
  switch (batch.key.kind) {
    case BatchKey::Kind::FlatQuads:
    case BatchKey::Kind::TexturedQuads: return batch.quads.size() / 4;
    case BatchKey::Kind::Boxes: return batch.boxes.size() / 4;
    case BatchKey::Kind::Meshes: return batch.spheres.size();
    case BatchKey::Kind::ClearDepth: return 0;
  }
  return 0;
}

template <class Vertex>
std::span<const std::byte> CornersOf(const std::vector<Vertex>& vertices, size_t part) {
  return std::as_bytes(std::span(vertices).subspan(part * 4, 4));
}

// All that one part of a batch draws with: a quad's or a box's corners, a mesh's instance and its sphere.
std::pair<std::span<const std::byte>, Vec4> PartOf(const Batch& batch, size_t part) {
  switch (batch.key.kind) {
    case BatchKey::Kind::FlatQuads:
    case BatchKey::Kind::TexturedQuads: return {CornersOf(batch.quads, part), Vec4(0)};
    case BatchKey::Kind::Boxes: return {CornersOf(batch.boxes, part), Vec4(0)};
    case BatchKey::Kind::Meshes: {
      const size_t vectors = batch.instances.size() / std::max<size_t>(batch.spheres.size(), 1);
      return {std::as_bytes(std::span(batch.instances).subspan(part * vectors, vectors)),
              batch.spheres[part]};
    }
    case BatchKey::Kind::ClearDepth: break;
  }
  return {};
}

bool SamePart(const Batch& first, size_t firstPart, const Batch& second, size_t secondPart) {
  const auto [firstBytes, firstSphere] = PartOf(first, firstPart);
  const auto [secondBytes, secondSphere] = PartOf(second, secondPart);
  return firstSphere == secondSphere && firstBytes.size() == secondBytes.size() &&
         std::memcmp(firstBytes.data(), secondBytes.data(), firstBytes.size()) == 0;
}

// In the pixels of the batch's view.
template <class Vertex>
Rect CornersArea(const View& view, const std::vector<Vertex>& vertices, size_t part) {
  std::array<Vec4, 4> corners;
  for (size_t i = 0; i < corners.size(); ++i) corners[i] = vertices[part * 4 + i].clip;
  return view.AreaOf(corners);
}

Rect PartArea(const Batch& batch, const View& view, size_t part) {
  switch (batch.key.kind) {
    case BatchKey::Kind::FlatQuads:
    case BatchKey::Kind::TexturedQuads: return CornersArea(view, batch.quads, part);
    case BatchKey::Kind::Boxes: return CornersArea(view, batch.boxes, part);
    case BatchKey::Kind::Meshes: {
      const Vec4 sphere = batch.spheres[part];
      return view.SphereArea(Vec3(sphere), sphere.w);
    }
    case BatchKey::Kind::ClearDepth: break;
  }
  return view.WholeArea();
}

// Of two runs of things, the longest run that both have in the same order, as pairs of their places; none
// where comparing them would take too long.
template <class Same>
std::optional<std::vector<std::pair<size_t, size_t>>> CommonRun(size_t firstCount, size_t secondCount,
                                                                const Same& same) {
  std::vector<std::pair<size_t, size_t>> pairs;
  size_t begin = 0;
  for (; begin < firstCount && begin < secondCount && same(begin, begin); ++begin)
    pairs.emplace_back(begin, begin);
  size_t end = 0;
  while (end < firstCount - begin && end < secondCount - begin &&
         same(firstCount - 1 - end, secondCount - 1 - end)) {
    ++end;
  }
  const size_t rows = firstCount - begin - end, columns = secondCount - begin - end;
  if ((rows + 1) * (columns + 1) > kMostComparisons) return std::nullopt;
  // How long a common run the rest of each has from there on.
  std::vector<uint32_t> longest((rows + 1) * (columns + 1), 0);
  const auto at = [&](size_t row, size_t column) -> uint32_t& {
    return longest[row * (columns + 1) + column];
  };
  for (size_t row = rows; row-- > 0;) {
    for (size_t column = columns; column-- > 0;) {
      at(row, column) = same(begin + row, begin + column)
                            ? at(row + 1, column + 1) + 1
                            : std::max(at(row + 1, column), at(row, column + 1));
    }
  }
  for (size_t row = 0, column = 0; row < rows && column < columns;) {
    if (at(row, column) == at(row + 1, column + 1) + 1 && same(begin + row, begin + column)) {
      pairs.emplace_back(begin + row++, begin + column++);
    } else if (at(row + 1, column) >= at(row, column + 1)) {
      ++row;
    } else {
      ++column;
    }
  }
  for (size_t i = end; i-- > 0;) pairs.emplace_back(firstCount - 1 - i, secondCount - 1 - i);
  return pairs;
}

// Few parts of the window over all of `areas`, each of whole cells of a grid: the cells that they touch, in
// runs along each row, a run joined with the one below it where they span the same columns, and then the two
// parts that add the fewest pixels joined, until they are few.
std::vector<Rect> JoinedParts(const std::vector<Rect>& areas, const Rect& window) {
  const Vec2Int cells = Vec2Int(glm::ceil(window.Size() / kCellPixels));
  std::vector<bool> touched(size_t(cells.x) * cells.y, false);
  for (const Rect& area : areas) {
    const Rect within = area.Expanded(kMarginPixels).Intersection(window);
    if (within.IsEmpty()) continue;
    const Vec2Int low = Vec2Int(glm::floor((within.Min() - window.Min()) / kCellPixels));
    const Vec2Int high = glm::min(Vec2Int(glm::ceil((within.Max() - window.Min()) / kCellPixels)), cells);
    for (int y = low.y; y < high.y; ++y) {
      for (int x = low.x; x < high.x; ++x) touched[size_t(y) * cells.x + x] = true;
    }
  }
  std::vector<Rect> parts;
  // For each run of the row above, the part that it ends, by its first and last column.
  std::map<std::pair<int, int>, size_t> above;
  for (int y = 0; y < cells.y; ++y) {
    std::map<std::pair<int, int>, size_t> row;
    for (int x = 0; x < cells.x;) {
      if (!touched[size_t(y) * cells.x + x]) {
        ++x;
        continue;
      }
      const int first = x;
      while (x < cells.x && touched[size_t(y) * cells.x + x]) ++x;
      const Rect run{window.x + float(first) * kCellPixels, window.y + float(y) * kCellPixels,
                     float(x - first) * kCellPixels, kCellPixels};
      const auto join = above.find({first, x});
      if (join != above.end()) {
        parts[join->second] = Joined(parts[join->second], run);
        row[{first, x}] = join->second;
      } else {
        row[{first, x}] = parts.size();
        parts.push_back(run);
      }
    }
    above = std::move(row);
  }
  for (Rect& part : parts) part = part.Intersection(window);
  while (parts.size() > 1) {
    size_t bestFirst = 0, bestSecond = 1;
    float leastAdded = std::numeric_limits<float>::max();
    for (size_t first = 0; first < parts.size(); ++first) {
      for (size_t second = first + 1; second < parts.size(); ++second) {
        const float added =
            PixelsOf(Joined(parts[first], parts[second])) - PixelsOf(parts[first]) - PixelsOf(parts[second]);
        if (added < leastAdded)
          std::tie(leastAdded, bestFirst, bestSecond) = std::tuple(added, first, second);
      }
    }
    if (parts.size() <= kMostParts && leastAdded > kPixelsJoinedFreely) break;
    parts[bestFirst] = Joined(parts[bestFirst], parts[bestSecond]);
    parts.erase(parts.begin() + ptrdiff_t(bestSecond));
  }
  return parts;
}

void AddReads(const ShaderValues& values, std::vector<std::pair<const TextureData*, uint64_t>>& reads) {
  values.AnyTexture([&](const Texture& texture) {
    if (texture) reads.emplace_back(&texture.Data(), texture.Data().version);
    return false;
  });
}

}  // namespace

void KeptFrame::Start(bool takesDown) {
  _draws.clear();
  _state = takesDown ? State::TakingDown : State::Off;
  if (!takesDown) {
    _held = Holder::None;
    _lastDraws.clear();
  }
  _globals = GlobalValues();
}

void KeptFrame::AddClear(const Surface& surface, Color color, bool depth) {
  _draws.push_back({.kind = Draw::Kind::Clear, .surface = surface, .color = color, .depth = depth});
}

void KeptFrame::AddBatch(const Batch& batch, const View& view, const Surface& surface) {
  // Values that change between two draws of one frame would draw the first with the second's.
  if (GlobalValues() != _globals) {
    StopTakingDown();
    surface.Bind();
    return Global<BatchDrawer>().Issue(batch, view, surface, MaterialValues(batch.key), GlobalValues());
  }
  Draw& draw = _draws.emplace_back(Draw{.kind = Draw::Kind::Batch,
                                        .surface = surface,
                                        .batch = batch,
                                        .view = view,
                                        .materialValues = MaterialValues(batch.key)});
  if (batch.key.texture) draw.reads.emplace_back(&batch.key.texture.Data(), batch.key.texture.Data().version);
  AddReads(batch.key.uniforms, draw.reads);
  AddReads(draw.materialValues, draw.reads);
  AddReads(_globals, draw.reads);
  if (batch.program && !batch.StandsStill()) draw.time = frame::Time();
}

void KeptFrame::AddCopy(const Surface& surface, const Texture& picture, Vec4 parameters,
                        std::function<void()> draw) {
  _draws.push_back({.kind = Draw::Kind::Copy,
                    .surface = surface,
                    .reads = {{&picture.Data(), picture.Data().version}},
                    .picture = picture,
                    .parameters = parameters,
                    .copy = std::move(draw)});
}

void KeptFrame::Changing(const TextureData& texture) {
  if (_state != State::TakingDown) return;
  const auto reads = [&](const Draw& draw) {
    return std::ranges::any_of(draw.reads, [&](const auto& read) { return read.first == &texture; });
  };
  if (std::ranges::any_of(_draws, reads)) StopTakingDown();
}

void KeptFrame::StopTakingDown() {
  if (_state != State::TakingDown) return;
  _state = State::DrawingAsItComes;
  DrawTakenDown(std::nullopt);
  // The next frame has no draws to compare with.
  _draws.clear();
  _lastDraws.clear();
  _held = Holder::None;
}

void KeptFrame::Finish() {
  const State state = std::exchange(_state, State::Off);
  _redrawn.reset();
  if (state != State::TakingDown) return;
  for (Draw& draw : _draws) Measure(draw);
  const std::optional<std::vector<Rect>> changed = Changed();
  float pixels = 0;
  for (const Rect& part : changed.value_or(std::vector<Rect>())) pixels += PixelsOf(part);
  // A window of another size holds nothing of the last frame, but says nothing of the next.
  if (_held == Holder::Window && _sampledSize != display::WindowPixels()) _held = Holder::None;
  if (_held == Holder::Window && !WindowKeptItsPixels()) {
    _windowKeepsPixels = false;
    _held = Holder::None;
  }
  const Holder into = _windowKeepsPixels ? Holder::Window : Holder::Picture;
  const bool few = changed && pixels <= kMostRedrawn * PixelsOf(Surface::WholeWindow().area);
  if (!few || (into == Holder::Picture && !DrawIntoPicture())) {
    // Straight into the window, as a frame that takes nothing down.
    DrawTakenDown(std::nullopt);
    _held = into == Holder::Window ? Holder::Window : Holder::None;
  } else {
    if (_held == into) {
      BatchDrawer& drawer = Global<BatchDrawer>();
      const int callsBefore = drawer.drawCalls;
      for (const Rect& part : *changed) DrawTakenDown(part);
      _redrawn = changed;
      // A draw call counts once, however many parts it was drawn in.
      if (!changed->empty()) {
        drawer.drawCalls = callsBefore + (drawer.drawCalls - callsBefore) / int(changed->size());
      }
    } else {
      DrawTakenDown(std::nullopt);
    }
    if (into == Holder::Picture) ShowPicture();
    _held = into;
  }
  if (_held == Holder::Window) SampleWindow(changed.value_or(std::vector<Rect>()));
  _lastDraws = std::move(_draws);
  _draws.clear();
  _lastGlobals = _globals;
}

// Where the last frame changed, and a few points spread over the window.
void KeptFrame::SampleWindow(const std::vector<Rect>& changed) {
  const Rect window = Surface::WholeWindow().area;
  std::vector<Vec2Int> points;
  for (const Rect& part : changed) points.push_back(Vec2Int(part.Center()));
  for (int row = 1; row <= kSampleRows; ++row) {
    for (int column = 1; column <= kSampleColumns; ++column) {
      const Vec2 share(float(column) / (kSampleColumns + 1), float(row) / (kSampleRows + 1));
      points.push_back(Vec2Int(window.Min() + window.Size() * share));
    }
  }
  _samples.clear();
  _sampledSize = display::WindowPixels();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  for (const Vec2Int& point : points) _samples.push_back({point, ReadWindowPixel(point)});
}

bool KeptFrame::WindowKeptItsPixels() const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  return std::ranges::all_of(_samples,
                             [](const Sample& sample) { return ReadWindowPixel(sample.at) == sample.color; });
}

std::array<uint8_t, 4> KeptFrame::ReadWindowPixel(Vec2Int at) {
  std::array<uint8_t, 4> color{};
  glReadPixels(at.x, at.y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, color.data());
  return color;
}

bool KeptFrame::SameKind(const Draw& last, const Draw& next) {
  if (last.kind != next.kind) return false;
  if (last.kind == Draw::Kind::Copy) return last.picture == next.picture;
  if (last.kind == Draw::Kind::Clear) return true;
  const BatchKey& a = last.batch.key;
  const BatchKey& b = next.batch.key;
  return a.kind == b.kind && last.batch.program == next.batch.program && a.mesh == b.mesh &&
         a.material == b.material && a.texture == b.texture;
}

Rect KeptFrame::AreaOf(const Draw& draw) {
  if (draw.kind != Draw::Kind::Batch) return draw.surface.area;
  const Rect& scissor = draw.batch.key.scissor;
  if (PartsOf(draw.batch) > 0) return AreaOf(draw, 0, PartsOf(draw.batch));
  return Rect{draw.surface.area.x + scissor.x, draw.surface.area.y + scissor.y, scissor.width, scissor.height}
      .Intersection(draw.surface.area);
}

Rect KeptFrame::AreaOf(const Draw& draw, size_t first, size_t end) {
  Rect area;
  for (size_t part = first; part < end; ++part) area = Joined(area, draw.partAreas[part]);
  return area;
}

void KeptFrame::Measure(Draw& draw) {
  draw.partAreas.clear();
  if (draw.kind == Draw::Kind::Batch) {
    for (size_t part = 0; part < PartsOf(draw.batch); ++part)
      draw.partAreas.push_back(PartAreaOf(draw, part));
  }
  draw.area = AreaOf(draw);
}

Rect KeptFrame::PartAreaOf(const Draw& draw, size_t part) {
  const Rect area = PartArea(draw.batch, draw.view, part);
  const Vec2 corner = draw.surface.area.Min();
  const Rect& scissor = draw.batch.key.scissor;
  return Rect{area.x + corner.x, area.y + corner.y, area.width, area.height}
      .Intersection({scissor.x + corner.x, scissor.y + corner.y, scissor.width, scissor.height})
      .Intersection(draw.surface.area);
}

void KeptFrame::AddChanges(const Draw& last, const Draw& next, std::vector<Rect>& changed) {
  const auto whole = [&] {
    changed.push_back(last.area);
    changed.push_back(next.area);
  };
  if (last.surface.area != next.surface.area || last.reads != next.reads) return whole();
  if (last.kind == Draw::Kind::Clear) {
    if (last.color != next.color || last.depth != next.depth) whole();
    return;
  }
  if (last.kind == Draw::Kind::Copy) {
    if (last.parameters != next.parameters) whole();
    return;
  }
  const Batch& a = last.batch;
  const Batch& b = next.batch;
  if (!SameView(last.view, next.view) || !(a.key == b.key) || last.materialValues != next.materialValues ||
      last.time != next.time || a.sharedProperties != b.sharedProperties) {
    return whole();
  }
  const size_t lastParts = PartsOf(a), nextParts = PartsOf(b);
  const auto changedParts = [&](const auto& pairs) {
    for (size_t part = 0, pair = 0; part < lastParts; ++part) {
      if (pair < pairs.size() && pairs[pair].first == part)
        ++pair;
      else
        changed.push_back(AreaOf(last, part, part + 1));
    }
    for (size_t part = 0, pair = 0; part < nextParts; ++part) {
      if (pair < pairs.size() && pairs[pair].second == part)
        ++pair;
      else
        changed.push_back(AreaOf(next, part, part + 1));
    }
  };
  // As many parts as before, as walkers that moved or the letters of a clock: each that differs changes its
  // own pixels.
  if (lastParts == nextParts) {
    std::vector<std::pair<size_t, size_t>> same;
    for (size_t part = 0; part < nextParts; ++part) {
      if (SamePart(a, part, b, part)) same.emplace_back(part, part);
    }
    return changedParts(same);
  }
  const auto same = CommonRun(lastParts, nextParts,
                              [&](size_t first, size_t second) { return SamePart(a, first, b, second); });
  if (!same) return whole();
  changedParts(*same);
}

std::optional<std::vector<Rect>> KeptFrame::Changed() const {
  if (_lastDraws.empty() || _globals != _lastGlobals) return std::nullopt;
  // Each draw that is not in the longest run of draws of the same kinds in both changes its own pixels.
  const auto same = CommonRun(_lastDraws.size(), _draws.size(), [this](size_t last, size_t next) {
    return SameKind(_lastDraws[last], _draws[next]);
  });
  if (!same) return std::nullopt;
  std::vector<Rect> changed;
  for (size_t last = 0, pair = 0; last < _lastDraws.size(); ++last) {
    if (pair < same->size() && (*same)[pair].first == last) {
      AddChanges(_lastDraws[last], _draws[(*same)[pair++].second], changed);
    } else {
      changed.push_back(_lastDraws[last].area);
    }
  }
  for (size_t next = 0, pair = 0; next < _draws.size(); ++next) {
    if (pair < same->size() && (*same)[pair].second == next)
      ++pair;
    else
      changed.push_back(_draws[next].area);
  }
  return JoinedParts(std::move(changed), Surface::WholeWindow().area);
}

void KeptFrame::DrawTakenDown(std::optional<Rect> clip) {
  RedirectedWindow().clip = clip;
  const auto within = [&](const Rect& area) { return clip ? area.Intersection(*clip) : area; };
  const auto contains = [](const Rect& outer, const Rect& inner) {
    return inner.IsEmpty() || (glm::all(glm::lessThanEqual(outer.Min(), inner.Min())) &&
                               glm::all(glm::greaterThanEqual(outer.Max(), inner.Max())));
  };
  // A copy of a picture writes the colour and the depth of every pixel that it covers: what was drawn there
  // before it is lost, but for the stencil, where a later draw reads that.
  const bool readsStencil = std::ranges::any_of(_draws, [](const Draw& draw) {
    return draw.kind == Draw::Kind::Batch && draw.batch.key.material &&
           draw.batch.key.material.State().stencil != StencilMode::Off;
  });
  size_t first = 0;
  for (size_t copy = 0; copy < _draws.size() && !readsStencil; ++copy) {
    if (_draws[copy].kind != Draw::Kind::Copy) continue;
    const Rect covered = within(_draws[copy].area);
    const bool hides = std::all_of(_draws.begin(), _draws.begin() + ptrdiff_t(copy),
                                   [&](const Draw& draw) { return contains(covered, within(draw.area)); });
    if (hides) first = copy;
  }
  for (size_t at = first; at < _draws.size(); ++at) {
    const Draw& draw = _draws[at];
    if (clip && !draw.area.Overlaps(*clip)) continue;
    switch (draw.kind) {
      case Draw::Kind::Clear: draw.surface.Clear(draw.color, draw.depth); break;
      case Draw::Kind::Batch: {
        draw.surface.Bind();
        // Only its parts within, which are all that its vertices cost.
        std::optional<Batch> within;
        if (clip && !draw.partAreas.empty()) {
          within = PartsWithin(draw, *clip);
          if (!within) break;
        }
        Global<BatchDrawer>().Issue(within ? *within : draw.batch, draw.view, draw.surface,
                                    draw.materialValues, _globals);
        break;
      }
      case Draw::Kind::Copy:
        draw.surface.Bind();
        draw.copy();
        break;
    }
  }
  RedirectedWindow().clip.reset();
}

std::optional<Batch> KeptFrame::PartsWithin(const Draw& draw, const Rect& clip) {
  const Batch& batch = draw.batch;
  Batch within{.key = batch.key,
               .program = batch.program,
               .sharedProperties = batch.sharedProperties,
               .radius = batch.radius};
  const size_t vectors = batch.instances.size() / std::max<size_t>(batch.spheres.size(), 1);
  bool all = true;
  for (size_t part = 0; part < draw.partAreas.size(); ++part) {
    if (!draw.partAreas[part].Overlaps(clip)) {
      all = false;
      continue;
    }
    const auto corners = [&](const auto& vertices, auto& into) {
      into.insert(into.end(), vertices.begin() + ptrdiff_t(part * 4),
                  vertices.begin() + ptrdiff_t(part * 4 + 4));
    };
    switch (batch.key.kind) {
      case BatchKey::Kind::FlatQuads:
      case BatchKey::Kind::TexturedQuads: corners(batch.quads, within.quads); break;
      case BatchKey::Kind::Boxes: corners(batch.boxes, within.boxes); break;
      case BatchKey::Kind::Meshes:
        within.instances.insert(within.instances.end(), batch.instances.begin() + ptrdiff_t(part * vectors),
                                batch.instances.begin() + ptrdiff_t((part + 1) * vectors));
        within.spheres.push_back(batch.spheres[part]);
        break;
      case BatchKey::Kind::ClearDepth: break;
    }
  }
  if (all) return batch;
  if (within.quads.empty() && within.boxes.empty() && within.spheres.empty()) return std::nullopt;
  return within;
}

bool KeptFrame::DrawIntoPicture() {
  const Vec2Int size = display::WindowPixels();
  if (!_picture || _picture->size != size) {
    _picture = std::make_unique<Picture>();
    _picture->size = size;
    glBindTexture(GL_TEXTURE_2D, _picture->color.Name());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindRenderbuffer(GL_RENDERBUFFER, _picture->depthStencil.Name());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, _picture->framebuffer.Name());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _picture->color.Name(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              _picture->depthStencil.Name());
    _picture->complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  if (_picture->complete) RedirectedWindow().framebuffer = _picture->framebuffer.Name();
  return _picture->complete;
}

void KeptFrame::ShowPicture() {
  const Vec2Int size = _picture->size;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, _picture->framebuffer.Name());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // A blit honours the scissor, which the surfaces turn on.
  glDisable(GL_SCISSOR_TEST);
  glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  RedirectedWindow().framebuffer = 0;
  Surface::WholeWindow().Bind();
}

}  // namespace render
