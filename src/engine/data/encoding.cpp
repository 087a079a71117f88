/*
 * Converts byte strings to and from Base64, AES cipher text and zip archives, using OpenSSL and
 * libzip. The AES functions all run through RunAes, while packing and unpacking share OpenArchive
 * and Drain. Library objects sit in owning pointers, so a throw at any step still frees them.
 * Where libzip takes over an object, the pointer has to give it up or add a reference at that
 * point, or it would be freed twice.
 */
#include "engine/data/encoding.h"

#include <memory>
#include <optional>

#include <openssl/evp.h>
#include <zip.h>

#include "engine/data/json.h"

namespace {

// Owns a library's object together with the function that frees it.
template <class T, auto Free>
using Owned = std::unique_ptr<T, decltype([](T* object) { Free(object); })>;

const unsigned char* Bytes(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}
unsigned char* Buffer(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }
int Length(std::string_view text) { return static_cast<int>(text.size()); }

void Require(bool condition, const char* problem) {
  if (!condition) throw DataError(problem);
}

// The key's length alone picks the variant: 16 bytes give AES-128, 32 give AES-256. OpenSSL gets
// the key as a bare pointer and reads as many bytes as the cipher wants, so any other length has
// to stop here.
const EVP_CIPHER* CipherFor(std::string_view key, bool chained) {
  switch (key.size()) {
    case 16: return chained ? EVP_aes_128_cbc() : EVP_aes_128_ecb();
    case 24: return chained ? EVP_aes_192_cbc() : EVP_aes_192_ecb();
    case 32: return chained ? EVP_aes_256_cbc() : EVP_aes_256_ecb();
    default: throw DataError("an AES key has 16, 24 or 32 bytes");
  }
}

// ECB without an initialisation vector, CBC with one.
std::string RunAes(std::string_view input, std::string_view key, std::optional<std::string_view> iv,
                   bool encrypt) {
  // OpenSSL sees only a pointer and would read past the end of a shorter vector.
  Require(!iv || iv->size() == 16, "an AES initialisation vector has 16 bytes");
  Owned<EVP_CIPHER_CTX, EVP_CIPHER_CTX_free> context(EVP_CIPHER_CTX_new());
  // Padding adds 1 to 16 bytes, so 16 bytes of plain text become 32; the extra block leaves room
  // for that.
  std::string output(input.size() + EVP_MAX_BLOCK_LENGTH, '\0');
  int body = 0;
  int tail = 0;
  // The calls depend on each other and stop at the first failure. When decrypting, the final call
  // checks and strips the padding, which is where a wrong key or a cut text normally shows.
  Require(EVP_CipherInit_ex(context.get(), CipherFor(key, iv.has_value()), nullptr, Bytes(key),
                            iv ? Bytes(*iv) : nullptr, encrypt) &&
              EVP_CipherUpdate(context.get(), Buffer(output), &body, Bytes(input), Length(input)) &&
              EVP_CipherFinal_ex(context.get(), Buffer(output) + body, &tail),
          "not a cipher text of this key");
  // Encrypting 20 bytes gives a body of 16 and a tail of 16; decrypting those 32 gives 16 and 4.
  output.resize(body + tail);
  return output;
}

using ZipSource = Owned<zip_source_t, zip_source_free>;
using ZipArchive = Owned<zip_t, zip_discard>;

// A small archive can claim to hold gigabytes.
constexpr size_t kMaxUnpackedBytes = 256 << 20;

// If opening fails, the source still belongs to the caller alone. The reference is therefore added
// only after the check; adding it earlier would leak the source on the throw.
ZipArchive OpenArchive(const ZipSource& source, int flags) {
  ZipArchive archive(zip_open_from_source(source.get(), flags, nullptr));
  Require(archive != nullptr, "not a zip archive");
  zip_source_keep(source.get());  // The archive took over one reference; this is ours.
  return archive;
}

// Calls `read(buffer, size)` until it has no more to give.
std::string Drain(size_t limit, auto read) {
  std::string bytes;
  char chunk[16384];
  // A count of 0 ends the loop, a negative one is the library's error.
  while (zip_int64_t count = read(chunk, sizeof chunk)) {
    Require(count > 0, "the zip archive is damaged");
    bytes.append(chunk, count);
    // Checked after each chunk, so an oversized entry is stopped at most 16 KiB past the limit and
    // not after it has filled the memory.
    Require(bytes.size() <= limit, "the zip archive is too large");
  }
  return bytes;
}

}  // namespace

