#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/utils/date_time.h"
#include "engine/async/task.h"
#include "engine/base/math.h"
#include "engine/base/object.h"
#include "engine/base/rng.h"

class Camera;
class Image;
class Node;
class Texture;

// The publisher layer's toolbox.
namespace FUtils::Utils {

// Whether both readings fall on one calendar day.
bool IsOneDay(DateTime today, DateTime last);
// Whether a run of daily logins is unbroken: fewer than two whole days lie between them.
bool IsLXDay(DateTime today, DateTime last);
// The minutes and seconds from the first time to the second as "mm:ss"; "0" if none are left.
std::string DisTwoTime(DateTime OneTime, DateTime TwoTime);
// In milliseconds, whatever the name says.
double DisTwoTimeSecond(DateTime OneTime, DateTime TwoTime);
// The Unix seconds and milliseconds of a local date text. They throw if it does not parse or fit.
int GetSJcuo(const std::string& date);
int64_t GetLongSJcuo(const std::string& date);
// The date text of a stamp in milliseconds.
std::string GetSJcuoToData(int64_t SJcuo);
float SaveFloat_Two(float f);

// Chinese numerals, from 0 (the empty text) upward.
std::string ToCH(int intInput);
std::string GetCH(int input);
// Display width: 2 for a Chinese character, 1 for a Latin one.
int CalculatePlaces(const std::string& mString);
// The shortest prefix that reaches the width.
std::string InterceptPlaces(const std::string& mString, int length);

// Nothing when all the weights are 0.
template <class Item>
std::optional<Item> weightedRandom(const std::vector<std::pair<Item, int>>& weights) {
  int sum = 0;
  for (const auto& [item, weight] : weights) sum += weight;
  int draw = rng::Range(0, sum);
  for (const auto& [item, weight] : weights) {
    draw -= weight;
    if (draw < 0) return item;
  }
  return std::nullopt;
}

// The ground that the camera sees at `depth`: its left x, its far z, and its extents along x and z.
Rect GetScreen(const Camera& camera, float depth);
bool IsPointerOverUI(Vec2 point);
bool IsTouchUI();
// The interface node under the pointer in the frame that it is released.
Ref<Node> OnePointColliderObject();

// Whether `attacked` lies in the sector in front of `attacker`.
bool UmbrellaAttact(const Node& attacker, const Node& attacked, float angle, float radius);
// Shows that sector in red, for debugging.
void ToDrawSectorSolid(const Node& t, Vec3 center, float angle, float radius);

// Shows a picture from the web, keeping a copy in the player's folder; a default face if it fails.
Task<> DownLoadSprite(std::string headPath, Ref<Image> image);
// A failed request is logged and does not call back.
void LoadWebTexture(const std::string& url, std::function<void(Texture)> onLoaded);
void LoadWebText(const std::string& url, std::function<void(const std::string&)> onLoaded);
void LoadWebResource(const std::string& url, std::function<void(const std::string&)> onLoaded);

}  // namespace FUtils::Utils
