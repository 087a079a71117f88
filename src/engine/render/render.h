#pragma once

#include <chrono>
#include <filesystem>
#include <span>
#include <string_view>

#include "engine/render/bitmap.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace render {

// What the engine spends on the look of a frame. Either may change at any time, and the next frame follows.
enum class ShadowQuality { Disable, HardOnly, All };
struct Quality {
  // Samples a pixel of the window: 0 draws each pixel once and leaves edges to the shaders.
  int antiAliasing = 0;
  ShadowQuality shadows = ShadowQuality::HardOnly;
};
Quality& GetQuality();
// Whether shadows are drawn: shadow renderers, and the shadows that the game draws directly.
bool DrawsShadows();

// Laid over the parts of a wide window beside the viewport, after every camera: the interface keeps to the
// viewport, and so cannot dim them itself. Clear by default.
void SetMarginShade(Color color);
Color GetMarginShade();
// What the window shows beside the canvas, where it is wider than the canvas's shape.
inline constexpr Color kBackdrop = Color::Hex(0x1a1433);

// Draws every camera into the window's back buffer, through a frame buffer of as many samples a pixel as
// the quality asks for. Does nothing without a GL context.
void DrawFrame();
// Makes ahead, once the game has its GL context and before its first frame, what the first frames would
// otherwise stall on, or show without: the painter's shaders, the first page of the atlas, the copy of a
// still camera's picture and the letters that most texts use. Does nothing without a context.
// It also starts the driver compiling, on threads of its own, the ways of drawing listed in
// assets/shaders/variants.txt, in their order, until they are through or the engine stops.
void Prepare();
// What Prepare may spend on the first draws of the game's programs. With the code in the driver's disk cache
// they take 35 to 40 ms together; with an empty cache a single one may take 150 ms, and those left over are
// drawn ahead in light frames.
inline constexpr std::chrono::milliseconds kFirstProgramDrawsBudget{120};
// What Prepare may spend, when the driver's disk cache shows itself empty, on drawing every listed way on the
// game's context, so that no frame compiles one.
inline constexpr std::chrono::milliseconds kEveryWayDrawsBudget{2000};
// The ways of drawing that the driver has been asked for since the engine started, a line each in the order
// of their first draws, as assets/shaders/variants.txt lists them.
std::string DrawnShaderVariants();
// Starts painting, away from the frames, the letters of `text` beyond those that most texts use, so that the
// first frame to show one need not make it, for milliseconds: for the few of a language's own texts, such as
// an accented letter in a name. A text of more than a few dozen such letters, as a script of thousands has,
// is left to the frames that show them, which would otherwise keep every cover waiting on the painter for
// seconds. Does nothing without a context.
void PrepareLetters(std::string_view text);
// Has the driver compile the materials for the window on their first draws, as Prepare does the stock lit
// material's, so that no frame waits for a shader that a software driver builds for several milliseconds.
// Does nothing without a context.
void PrepareMaterials(std::span<const Material> materials);
// While on, a drawn frame whose work has been light so far first has the driver build, on the game's own
// context, the next way of assets/shaders/variants.txt that this context has not drawn, into a pixel that the
// frame then clears. The warm-up's threads fill only the driver's cache on the disk: a software driver still
// builds its code for each of the game's programs on their first draws, for several milliseconds each, which
// the frames of a loading bar have to spare and those just after it may not.
void DrawWaysAhead(bool on);
// Whether frames are drawn at all: false without a GL context.
bool Draws();
// Whether art that a frame asked for is still being painted, away from the frames, or has only just reached
// the GPU; it is drawn clear until then. A cover can wait for this before it lifts, so that nobody sees art
// arrive, nor its first draw, which may make the driver compile.
bool ArtPending();
// Of the last frame drawn.
int DrawCallCount();
// Since the start: the times that a camera's picture of what stands still was drawn anew in sight, each
// costing a frame that draws everything.
int StillPicturesMade();
// Waits until the driver has drawn everything, for timing a frame.
void Finish();

// Draws the screen's cameras now into a new texture of that size; it stays blank without a GL context.
Texture CaptureScreen(int width, int height);
// Draws a frame, once the art that it asks for is painted, and writes it as a PNG. False if there is no GL
// context or the file cannot be written.
bool SaveScreenshot(const std::filesystem::path& path);

// Draws a mesh that has no node, in this frame only, for every camera that sees the layer: until the next
// frame's input, every picture drawn, `Camera::RenderToTexture` too, draws it again with what came since.
// Draws of one mesh and material are batched.
void DrawMesh(const Mesh& mesh, const Mat4& localToWorld, const Material& material, int layer = 0,
              const ShaderValues* values = nullptr);

// Fills `destination` with `source`, through the material if there is one: it gets "_MainTex" and
// "_MainTex_TexelSize". The shader "blur" blurs by "_BlurValue", 0 being a plain copy.
void Blit(const Texture& source, const Texture& destination, const Material& material = {});

// What a frame costs this machine with nothing of the game in it: two layers over the whole window and 120
// shaded quads, straight through GL, into the window's back buffer. Milliseconds a frame, over `frames`; 0
// without a GL context. A floor to compare the game's frames with, measured in the same minute.
double ReferenceFrameMs(int frames = 20);

// Whether the device draws instances of a mesh in one call, as the renderer draws every batch: OpenGL ES
// 3.0 has it in its core, so it is there whenever there is a GL context.
bool SupportsInstancing();

}  // namespace render
