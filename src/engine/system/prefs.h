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

// Has the changes written, without waiting for the disk: the engine's disk thread writes them (see
// files::WriteLater), and reads answer them meanwhile. A write that the disk refuses is logged, and leaves
// them for the next save; whatever is left is written when the engine ends. False when the changes could not
// even be handed over, such as a damaged file that could not be set aside, and the next call tries again.
bool Save();
// Writes the changes now and waits for the disk to hold them, for what must not be lost to a kill. A failure
// is logged and answers false, and the next call tries again.
bool SaveNow();
// For a caller that writes the store in one step with other files (files::WriteTogether): the whole store
// when it has changes to write, and then word that they reached the disk.
std::optional<files::FileWrite> Changes();
void ChangesWritten();
// As ChangesWritten, for a step written later (files::WriteTogetherLater): what to tell how it ended, which
// leaves the changes to write again if the disk refused them.
files::WriteEnded ChangesHandedOver();

}  // namespace prefs

// Secrets such as session tokens, in a file that only its owner can read. Changes are written at
// once; false says that the write failed.
namespace credentials {

std::optional<std::string> Get(std::string_view key);
bool Set(std::string_view key, std::string_view secret);
// As Set, for a secret that nothing waits for, such as a session's token: the engine's disk thread writes it.
// A write that the disk refuses is logged, and tried again with the next change or at the end.
void SetLater(std::string_view key, std::string_view secret);
bool Delete(std::string_view key);

}  // namespace credentials
