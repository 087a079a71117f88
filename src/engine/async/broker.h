#pragma once

#include "engine/async/event.h"
#include "engine/async/reactive.h"
#include "engine/base/global.h"

// The one message broker: any struct is a message, and reaches those who subscribed to exactly its type,
// inside the Publish call.
namespace broker {

template <class Message>
struct Channel : Event<Message> {};

template <class Message>
void Publish(const Message& message) {
  Global<Channel<Message>>().Fire(message);
}

// The handler takes the message, or nothing.
template <class Message, class Handler>
Subscription Subscribe(Handler handler) {
  return Global<Channel<Message>>().Subscribe(std::move(handler));
}

// The messages as a stream, to filter or throttle.
template <class Message>
Observable<Message> Receive() {
  return Observable<Message>([](Observer<Message> observer) { return Subscribe<Message>(observer.next); });
}

}  // namespace broker
