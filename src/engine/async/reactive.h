#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/event.h"
#include "engine/async/timers.h"
#include "engine/base/frame.h"

// The payload of a stream that has none.
struct Unit {
  bool operator==(const Unit&) const = default;
};

template <class T>
struct Observer {
  std::function<void(const T&)> next;
  std::function<void(const std::string&)> error;
  Action completed;
};

template <class T>
struct Change {
  T previous;
  T current;
};

// A stream of values that may end with an error or a completion. Nothing happens until it is subscribed to;
// then all is synchronous and in subscription order. The default one never sends anything.
template <class T = Unit>
class Observable {
 public:
  using Source = std::function<Subscription(Observer<T>)>;

  Observable() = default;
  explicit Observable(Source source) : _source(std::move(source)) {}

  Subscription Observe(Observer<T> observer) const {
    return _source ? _source(std::move(observer)) : Subscription();
  }
  // `next` takes the value, or nothing.
  template <class Handler>
  Subscription Subscribe(Handler next, std::function<void(const std::string&)> error = nullptr,
                         Action completed = nullptr) const {
    return Observe({[next = std::move(next)](const T& value) mutable { detail::CallHandler(next, value); },
                    std::move(error), std::move(completed)});
  }

  Observable Where(std::function<bool(const T&)> test) const {
    return Through<T>([test](const T& value, const Observer<T>& out) {
      if (test(value)) out.next(value);
    });
  }
  template <class Map, class U = std::invoke_result_t<Map, const T&>>
  Observable<U> Select(Map map) const {
    return Through<U>([map](const T& value, const Observer<U>& out) { out.next(map(value)); });
  }
  Observable Skip(int count) const {
    return Through<T>([count](const T& value, const Observer<T>& out) mutable {
      if (count == 0) return out.next(value);
      --count;
    });
  }
  // Sends one value and completes.
  Observable First() const {
    return Through<T>([sent = false](const T& value, const Observer<T>& out) mutable {
      if (std::exchange(sent, true)) return;
      out.next(value);
      CallIfSet(out.completed);
    });
  }
  // Each value from the second on, with the one before it.
  Observable<Change<T>> Pairwise() const {
    return Through<Change<T>>(
        [last = std::optional<T>()](const T& value, const Observer<Change<T>>& out) mutable {
          if (auto previous = std::exchange(last, value)) out.next({*previous, value});
        });
  }
  // Sends a value, then drops those that follow within that many scaled seconds.
  Observable ThrottleFirst(double seconds) const {
    return Through<T>([seconds, openAt = 0.0](const T& value, const Observer<T>& out) mutable {
      if (frame::Time() < openAt) return;
      openAt = frame::Time() + seconds;
      out.next(value);
    });
  }
  // Sends each value that many frames later.
  Observable DelayFrames(int frames) const {
    return Observable([source = *this, frames](Observer<T> out) {
      auto waiting = std::make_shared<std::vector<std::pair<int64_t, Subscription>>>();
      auto delay = [waiting, frames, next = out.next](const T& value) {
        std::erase_if(*waiting, [](const auto& entry) { return entry.first < frame::Count(); });
        waiting->emplace_back(frame::Count() + frames + 1,
                              timers::AfterFrames(frames, [next, value] { next(value); }));
      };
      auto upstream = std::make_shared<Subscription>(source.Observe({delay, out.error, nullptr}));
      return Subscription([upstream, waiting] {
        upstream->Dispose();
        waiting->clear();
      });
    });
  }
  // The values and errors of both.
  Observable Merge(Observable other) const {
    return Observable([source = *this, other](Observer<T> out) {
      auto both = std::make_shared<SubscriptionGroup>();
      both->Add(source.Observe({out.next, out.error, nullptr}));
      both->Add(other.Observe({out.next, out.error, nullptr}));
      return Subscription([both] { both->Clear(); });
    });
  }

 private:
  // Every subscriber gets its own copy of `step`, and so its own state.
  template <class U, class Step>
  Observable<U> Through(Step step) const {
    return Observable<U>([source = *this, step](Observer<U> out) {
      return source.Observe(
          {[step = step, out](const T& value) mutable { step(value, out); }, out.error, out.completed});
    });
  }

