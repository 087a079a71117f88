/*
 * Turns records into Json through records::Write and hands that, with the type's type_info, to the
 * plain functions in detail, so the templates stay thin. The Log templates check enable() before
 * serialising, so a silenced logger costs no conversion; ObjectMessage has no such check and
 * returns its text either way.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/logging/log.h"
#include "core/logging/type_name.h"
#include "engine/base/logging.h"
#include "engine/data/archive.h"

// The general logger's dumps of records, a stored field a line. An empty list prints nothing.
namespace FDebug::debug {
namespace detail {

std::string FieldLines(const Json& record);
void WriteObject(logging::Level level, const std::type_info& type, const Json& record, Color color);
void WriteItems(logging::Level level, const std::type_info& type, const Json& records,
                std::string_view afterHeader);

}  // namespace detail

template <Record T>
std::string ObjectMessage(const T& content) {
  return detail::FieldLines(records::Write(content));
}

template <Record T>
void LogObject(const T& content, Color color = Color::green, logging::Level level = logging::Level::Info) {
  if (enable()) detail::WriteObject(level, typeid(T), records::Write(content), color);
}

template <Record T>
void LogList(const std::vector<T>& list, logging::Level level = logging::Level::Info) {
  // The whole list becomes one Json before the call. Arrays take the same path, with one newline
  // after the header where this passes two.
  if (enable()) detail::WriteItems(level, typeid(T), records::Write(list), "\n\n");
}

template <Record T, size_t N>
void LogArray(const std::array<T, N>& array, logging::Level level = logging::Level::Info) {
  if (enable()) detail::WriteItems(level, typeid(T), records::Write(array), "\n");
}

}  // namespace FDebug::debug
