#pragma once
// The fonts texts are measured and drawn with, found on the system by name,
// with fallbacks per glyph.
//
// Names: "LeagueSpartan-Bold", "Quicksand-Bold" (the default: an empty or
// unknown name takes it, an unknown one with a warning once), "DejaVuSans",
// or a font file (a name ending in .ttf, .otf or .ttc, found through
// FileUtils). System fonts are looked up through fontconfig, then at their
// Debian paths; one that is found nowhere is named once in an error message
// with the package that holds it, and its texts take the next font of the
// chain. Every text runs through a chain of faces: the named font, then
// WenQuanYi Micro Hei (other scripts: a player's name may be in any), then
// DejaVu Sans (the last fallback); each character takes the first face that
// has a glyph for it, so a line is split into runs of one face each.
//
// Sizes are in pixels per em; a face is opened once per size. Rendered lines
// are white on transparent (a backend tints them by the text's colour), so
// one rendering serves every colour and opacity of a text.
//
// Process-wide (instance()), main thread only; the first use starts SDL_ttf.
// Nothing here calls back into the engine, except FileUtils for font files.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Size.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

class FontLibrary {
public:
    static FontLibrary& instance();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The file a font name stands for ("" when it is found nowhere).
    std::string fileFor(const std::string& fontName);
    // The canonical key of a font name: the file of its first face that exists
    // (so "" and "Quicksand-Bold" share cached lines).
    std::string keyFor(const std::string& fontName);

    // Size of a text at `fontSize` points (= pixels at scale 1): the widest
    // line × the lines' count × the line height; lines split at '\n'.
    // Zero size when no font at all can be opened.
    Size measure(const std::string& text, const std::string& fontName, float fontSize);
    // Width in pixels of one line (no '\n') at `pixelSize`.
    float lineWidth(const std::string& line, const std::string& fontName, int pixelSize);
    // The distance from one line's top to the next one's, in pixels.
    int lineSkip(const std::string& fontName, int pixelSize);
    // One line rendered white with its alpha, ARGB8888; nullptr for an empty
    // line or when no font can be opened. The caller frees it.
    SDL_Surface* renderLine(const std::string& line, const std::string& fontName, int pixelSize);

    // Whether SDL_ttf could start.
    bool ready() const { return ready_; }

private:
    FontLibrary();
    ~FontLibrary();

    struct Run {
        TTF_Font* font = nullptr;
        std::string text;
    };
    // The faces a text in `fontName` runs through, in order, opened at `pixelSize`.
    std::vector<TTF_Font*> chain(const std::string& fontName, int pixelSize);
    TTF_Font* face(const std::string& file, int pixelSize);
    std::vector<Run> runs(const std::string& line, const std::vector<TTF_Font*>& faces);
    std::string systemFontFile(const std::string& canonicalName);

    bool ready_ = false;
    std::map<std::string, std::string> files_;        // font name -> file ("" = none)
    std::map<std::pair<std::string, int>, TTF_Font*> faces_;
    std::vector<std::string> warned_;                 // names already named in a message
};

}  // namespace engine::sdl
