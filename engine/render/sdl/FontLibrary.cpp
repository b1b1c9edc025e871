/*
 * Turns a font name into measured or rendered lines. fileFor resolves the name to a path, face
 * opens that path at a pixel size, chain collects the faces to try and runs splits a line among
 * them. lineWidth and renderLine both go through chain and runs, so they split a line between
 * faces in the same way. Paths and open faces are cached for the life of the library, failures
 * included, so a missing font is neither searched for nor logged again.
 */
#include "engine/render/sdl/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/render/TextLayout.h"
#include "engine/res/FileUtils.h"

namespace engine::sdl {

namespace {

// family and style drive the fontconfig search and debianPath is tried after it; package serves
// only the error message.
struct KnownFont {
    const char* name;
    const char* family;   // fontconfig family
    const char* style;    // fontconfig style
    const char* debianPath;
    const char* package;
};

constexpr KnownFont kKnown[] = {
    {"LeagueSpartan-Bold", "League Spartan", "Bold", "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf",
     "fonts-league-spartan"},
    {"Quicksand-Bold", "Quicksand", "Bold", "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
     "fonts-quicksand"},
    {"DejaVuSans", "DejaVu Sans", "Book", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "fonts-dejavu-core"},
    {"WenQuanYiMicroHei", "WenQuanYi Micro Hei", "Regular", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
     "fonts-wqy-microhei"},
};
// This name must stay in kKnown: fileFor falls back to it by calling itself, and would never
// return if the default were itself unknown.
constexpr const char* kDefaultFont = "Quicksand-Bold";
constexpr const char* kScriptFallback = "WenQuanYiMicroHei";
constexpr const char* kLastFallback = "DejaVuSans";

const KnownFont* known(const std::string& name) {
    for (const KnownFont& f : kKnown)
        if (name == f.name) return &f;
    return nullptr;
}

// Only `s` is lowered, so `tail` must be given in lower case: "A.TTF" ends with ".ttf", but
// nothing ends with ".TTF".
bool endsWith(const std::string& s, const char* tail) {
    const size_t n = std::strlen(tail);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != tail[i]) return false;
    return true;
}

bool isFontFileName(const std::string& name) {
    return endsWith(name, ".ttf") || endsWith(name, ".otf") || endsWith(name, ".ttc");
}

bool readable(const std::string& path) { return !path.empty() && std::ifstream(path).good(); }

// The file fontconfig gives for the family and style, only when it is that
// family (fontconfig always answers with its closest match).
std::string fontconfigFile(const KnownFont& font) {
    // Loaded once, on the first lookup, since scanning the installed fonts is slow. A failed load
    // is kept too, and every lookup then returns empty, which sends systemFontFile to the Debian
    // path.
    static FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(font.family));
    FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(font.style));
    // fontconfig expects both substitutions before a match: they apply the configured rules and
    // fill in the properties the pattern leaves open.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    std::string file;
    if (match) {
        FcChar8* family = nullptr;
        FcChar8* path = nullptr;
        // Both strings belong to `match`, so the path is copied into `file` before the pattern is
        // destroyed.
        if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
            FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
            std::strcmp(reinterpret_cast<const char*>(family), font.family) == 0)
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

}  // namespace

FontLibrary& FontLibrary::instance() {
    static FontLibrary* library = new FontLibrary();  // lives to the end of the process
    return *library;
}

FontLibrary::FontLibrary() {
    // SDL_ttf may already be running, in which case it is not started again. If it cannot start,
    // face returns null for everything, so chains are empty, widths are zero and renderLine gives
    // nullptr.
    ready_ = TTF_WasInit() > 0 || TTF_Init() == 0;
    if (!ready_) logf(LogLevel::Error, "fonts: SDL_ttf did not start: %s", TTF_GetError());
}

FontLibrary::~FontLibrary() {
    for (auto& entry : faces_)
        if (entry.second) TTF_CloseFont(entry.second);
}

std::string FontLibrary::systemFontFile(const std::string& canonicalName) {
    const KnownFont* font = known(canonicalName);
    if (!font) return {};
    std::string file = fontconfigFile(*font);
    if (!readable(file)) file = font->debianPath;
    if (readable(file)) return file;
    logf(LogLevel::Error, "fonts: '%s' (%s %s) not found through fontconfig nor at %s; install the Debian package %s",
         font->name, font->family, font->style, font->debianPath, font->package);
    return {};
}

// Resolves a name once and remembers the answer under the name as given, so each message below
// appears once per name. A fallback stores the default font's path under the failed name, and both
// then share the same open faces.
std::string FontLibrary::fileFor(const std::string& fontName) {
    auto it = files_.find(fontName);
    if (it != files_.end()) return it->second;
    std::string file;
    if (isFontFileName(fontName)) {
        file = FileUtils::getInstance().fullPathForFilename(fontName);
        if (!readable(file)) {
            logf(LogLevel::Error, "fonts: font file '%s' not found; using %s", fontName.c_str(), kDefaultFont);
            // Goes one level deep at most, because the default is a known font and takes the next
            // branch.
            file = fileFor(kDefaultFont);
        }
    } else if (known(fontName)) {
        file = systemFontFile(fontName);
    } else {
        if (!fontName.empty()) logf(LogLevel::Warning, "fonts: unknown font '%s'; using %s", fontName.c_str(), kDefaultFont);
        file = fileFor(kDefaultFont);
    }
    // An empty path is stored as well; face turns it into a null font, which chain leaves out.
    files_[fontName] = file;
    return file;
}

