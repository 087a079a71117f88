#pragma once

namespace detail {
template <class T>
inline T* globalInstance = nullptr;
void AddGlobal(void (*destroy)());
void DestroyGlobals();
}  // namespace detail

// The running engine's one T: made on first use and destroyed with the engine, newest first, after the
// scenes. All state that would be a static lives here, so each test and each restart begins clean.
// T should be a type of its own (a struct of the fields), never a bare int or string.
template <class T>
T& Global() {
  if (!detail::globalInstance<T>) [[unlikely]] {
    detail::globalInstance<T> = new T();
    detail::AddGlobal([] {
      delete detail::globalInstance<T>;
      detail::globalInstance<T> = nullptr;
    });
  }
  return *detail::globalInstance<T>;
}
