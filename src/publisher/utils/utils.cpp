/*
 * Collects independent helpers for dates, Chinese numerals, text widths, touches, sector tests and
 * web pictures. Those for dates, text and touches keep no state, while the web loads and the debug
 * sector go through one global Host, which runs the requests and keeps the drawn mesh.
 * LoadWebTexture and LoadWebText both end in LoadWebResource; DownLoadSprite is a task of its own
 * with a disk cache in front.
 */
#include "publisher/utils/utils.h"

#include "core/logging/log.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/system/files.h"
#include "engine/system/http.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"
#include "publisher/utils/text.h"

namespace FUtils::Utils {
namespace {

using FDebug::debug::Log;

// Owns the web requests and the sector drawing.
struct Host : Object {
  Ref<MeshRenderer> sector;
};

double UnixSeconds(const std::string& date) {
  const std::optional<DateTime> local = DateTime::Parse(date);
  if (!local) throw std::invalid_argument("Not a date: " + date);
  return local->ToUtc().seconds;
}

// Units outside both ranges count 0, such as the full-width comma U+FF0C, so "中a，" is 3 wide.
int Places(char16_t unit) {
  if (unit >= 0x4E00 && unit <= 0x9FA5) return 2;
  return unit < 0x100 ? 1 : 0;
}

Task<> Fetch(std::string url, std::function<void(const std::string&)> onLoaded) {
  const HttpResponse response = co_await http::Get(url);
  if (!response.Ok()) co_return Log("get datetime failed from url : " + url + " " + response.error);
  onLoaded(response.body);
}

files::Path CachedPicturePath(std::string url) {
  constexpr size_t kNameLength = 10;
  // "pics/ab/head12345" loses its slashes and keeps its last ten characters: "bhead12345.png". A
  // shorter address is kept whole.
  std::erase(url, '/');
  return files::DataPath(url.substr(url.size() - std::min(url.size(), kNameLength)) + ".png");
}

}  // namespace

bool IsOneDay(DateTime today, DateTime last) { return today.Date() == last.Date(); }

bool IsLXDay(DateTime today, DateTime last) {
  // The cast drops the part day: 47 hours are 1 day and pass, 48 are 2 and fail.
  const int days = std::chrono::duration_cast<std::chrono::days>(today - last).count();
  Log(fmt::format("IsLXDay{}", days));
  return days < 2;
}

std::string DisTwoTime(DateTime OneTime, DateTime TwoTime) {
  return TwoTime > OneTime ? (DateTime() + (TwoTime - OneTime)).ToString("mm:ss") : "0";
}

double DisTwoTimeSecond(DateTime OneTime, DateTime TwoTime) { return (TwoTime - OneTime).count() * 1000; }

int GetSJcuo(const std::string& date) {
  // Rounded in 64 bits first, so that a value too large for int throws instead of wrapping.
  const int64_t seconds = std::llrint(UnixSeconds(date));
  if (!std::in_range<int>(seconds)) throw std::overflow_error("The stamp of " + date + " does not fit.");
  return int(seconds);
}

// Scaled before rounding, which keeps the milliseconds.
int64_t GetLongSJcuo(const std::string& date) { return std::llrint(UnixSeconds(date) * 1000); }
std::string GetSJcuoToData(int64_t SJcuo) {
  return (DateTime().ToUtc() + TimeSpan(SJcuo / 1000.0)).ToString();
}
float SaveFloat_Two(float f) { return Kx::ParseNumber<float>(fmt::format("{:.2f}", f)).value_or(f); }

// Empty outside 1 to 9; ToCH relies on that for a rest of 0.
std::string GetCH(int input) {
  static constexpr const char* kDigits[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};
  return input >= 1 && input <= 9 ? kDigits[input - 1] : "";
}

// Takes the largest unit that fits and recurses on both sides of it. 10205 is 一, 万, then 零 because
// the rest of 205 is under 1000, then 二百零五.
std::string ToCH(int intInput) {
  static constexpr std::pair<int, const char*> kUnits[] = {
      {100000000, "亿"}, {10000, "万"}, {1000, "千"}, {100, "百"}, {10, "十"}};
  for (const auto& [unit, name] : kUnits) {
    if (intInput < unit) continue;
    const int head = intInput / unit;
    const int rest = intInput % unit;
    const bool skipsADigit = rest != 0 && rest < unit / 10;
    // A head of one is dropped before 十: 15 is 十五, but 25 is 二十五.
    return (unit == 10 && head == 1 ? "" : ToCH(head)) + name + (skipsADigit ? "零" : "") + ToCH(rest);
  }
  return GetCH(intInput);
}

int CalculatePlaces(const std::string& mString) {
  int places = 0;
  for (const char16_t unit : Kx::ToUtf16(mString)) places += Places(unit);
  return places;
}

std::string InterceptPlaces(const std::string& mString, int length) {
  const std::u16string text = Kx::ToUtf16(mString);
  size_t taken = 0;
  // Stops once the width is reached, so the last character may pass it: "中文" at 3 yields both, 4
  // wide.
  for (int places = 0; taken < text.size() && places < length; ++taken) places += Places(text[taken]);
  return Kx::ToUtf8(text.substr(0, taken));
}

Rect GetScreen(const Camera& camera, float depth) {
  const Vec3 bottomLeft = camera.ViewportToWorld({0, 0, depth});
  const Vec3 topRight = camera.ViewportToWorld({1, 1, depth});
  return {bottomLeft.x, topRight.z, std::abs(topRight.x - bottomLeft.x), std::abs(topRight.z - bottomLeft.z)};
}

bool IsPointerOverUI(Vec2 point) { return bool(ui::HitTest(point)); }

bool IsTouchUI() {
  return std::ranges::any_of(input::Touches(),
                             [](const Touch& touch) { return IsPointerOverUI(touch.position); });
}

Ref<Node> OnePointColliderObject() {
  const std::optional<Touch> touch = input::FindTouch(0);
  // Null in the other phases, without that touch, or with no node hit.
  return touch && touch->phase == TouchPhase::Ended ? ui::HitTest(touch->position) : nullptr;
}

bool UmbrellaAttact(const Node& attacker, const Node& attacked, float angle, float radius) {
  const Vec3 offset = attacked.Position() - attacker.Position();
  // `angle` is the full opening: 90 admits less than 45 to either side. The edge and the exact
  // radius are outside.
  return math::Angle(attacker.Forward(), offset) < angle / 2 && glm::length(offset) < radius;
}

void ToDrawSectorSolid(const Node& t, Vec3 center, float angle, float radius) {
  constexpr uint32_t kRimPoints = 98;
  std::vector<MeshVertex> vertices = {{.position = center, .normal = axis::Up}};
  std::vector<uint32_t> indices;
  for (uint32_t i = 0; i < kRimPoints; ++i) {
    const Vec3 direction = math::AngleAxis(angle / 100 * i - angle / 2, axis::Up) * t.Forward();
    vertices.push_back({.position = center + direction * radius, .normal = axis::Up});
    // Vertex 0 is the centre and rim point i is vertex i + 1, so each triangle joins the centre to
    // rim points i - 1 and i.
    if (i > 0) indices.insert(indices.end(), {0, i, i + 1});
  }

  Ref<MeshRenderer>& sector = Global<Host>().sector;
  // The node is reused and given a new mesh at each call, so a new sector replaces the last.
  if (!sector) {
    sector = MeshRenderer::AddChild(scenes::ActiveRoot(), "mesh", Mesh(), Material::Unlit());
    sector->GetNode().SetPosition({0, 0.1f, 0});
    sector->SetColor(Color::Hex(0xff0000));
  }
  sector->SetMesh(Mesh(std::move(vertices), std::move(indices)));
}

Task<> DownLoadSprite(std::string headPath, Ref<Image> image) {
  const files::Path cacheFile = CachedPicturePath(headPath);
  std::optional<std::string> bytes = files::TryRead(cacheFile);
  const bool isCached = bytes.has_value();
  Log((isCached ? "存在此文件：" : "*不存在此文件*：") + cacheFile.string());
  if (!isCached) {
    Log("网络加载此图片：" + headPath);
    const HttpResponse response = co_await http::Get(headPath);
    if (response.Ok()) bytes = response.body;
  }

  const std::optional<Bitmap> picture = bytes ? Bitmap::DecodePng(*bytes) : std::nullopt;
  Log(picture ? "获取头像成功" : "获取头像失败，使用默认头像");
  // The image may have gone during the download; the picture is still cached below.
  if (image) image->SetSprite(picture ? Sprite(Texture(*picture)) : Sprite::Find("avatars/avatarFace1"));
  // Bytes that do not decode are not written, so a bad reply does not fill the cache.
  if (picture && !isCached) {
    Log("*不存在此文件，创建*：" + cacheFile.string());
    files::WriteLater(cacheFile, *bytes);  // A cache, which the next miss fills again.
  }
}

void LoadWebTexture(const std::string& url, std::function<void(Texture)> onLoaded) {
  LoadWebResource(url, [onLoaded](const std::string& bytes) {
    const std::optional<Bitmap> picture = Bitmap::DecodePng(bytes);
    // Bytes that do not decode still call back, with an empty Texture.
    onLoaded(picture ? Texture(*picture) : Texture());
  });
}

void LoadWebText(const std::string& url, std::function<void(const std::string&)> onLoaded) {
  LoadWebResource(url, std::move(onLoaded));
}

void LoadWebResource(const std::string& url, std::function<void(const std::string&)> onLoaded) {
  // Host runs the request, not the caller, so `onLoaded` may be called after the caller is gone;
  // what it captures must last that long.
  Global<Host>().Start(Fetch(url, std::move(onLoaded)));
}

}  // namespace FUtils::Utils
