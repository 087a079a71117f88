// The floor of the game's drawing: a window of 540 x 960 with an OpenGL ES 3.0 context, and frames of two
// layers over the whole window and 120 shaded quads straight through GL, with nothing of the engine or the
// game, so that a frame of the game can be judged as a ratio of it on the same machine and driver. It also
// paints an SVG with a gradient and a colour emoji, as the game's pictures and texts need.
// usage: bare_frame MSAA_SAMPLES [WIDTHxHEIGHT]       (SDL_VIDEODRIVER=offscreen draws with no display)
// Another size compares it with the game in a window of that size. It also says when, on the monotonic
// clock, its first frame was shown, so that a launch can be timed from outside.
#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_image.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kDefaultWidth = 540;
constexpr int kDefaultHeight = 960;
constexpr int kWarmFrames = 10;
constexpr int kTimedFrames = 100;
constexpr int kQuads = 120;
constexpr int kTexturePixels = 256;
constexpr const char* kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

using Clock = std::chrono::steady_clock;
const Clock::time_point kStart = Clock::now();

double MillisecondsSinceStart() {
  return std::chrono::duration<double, std::milli>(Clock::now() - kStart).count();
}

// A layer is placed by `placement`: its offset, then its scale. The light is the art's usual one, from the
// top left and in front, with a highlight.
constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 position;
uniform vec4 placement;
out vec3 normal;
void main() {
  normal = position;
  gl_Position = vec4(placement.xy + position.xy * placement.zw, -position.z * 0.1, 1);
})";

constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec3 normal;
uniform sampler2D colour;
out vec4 fragment;
void main() {
  float light = max(dot(normalize(normal), vec3(0.4, 0.6, 0.7)), 0.0);
  fragment = vec4(texture(colour, normal.xy).rgb * light + pow(light, 30.0), 0.9);
})";

GLuint Program() {
  const GLuint program = glCreateProgram();
  for (const auto [kind, source] :
       {std::pair{GL_VERTEX_SHADER, kVertexShader}, {GL_FRAGMENT_SHADER, kFragmentShader}}) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
  }
  glLinkProgram(program);
  return program;
}

void MakeTexture() {
  const std::vector<unsigned> pixels(kTexturePixels * kTexturePixels, 0xff3090ff);
  GLuint texture;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kTexturePixels, kTexturePixels, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
}

// A triangle that covers the window, then a quad of two triangles in front.
void MakeMesh() {
  const std::vector<float> vertices = {-1, -1, 0, 3, -1, 0,  -1, 3, 0, -1, -1, 1, 1, -1,
                                       1,  1,  1, 1, -1, -1, 1,  1, 1, 1,  -1, 1, 1};
  GLuint buffer;
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
}

void DrawFrame(GLint placement) {
  glClear(GL_COLOR_BUFFER_BIT);
  for (int layer = 0; layer < 2; ++layer) {
    glUniform4f(placement, 0, 0, 1, 1);
    glDrawArrays(GL_TRIANGLES, 0, 3);
  }
  for (int quad = 0; quad < kQuads; ++quad) {
    glUniform4f(placement, float(quad % 10) * 0.18f - 0.8f, float(quad / 10) * 0.1f - 0.8f, 0.09f, 0.05f);
    glDrawArrays(GL_TRIANGLES, 3, 6);
  }
  glFinish();
}

// The width of the picture, or -1.
int PaintSvg() {
  const char* art =
      "<svg viewBox='0 0 10 10' width='10' height='10'><defs><linearGradient id='g'><stop stop-color='red'/>"
      "<stop offset='1' stop-color='blue'/></linearGradient></defs><rect width='10' height='10' rx='2' "
      "fill='url(#g)'/></svg>";
  SDL_RWops* reader = SDL_RWFromConstMem(art, int(std::strlen(art)));
  SDL_Surface* picture = IMG_LoadSizedSVG_RW(reader, kTexturePixels, kTexturePixels);
  SDL_RWclose(reader);
  const int width = picture ? picture->w : -1;
  SDL_FreeSurface(picture);
  return width;
}

void PaintEmoji() {
  FT_Library library;
  FT_Face face;
  if (FT_Init_FreeType(&library) || FT_New_Face(library, kEmojiFont, 0, &face)) {
    std::printf("emoji font missing\n");
    return;
  }
  FT_Select_Size(face, 0);
  const FT_Error error = FT_Load_Char(face, 0x1F437, FT_LOAD_COLOR);
  std::printf("emoji err %d %ux%u\n", error, face->glyph->bitmap.width, face->glyph->bitmap.rows);
  FT_Done_Face(face);
  FT_Done_FreeType(library);
}

}  // namespace

int main(int argc, char** argv) {
  int width = kDefaultWidth, height = kDefaultHeight;
  if (argc < 2 || argc > 3 || (argc == 3 && std::sscanf(argv[2], "%dx%d", &width, &height) != 2) ||
      width <= 0 || height <= 0) {
    std::fprintf(stderr, "usage: bare_frame MSAA_SAMPLES [WIDTHxHEIGHT]\n");
    return 2;
  }
  const int samples = std::atoi(argv[1]);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::printf("%s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  if (samples > 0) SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
  SDL_Window* window = SDL_CreateWindow("bare frame", 0, 0, width, height, SDL_WINDOW_OPENGL);
  if (!window || !SDL_GL_CreateContext(window)) {
    std::printf("%s\n", SDL_GetError());
    return 1;
  }
  std::printf("%s | %s | ctx %.0f ms\n", SDL_GetCurrentVideoDriver(),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)), MillisecondsSinceStart());

  const GLuint program = Program();
  glUseProgram(program);
  MakeTexture();
  MakeMesh();
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_CULL_FACE);
  const GLint placement = glGetUniformLocation(program, "placement");

  double timedFrom = 0;
  for (int frame = 0; frame < kWarmFrames + kTimedFrames; ++frame) {
    if (frame == kWarmFrames) timedFrom = MillisecondsSinceStart();
    DrawFrame(placement);
    SDL_GL_SwapWindow(window);
    if (frame == 0) {
      std::printf("first frame at %.6f s\n",
                  std::chrono::duration<double>(Clock::now().time_since_epoch()).count());
    }
  }
  std::printf("msaa %d: %.1f ms/frame\n", samples, (MillisecondsSinceStart() - timedFrom) / kTimedFrames);
  std::printf("svg %d\n", PaintSvg());
  PaintEmoji();
  SDL_Quit();
}
