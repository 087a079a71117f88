#include "engine/render/render.h"

#include <GLES3/gl3.h>

#include <array>
#include <chrono>
#include <map>
#include <set>
#include <thread>

#include "engine/base/frame.h"
#include "engine/base/global.h"
#include "engine/base/logging.h"
#include "engine/base/platform.h"
#include "engine/render/camera.h"
#include "engine/render/fonts.h"
#include "engine/render/gpu/atlas.h"
#include "engine/render/gpu/baker.h"
#include "engine/render/gpu/batch.h"
#include "engine/render/gpu/draw_list.h"
#include "engine/render/gpu/kept_frame.h"
#include "engine/render/gpu/program.h"
#include "engine/render/gpu/shader_warmup.h"
#include "engine/render/gpu/stage.h"
#include "engine/render/gpu/still_layer.h"
#include "engine/scene/scenes.h"
#include "engine/system/files.h"

namespace render {
namespace {

// Beside a viewport narrower than the window, and wherever no camera draws.
constexpr auto kLongestWaitForArt = std::chrono::seconds(5);
constexpr auto kLongestWaitForLetters = std::chrono::milliseconds(500);
// A letter takes the painter a few milliseconds.
constexpr size_t kMostLettersAhead = 48;
// A frame whose work has taken no longer than this leaves room for one way drawn ahead, which costs a
// software driver 5 to 10 ms on the game's context even when its disk cache has the code.
constexpr double kLightFrameSeconds = 0.003;
// How long the start waits for the warm-up's first draw to show whether the driver's disk cache is empty:
// by the end of the painter's draws above it has mostly shown it, in 10 to 20 ms with the cache and 90 to 140
// without.
constexpr auto kLongestWaitForCacheVerdict = std::chrono::milliseconds(250);

// A painter's quad and box over the whole surface, for draws that only have the driver compile their way.
struct WholeSurface {
  WholeSurface() {
    for (size_t i = 0; i < quad.size(); ++i) {
      const Vec4 corner(i == 1 || i == 2 ? 1 : -1, i >= 2 ? 1 : -1, 0, 1);
      quad[i].clip = corner;
      box[i].clip = corner;
    }
  }
  std::array<QuadVertex, 4> quad;
  std::array<BoxVertex, 4> box;
};

// The picture of what the cameras under one that comes over the screen drew in its first frame, and how many
// cameras, from the first, it stands for.
struct UnderCover {
  Texture picture;
  size_t cameras = 0;
};

// How many cameras, from the first, lie under the last one that comes over the screen, where the picture of
// them may be kept; none where one that covers it already hides them, or where the window has several
// samples a pixel, which cannot be read back.
size_t CamerasUnderCover(const std::vector<Ref<Camera>>& cameras, size_t hidden) {
  if (Surface::WholeWindow().Multisampled()) return 0;
  for (size_t i = cameras.size(); i > hidden + 1; --i) {
    if (cameras[i - 1]->comesOver) return i - 1;
  }
  return 0;
}

bool FitsWindow(const Texture& picture) {
  return Vec2Int(picture.Width(), picture.Height()) == display::WindowPixels();
}

// The picture of the window that a camera comes over: it serves again, as a cover comes over the screen at
// every level entry, where making it anew cost that frame 1 to 3 ms.
struct WindowReadBack {
  Texture picture;
};

// Copies as many pixels as the window has from the frame buffer bound for reading to the one bound for
// drawing, on the driver's side, and binds the window again.
void BlitWindowSized() {
  const Vec2Int size = display::WindowPixels();
  // A blit honours the scissor, which the surfaces turn on.
  glDisable(GL_SCISSOR_TEST);
  glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  Surface::WholeWindow().Bind();
}

// The window as drawn so far, rows in the order that a texture keeps them: reading it into memory and
// sending it back cost that frame a few milliseconds more.
Texture KeepWindow() {
  const Vec2Int size = display::WindowPixels();
  WindowReadBack& back = Global<WindowReadBack>();
  if (!FitsWindow(back.picture)) back.picture = Texture::Target(size.x, size.y);
  TextureData& picture = back.picture.Data();
  picture.BindAsTarget();
  Surface::WholeWindow().Bind();
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, picture.framebuffer.Name());
  BlitWindowSized();
  return back.picture;
}

// Copied back as it was, alpha and all, which is what the cameras left there: drawn as a quad, it had to be
// made opaque first, a pass over the whole picture that cost the frame that kept it 0.5 to 4 ms.
void DrawOverWindow(const Texture& picture) {
  Surface::WholeWindow().Bind();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, picture.Data().framebuffer.Name());
  BlitWindowSized();
}

