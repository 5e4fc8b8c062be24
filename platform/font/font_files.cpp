/*
 * Asks fontconfig for the best match to a family and style, then accepts it only if the family
 * that comes back is the one asked for. The answer is copied out of fontconfig's pattern before
 * the checks, so the result owns its strings.
 */
#include "platform/font/font_files.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <mutex>

namespace platform::font {

std::optional<FontFile> FindFontFile(std::string_view family, bool bold, bool italic, std::string* error) {
  // Held for the whole call, so initialisation and every lookup made here run one at a time.
  static std::mutex mutex;
  std::lock_guard lock(mutex);
  static bool ready = FcInit();
  auto fail = [&](std::string why) -> std::optional<FontFile> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (!ready) return fail("fontconfig cannot be initialised");

  // A string_view need not end in a zero byte, which fontconfig's string call needs.
  std::string name(family);
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Both substitutions must come before FcFontMatch, which expects a pattern already completed by
  // them.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return fail("fontconfig finds no font for \"" + name + "\"");

  FontFile out;
  FcChar8* value = nullptr;
  // The strings belong to match and die with it, so they are copied before it is destroyed.
  if (FcPatternGetString(match, FC_FAMILY, 0, &value) == FcResultMatch) out.family = reinterpret_cast<char*>(value);
  if (FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch) out.path = reinterpret_cast<char*>(value);
  int index = 0;
  if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) out.index = index;
  FcPatternDestroy(match);

  // Drawing a stand-in would silently change every layout measured in this font.
  if (strcasecmp(out.family.c_str(), name.c_str()) != 0) {
    return fail("font family \"" + name + "\" is not installed (fontconfig offers \"" + out.family + "\")");
  }
  if (out.path.empty()) return fail("fontconfig gives no file for \"" + name + "\"");
  return out;
}

}  // namespace platform::font
