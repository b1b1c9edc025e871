#pragma once
// The fonts texts are measured and drawn with in the browser: the game's font
// files, which the page loads as web fonts (FontFace) under the family
// "wl-NAME" and also writes to /fonts/ in the file system before the game
// starts (see cli/web/shell.js).
//
// Names: "LeagueSpartan-Bold", "Quicksand-Bold" (the default: an empty or
// unknown name takes it, an unknown one with a warning once) and
// "DejaVuSans". Each text runs through the named family, then DejaVu Sans,
// then the browser's own fallback (other scripts: a player's name may be in
// any), character by character, as the browser does.
//
// Widths come from the browser's measureText; a line's height, ascent and line
// skip from the font file's own metrics (hhea), rounded as the desktop's text
// library rounds them, so labels get the sizes the desktop gives them.
// Process-wide (instance()), main thread only.
#include <map>
#include <string>
#include <vector>

#include "engine/base/Size.h"

namespace engine::web {

struct LineMetrics {
    int ascent = 0;    // pixels from a line's top to its baseline
    int descent = 0;   // pixels from the baseline to its bottom
    int lineSkip = 0;  // pixels from one line's top to the next one's
};

class WebFonts {
public:
    static WebFonts& instance();
    WebFonts(const WebFonts&) = delete;
    WebFonts& operator=(const WebFonts&) = delete;

    // The CSS font of a name at a pixel size: `PXpx "wl-NAME", "wl-DejaVuSans", sans-serif`.
    std::string cssFont(const std::string& fontName, int pixelSize);
    // The known name a font name stands for (the default for unknown ones).
    std::string canonical(const std::string& fontName);
    LineMetrics metrics(const std::string& fontName, int pixelSize);
    // Width in pixels of one line (no '\n') at `pixelSize`.
    float lineWidth(const std::string& line, const std::string& fontName, int pixelSize);
    // As the desktop's FontLibrary::measure: widest line × lines × line skip.
    Size measure(const std::string& text, const std::string& fontName, float fontSize);

private:
    WebFonts() = default;
    struct Units {
        bool read = false;
        int unitsPerEm = 0, ascender = 0, descender = 0, lineGap = 0;
    };
    const Units& units(const std::string& canonicalName);

    std::map<std::string, Units> units_;
    std::vector<std::string> warned_;
};

// The metrics of an OpenType/TrueType file's bytes (its head and hhea
// tables); false when they are not a font it can read.
bool readFontUnits(const std::string& bytes, int& unitsPerEm, int& ascender, int& descender, int& lineGap);

}  // namespace engine::web
