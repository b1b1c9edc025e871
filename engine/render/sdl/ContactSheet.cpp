/*
 * Composes one large image from many on the CPU. makeContactSheet scales each picture to the cell
 * width first, because the tallest result fixes the row height and so the size of the sheet. Then
 * it allocates and fills the sheet, blends each picture in and draws its label beneath. The two
 * drawing helpers drop pixels that fall outside the sheet.
 */
#include "engine/render/sdl/ContactSheet.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/render/sdl/FontLibrary.h"

namespace engine::sdl {
namespace {

constexpr int kMargin = 16;
constexpr int kLabelHeight = 44;
constexpr int kLabelPixels = 24;
const char* const kLabelFont = "Quicksand-Bold";
const uint8_t kBackground[4] = {29, 43, 83, 255};  // the panel colour
const uint8_t kInk[3] = {243, 234, 210};             // cream

// The background's alpha of 255 makes the sheet opaque, and it stays so because paste and
// drawLabel write only the three colour bytes.
void fill(Image& image, const uint8_t rgba[4]) {
    for (size_t i = 0; i < image.pixels.size(); i += 4) std::memcpy(&image.pixels[i], rgba, 4);
}

void paste(Image& sheet, const Image& picture, int left, int top) {
    for (int y = 0; y < picture.height; ++y) {
        const int ty = top + y;
        if (ty < 0 || ty >= sheet.height) continue;
        for (int x = 0; x < picture.width; ++x) {
            const int tx = left + x;
            if (tx < 0 || tx >= sheet.width) continue;
            const uint8_t* from = picture.at(x, y);
            uint8_t* to = &sheet.pixels[(static_cast<size_t>(ty) * sheet.width + tx) * 4];
            const int a = from[3];
            // A source value of 200 with alpha 128 over 29 gives (200 * 128 + 29 * 127) / 255 =
            // 114; alpha 255 copies the source, alpha 0 keeps the sheet.
            for (int c = 0; c < 3; ++c) to[c] = static_cast<uint8_t>((from[c] * a + to[c] * (255 - a)) / 255);
        }
    }
}

// The label, centred in the box [left, left + width) below top; cut at the box.
void drawLabel(Image& sheet, const std::string& label, int left, int top, int width) {
    SDL_Surface* line = FontLibrary::instance().renderLine(label, kLabelFont, kLabelPixels);
    if (!line) return;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_ARGB8888, 0);
    // The conversion made a copy, so the original can go before the null check and the early
    // return leaks nothing.
    SDL_FreeSurface(line);
    if (!argb) return;
    SDL_LockSurface(argb);
    // In a cell 200 wide, a text of 120 starts 40 in; one of 260 starts at the left edge and the
    // loop bound cuts its right end.
    const int x0 = left + std::max(0, (width - argb->w) / 2);
    const int y0 = top + std::max(0, (kLabelHeight - argb->h) / 2);
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w && x0 + x < left + width; ++x) {
            const int tx = x0 + x, ty = y0 + y;
            if (tx < 0 || tx >= sheet.width || ty < 0 || ty >= sheet.height) continue;
            const int a = static_cast<int>(row[x] >> 24);
            uint8_t* to = &sheet.pixels[(static_cast<size_t>(ty) * sheet.width + tx) * 4];
            for (int c = 0; c < 3; ++c) to[c] = static_cast<uint8_t>((kInk[c] * a + to[c] * (255 - a)) / 255);
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
}

}  // namespace

Image scaleToWidth(const Image& picture, int width) {
    if (picture.empty() || width < 1) return {};
    Image out;
    out.width = width;
    // Multiplied in 64 bits so large sizes cannot overflow: 1080 x 1920 at width 270 gives 1920 *
    // 270 / 1080 = 480. A very flat picture still gets one row.
    out.height = std::max(1, static_cast<int>(static_cast<long long>(picture.height) * width / picture.width));
    out.pixels.resize(static_cast<size_t>(out.width) * out.height * 4);
    const double sx = static_cast<double>(picture.width) / out.width;
    const double sy = static_cast<double>(picture.height) / out.height;
    for (int y = 0; y < out.height; ++y) {
        const int y0 = static_cast<int>(y * sy);
        // Each band starts where the last one ended: 10 rows into 4 gives 0-2, 2-5, 5-7 and 7-10.
        // When enlarging, a band can round to nothing, so it is held to one source row, which also
        // keeps the divisor n above zero.
        const int y1 = std::max(y0 + 1, std::min(picture.height, static_cast<int>((y + 1) * sy)));
        for (int x = 0; x < out.width; ++x) {
            const int x0 = static_cast<int>(x * sx);
            const int x1 = std::max(x0 + 1, std::min(picture.width, static_cast<int>((x + 1) * sx)));
            unsigned long sum[4] = {0, 0, 0, 0};
            for (int v = y0; v < y1; ++v)
                for (int u = x0; u < x1; ++u)
                    for (int c = 0; c < 4; ++c) sum[c] += picture.at(u, v)[c];
            const unsigned long n = static_cast<unsigned long>((x1 - x0) * (y1 - y0));
            uint8_t* to = &out.pixels[(static_cast<size_t>(y) * out.width + x) * 4];
            for (int c = 0; c < 4; ++c) to[c] = static_cast<uint8_t>(sum[c] / n);
        }
    }
    return out;
}

Image makeContactSheet(const std::vector<SheetCell>& cells, int columns, int cellWidth) {
    if (cells.empty() || columns < 1 || cellWidth < 1) return {};
    std::vector<Image> pictures;
    int cellHeight = 1;
    for (const SheetCell& cell : cells) {
        // Pushed even when the result is empty, so that pictures[i] still belongs to cells[i].
        pictures.push_back(scaleToWidth(cell.picture, cellWidth));
        cellHeight = std::max(cellHeight, pictures.back().height);
    }
    const int used = std::min(columns, static_cast<int>(cells.size()));
    // Rounded up: 7 cells in 3 columns need (7 + 2) / 3 = 3 rows.
    const int rows = (static_cast<int>(cells.size()) + columns - 1) / columns;
    Image sheet;
    sheet.width = used * (cellWidth + kMargin) + kMargin;
    sheet.height = rows * (cellHeight + kLabelHeight + kMargin) + kMargin;
    sheet.pixels.resize(static_cast<size_t>(sheet.width) * sheet.height * 4);
    fill(sheet, kBackground);
    for (size_t i = 0; i < cells.size(); ++i) {
        const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        const int left = kMargin + col * (cellWidth + kMargin);
        const int top = kMargin + row * (cellHeight + kLabelHeight + kMargin);
        paste(sheet, pictures[i], left, top);
        // Placed below the common cell height, not the picture's own, so the labels of a row line
        // up.
        drawLabel(sheet, cells[i].label, left, top + cellHeight, cellWidth);
    }
    return sheet;
}

}  // namespace engine::sdl
