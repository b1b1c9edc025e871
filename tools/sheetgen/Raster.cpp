/*
 * Pixels live in a cairo surface held by shared_ptr, so copying an Image shares its pixels, and a
 * blit into one copy shows in the other. SVG text and PNG files both end up in the same ARGB32
 * layout, which the pixel readers rely on when they treat each pixel as one 32-bit word. Packing
 * is separate from drawing: it works on sizes alone and gives back positions, and it touches no
 * Image. Functions that can fail return false and pass their message through one helper.
 */
#include "tools/sheetgen/Raster.h"

#include <algorithm>
#include <cstdlib>
#include <cairo.h>
#include <librsvg/rsvg.h>
#include <stb/stb_rect_pack.h>
#include <utility>

namespace sheetgen {

namespace {

// Returns false so that a caller can report and leave in one statement; a null `error` just drops
// the message.
bool fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

// The deleter hands the surface back to cairo when the last Image sharing it goes away.
std::shared_ptr<cairo_surface_t> makeSurface(int w, int h) {
    return std::shared_ptr<cairo_surface_t>(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h),
                                            cairo_surface_destroy);
}

}  // namespace

Image::Image(int width, int height) : width_(width), height_(height), surface_(makeSurface(width, height)) {}

// The flush makes cairo finish pending drawing before memory is read directly. The stride counts
// bytes and may be wider than the row's pixels, so it is applied to the byte pointer before the
// cast to 32-bit words.
uint32_t Image::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    cairo_surface_flush(surface_.get());
    const unsigned char* data = cairo_image_surface_get_data(surface_.get());
    const int stride = cairo_image_surface_get_stride(surface_.get());
    return reinterpret_cast<const uint32_t*>(data + y * stride)[x];
}

bool Image::inkBounds(int& x, int& y, int& w, int& h, int threshold) const {
    if (!surface_) return false;
    cairo_surface_flush(surface_.get());
    const unsigned char* data = cairo_image_surface_get_data(surface_.get());
    const int stride = cairo_image_surface_get_stride(surface_.get());
    // The box starts inside out, so the first pixel found sets all four edges, and a maxX still at
    // -1 means that nothing passed the threshold. The outputs are then left as they were.
    int minX = width_, minY = height_, maxX = -1, maxY = -1;
    for (int row = 0; row < height_; ++row) {
        const uint32_t* line = reinterpret_cast<const uint32_t*>(data + row * stride);
        for (int col = 0; col < width_; ++col) {
            // Alpha is the top byte. The comparison is strict: with threshold 0 an alpha of 1
            // counts, with threshold 8 an alpha of 8 does not.
            if (static_cast<int>(line[col] >> 24) > threshold) {
                minX = std::min(minX, col);
                maxX = std::max(maxX, col);
                minY = std::min(minY, row);
                maxY = std::max(maxY, row);
            }
        }
    }
    if (maxX < 0) return false;
    x = minX;
    y = minY;
    // Both edges are inclusive, hence the + 1: ink in columns 3 to 7 is 5 wide.
    w = maxX - minX + 1;
    h = maxY - minY + 1;
    return true;
}

void Image::blit(const Image& src, int x, int y) {
    if (!surface_ || !src.surface_) return;
    cairo_t* cr = cairo_create(surface_.get());
    // SOURCE replaces the target's pixels, alpha included, instead of blending over them. It also
    // writes transparency wherever the source has no pixels, so without the clip below the paint
    // would erase the rest of the target.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_rectangle(cr, x, y, src.width_, src.height_);
    cairo_clip(cr);
    cairo_set_source_surface(cr, src.surface_.get(), x, y);
    cairo_paint(cr);
    cairo_destroy(cr);
}

Image Image::crop(int x, int y, int w, int h) const {
    Image out(w, h);
    if (!surface_) return out;
    cairo_t* cr = cairo_create(out.surface_.get());
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    // Shifting the source by (-x, -y) brings its pixel (x, y) to (0, 0) of the result. Parts of
    // the box beyond the source come out transparent, and the result has its own surface.
    cairo_set_source_surface(cr, surface_.get(), -x, -y);
    cairo_paint(cr);
    cairo_destroy(cr);
    return out;
}

bool Image::writePng(const std::string& path, std::string* error) const {
    if (!surface_) return fail(error, path + ": nothing to write");
    const cairo_status_t status = cairo_surface_write_to_png(surface_.get(), path.c_str());
    if (status != CAIRO_STATUS_SUCCESS)
        return fail(error, path + ": cannot write (" + cairo_status_to_string(status) + ")");
    return true;
}