// The ways of assets/shaders/variants.txt that the game's own context has yet to draw, drawn ahead in light
// frames while that is asked for.
struct WaysAhead {
  std::vector<ShaderVariant> ways;
  size_t next = 0;
  std::set<size_t> tried;  // Drawn ahead, or left for good as this window has no such surface.
  bool on = false;
  std::map<ShaderVariant::Sampler, Texture> textures;
  Texture target;
};

// One that the game's textures of that kind sample as: filtering, wrapping, sides of powers of two or not,
// and the clear stand-in of a picture still being painted.
Texture TextureLike(const ShaderVariant::Sampler& sampler) {
  const int width = sampler.wideByPowerOfTwo ? 4 : 3, height = sampler.highByPowerOfTwo ? 4 : 3;
  Texture::Options options{.repeat = sampler.repeat, .mipmaps = sampler.mipmaps};
  // One of its own for each draw: once painted, it would be drawn as a texture of the other kind, and the
  // way of the stand-in would be left to some frame to compile.
  if (sampler.painting) {
    options.paintsAnywhere = true;
    return Texture::Generated(width, height, [=] { return Bitmap(width, height); }, options);
  }
  auto& textures = Global<WaysAhead>().textures;
  auto found = textures.find(sampler);
  if (found != textures.end()) return found->second;
  return textures.emplace(sampler, Texture(Bitmap(width, height), options)).first->second;
}

// What the ways for kept pictures are drawn ahead into. Of the window's size, as the cameras' kept pictures
// are: the driver builds other code for a picture of one pixel, and again for one larger than it has drawn
// into before.
const Texture& WaysAheadTarget() {
  WaysAhead& ahead = Global<WaysAhead>();
  const Vec2Int size = display::WindowPixels();
  if (!ahead.target) ahead.target = Texture::Target(size.x, size.y);
  return ahead.target;
}