std::string FontLibrary::keyFor(const std::string& fontName) {
    std::string file = fileFor(fontName);
    if (file.empty()) file = fileFor(kLastFallback);
    return file;
}

// Opens each (file, size) pair once. The library keeps ownership, so callers must not close the
// font they get.
TTF_Font* FontLibrary::face(const std::string& file, int pixelSize) {
    if (!ready_ || file.empty() || pixelSize <= 0) return nullptr;
    const auto key = std::make_pair(file, pixelSize);
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) logf(LogLevel::Error, "fonts: cannot open '%s': %s", file.c_str(), TTF_GetError());
    // A null is remembered too, so a broken file is not opened and logged at every text.
    faces_[key] = font;
    return font;
}

std::vector<TTF_Font*> FontLibrary::chain(const std::string& fontName, int pixelSize) {
    std::vector<TTF_Font*> faces;
    for (const std::string& name : {fontName, std::string(kScriptFallback), std::string(kLastFallback)}) {
        TTF_Font* f = face(fileFor(name), pixelSize);
        // Faces that did not open are skipped, so the front is the first usable face and not
        // necessarily the named one. A repeated face is dropped: "DejaVuSans" gives DejaVu Sans,
        // then WenQuanYi, without DejaVu Sans again at the end.
        if (f && std::find(faces.begin(), faces.end(), f) == faces.end()) faces.push_back(f);
    }
    return faces;
}

// Splits a line so that each run can be handed to SDL_ttf with a single font. If the first face
// lacks only the middle character of "a中b", the result is three runs: "a", "中", "b".
std::vector<FontLibrary::Run> FontLibrary::runs(const std::string& line, const std::vector<TTF_Font*>& faces) {
    std::vector<Run> out;
    if (faces.empty()) return out;
    for (size_t i = 0; i < line.size();) {
        const size_t start = i;
        // The loop has no step of its own: this call must move `i` past the character, and the
        // bytes from `start` to `i` are then copied unchanged.
        const uint32_t cp = nextCodePoint(line, i, 0xFFFD);
        // A character that no face provides stays with the first face, so it still takes part in
        // the line.
        TTF_Font* chosen = faces.front();
        for (TTF_Font* f : faces) {
            if (TTF_GlyphIsProvided32(f, cp)) {
                chosen = f;
                break;
            }
        }
        if (out.empty() || out.back().font != chosen)
            out.push_back({chosen, std::string()});
        out.back().text.append(line, start, i - start);
    }
    return out;
}

float FontLibrary::lineWidth(const std::string& line, const std::string& fontName, int pixelSize) {
    int total = 0;
    for (const Run& run : runs(line, chain(fontName, pixelSize))) {
        int w = 0, h = 0;
        // A run that cannot be sized adds nothing, and the others still count.
        if (TTF_SizeUTF8(run.font, run.text.c_str(), &w, &h) == 0) total += w;
    }
    return static_cast<float>(total);
}

int FontLibrary::lineSkip(const std::string& fontName, int pixelSize) {
    const std::vector<TTF_Font*> faces = chain(fontName, pixelSize);
    // Only the first face decides the spacing, so lines keep the same distance whether or not they
    // hold fallback characters.
    return faces.empty() ? 0 : TTF_FontLineSkip(faces.front());
}

Size FontLibrary::measure(const std::string& text, const std::string& fontName, float fontSize) {
    return measureText(
        text, fontSize, [&](int px) { return lineSkip(fontName, px); },
        [&](const std::string& line, int px) { return lineWidth(line, fontName, px); });
}

// Works in two passes: the first renders each run and finds the total width and the tallest extent
// above and below the baseline, the second copies the pieces side by side onto one surface of that
// size.
SDL_Surface* FontLibrary::renderLine(const std::string& line, const std::string& fontName, int pixelSize) {
    if (line.empty()) return nullptr;
    const std::vector<TTF_Font*> faces = chain(fontName, pixelSize);
    const std::vector<Run> parts = runs(line, faces);
    if (parts.empty()) return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    std::vector<SDL_Surface*> pieces;
    int width = 0, ascent = 0, descent = 0;
    for (const Run& run : parts) {
        SDL_Surface* s = TTF_RenderUTF8_Blended(run.font, run.text.c_str(), white);
        // Kept even when null, so that pieces[i] goes with parts[i] in the second pass.
        pieces.push_back(s);
        if (!s) continue;
        width += s->w;
        ascent = std::max(ascent, TTF_FontAscent(run.font));
        descent = std::max(descent, -TTF_FontDescent(run.font));
    }
    const int height = std::max(ascent + descent, 1);
    SDL_Surface* out = nullptr;
    if (width > 0) out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out) {
        SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
        int x = 0;
        for (size_t i = 0; i < parts.size(); ++i) {
            SDL_Surface* s = pieces[i];
            if (!s) continue;
            // Runs share one baseline: each face's ascent below the line's top.
            SDL_Rect at{x, ascent - TTF_FontAscent(parts[i].font), s->w, s->h};
            // Copies colour and alpha as they are instead of blending them onto the transparent
            // fill.
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(s, nullptr, out, &at);
            // Advances by the piece's own width, since the blit may write a clipped size back into
            // `at`.
            x += s->w;
        }
    }
    // The pieces are freed whether or not the joined surface could be made.
    for (SDL_Surface* s : pieces)
        if (s) SDL_FreeSurface(s);
    return out;
}

}  // namespace engine::sdl
