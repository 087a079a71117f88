#pragma once

// Bytes travel in strings. Whatever cannot be decoded throws DataError.

#include <string>
#include <string_view>
#include <vector>

namespace base64 {

// The standard alphabet, padded.
std::string Encode(std::string_view bytes);
std::string Decode(std::string_view text);

}  // namespace base64

namespace aes {

// ECB mode with PKCS#7 padding. The key has 16, 24 or 32 bytes.
std::string EncryptEcb(std::string_view plain, std::string_view key);
std::string DecryptEcb(std::string_view cipher, std::string_view key);
// CBC mode with PKCS#7 padding; the initialisation vector has 16 bytes.
std::string EncryptCbc(std::string_view plain, std::string_view key, std::string_view iv);
std::string DecryptCbc(std::string_view cipher, std::string_view key, std::string_view iv);
// Has the cipher library set itself up, as it otherwise does at its first use, which reads its configuration
// from the disk and takes a couple of milliseconds: for the start, before the first frame.
void Prepare();

}  // namespace aes

namespace zips {

// One file of an archive.
struct Entry {
  std::string name;
  std::string bytes;
};

// Archives are made and read in memory; entry names never reach the disk from here.
std::string Pack(const std::vector<Entry>& entries);
// A password opens encrypted entries.
std::vector<Entry> Unpack(std::string_view archive, const std::string& password = {});

}  // namespace zips
