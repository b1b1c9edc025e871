/*
 * Renders expanded SVG sources and writes them out as sprite sheets, single pictures, bitmap fonts
 * and contact sheets. Sheets and fonts follow the same path: expand and render each piece, pack
 * the sizes into a page, copy the pieces to their packed places, then write the image and the text
 * file describing it. Pieces and pack items are matched by index, so their order must stay the
 * same between packing and writing. Output goes to a temporary name and is then renamed, and the
 * first failure ends the build with false.
 */
#include "tools/sheetgen/Build.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stb/stb_truetype.h>

namespace sheetgen {

namespace {

constexpr int kPadding = 2;     // transparent pixels around each frame, so sampling never bleeds
constexpr int kMaxPage = 4096;

bool fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

// Builds a new string one character at a time, so the ampersand of an entity it has just added is
// not escaped again. It serves the plist's names and also the character that buildFont places in
// SVG text, where a bare < or & would break the markup.
std::string xmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += c;
        }
    }
    return out;
}

bool writeText(const std::string& path, const std::string& text, std::string* error) {
    if (!makeParentFolder(path, error)) return false;
    // Written beside and renamed, so a failed build never leaves half a file.
    const std::string temp = path + ".part";
    {
        // The inner block closes the stream before the rename, so the file is complete and no
        // longer held open when it takes its final name.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        // One test covers a failed open, a failed write and a full disk, because a stream that has
        // failed stays failed until flush is checked.
        if (!out.flush()) return fail(error, path + ": cannot write");
    }
    std::error_code ec;
    // The temporary file sits in the same folder as the target, so the rename stays within one
    // file system and replaces an older file in one step.
    std::filesystem::rename(temp, path, ec);
    if (ec) return fail(error, path + ": cannot write (" + ec.message() + ")");
    return true;
}

bool writePngAtomically(const Image& image, const std::string& path, std::string* error) {
    if (!makeParentFolder(path, error)) return false;
    const std::string temp = path + ".part";
    if (!image.writePng(temp, error)) return false;
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) return fail(error, path + ": cannot write (" + ec.message() + ")");
    return true;
}

std::string baseName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// An empty extension strips the old one: "UI/num_gold.fnt" becomes "UI/num_gold" with "" and
// "UI/num_gold.png" with ".png".
std::string withExtension(const std::string& path, const std::string& extension) {
    return std::filesystem::path(path).replace_extension(extension).string();
}

}  // namespace

// A path without a folder part needs nothing made, and a folder that already exists is not an
// error.
bool makeParentFolder(const std::string& path, std::string* error) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (parent.empty()) return true;
    std::error_code ec;
    std::filesystem::create_directories(parent, ec);
    if (ec) return fail(error, parent.string() + ": cannot make the folder (" + ec.message() + ")");
    return true;
}

std::string sheetPlist(const std::vector<PackedFrame>& frames, const std::string& texture, int pageWidth,
                       int pageHeight) {
    std::ostringstream s;
    s << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
    // A sorted copy makes the order in the plist depend on the names alone, not on the order in
    // the manifest. The caller's list is left as it is.
    std::vector<PackedFrame> sorted = frames;
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    for (const auto& f : sorted) {
        // Frames are stored whole and upright, so the offset is zero, nothing is rotated and the
        // source size equals the packed size. A 64x32 frame at 2,2 is written as {{2,2},{64,32}}
        // with a source size of {64,32}.
        s << "    <key>" << xmlEscape(f.name) << "</key>\n    <dict>\n"
          << "      <key>frame</key><string>{{" << f.x << "," << f.y << "},{" << f.width << "," << f.height
          << "}}</string>\n"
          << "      <key>offset</key><string>{0,0}</string>\n"
          << "      <key>rotated</key><false/>\n"
          << "      <key>sourceSize</key><string>{" << f.width << "," << f.height << "}</string>\n"
          << "    </dict>\n";
    }
    s << "  </dict>\n  <key>metadata</key>\n  <dict>\n"
      << "    <key>format</key><integer>2</integer>\n"
      << "    <key>realTextureFileName</key><string>" << xmlEscape(texture) << "</string>\n"
      << "    <key>size</key><string>{" << pageWidth << "," << pageHeight << "}</string>\n"
      << "    <key>textureFileName</key><string>" << xmlEscape(texture) << "</string>\n"
      << "  </dict>\n</dict>\n</plist>\n";
    return s.str();
}