bool Image::readPng(const std::string& path, std::string* error) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        // The text is taken before the surface is destroyed, since the status is read from it. A
        // failed read leaves this Image unchanged.
        const std::string why = cairo_status_to_string(cairo_surface_status(s));
        cairo_surface_destroy(s);
        return fail(error, path + ": cannot read (" + why + ")");
    }
    width_ = cairo_image_surface_get_width(s);
    height_ = cairo_image_surface_get_height(s);
    // Keep one layout (ARGB32) whatever the file held.
    surface_ = makeSurface(width_, height_);
    // Drawing goes to a fresh surface, so other Images that shared the old one keep their pixels.
    // The default operator is enough here because the new surface starts transparent.
    cairo_t* cr = cairo_create(surface_.get());
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return true;
}

bool renderSvg(const std::string& svg, const std::string& source, Image& out, std::string* error) {
    GError* gerror = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &gerror);
    if (!handle) {
        const std::string why = gerror ? gerror->message : "unreadable";
        if (gerror) g_error_free(gerror);
        return fail(error, source + ": " + why);
    }
    double w = 0, h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w < 1 || h < 1 || w > 8192 || h > 8192) {
        g_object_unref(handle);
        return fail(error, source + ": the <svg> needs a width and a height in pixels (1..8192)");
    }
    // Sizes round to the nearest pixel, 10.4 to 10 and 10.5 to 11, and the viewport takes the
    // rounded size so the drawing is fitted to the whole image. `out` is replaced before
    // rendering, so a failed render has already discarded its old picture.
    out = Image(static_cast<int>(w + 0.5), static_cast<int>(h + 0.5));
    cairo_t* cr = cairo_create(out.surface());
    const RsvgRectangle viewport{0, 0, static_cast<double>(out.width()), static_cast<double>(out.height())};
    const bool ok = rsvg_handle_render_document(handle, cr, &viewport, &gerror);
    cairo_destroy(cr);
    g_object_unref(handle);
    if (!ok) {
        const std::string why = gerror ? gerror->message : "cannot render";
        if (gerror) g_error_free(gerror);
        return fail(error, source + ": " + why);
    }
    return true;
}

// Tries candidate pages from the smallest up and stops at the first that holds everything. Items
// and page size are written only on success.
bool packRects(std::vector<PackItem>& items, int padding, int maxSide, int& pageWidth, int& pageHeight,
               std::string* error) {
    long long area = 0;
    int widest = 1, tallest = 1;
    for (const auto& item : items) {
        // Each item is packed with its padding on both sides: 12 x 12 with padding 2 takes 16 x
        // 16, which is 256 of the area. The sum is 64-bit so that many items don't overflow it.
        area += static_cast<long long>(item.width + 2 * padding) * (item.height + 2 * padding);
        widest = std::max(widest, item.width + 2 * padding);
        tallest = std::max(tallest, item.height + 2 * padding);
    }
    std::vector<std::pair<int, int>> pages;
    // Sides double from 16 up to maxSide. The area test only drops pages that cannot work; a page
    // that passes may still fail to pack because of wasted gaps.
    for (int w = 16; w <= maxSide; w *= 2)
        for (int h = 16; h <= maxSide; h *= 2)
            if (w >= widest && h >= tallest && static_cast<long long>(w) * h >= area) pages.emplace_back(w, h);
    std::sort(pages.begin(), pages.end(), [](const auto& a, const auto& b) {
        const long long aa = static_cast<long long>(a.first) * a.second, ba = static_cast<long long>(b.first) * b.second;
        if (aa != ba) return aa < ba;
        // At equal area the squarer page goes first: 32 x 32 (difference 0) before 16 x 64
        // (difference 48).
        return std::abs(a.first - a.second) < std::abs(b.first - b.second);
    });
    for (const auto& [w, h] : pages) {
        // stb_rect_pack needs at least as many nodes as the page is wide to pack at full
        // precision. The nodes must outlive the packing call, as the context points into them.
        std::vector<stbrp_node> nodes(static_cast<size_t>(w));
        stbrp_context context;
        stbrp_init_target(&context, w, h, nodes.data(), static_cast<int>(nodes.size()));
        std::vector<stbrp_rect> rects(items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            rects[i].id = static_cast<int>(i);
            rects[i].w = items[i].width + 2 * padding;
            rects[i].h = items[i].height + 2 * padding;
        }
        if (!stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()))) continue;
        for (const auto& r : rects) {
            // The packed corner belongs to the padded box, so adding the padding gives the
            // picture's own corner. Neighbouring pictures end up at least twice the padding apart.
            items[static_cast<size_t>(r.id)].x = r.x + padding;
            items[static_cast<size_t>(r.id)].y = r.y + padding;
        }
        pageWidth = w;
        pageHeight = h;
        return true;
    }
    return fail(error, "the pictures do not fit on a page of " + std::to_string(maxSide) + " x " +
                           std::to_string(maxSide));
}

}  // namespace sheetgen