std::string base64::Encode(std::string_view bytes) {
  // Every started group of 3 bytes becomes 4 characters, and EVP_EncodeBlock adds a terminating
  // zero. For 5 bytes that is 8 + 1, and the resize drops the zero again.
  std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
  text.resize(EVP_EncodeBlock(Buffer(text), Bytes(bytes), Length(bytes)));
  return text;
}

std::string base64::Decode(std::string_view text) {
  std::string packed(text);
  std::erase_if(packed, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
  // Without any '=' the search returns npos, which is cut to the size and gives a padding of 0.
  size_t paddingStart = std::min(packed.find('='), packed.size());
  size_t padding = packed.size() - paddingStart;
  Require(padding <= 2 && packed.find_first_not_of('=', paddingStart) == std::string::npos, "not Base64");

  std::string bytes(packed.size(), '\0');
  int count = EVP_DecodeBlock(Buffer(bytes), Bytes(packed), Length(packed));
  // The decoder returns -1 on an error and otherwise counts padding as decoded bytes. "TWE=" gives
  // a count of 3, from which the one padding character is taken, leaving "Ma".
  Require(count == Length(packed) / 4 * 3 && packed.size() % 4 == 0, "not Base64");
  bytes.resize(count - padding);
  return bytes;
}

std::string aes::EncryptEcb(std::string_view plain, std::string_view key) {
  return RunAes(plain, key, std::nullopt, true);
}

std::string aes::DecryptEcb(std::string_view cipher, std::string_view key) {
  return RunAes(cipher, key, std::nullopt, false);
}

std::string aes::EncryptCbc(std::string_view plain, std::string_view key, std::string_view iv) {
  return RunAes(plain, key, iv, true);
}

std::string aes::DecryptCbc(std::string_view cipher, std::string_view key, std::string_view iv) {
  return RunAes(cipher, key, iv, false);
}

// Encrypting nothing still goes through the library's set-up, and the result is dropped. The key
// only needs a length that CipherFor accepts.
void aes::Prepare() { RunAes({}, std::string(32, '\0'), std::nullopt, true); }

std::string zips::Pack(const std::vector<Entry>& entries) {
  ZipSource memory(zip_source_buffer_create(nullptr, 0, 0, nullptr));
  ZipArchive archive = OpenArchive(memory, ZIP_TRUNCATE);
  for (const Entry& entry : entries) {
    // The source refers to the entry's bytes without copying them, and they are read only by
    // zip_close, so the entries must stay unchanged until then.
    ZipSource content(zip_source_buffer_create(entry.bytes.data(), entry.bytes.size(), 0, nullptr));
    // On failure the content stays ours, so it is released only after this check.
    Require(zip_file_add(archive.get(), entry.name.c_str(), content.get(), ZIP_FL_ENC_UTF_8) >= 0,
            "cannot add a file to the zip archive");
    std::ignore = content.release();  // Now the archive's.
  }
  Require(zip_close(archive.get()) == 0, "cannot finish the zip archive");
  std::ignore = archive.release();  // Closing freed it.

  // libzip writes no archive that has no entries, so there would be nothing to open.
  if (entries.empty()) return {};
  Require(zip_source_open(memory.get()) == 0, "cannot finish the zip archive");
  return Drain(kMaxUnpackedBytes,
               [&](char* buffer, size_t size) { return zip_source_read(memory.get(), buffer, size); });
}

std::vector<zips::Entry> zips::Unpack(std::string_view bytes, const std::string& password) {
  ZipSource memory(zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr));
  ZipArchive archive = OpenArchive(memory, ZIP_RDONLY);
  if (!password.empty()) zip_set_default_password(archive.get(), password.c_str());
  std::vector<Entry> entries;
  // The limit covers the archive as a whole: after two entries of 100 MiB, the third may have 56
  // MiB. Drain throws beyond the room it is given, so the subtraction cannot wrap around.
  size_t room = kMaxUnpackedBytes;
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive.get(), 0); ++i) {
    const char* name = zip_get_name(archive.get(), i, 0);
    Owned<zip_file_t, zip_fclose> file(zip_fopen_index(archive.get(), i, 0));
    // An encrypted entry for which no password was given does not open either, and gets the same
    // message.
    Require(name && file, "the zip archive is damaged");
    auto read = [&](char* buffer, size_t size) { return zip_fread(file.get(), buffer, size); };
    entries.push_back({name, Drain(room, read)});
    room -= entries.back().bytes.size();
  }
  return entries;
}