// The driver takes and clears the memory of a picture that large on its first draw into it, which cost the
// loading bar's frame that drew the first way ahead into it 3 to 4 ms; before the first frame, nobody waits.
void PrepareWaysAheadTarget() {
  Surface::Of(WaysAheadTarget()).Clear(Color::Clear());
  glDepthMask(true);
  glStencilMask(0xFF);
  glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// Draws a pixel of that way, as the game's own draws of it do: with its shader's program, its state, its kind
// of surface and of textures. Nothing for a surface that this window does not have.
void DrawAhead(const ShaderVariant& way) {
  const bool multisampled = Surface::WholeWindow().Multisampled();
  if (way.surface == ShaderVariant::Surface::Window && multisampled) return;
  if (way.surface == ShaderVariant::Surface::MultisampledWindow &&
      (!multisampled || WindowSamples() != way.samples)) {
    return;
  }
  const Program* program = Program::Find(way.shader);
  if (!program) return;
  View view;
  view.size = display::WindowPixels();
  Surface surface = Surface::WholeWindow();
  if (way.surface == ShaderVariant::Surface::Texture) surface = Surface::Of(WaysAheadTarget());
  DrawList list(view);
  // The painter's quads into a pixel; a mesh, as a speck in the middle.
  if (way.shader.starts_with("painter/")) list.PushClip({0, 0, 1, 1});
  const WholeSurface whole;
  Material material;
  ShaderValues values;
  if (way.shader == "painter/box") {
    list.AddBoxes(whole.box, way.depthTest);
  } else if (way.shader == "painter/flat") {
    list.AddQuads(whole.quad, Texture(), way.depthTest);
  } else if (way.shader == "painter/textured") {
    if (way.samplers.size() != 1) return;
    list.AddQuads(whole.quad, TextureLike(way.samplers[0]), way.depthTest);
  } else {
    material = Material(way.shader);
    material.State() = way.State();
    size_t sampler = 0;
    for (const ShaderSource::Value& uniform : program->Source().uniforms) {
      if (uniform.floats > 0) continue;
      if (sampler == way.samplers.size()) return;
      values.SetTexture(uniform.id, TextureLike(way.samplers[sampler++]));
    }
    const Mat4 small = glm::scale(Mat4(1), Vec3(0.01f));
    list.AddMesh({Mesh::Quad(), material, small, values, Color::White()});
  }
  BatchDrawer& drawer = Global<BatchDrawer>();
  drawer.drawsAhead = true;
  list.Submit(surface);
  drawer.drawsAhead = false;
}

// The cameras that drew in the last frame, hidden or not.
struct CamerasDrawn {
  std::vector<Ref<Camera>> lastFrame;
  // Where each of them looked from, and how: one that moved, zoomed or came or went since is on its way.
  std::vector<Mat4> viewsLastFrame;
};

Mat4 ViewProjectionOf(const Camera& camera) {
  const Vec2 size = camera.PixelSize();
  return camera.ProjectionMatrix(size.y > 0 ? size.x / size.y : 1) * camera.ViewMatrix();
}

void MarkLivelyIfCamerasMoved(CamerasDrawn& drawn, const std::vector<Ref<Camera>>& before) {
  std::vector<Mat4> views;
  views.reserve(drawn.lastFrame.size());
  for (const Ref<Camera>& camera : drawn.lastFrame) views.push_back(ViewProjectionOf(*camera));
  if (drawn.lastFrame != before || views != drawn.viewsLastFrame) frame::MarkLively();
  drawn.viewsLastFrame = std::move(views);
}

// Whether a camera that did not draw in the last frame draws this one: its first picture takes its meshes
// and textures to the GPU, which cost the town's and its interface's under the loading cover 6 to 8 ms.
// The cameras under `hidden` are left out in the frames that start them or a scene, and those under
// `drawnFromKept` are drawn from the picture kept of them.
bool DrawsAFirstPicture(const std::vector<Ref<Camera>>& cameras, size_t hidden, size_t drawnFromKept) {
  const std::vector<Ref<Camera>>& drawn = Global<CamerasDrawn>().lastFrame;
  for (size_t i = 0; i < cameras.size(); ++i) {
    const Camera& camera = *cameras[i];
    if (i < drawnFromKept && !camera.target) continue;
    if (i < hidden && !camera.target && (camera.IsNew() || scenes::IsChanging())) continue;
    if (std::ranges::find(drawn, cameras[i]) == drawn.end()) return true;
  }
  return false;
}

// Draws the next way of the list that the game's context has not drawn, of those that the warm-up's threads
// have put in the driver's cache if it was empty; false when there is none to draw now.
bool DrawNextWayAhead() {
  WaysAhead& ahead = Global<WaysAhead>();
  const BatchDrawer& drawer = Global<BatchDrawer>();
  const auto done = [&](size_t way) { return ahead.tried.contains(way) || drawer.HasDrawn(ahead.ways[way]); };
  while (ahead.next < ahead.ways.size() && done(ahead.next)) ++ahead.next;
  for (size_t way = ahead.next; way < ahead.ways.size(); ++way) {
    if (done(way) || Global<ShaderWarmup>().Awaits(ahead.ways[way])) continue;
    ahead.tried.insert(way);
    DrawAhead(ahead.ways[way]);
    return true;
  }
  return false;
}

// In a light frame, before its own drawing clears the window, draws the next way ahead: compiling one here
// would make that frame 25 to 150 ms long. A frame that draws a camera's first picture is not light, whatever
// its work.
void DrawNextWayAheadIfLight(bool firstPicture) {
  if (!Global<WaysAhead>().on || firstPicture || frame::WorkSeconds() > kLightFrameSeconds) return;
  DrawNextWayAhead();
}

// A software driver builds its code for a program on its first draw on this context, however warm its disk
// cache: 5 to 10 ms for the board's, the ball's, the water's and the shrinking wall's, more than the frame of
// a loading bar has to spare beside its own drawing. Before the first frame, where it puts off the first
// picture by as much but stalls no frame, the first way of each program of the list is drawn, within the
// budget; the program's other ways cost 1 to 3 ms each, and the light frames draw them.
void DrawFirstWayOfEachProgram() {
  const auto giveUp = std::chrono::steady_clock::now() + kFirstProgramDrawsBudget;
  std::set<std::string> programs;
  for (const ShaderVariant& way : Global<WaysAhead>().ways) {
    if (std::chrono::steady_clock::now() >= giveUp) return;
    if (way.shader.starts_with("painter/") || !programs.insert(way.shader).second) continue;
    if (!Global<BatchDrawer>().HasDrawn(way)) DrawAhead(way);
  }
}

// With the driver's disk cache empty, as on a stranger's first start and the first after a driver update,
// whatever this context compiles in a frame costs that frame 25 to 60 ms a way, and a way that a warm-up
// thread has compiled is not always found in the cache by this context: some of the textured quads' and of
// the lit meshes' ways were compiled here again. So before the first frame this context draws every
// way of the list itself, from the last, while the threads go on from the first and leave out what it has
// drawn: it compiles its half, and then takes the threads' half from the cache, a millisecond a way but for
// those that it compiles again. Within the budget; what is left over, the light frames draw ahead.
void DrawEveryWayFromTheLast() {
  const auto giveUp = std::chrono::steady_clock::now() + kEveryWayDrawsBudget;
  WaysAhead& ahead = Global<WaysAhead>();
  for (size_t way = ahead.ways.size(); way-- > 0;) {
    if (std::chrono::steady_clock::now() >= giveUp) return;
    if (Global<BatchDrawer>().HasDrawn(ahead.ways[way])) continue;
    ahead.tried.insert(way);
    DrawAhead(ahead.ways[way]);
  }
}

struct MarginShade {
  Color color = Color::Clear();
};

// Flat quads over the parts of the window beside the viewport, drawn as the painter draws its own.
void DrawMarginShade() {
  const Color color = Global<MarginShade>().color;
  const Vec2 window(display::WindowPixels());
  const Rect inner = display::Viewport();
  if (color.a <= 0 || inner.Size() == window) return;
  const std::array<Rect, 4> margins{{{0, 0, inner.x, window.y},
                                     {inner.Max().x, 0, window.x - inner.Max().x, window.y},
                                     {inner.x, 0, inner.width, inner.y},
                                     {inner.x, inner.Max().y, inner.width, window.y - inner.Max().y}}};
  const Vec4 value = glm::clamp(color.ToVec4(), 0.f, 1.f);
  const Vec4 premultiplied = Vec4(Vec3(value) * value.w, value.w) * 255.f + 0.5f;
  const PackedColor packed{uint8_t(premultiplied.x), uint8_t(premultiplied.y), uint8_t(premultiplied.z),
                           uint8_t(premultiplied.w)};
  View view;
  view.size = display::WindowPixels();
  DrawList list(view);
  for (const Rect& margin : margins) {
    if (margin.IsEmpty()) continue;
    const Vec2 low = margin.Min() / window * 2.f - 1.f;
    const Vec2 high = margin.Max() / window * 2.f - 1.f;
    std::array<QuadVertex, 4> quad;
    for (size_t i = 0; i < quad.size(); ++i) {
      quad[i].clip = Vec4(i == 1 || i == 2 ? high.x : low.x, i >= 2 ? high.y : low.y, 0, 1);
      quad[i].color = packed;
    }
    list.AddQuads(quad, Texture(), false);
  }
  list.Submit(Surface::WholeWindow());
}

}  // namespace