  Source _source;
};

// A stream that is fed by hand. It never replays values, but a late subscriber does hear how it ended.
// Copies share the stream. Where nothing needs errors or operators, an Event is lighter.
template <class T = Unit>
class Subject : public Observable<T> {
 public:
  Subject() : Subject(std::make_shared<State>()) {}

  void OnNext(const T& value = {}) const {
    if (const auto state = _state; !state->ended) state->next.Fire(value);
  }
  void OnError(std::string message) const { End(std::move(message)); }
  void OnCompleted() const { End(std::nullopt); }

 private:
  struct State {
    Event<T> next;
    Event<> end;
    bool ended = false;
    std::optional<std::string> error;
  };

  explicit Subject(std::shared_ptr<State> state)
      : Observable<T>([state](Observer<T> observer) { return Attach(*state, std::move(observer)); }),
        _state(std::move(state)) {}

  static Subscription Attach(State& state, Observer<T> observer) {
    auto tellEnd = [&state, observer] {
      state.error ? CallIfSet(observer.error, *state.error) : CallIfSet(observer.completed);
    };
    if (state.ended) {
      tellEnd();
      return {};
    }
    auto both = std::make_shared<SubscriptionGroup>();
    both->Add(state.next.Subscribe(observer.next));
    both->Add(state.end.Subscribe(tellEnd));
    return Subscription([both] { both->Clear(); });
  }

  void End(std::optional<std::string> error) const {
    const auto state = _state;
    if (std::exchange(state->ended, true)) return;
    state->error = std::move(error);
    state->end.Fire();
    state->end.Clear();
    state->next.Clear();
  }

  std::shared_ptr<State> _state;
};

// A value that tells each new subscriber what it is, and then every change. Copying copies only the value.
template <class T>
class Property {
 public:
  Property() = default;
  Property(T value) : _value(std::move(value)) {}
  Property(const Property& other) : _value(other._value) {}
  Property& operator=(const Property& other) {
    SetValue(other._value);
    return *this;
  }

  const T& Value() const { return _value; }
  void SetValue(T value) {
    if (!(value == _value)) SetValueAndNotify(std::move(value));
  }
  // Tells the subscribers even when the value is the same.
  void SetValueAndNotify(T value) {
    _value = value;
    _changed.Fire(value);
  }

  // The handler takes the value, or nothing.
  template <class Handler>
  Subscription Subscribe(Handler handler) const {
    // Both calls must reach the same handler, which may keep state.
    const auto call = [shared = std::make_shared<Handler>(std::move(handler))](const T& value) {
      detail::CallHandler(*shared, value);
    };
    Subscription subscription = _changed.Subscribe(call);
    call(T(_value));
    return subscription;
  }
  // Without the first call.
  template <class Handler>
  Subscription SubscribeToChanges(Handler handler) const {
    return _changed.Subscribe(std::move(handler));
  }
  // For operators. Subscribe to it while the property lives.
  Observable<T> Stream() const {
    return Observable<T>([this](Observer<T> observer) { return Subscribe(observer.next); });
  }

 private:
  T _value{};
  mutable Event<T> _changed;
};

// An ordered map that announces its changes.
template <class Key, class Value>
class ObservableDictionary {
 public:
  const std::map<Key, Value>& Entries() const { return _entries; }
  bool Contains(const Key& key) const { return _entries.contains(key); }

  void Set(Key key, Value value) {
    const auto [entry, added] = _entries.try_emplace(key, value);
    if (added) return Added.Fire(key, value);
    const Value previous = std::exchange(entry->second, value);
    Replaced.Fire(key, previous, value);
  }
  bool Remove(Key key) {
    const auto entry = _entries.extract(key);
    if (entry) Removed.Fire(key, entry.mapped());
    return bool(entry);
  }
  void Clear() {
    _entries.clear();
    Cleared.Fire();
  }

  Event<Key, Value> Added;
  // The key, the previous value and the new one.
  Event<Key, Value, Value> Replaced;
  Event<Key, Value> Removed;
  Event<> Cleared;

 private:
  std::map<Key, Value> _entries;
};
