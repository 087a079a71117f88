/*
 * Finds characters in the installed fonts through Fontconfig, and has FreeType turn their glyphs
 * into distance fields and emoji pictures. `Find` gives a character's glyph id, which
 * `DistanceField` splits again into family and index to load the glyph. The object has its own
 * `Faces` and a cache of fields. The methods for other threads use a `Faces` per thread instead
 * and leave that cache alone, while the matched font files are shared by all.
 */
#include "engine/render/fonts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>

#include "engine/render/text_layout.h"
#include FT_FREETYPE_H
#include FT_MODULE_H

namespace render {
namespace {

enum Family { kLatin, kChinese, kEmoji, kFamilyCount };
constexpr int kFamilyShift = 24;  // A glyph id is its family above its index in the face.
constexpr char32_t kReplacement = 0xFFFD;

struct FontFile {
  std::string path;
  int index = 0;
};

// Fontconfig answers with the closest font it has, which may be another than the one named. The
// path stays empty if it finds none.
FontFile Match(FcConfig* config, const char* name) {
  FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(name));
  FcConfigSubstitute(config, wanted, FcMatchPattern);
  FcDefaultSubstitute(wanted);
  FcResult result;
  FontFile file;
  if (FcPattern* found = FcFontMatch(config, wanted, &result)) {
    FcChar8* path = nullptr;
    // The pattern owns this string, so it is copied before the pattern is destroyed.
    if (FcPatternGetString(found, FC_FILE, 0, &path) == FcResultMatch)
      file.path = reinterpret_cast<char*>(path);
    FcPatternGetInteger(found, FC_INDEX, 0, &file.index);
    FcPatternDestroy(found);
  }
  FcPatternDestroy(wanted);
  return file;
}

const FontFile& FileOf(Family family) {
  // Matched once, on first use. The language makes other threads wait for a static's
  // initialization, so they can all read the result.
  static const auto files = [] {
    FcConfig* config = FcInitLoadConfigAndFonts();
    std::array<FontFile, kFamilyCount> found = {Match(config, "Quicksand:bold"),
                                                Match(config, "Noto Sans CJK SC:bold"),
                                                Match(config, "Noto Color Emoji")};
    FcConfigDestroy(config);
    return found;
  }();
  return files[family];
}

// Decides just whether the emoji font is asked first; `Look` still tries it last for other
// characters.
bool LooksLikeEmoji(char32_t code) { return code >= 0x1F000 || (code >= 0x2600 && code < 0x27C0); }

}  // namespace

// The faces of one thread: a face of the font library serves one thread at a time.
struct Fonts::Faces {
  Faces() {
    if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("Cannot start the font library");
    const FT_Int spread = std::lround(kTextFieldSpread * kFieldEm);
    FT_Property_Set(library, "bsdf", "spread", &spread);
  }
  Faces(const Faces&) = delete;
  Faces& operator=(const Faces&) = delete;
  ~Faces() { FT_Done_FreeType(library); }

  // Null if the font is not installed.
  FT_Face Get(Family family) {
    // An empty entry has not been tried yet, while a null face has failed, and is not tried again.
    if (opened[family]) return *opened[family];
    FT_Face face = nullptr;
    if (FT_New_Face(library, FileOf(family).path.c_str(), FileOf(family).index, &face) == 0) {
      // A face made of bitmaps cannot be set to any size, so its first built-in one is taken.
      FT_IS_SCALABLE(face) ? FT_Set_Pixel_Sizes(face, 0, kFieldEm) : FT_Select_Size(face, 0);
    }
    opened[family] = face;
    return face;
  }

  uint32_t IndexOf(Family family, char32_t code) {
    // FreeType's index 0 means that the face lacks the character.
    return Get(family) ? FT_Get_Char_Index(Get(family), code) : 0;
  }

  Character Describe(Family family, uint32_t index) {
    if (family == kEmoji) return {.isEmoji = true};
    FT_Face face = Get(family);
    // Unscaled metrics are in font units, so the advance becomes a share of the em: 600 units of
    // 1000 give 0.6.
    if (!face || FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE) != 0) return {};
    return {uint32_t(family) << kFamilyShift | index, float(face->glyph->advance.x) / face->units_per_EM};
  }

  Character Look(char32_t code) {
    if (LooksLikeEmoji(code) && IndexOf(kEmoji, code)) return Describe(kEmoji, 0);
    for (Family family : {kLatin, kChinese, kEmoji}) {
      if (uint32_t index = IndexOf(family, code)) return Describe(family, index);
    }
    // A character in none of the fonts shows as a question mark.
    return Describe(kLatin, IndexOf(kLatin, '?'));
  }

  // Characters that fell back are remembered too. The reference stays good as the map grows, since
  // an `unordered_map` does not move its elements.
  const Character& Find(char32_t code) {
    auto [entry, isNew] = characters.try_emplace(code);
    if (isNew) entry->second = Look(code);
    return entry->second;
  }

  FT_Library library = nullptr;
  std::array<std::optional<FT_Face>, kFamilyCount> opened;
  std::unordered_map<char32_t, Character> characters;
};