Quality& GetQuality() { return Global<Quality>(); }

void SetMarginShade(Color color) { Global<MarginShade>().color = color; }

Color GetMarginShade() { return Global<MarginShade>().color; }

bool DrawsShadows() { return GetQuality().shadows != ShadowQuality::Disable; }

void DrawFrame() {
  if (!HasContext()) return;
  Global<ShaderWarmup>().EndIfDone();
  BatchDrawer& drawer = Global<BatchDrawer>();
  drawer.StartFrame();
  StartUploads();
  Global<Atlas>().StartFrame();
  StartWindow(GetQuality().antiAliasing);
  const std::vector<Ref<Camera>> cameras = Camera::All();
  // What the cameras before the last that covers the screen draw there, nobody sees.
  size_t hidden = 0;
  for (size_t i = 0; i < cameras.size(); ++i) {
    if (cameras[i]->covers) hidden = i;
  }
  // Under a camera that comes over the screen, the picture of its first frame stands for what it comes
  // over: the town or a level, whose frame costs several layers' worth, is then one layer. One that comes
  // over more cameras than the kept picture holds draws it with the others over it, and keeps that.
  const size_t underCover = CamerasUnderCover(cameras, hidden);
  UnderCover& kept = Global<UnderCover>();
  if (underCover < kept.cameras || (kept.picture && !FitsWindow(kept.picture))) kept = {};
  const size_t drawnFromKept = kept.cameras;
  DrawNextWayAheadIfLight(DrawsAFirstPicture(cameras, hidden, drawnFromKept));
  // A calm frame draws only what changed since the last; one that comes over or under a cover, which read
  // back the window as they draw, or one of several samples a pixel, draws everything.
  KeptFrame& keptFrame = Global<KeptFrame>();
  keptFrame.Start(frame::IsCalm() && underCover == 0 && drawnFromKept == 0 &&
                  !Surface::WholeWindow().Multisampled());
  Surface::WholeWindow().Clear(kBackdrop);
  if (drawnFromKept) DrawOverWindow(kept.picture);
  std::vector<Ref<Camera>>& drawn = Global<CamerasDrawn>().lastFrame;
  const std::vector<Ref<Camera>> drawnBefore = std::exchange(drawn, {});
  for (size_t i = 0; i < cameras.size(); ++i) {
    if (i < drawnFromKept && !cameras[i]->target) continue;
    drawer.drawsHidden = i < hidden && !cameras[i]->target;
    // A scene built in this frame has already spent it; its first picture, which compiles shaders and takes
    // its meshes to the GPU, waits for the next frame when nobody would see it anyway. So does whatever is
    // hidden in the frames that ask for a scene or start its components, such as the town's, which have
    // enough to do.
    if (drawer.drawsHidden && (cameras[i]->IsNew() || scenes::IsChanging())) {
      drawer.LeaveOutHidden();
      continue;
    }
    cameras[i]->Render();
    drawn.push_back(cameras[i]);
    if (i + 1 == underCover && underCover > drawnFromKept) kept = {KeepWindow(), underCover};
  }
  drawer.drawsHidden = false;
  DrawMarginShade();
  keptFrame.Finish();
  MarkLivelyIfCamerasMoved(Global<CamerasDrawn>(), drawnBefore);
  FinishUploads();
  Global<Atlas>().PrepareCommonLetters();
  ResolveWindow();
  // Some drivers show the frame buffer that is bound, and only what is inside the scissor.
  Surface::WholeWindow().Bind();
}

