/*
 * Builds clips out of tracks and events and evaluates them by time. The node methods read the
 * node's present value as its rest and give their track a channel, by which `Add` can tell that
 * two tracks follow each other on one thing. An animator then uses `Apply` for poses,
 * `EventsBetween` for callbacks, and `Finish` or `Restore` when it leaves a state early or resets.
 */
#include "engine/animation/clip.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"

namespace {

// The anchored position of an interface node, else the local position.
Vec3 PlaceOf(const Node& node) {
  const Ref<UiRect> rect = node.Get<UiRect>();
  return rect ? Vec3(rect->AnchoredPosition(), 0) : node.LocalPosition();
}

void SetPlace(Node& node, Vec3 place) {
  if (const Ref<UiRect> rect = node.Get<UiRect>()) {
    rect->SetAnchoredPosition(Vec2(place));
  } else {
    node.SetLocalPosition(place);
  }
}

Keys<Vec3> Along(Vec3 direction, const Keys<float>& keys) {
  Keys<Vec3> vectors;
  vectors.reserve(keys.size());
  for (const Key<float>& key : keys) vectors.push_back({key.time, direction * key.value, key.ease});
  return vectors;
}

}  // namespace

template <class T>
Clip& Clip::NodeTrack(Node& node, Channel channel, std::function<void(T)> set, Keys<T> keys,
                      std::optional<T> rest) {
  const size_t before = _tracks.size();
  Track<T>(node, std::move(set), std::move(keys), rest);
  // Empty keys add no track; the last one then belongs to an earlier call and must keep its
  // channel.
  if (_tracks.size() > before) _tracks.back().channel = channel;
  return *this;
}

Clip& Clip::Position(Node& node, Keys<Vec3> keys) {
  const auto set = [&node](Vec3 place) { SetPlace(node, place); };
  return NodeTrack<Vec3>(node, Channel::Position, set, std::move(keys), PlaceOf(node));
}

Clip& Clip::Offset(Node& node, Keys<Vec3> keys) {
  // Rest is added to the keys here, once: at rest 10, a key of 5 becomes 15, wherever the node is
  // moved later.
  for (Key<Vec3>& key : keys) key.value += PlaceOf(node);
  return Position(node, std::move(keys));
}

Clip& Clip::Scale(Node& node, Keys<float> keys) { return Stretch(node, Along(Vec3(1), keys)); }

Clip& Clip::Stretch(Node& node, Keys<Vec3> keys) {
  // Each factor applies to the captured rest scale, so nothing builds up from frame to frame: at
  // rest 2, a key of 0.5 gives 1. The track's own rest is therefore the factor 1.
  const auto set = [&node, rest = node.LocalScale()](Vec3 factor) { node.SetLocalScale(rest * factor); };
  return NodeTrack<Vec3>(node, Channel::Scale, set, std::move(keys), Vec3(1));
}

Clip& Clip::Rotation(Node& node, Keys<Vec3> keys) {
  const auto set = [&node, rest = node.LocalRotation()](Vec3 degrees) {
    node.SetLocalRotation(rest * math::Euler(degrees));
  };
  return NodeTrack<Vec3>(node, Channel::Rotation, set, std::move(keys), Vec3(0));
}

Clip& Clip::Roll(Node& node, Keys<float> keys) { return Rotation(node, Along(axis::Forward, keys)); }

Clip& Clip::Active(Node& node, Keys<bool> keys) {
  const auto set = [&node](bool active) { node.SetActive(active); };
  return NodeTrack<bool>(node, Channel::Active, set, std::move(keys), node.IsActiveSelf());
}

Clip& Clip::Alpha(Node& node, Keys<float> keys) {
  const Ref<CanvasGroup> group = node.GetOrAdd<CanvasGroup>();
  const auto set = [group](float alpha) { group->SetAlpha(alpha); };
  return NodeTrack<float>(node, Channel::Alpha, set, std::move(keys), group->Alpha());
}

Clip& Clip::AddTrack(TrackEntry track, float length) {
  _tracks.push_back(std::move(track));
  _length = std::max(_length, length);
  return *this;
}

Clip& Clip::Event(float time, std::function<void()> callback) {
  // Keeps the events sorted by time, and those at equal times in the order of adding, which
  // `EventsBetween` passes on.
  _events.insert(std::ranges::upper_bound(_events, time, {}, &EventEntry::time), {time, std::move(callback)});
  _length = std::max(_length, time);
  return *this;
}

Clip& Clip::Add(const Clip& other, float at) {
  const size_t earlier = _tracks.size();
  for (TrackEntry track : other._tracks) {
    const auto drivesTheSame = [&](const TrackEntry& entry) {
      return entry.target == track.target && entry.channel == track.channel;
    };
    track.start += at;
    // An added track is applied after the earlier ones and would cover them with its first key, so
    // it waits. Only tracks from before this call are compared, not the added clip's own. On the
    // `Other` channel, sharing a target is enough to count as the same.
    track.waitsForStart |= std::any_of(_tracks.begin(), _tracks.begin() + earlier, drivesTheSame);
    _tracks.push_back(std::move(track));
  }
  for (const EventEntry& event : other._events) Event(at + event.time, event.callback);
  _length = std::max(_length, at + other._length);
  return *this;
}

Clip& Clip::Loop(bool loop) {
  _loops = loop;
  return *this;
}

void Clip::Apply(float time) const {
  for (const TrackEntry& track : _tracks) {
    if (!track.target || (track.waitsForStart && time < track.start)) continue;
    // Rounding must not leave a track that ends with the clip just short of its last key.
    track.motion->Apply(time >= _length ? _length : time - track.start);
  }
}

// The cast holds because only `Active`, whose target is a node, uses that channel. Without this
// check, restoring a player that was just deactivated could switch it back on.
bool Clip::TrackEntry::Switches(const Node& node) const {
  return channel == Channel::Active && node.IsWithin(static_cast<const Node&>(*target));
}

void Clip::Finish(const Node& player) const {
  for (const TrackEntry& track : _tracks) {
    if (track.target && !track.Switches(player)) track.motion->Apply(_length);
  }
}

void Clip::Restore(const Node& player) const {
  for (const TrackEntry& track : _tracks) {
    if (track.target && !track.Switches(player)) track.motion->Restore();
  }
}

std::vector<std::function<void()>> Clip::EventsBetween(double from, double to) const {
  std::vector<std::function<void()>> callbacks;
  if (_events.empty()) return callbacks;
  const auto roundAt = [&](double time) {
    return Loops() && time > 0 ? static_cast<int64_t>(time / _length) : 0;
  };
  for (int64_t round = roundAt(from); round <= roundAt(to); ++round) {
    for (const EventEntry& event : _events) {
      // Moves the event into its round: in a 2 second loop, an event at 0.5 falls at 2.5 in round
      // 1, so a step from 1.9 to 2.6 finds it. A step backwards finds nothing.
      const double time = round * double{_length} + event.time;
      if (time > from && time <= to) callbacks.push_back(event.callback);
    }
  }
  return callbacks;
}
