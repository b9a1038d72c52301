/*
 * Looks for a font file in two steps: a fixed path first, then a fontconfig query when no regular
 * file is there. Failures along the way end in an empty path, never in an error for the caller to
 * handle.
 */
#include "platform/sdl/font_file.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace platform::sdl {

namespace {

constexpr const char* kDebianFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

std::filesystem::path AskFontconfig() {
    if (!FcInit()) return {};
    std::filesystem::path found;
    FcPattern* pattern =
        FcNameParse(reinterpret_cast<const FcChar8*>("WenQuanYi Micro Hei:lang=zh-cn"));
    if (!pattern) return {};
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* file = nullptr;
        FcLangSet* languages = nullptr;
        // The best match may be any font: only one with Chinese glyphs will do.
        bool chinese = FcPatternGetLangSet(match, FC_LANG, 0, &languages) == FcResultMatch &&
                       FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>("zh-cn")) !=
                           FcLangDifferentLang;
        if (chinese && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            // The string belongs to the match pattern, so it is copied into the path before that
            // pattern is destroyed.
            found = reinterpret_cast<const char*>(file);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return found;
}

}  // namespace

std::filesystem::path FindFontFile() {
    std::error_code error;
    // The error_code overload reports an unreadable path as false instead of throwing, and the
    // search goes on.
    if (std::filesystem::is_regular_file(kDebianFont, error)) return kDebianFont;
    return AskFontconfig();
}

}  // namespace platform::sdl
