#pragma once
// What sheetgen makes from the art folder: a sprite sheet (a PNG and a plist
// in the layout SpriteFrameCache reads), a lone picture, a bitmap font (a .fnt
// in the layout BMFont reads and its page), and a contact sheet of a built
// sprite sheet for review.
#include <string>
#include <vector>

#include "tools/sheetgen/Art.h"
#include "tools/sheetgen/Raster.h"

namespace sheetgen {

struct PackedFrame {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
};

// The plist text of a sheet whose page `texture` (a file name beside the plist)
// is pageWidth × pageHeight.
std::string sheetPlist(const std::vector<PackedFrame>& frames, const std::string& texture, int pageWidth,
                       int pageHeight);

// Renders every frame of `sheet`, packs them and writes
// OUT/<folder>/<name>.png and .plist. With `contact` not empty, also writes
// that contact sheet.
bool buildSheet(const Art& art, const SheetSpec& sheet, const std::string& outDir, const std::string& contact,
                std::string* error);
bool buildPicture(const Art& art, const PictureSpec& picture, const std::string& outDir, std::string* error);
// `fontFile` is the TTF/OTF whose metrics (advances, line height, kerning)
// the glyphs' sources draw with.
bool buildFont(const Art& art, const FontSpec& font, const std::string& fontFile, const std::string& outDir,
               std::string* error);

// Frames laid out in a grid on a checked backdrop, each with its name.
bool writeContactSheet(const std::vector<std::pair<std::string, Image>>& frames, const std::string& title,
                       const std::string& path, std::string* error);

// "a/b/c.png" -> creates "a/b".
bool makeParentFolder(const std::string& path, std::string* error);

}  // namespace sheetgen