void Prepare() {
  if (!HasContext()) return;
  // First, so that its threads go on to what the first scenes draw while this one draws the painter's ways
  // below; it leaves out whatever the game has drawn itself by the time it gets there.
  const std::optional<std::string> variants = files::ReadAsset("shaders/variants.txt");
  Global<WaysAhead>().ways = ParseShaderVariants(variants.value_or(""));
  Global<ShaderWarmup>().Start(Global<WaysAhead>().ways);
  // The first frames show the loading cover, whose letters are among these: painted on the baker's threads
  // while this one readies the driver below, they are mostly there when it is done, where started after it
  // they kept the first frame waiting 100 to 150 ms more.
  Global<Atlas>().PrepareCommonLetters();
  // A driver compiles the painter's shaders for the window on their first draws: a box, a plain quad and a
  // quad of the atlas are drawn into one pixel, which the first frame clears. Boxes and plain quads are drawn
  // with the depth test too, as the interface a level shows once its cover has gone draws them.
  View view;
  view.size = display::WindowPixels();
  DrawList list(view);
  list.PushClip({0, 0, 1, 1});
  const WholeSurface whole;
  for (const bool depthTest : {false, true}) {
    list.AddBoxes(whole.box, depthTest);
    list.AddQuads(whole.quad, Texture(), depthTest);
  }
  list.AddQuads(whole.quad, Global<Atlas>().MakeFirstPage(), false);
  list.Submit(Surface::WholeWindow());
  // So does the stock lit material, which meshes have by default, such as the town's arrow over the building
  // that a new player is shown, where its first draw cost that frame 8 ms.
  PrepareMaterials(std::array{Material::Lit()});
  if (Global<ShaderWarmup>().ShowsCacheEmpty(kLongestWaitForCacheVerdict)) {
    DrawEveryWayFromTheLast();
  } else {
    DrawFirstWayOfEachProgram();
  }
  StillLayer::PrepareDriver();
  PrepareWaysAheadTarget();
  // The driver builds its copy's code on the first copy, which cost the frame a cover first came over 45 to
  // 70 ms, and other code for the copy back.
  DrawOverWindow(KeepWindow());
  // The driver's first clear of the whole window cost the first frame 7 to 10 ms; the ways drawn above into
  // its corner pixel are cleared with it.
  Surface::WholeWindow().Clear(kBackdrop);
  glFinish();
  // The cover shows without a gap in its letters.
  const auto giveUp = std::chrono::steady_clock::now() + kLongestWaitForLetters;
  while (Global<Baker>().IsBusy() && std::chrono::steady_clock::now() < giveUp) {
    // Meanwhile, the ways that the light frames would draw ahead: the driver's cache does not serve every
    // way that it has compiled, and a loading bar's frame that compiles one takes 25 to 55 ms.
    if (!DrawNextWayAhead()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  Global<Atlas>().PackLettersMade();
}

void PrepareLetters(std::string_view text) {
  if (!HasContext()) return;
  std::set<char32_t> letters;
  while (!text.empty() && letters.size() <= kMostLettersAhead) {
    if (const char32_t code = TakeCharacter(text); code > U'~') letters.insert(code);
  }
  if (letters.size() > kMostLettersAhead) return;
  for (const char32_t code : letters) Global<Atlas>().PrepareLetter(code);
}

std::string DrawnShaderVariants() {
  std::string text;
  for (const ShaderVariant& variant : Global<BatchDrawer>().DrawnVariants()) text += variant.Text() + "\n";
  return text;
}

void PrepareMaterials(std::span<const Material> materials) {
  if (!HasContext()) return;
  View view;
  view.size = display::WindowPixels();
  DrawList list(view);
  // A speck of each in the middle, which the first frame clears.
  const Mat4 small = glm::scale(Mat4(1), Vec3(0.01f));
  for (const Material& material : materials) {
    list.AddMesh({Mesh::Quad(), material, small, ShaderValues(), Color::White()});
  }
  list.Submit(Surface::WholeWindow());
}

void DrawWaysAhead(bool on) { Global<WaysAhead>().on = on; }

bool SupportsInstancing() { return HasContext(); }

bool ArtPending() {
  return HasContext() &&
         (Global<Baker>().IsBusy() || UploadedPaintedPictures() || Global<BatchDrawer>().LeftOutHidden());
}

bool Draws() { return HasContext(); }

int DrawCallCount() { return Global<BatchDrawer>().drawCalls; }

int StillPicturesMade() { return Global<BatchDrawer>().stillPicturesMade; }

void Finish() {
  if (HasContext()) glFinish();
}

Texture CaptureScreen(int width, int height) {
  const Texture picture = Texture::Target(width, height);
  if (!HasContext()) return picture;
  Surface::Of(picture).Clear(kBackdrop);
  for (const Ref<Camera>& camera : Camera::All()) {
    if (!camera->target) Global<Stage>().Draw(*camera, Surface::Of(picture));
  }
  return picture;
}

bool SaveScreenshot(const std::filesystem::path& path) {
  if (!HasContext()) return false;
  // A picture shows the screen with the art it asks for, which a few more frames would have brought.
  const auto giveUp = std::chrono::steady_clock::now() + kLongestWaitForArt;
  DrawFrame();
  while (ArtPending() && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    DrawFrame();
  }
  DrawFrame();
  Bitmap picture = Surface::WholeWindow().Read();
  for (size_t alpha = 3; alpha < picture.pixels.size(); alpha += 4) picture.pixels[alpha] = 255;
  try {
    files::Write(std::filesystem::absolute(path), picture.EncodePng());
  } catch (const FileError& error) {
    logging::Error("No screenshot: {}", error.what());
    return false;
  }
  return true;
}

void DrawMesh(const Mesh& mesh, const Mat4& localToWorld, const Material& material, int layer,
              const ShaderValues* values) {
  if (!mesh || !material) return;
  Global<Stage>().directDraws.push_back(
      {mesh, material, localToWorld, values ? *values : ShaderValues(), layer});
}

void Blit(const Texture& source, const Texture& destination, const Material& material) {
  if (!HasContext() || !source || !destination) return;
  const Surface surface = Surface::Of(destination);
  surface.Clear(Color::Clear());
  DrawFullSurface(source, surface, material ? material : Material("unlit_textured"));
}

}  // namespace render