bool buildSheet(const Art& art, const SheetSpec& sheet, const std::string& outDir, const std::string& contact,
                std::string* error) {
    std::vector<std::pair<std::string, Image>> pictures;
    // Everything is rendered before the first file is written, so a bad source leaves the sheet's
    // earlier output untouched.
    for (const auto& frame : sheet.frames) {
        std::string svg;
        if (!art.expandSource(frame.svg, frame.vars, svg, error)) return false;
        Image image;
        // The label carries the frame name as well as the path, since one source may draw many
        // frames and the path alone would not tell which one failed.
        if (!renderSvg(svg, art.folder() + "/" + frame.svg + " (" + frame.frame + ")", image, error)) return false;
        pictures.emplace_back(frame.frame, std::move(image));
    }
    std::vector<PackItem> items;
    for (const auto& [name, image] : pictures) items.push_back({image.width(), image.height(), 0, 0});
    int pageWidth = 0, pageHeight = 0;
    std::string why;
    if (!packRects(items, kPadding, kMaxPage, pageWidth, pageHeight, &why))
        return fail(error, "sheet " + sheet.name + ": " + why);
    Image page(pageWidth, pageHeight);
    std::vector<PackedFrame> frames;
    for (size_t i = 0; i < pictures.size(); ++i) {
        // items[i] must still describe pictures[i] here; packRects is relied on to fill in
        // positions without reordering the list.
        page.blit(pictures[i].second, items[i].x, items[i].y);
        frames.push_back({pictures[i].first, items[i].x, items[i].y, items[i].width, items[i].height});
    }
    const std::string base = outDir + "/" + sheet.folder + "/" + sheet.name;
    if (!writePngAtomically(page, base + ".png", error)) return false;
    if (!writeText(base + ".plist", sheetPlist(frames, sheet.name + ".png", pageWidth, pageHeight), error))
        return false;
    // Comes last, so a failure here returns false although the sheet's image and plist are already
    // in place.
    if (!contact.empty() && !writeContactSheet(pictures, sheet.name, contact, error)) return false;
    return true;
}

bool buildPicture(const Art& art, const PictureSpec& picture, const std::string& outDir, std::string* error) {
    std::string svg;
    if (!art.expandSource(picture.svg, picture.vars, svg, error)) return false;
    Image image;
    if (!renderSvg(svg, art.folder() + "/" + picture.svg, image, error)) return false;
    return writePngAtomically(image, outDir + "/" + picture.file, error);
}

