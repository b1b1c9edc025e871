#pragma once
// The art folder (res/art): the palette, the SVG sources and the manifest
// (art.json) that says which source makes which frame of which sheet, which
// pictures stand alone and which bitmap fonts are made.
//
// art.json:
//   { "sheets":   [ { "name": "UICom", "folder": "UI",
//                     "frames": [ { "frame": "panel_dark.png", "svg": "ui/panel.svg",
//                                   "vars": { "fill": "{{panel}}" } },
//                                 { "each": { "L": "ABC" }, "frame": "{L}.png",
//                                   "svg": "fight/ring_letter.svg" } ] } ],
//     "pictures": [ { "file": "UIImage/bg_sky.png", "svg": "pictures/bg_sky.svg" } ],
//     "fonts":    [ { "file": "UI/num_gold.fnt", "svg": "fonts/num_gold.svg",
//                     "chars": "0123456789", "size": 40 } ] }
// "each" makes one frame per element of its one key (a string: each character;
// an array: each string), with "{KEY}" replaced in "frame", "svg" and the
// values of "vars", and the element given to the source as {{KEY}}.
// Paths are relative to the art folder; "folder" and "file" to the built
// resource folder.
#include <map>
#include <string>
#include <vector>

#include "tools/sheetgen/Palette.h"
#include "tools/sheetgen/Template.h"

namespace sheetgen {

struct FrameSpec {
    std::string frame;  // the frame name in the sheet
    std::string svg;    // source, relative to the art folder
    Names vars;         // the source's own template names
};

struct SheetSpec {
    std::string name;
    std::string folder;
    std::vector<FrameSpec> frames;
};

struct PictureSpec {
    std::string file;
    std::string svg;
    Names vars;
};

struct FontSpec {
    std::string file;   // the .fnt, relative to the resource folder; its picture beside it (.png)
    std::string svg;    // one glyph's source, given {{char}}, {{size}}, {{x}}, {{baseline}}, {{width}}, {{height}}
    std::string chars;  // UTF-8; ASCII here
    int size = 40;      // em size in pixels
};

class Art {
public:
    // Reads the palette and the manifest of the folder. False with `error`
    // naming the file and key on any problem (a frame named twice in a sheet too).
    bool load(const std::string& folder, std::string* error);

    const std::string& folder() const { return folder_; }
    const Palette& palette() const { return palette_; }
    const std::vector<SheetSpec>& sheets() const { return sheets_; }
    const std::vector<PictureSpec>& pictures() const { return pictures_; }
    const std::vector<FontSpec>& fonts() const { return fonts_; }
    const SheetSpec* sheet(const std::string& name) const;
    const PictureSpec* picture(const std::string& file) const;
    const FontSpec* font(const std::string& file) const;

    // The source `svg` expanded with `vars` and the palette.
    bool expandSource(const std::string& svg, const Names& vars, std::string& out, std::string* error) const;

private:
    std::string folder_;
    Palette palette_;
    std::vector<SheetSpec> sheets_;
    std::vector<PictureSpec> pictures_;
    std::vector<FontSpec> fonts_;
};

bool readTextFile(const std::string& path, std::string& out);

}  // namespace sheetgen
