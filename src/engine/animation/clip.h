#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/animation/curve.h"
#include "engine/base/math.h"
#include "engine/base/object.h"

class Node;

// Keyed tracks and events over some seconds, for an Animator's state or a TweenPlayer. It lasts until
// its last key or event. A track or an event whose target is gone does nothing.
//
//   Clip().Scale(star, {{0, 0}, {0.3f, 1, Ease::OutBack}})
//       .Track(label, &Label::SetColor, {{0, gold}, {0.3f, white}})
//       .Add(clips::Shake(panel), 0.3f)
//       .Event(0.5f, *this, &WonScreen::OnIdleEvent)
//
// "Rest" is the value a node has when its track is added, so place the node first. Where code,
// physics or a layout moves a node too, animate a child of it.
class Clip {
 public:
  Clip() = default;
  // A clip of at least this length; by itself, a pause.
  explicit Clip(float seconds) : _length(seconds) {}

  // The local position, or the anchored one of an interface node; `Offset` counts from rest.
  Clip& Position(Node& node, Keys<Vec3> keys);
  Clip& Offset(Node& node, Keys<Vec3> keys);
  // Factors of the rest scale: one for all axes, or one for each.
  Clip& Scale(Node& node, Keys<float> keys);
  Clip& Stretch(Node& node, Keys<Vec3> keys);
  // Degrees on top of the rest rotation: about each axis, or about z alone.
  Clip& Rotation(Node& node, Keys<Vec3> keys);
  Clip& Roll(Node& node, Keys<float> keys);
  Clip& Active(Node& node, Keys<bool> keys);
  // The opacity of an interface node and all below it, through its canvas group (added if need be).
  Clip& Alpha(Node& node, Keys<float> keys);

  // Any field or setter of a component. Integers, enumerations and flags jump at their keys.
  template <class Target, class Owner, class T>
    requires std::is_object_v<T>
  Clip& Track(Target& target, T Owner::* field, std::type_identity_t<Keys<T>> keys) {
    return Track<T>(
        target, [&target, field](T value) { target.*field = value; }, std::move(keys), target.*field);
  }
  template <class Target, class Owner, class Result, class T>
  Clip& Track(Target& target, Result (Owner::*setter)(T), Keys<std::remove_cvref_t<T>> keys) {
    return Track<std::remove_cvref_t<T>>(target, std::bind_front(setter, &target), std::move(keys));
  }
  // Anything else: `Track<float>(renderer, [&renderer](float v) { ... }, {{0, 0}, {1, 1}})`. `set` is
  // called only while `target` exists; it gets `rest`, if given, when the animator is reset.
  template <class T>
  Clip& Track(Object& target, std::function<void(T)> set, Keys<T> keys, std::optional<T> rest = {}) {
    if (keys.empty()) return *this;
    const float length = keys.back().time;
    auto motion = std::make_shared<const KeyedMotion<T>>(std::move(set), std::move(keys), std::move(rest));
    return AddTrack({target, std::move(motion)}, length);
  }

  // Called once each time the clip passes that moment.
  Clip& Event(float time, std::function<void()> callback);
  template <class Target, class Owner>
  Clip& Event(float time, Target& target, void (Owner::*method)()) {
    return Event(time, [target = Ref<Target>(&target), method] {
      if (target) ((*target).*method)();
    });
  }

  // Adds another clip's tracks and events from `at` seconds on; `Then` adds them at the end. Before
  // it starts an added track holds its first key, unless an earlier track drives the same thing.
  // It plays once; only `Loop` on the whole makes it repeat.
  Clip& Add(const Clip& other, float at = 0);
  Clip& Then(const Clip& other) { return Add(other, _length); }
  Clip& Loop(bool loop = true);

  float Length() const { return _length; }
  bool Loops() const { return _loops && _length > 0; }

  // Sets every track to its value at that time.
  void Apply(float time) const;
  // Sets every track to its last value, or back to rest, without switching `player` on or off.
  void Finish(const Node& player) const;
  void Restore(const Node& player) const;
  // The callbacks of the events in (from, to], in order. The times count on through a loop's rounds;
  // a negative `from` takes in the events at 0.
  std::vector<std::function<void()>> EventsBetween(double from, double to) const;

 private:
  // What a track drives, where that is known, so that tracks can follow each other on it.
  enum class Channel { Other, Position, Scale, Rotation, Active, Alpha };

  // How a track drives its target. The copies of a clip share it, since nothing changes it once made: a
  // clip built as a chain is copied when it is handed on, and a board of many pieces builds hundreds.
  struct Motion {
    virtual ~Motion() = default;
    virtual void Apply(float time) const = 0;
    // Back to rest, if the track has one.
    virtual void Restore() const = 0;
  };
  template <class T>
  struct KeyedMotion final : Motion {
    KeyedMotion(std::function<void(T)> set, Keys<T> keys, std::optional<T> rest)
        : set(std::move(set)), keys(std::move(keys)), rest(std::move(rest)) {}
    void Apply(float time) const override { set(Sample(keys, time)); }
    void Restore() const override {
      if (rest) set(*rest);
    }

    std::function<void(T)> set;
    Keys<T> keys;
    std::optional<T> rest;
  };

  struct TrackEntry {
    Ref<Object> target;
    std::shared_ptr<const Motion> motion;
    Channel channel = Channel::Other;
    float start = 0;
    bool waitsForStart = false;

    bool Switches(const Node& node) const;
  };
  struct EventEntry {
    float time;
    std::function<void()> callback;
  };

  Clip& AddTrack(TrackEntry track, float length);
  template <class T>
  Clip& NodeTrack(Node& node, Channel channel, std::function<void(T)> set, Keys<T> keys,
                  std::optional<T> rest);

  std::vector<TrackEntry> _tracks;
  std::vector<EventEntry> _events;
  float _length = 0;
  bool _loops = false;
};