bool buildFont(const Art& art, const FontSpec& font, const std::string& fontFile, const std::string& outDir,
               std::string* error) {
    std::string ttf;
    if (!readTextFile(fontFile, ttf)) return fail(error, fontFile + ": cannot read");
    // stb_truetype keeps a pointer to these bytes instead of copying them, so the string has to
    // live, unchanged, as long as info is used, which is down to the kerning lookups.
    const auto* data = reinterpret_cast<const unsigned char*>(ttf.data());
    stbtt_fontinfo info;
    const int offset = stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || !stbtt_InitFont(&info, data, offset)) return fail(error, fontFile + ": not a font file");
    // Turns font units into pixels for the em size. With 1000 units per em and size 40 the scale
    // is 0.04, so an ascent of 900 puts the baseline 36 pixels below the top of the line.
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(font.size));
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    const int base = static_cast<int>(std::lround(ascent * scale));
    // The descent is negative in the font's own units, so subtracting it adds to the height: 900,
    // -200 and no gap at scale 0.04 give 44 pixels.
    const int lineHeight = static_cast<int>(std::lround((ascent - descent + lineGap) * scale));

    // Each glyph is drawn on its own canvas with room for outlines and shadows,
    // then cut to what it inked; its offsets keep it where the pen put it.
    const int margin = font.size / 2;
    // At size 40 with a line height of 44 the margin is 20, making the canvas 120 by 84. Ink
    // beyond the canvas is lost, so an outline or shadow has to fit inside the margin.
    const int canvasW = font.size * 2 + 2 * margin, canvasH = lineHeight + 2 * margin;
    struct Glyph {
        int code = 0;
        Image image;
        int xoffset = 0, yoffset = 0, advance = 0;
    };
    std::vector<Glyph> glyphs;
    for (unsigned char c : font.chars) {
        // Index 0 is the font's missing-glyph entry, so it is refused here instead of being drawn
        // as a placeholder box.
        if (!stbtt_FindGlyphIndex(&info, c)) return fail(error, font.file + ": the font has no glyph for '" +
                                                                    std::string(1, static_cast<char>(c)) + "'");
        // The pen starts at the margin, and the baseline lies one margin plus the rounded ascent
        // from the top, 20 + 36 = 56 in the example above. A source must draw at these positions,
        // because the offsets below are measured from the same margin.
        Names vars{{"char", xmlEscape(std::string(1, static_cast<char>(c)))},
                   {"size", std::to_string(font.size)},
                   {"x", std::to_string(margin)},
                   {"baseline", std::to_string(margin + base)},
                   {"width", std::to_string(canvasW)},
                   {"height", std::to_string(canvasH)}};
        std::string svg;
        if (!art.expandSource(font.svg, vars, svg, error)) return false;
        Image canvas;
        if (!renderSvg(svg, art.folder() + "/" + font.svg + " ('" + std::string(1, static_cast<char>(c)) + "')",
                       canvas, error))
            return false;
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, c, &advance, &bearing);
        Glyph g;
        g.code = c;
        // The advance comes from the font and not from the ink, so outlines and shadows do not
        // push the letters apart.
        g.advance = static_cast<int>(std::lround(advance * scale));
        int x = 0, y = 0, w = 0, h = 0;
        if (canvas.inkBounds(x, y, w, h)) {
            g.image = canvas.crop(x, y, w, h);
            // Taking the margin off turns a canvas position into a distance from the pen. Ink
            // starting at x 17 with a margin of 20 gives -3, which is normal for an outline that
            // reaches left of the pen.
            g.xoffset = x - margin;
            g.yoffset = y - margin;
        } else {
            g.image = Image(1, 1);  // a space: nothing to draw, still an advance
        }
        glyphs.push_back(std::move(g));
    }
    std::vector<PackItem> items;
    for (const auto& g : glyphs) items.push_back({g.image.width(), g.image.height(), 0, 0});
    int pageW = 0, pageH = 0;
    std::string why;
    if (!packRects(items, kPadding, 1024, pageW, pageH, &why)) return fail(error, font.file + ": " + why);
    Image page(pageW, pageH);
    for (size_t i = 0; i < glyphs.size(); ++i) page.blit(glyphs[i].image, items[i].x, items[i].y);

    const std::string pageFile = baseName(withExtension(font.file, ".png"));
    std::ostringstream fnt;
    fnt << "info face=\"" << baseName(withExtension(font.file, "")) << "\" size=" << font.size
        << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=" << kPadding
        << "," << kPadding << "\n"
        << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << pageW << " scaleH=" << pageH
        << " pages=1 packed=0\n"
        << "page id=0 file=\"" << pageFile << "\"\n"
        << "chars count=" << glyphs.size() << "\n";
    // Uses the same index for glyph and item as the blit loop, so the rectangles written here
    // match the page.
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const auto& g = glyphs[i];
        fnt << "char id=" << g.code << " x=" << items[i].x << " y=" << items[i].y << " width=" << items[i].width
            << " height=" << items[i].height << " xoffset=" << g.xoffset << " yoffset=" << g.yoffset
            << " xadvance=" << g.advance << " page=0 chnl=15\n";
    }
    std::vector<std::string> kernings;
    // Looks at ordered pairs, a glyph with itself included, since the kerning of "AV" differs from
    // that of "VA". The lines are collected first because their number has to be written ahead of
    // them.
    for (const auto& a : glyphs)
        for (const auto& b : glyphs) {
            const int k = static_cast<int>(std::lround(stbtt_GetCodepointKernAdvance(&info, a.code, b.code) * scale));
            // Adjustments that round to zero pixels are left out: -12 units at scale 0.04 is -0.48
            // and is dropped, while -30 units is -1.2 and is kept as -1.
            if (k != 0)
                kernings.push_back("kerning first=" + std::to_string(a.code) + " second=" + std::to_string(b.code) +
                                   " amount=" + std::to_string(k));
        }
    fnt << "kernings count=" << kernings.size() << "\n";
    for (const auto& k : kernings) fnt << k << "\n";

    const std::string out = outDir + "/" + font.file;
    if (!writePngAtomically(page, withExtension(out, ".png"), error)) return false;
    return writeText(out, fnt.str(), error);
}