Fonts::Fonts() : _faces(std::make_unique<Faces>()) {}

Fonts::~Fonts() = default;

const Fonts::Character& Fonts::Find(char32_t code) { return _faces->Find(code); }

const Fonts::Field& Fonts::DistanceField(uint32_t glyph) {
  const auto [entry, isNew] = _fields.try_emplace(glyph);
  if (isNew) entry->second = MakeDistanceField(*_faces, glyph);
  return entry->second;
}

Fonts::Faces& Fonts::ThisThreadsFaces() {
  // Made at a thread's first call and freed when the thread ends.
  thread_local Faces faces;
  return faces;
}

Fonts::Character Fonts::FindOnThisThread(char32_t code) { return ThisThreadsFaces().Find(code); }

Fonts::Field Fonts::DistanceFieldOnThisThread(uint32_t glyph) {
  return MakeDistanceField(ThisThreadsFaces(), glyph);
}

Fonts::Field Fonts::MakeDistanceField(Faces& faces, uint32_t glyph) {
  // Undoes the packing in `Describe`: 0x01000005 is family 1, `kChinese`, and index 5.
  FT_Face face = faces.Get(static_cast<Family>(glyph >> kFamilyShift));
  const uint32_t index = glyph & ((1u << kFamilyShift) - 1);
  // By way of a coverage bitmap: the field made straight from the outline breaks where contours overlap.
  if (!face || FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_RENDER) != 0) return {};
  // A glyph without ink, such as a space, has no rows and gets an empty field. For the others the
  // coverage just rendered becomes the source of the distance field.
  if (face->glyph->bitmap.rows == 0 || FT_Render_Glyph(face->glyph, FT_RENDER_MODE_SDF) != 0) return {};

  const FT_Bitmap& source = face->glyph->bitmap;
  Field field{Bitmap(source.width, source.rows)};
  for (int y = 0; y < field.pixels.height; ++y) {
    for (int x = 0; x < field.pixels.width; ++x) {
      // All four channels get the distance. Rows are stepped by `pitch`, which can exceed the
      // width.
      std::memset(field.pixels.At(x, y), source.buffer[y * source.pitch + x], 4);
    }
  }
  // `bitmap_top` is the height of the top row above the baseline: a top of 30 and a height of 40
  // put the bottom 10 pixels below it. The division turns pixels into ems.
  field.bottomLeft =
      Vec2(face->glyph->bitmap_left, face->glyph->bitmap_top - field.pixels.height) / float(kFieldEm);
  return field;
}

bool Fonts::HasEmoji(char32_t code) { return _faces->IndexOf(kEmoji, code) != 0; }

Bitmap Fonts::Emoji(char32_t code) {
  // Returned blank, at full size, when the emoji cannot be loaded in colour.
  Bitmap picture(kEmojiSize, kEmojiSize);
  FT_Face face = _faces->Get(kEmoji);
  if (!face || FT_Load_Char(face, code, FT_LOAD_COLOR) != 0) return picture;
  const FT_Bitmap& source = face->glyph->bitmap;
  if (source.pixel_mode != FT_PIXEL_MODE_BGRA) return picture;

  Bitmap glyph(source.width, source.rows);
  for (int y = 0; y < glyph.height; ++y) {
    std::memcpy(glyph.At(0, y), source.buffer + y * source.pitch, glyph.width * 4);
    // FreeType gives blue first and colours multiplied by alpha, while `Bitmap` holds red first
    // and straight alpha.
    for (int x = 0; x < glyph.width; ++x) std::swap(glyph.At(x, y)[0], glyph.At(x, y)[2]);
  }
  glyph.Unpremultiply();
  // A glyph larger than the picture gets a negative offset, and `Paste` crops it evenly.
  picture.Paste(glyph, (kEmojiSize - glyph.width) / 2, (kEmojiSize - glyph.height) / 2);
  return picture;
}

// Decodes one UTF-8 character and removes it from `text`, which must not be empty. The lead byte's
// high ones give the length: E2 82 AC has three, leaving 2 from the lead, then 0x82, then 0x20AC.
char32_t TakeCharacter(std::string_view& text) {
  const auto lead = static_cast<uint8_t>(text.front());
  text.remove_prefix(1);
  const int length = std::countl_one(lead);
  if (length == 0) return lead;
  if (length == 1 || length > 4) return kReplacement;
  char32_t code = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    // The byte that breaks the sequence stays in `text`, to be read as the start of the next
    // character.
    if (text.empty() || (text.front() & 0xC0) != 0x80) return kReplacement;
    code = code << 6 | (text.front() & 0x3F);
    text.remove_prefix(1);
  }
  return code;
}

}  // namespace render
