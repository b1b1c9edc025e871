#pragma once
// Pictures in memory (cairo's premultiplied ARGB32), SVG text rendered into
// them with librsvg, and the rectangle packing of sprite sheets (stb_rect_pack).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace sheetgen {

class Image {
public:
    Image() = default;
    Image(int width, int height);  // transparent
    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return !surface_; }
    cairo_surface_t* surface() const { return surface_.get(); }
    // Premultiplied 0xAARRGGBB at (x, y); 0 outside.
    uint32_t pixel(int x, int y) const;
    // The smallest box holding every pixel whose alpha is above `threshold`;
    // false when there is none.
    bool inkBounds(int& x, int& y, int& w, int& h, int threshold = 0) const;
    // Copies `src` with its top-left corner at (x, y).
    void blit(const Image& src, int x, int y);
    Image crop(int x, int y, int w, int h) const;
    bool writePng(const std::string& path, std::string* error) const;
    bool readPng(const std::string& path, std::string* error);

private:
    int width_ = 0, height_ = 0;
    std::shared_ptr<cairo_surface_t> surface_;
};

// Renders an SVG document at its own size (its width and height, in pixels).
// `source` names it in errors (a parse error, a document without a size).
bool renderSvg(const std::string& svg, const std::string& source, Image& out, std::string* error);

struct PackItem {
    int width = 0, height = 0;
    int x = 0, y = 0;  // filled by packRects
};

// Places every item without overlap, `padding` transparent pixels around each,
// on the smallest power-of-two page (by area, then the squarer) up to
// `maxSide`. False with `error` when they do not fit.
bool packRects(std::vector<PackItem>& items, int padding, int maxSide, int& pageWidth, int& pageHeight,
               std::string* error);

}  // namespace sheetgen
