#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/system/files.h"

// The key-value preference store, "preferences.json" in the player's folder. Nothing here throws: a
// damaged store is kept as "preferences.json.broken" and the game starts with an empty one.
namespace prefs {

bool HasKey(std::string_view key);
// The fallback also answers for a key that holds another kind of value.
std::string GetString(std::string_view key, std::string_view fallback = {});
int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);

void SetString(std::string_view key, std::string_view value);
void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void DeleteKey(std::string_view key);
void DeleteAll();

// Writes the changes now; otherwise they are written when the engine ends. A failure is logged and
// answers false, and the next call tries again.
bool Save();
// For a caller that writes the store in one step with other files (files::WriteTogether): the whole store
// when it has changes to write, and then word that they reached the disk.
std::optional<files::FileWrite> Changes();
void ChangesWritten();

}  // namespace prefs

// Secrets such as session tokens, in a file that only its owner can read. Changes are written at
// once; false says that the write failed.
namespace credentials {

std::optional<std::string> Get(std::string_view key);
bool Set(std::string_view key, std::string_view secret);
bool Delete(std::string_view key);

}  // namespace credentials