bool writeContactSheet(const std::vector<std::pair<std::string, Image>>& frames, const std::string& title,
                       const std::string& path, std::string* error) {
    // Cells fit the widest frame up to 256 px; larger frames are shown scaled down.
    constexpr int kCell = 200, kLabel = 22, kColumns = 6, kTitle = 40;
    // Rounds up, so a partly filled last row still gets its space: 13 frames make (13 + 5) / 6 = 3
    // rows. No frames make no rows, leaving just the title band.
    const int rows = static_cast<int>((frames.size() + kColumns - 1) / kColumns);
    Image sheet(kColumns * kCell, kTitle + rows * (kCell + kLabel));
    cairo_t* cr = cairo_create(sheet.surface());
    // A checked backdrop in two mid tones, so white and dark pictures both show.
    for (int y = 0; y < sheet.height(); y += 16)
        for (int x = 0; x < sheet.width(); x += 16) {
            const bool dark = ((x / 16) + (y / 16)) % 2 == 0;
            cairo_set_source_rgb(cr, dark ? 0.36 : 0.44, dark ? 0.40 : 0.48, dark ? 0.50 : 0.58);
            cairo_rectangle(cr, x, y, 16, 16);
            cairo_fill(cr);
        }
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_font_size(cr, 24);
    cairo_move_to(cr, 10, 30);
    cairo_show_text(cr, (title + " (" + std::to_string(frames.size()) + " frames)").c_str());
    cairo_set_font_size(cr, 12);
    for (size_t i = 0; i < frames.size(); ++i) {
        const int col = static_cast<int>(i % kColumns), row = static_cast<int>(i / kColumns);
        const int x0 = col * kCell, y0 = kTitle + row * (kCell + kLabel);
        const Image& img = frames[i].second;
        // Small frames keep their size, and a frame whose longer side is over 192 pixels shrinks
        // to 192. A 384x96 frame gets the factor 0.5 and is drawn at 192x48, centred 4 pixels in
        // and 76 down in its cell.
        const double fit = std::min(1.0, (kCell - 8.0) / std::max(img.width(), img.height()));
        // Save and restore keep the shift and scale to this one picture; otherwise the label and
        // the next cells would be moved and shrunk too.
        cairo_save(cr);
        cairo_translate(cr, x0 + (kCell - img.width() * fit) / 2, y0 + (kCell - img.height() * fit) / 2);
        cairo_scale(cr, fit, fit);
        cairo_set_source_surface(cr, img.surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        // The text baseline lies 15 pixels into the 22-pixel band below the cell, so the label
        // stays clear of both the picture and the next row.
        cairo_move_to(cr, x0 + 4, y0 + kCell + 15);
        const std::string label =
            frames[i].first + " " + std::to_string(img.width()) + "x" + std::to_string(img.height());
        cairo_show_text(cr, label.c_str());
    }
    cairo_destroy(cr);
    return writePngAtomically(sheet, path, error);
}

}  // namespace sheetgen
