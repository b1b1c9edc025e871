#include "engine/render/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <pixman.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <list>
#include <unordered_map>
#include <unordered_set>

#include "engine/app/GLView.h"
#include "engine/base/Log.h"
#include "engine/render/ScreenCover.h"
#include "engine/render/Shapes.h"
#include "engine/render/TextLayout.h"
#include "engine/render/sdl/FontLibrary.h"
#include "engine/res/FileUtils.h"
#include "engine/scene/Label.h"

namespace engine::sdl {

namespace {


// Design points (y up) to output pixels (y down).
struct Mapping {
    float sx = 1.f, sy = 1.f, ox = 0.f, oy = 0.f, outH = 0.f;
    SDL_FPoint pixel(const Vec2& p) const { return {ox + p.x * sx, outH - (oy + p.y * sy)}; }
};

struct Texture {
    SDL_Texture* tex = nullptr;
    int w = 0;
    int h = 0;
    // Offscreen only: the picture's pixels with premultiplied alpha (w × h,
    // 0xAARRGGBB), for the quads drawn straight into the output.
    std::vector<uint32_t> premultiplied;
};

// A frame of a picture in memory, with a tint and fade (0xAARRGGBB) where
// they matter.
struct FrameKey {
    const uint32_t* pixels;
    int x, y, w, h;
    uint32_t tint;
    bool operator==(const FrameKey& o) const {
        return pixels == o.pixels && x == o.x && y == o.y && w == o.w && h == o.h && tint == o.tint;
    }
};
struct FrameKeyHash {
    size_t operator()(const FrameKey& k) const {
        size_t h = std::hash<const void*>()(k.pixels);
        for (const uint32_t v : {static_cast<uint32_t>(k.x), static_cast<uint32_t>(k.y), static_cast<uint32_t>(k.w),
                                 static_cast<uint32_t>(k.h), k.tint})
            h = h * 1000003u ^ v;
        return h;
    }
};

struct TargetFrame {
    std::string name;
    SDL_Texture* previous = nullptr;
    Mapping mapping;
    std::vector<Rect> clips;
};

struct TextLine {
    SDL_Texture* tex = nullptr;
    int w = 0;
    int h = 0;
    std::list<std::string>::iterator lru;
};

SDL_Color toSdl(const Color4B& c) { return {c.r, c.g, c.b, c.a}; }

bool integral(float v) { return std::fabs(v - std::round(v)) < 1e-3f; }

// SDL 2.26's software renderer fills a textured triangle in 32-bit integers:
// it multiplies a texel coordinate by eight times the triangle's area in
// pixels, which overflows for a large picture drawn large and turned (a
// full-screen window swinging in), and then reads outside the picture. A quad
// is therefore drawn as a grid of cells small enough that the product stays
// under 2^30, half the limit. Fails (and draws nothing) past 256 cells a side,
// a picture tens of thousands of pixels across.
bool geometryCells(float sideU, float sideV, int texels, int& cellsU, int& cellsV) {
    constexpr double kLimit = 1073741824.0;  // 2^30
    constexpr int kMaxCells = 256;
    // A cell's largest triangle is half of it.
    const double maxCell = 2.0 * kLimit / (8.0 * std::max(texels, 1));
    const double u = std::max(static_cast<double>(sideU), 1.0), v = std::max(static_cast<double>(sideV), 1.0);
    const double need = u * v / maxCell;
    if (!(need < static_cast<double>(kMaxCells) * kMaxCells)) return false;
    if (need <= 1.0) {
        cellsU = cellsV = 1;
        return true;
    }
    // Near-square cells: as many along a side as its share of the length.
    cellsU = std::max(1, static_cast<int>(std::ceil(std::sqrt(need * u / v))));
    cellsV = std::max(1, static_cast<int>(std::ceil(need / cellsU)));
    return cellsU <= kMaxCells && cellsV <= kMaxCells;
}

std::string lowerExtension(const std::string& path) {
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return {};
    std::string ext = path.substr(dot);
    for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return ext;
}

Image imageFromSurface(SDL_Surface* surface) {
    Image image;
    if (!surface) return image;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4, &image.pixels[static_cast<size_t>(y) * rgba->w * 4]);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

// A channel (0..255) times a fraction of 255, rounded.
uint32_t times(uint32_t c, uint32_t f) { return (c * f + 127) / 255; }

// A channel for pixman (0..65535) from one of 0..255.
uint16_t wide(uint32_t c) { return static_cast<uint16_t>(c * 257); }

// A colour as pixman takes it: premultiplied by its alpha.
pixman_color_t premultipliedColor(const Color4B& c) {
    return {wide(times(c.r, c.a)), wide(times(c.g, c.a)), wide(times(c.b, c.a)), wide(c.a)};
}

// The pixels of an ARGB8888 surface with their colour multiplied by their alpha.
std::vector<uint32_t> premultipliedPixels(SDL_Surface* s) {
    std::vector<uint32_t> out(static_cast<size_t>(s->w) * s->h);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        uint32_t* to = &out[static_cast<size_t>(y) * s->w];
        for (int x = 0; x < s->w; ++x) {
            const uint32_t p = row[x], a = p >> 24;
            to[x] = a << 24 | times(p >> 16 & 0xFF, a) << 16 | times(p >> 8 & 0xFF, a) << 8 | times(p & 0xFF, a);
        }
    }
    SDL_UnlockSurface(s);
    return out;
}

// Whether every pixel of a decoded picture is fully opaque.
bool isOpaque(SDL_Surface* s) {
    if (!s->format->Amask) return !s->format->palette && !SDL_HasColorKey(s);
    if (s->format->BytesPerPixel != 4) return false;
    SDL_LockSurface(s);
    bool solid = true;
    for (int y = 0; y < s->h && solid; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & s->format->Amask) != s->format->Amask) {
                solid = false;
                break;
            }
    }
    SDL_UnlockSurface(s);
    return solid;
}

}  // namespace

struct SdlRenderer::Impl {
    SDL_Renderer* r = nullptr;
    SDL_Surface* surface = nullptr;  // offscreen only
    std::unordered_map<std::string, Texture> textures;
    std::unordered_map<std::string, Texture> targets;
    std::vector<TargetFrame> targetStack;
    std::vector<Rect> clips;  // effective clips in the current space, innermost last
    bool clipEmpty = false;
    Mapping map;
    Color3B top{0, 0, 0}, middle{0, 0, 0}, bottom{0, 0, 0};
    float middleAt = 0.5f;
    std::unordered_map<std::string, TextLine> lines;
    std::list<std::string> lru;  // most recent first
    size_t linePixels = 0;
    TextLines textLines;
    SDL_Texture* softDot = nullptr;
    Texture sky;  // the clear gradient at the output's size
    bool skyStale = false;
    std::unordered_set<SDL_Texture*> opaque;  // pictures without a transparent pixel
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
    // The clip in output pixels (applyClip), for the quads drawn past SDL.
    SDL_Rect clipRect{0, 0, 0, 0};
    bool clipped = false;
    int outW = 0, outH = 0;
    // Offscreen, the output surface as a pixman image, and every picture
    // quad, particle and upright fill drawn into the output is one pixman
    // composite: SDL's software renderer draws a turned quad triangle by
    // triangle (a division per pixel), scales and tints through surfaces
    // made per draw and blends with scalar loops; pixman does each with one
    // affine composite on its vector paths. Texts, dots and segments stay
    // SDL's, and so does everything drawn into a render target, whose pixels
    // SDL does not hand out.
    pixman_image_t* screen = nullptr;
    std::vector<uint32_t> dotPixels;  // the soft dot, premultiplied
    // Per frame of a picture (its pixels and texel rectangle): whether all
    // its colour is white (drawn as its tint through the frame's alpha),
    // and, for the others, copies of it multiplied by a tint and its fade,
    // so a tinted quad is one composite without a mask (a turned one with a
    // mask costs pixman several times as much). The copies are let go
    // together past a budget.
    std::unordered_map<FrameKey, bool, FrameKeyHash> whiteFrames;
    std::unordered_map<FrameKey, std::vector<uint32_t>, FrameKeyHash> tintedFrames;
    size_t tintedPixels = 0;
    static constexpr size_t kTintedBudget = 4u << 20;  // pixels, 16 MB

    ~Impl() {
        if (screen) pixman_image_unref(screen);
        for (auto& t : textures)
            if (t.second.tex) SDL_DestroyTexture(t.second.tex);
        for (auto& t : targets)
            if (t.second.tex) SDL_DestroyTexture(t.second.tex);
        for (auto& l : lines) SDL_DestroyTexture(l.second.tex);
        if (softDot) SDL_DestroyTexture(softDot);
        if (sky.tex) SDL_DestroyTexture(sky.tex);
        if (r) SDL_DestroyRenderer(r);
        if (surface) SDL_FreeSurface(surface);
    }

    void applyClip() {
        clipEmpty = false;
        clipped = false;
        if (clips.empty()) {
            SDL_RenderSetClipRect(r, nullptr);
            return;
        }
        const Rect& c = clips.back();
        const SDL_FPoint a = map.pixel(Vec2(c.getMinX(), c.getMinY()));
        const SDL_FPoint b = map.pixel(Vec2(c.getMaxX(), c.getMaxY()));
        const int x0 = static_cast<int>(std::lround(std::min(a.x, b.x)));
        const int x1 = static_cast<int>(std::lround(std::max(a.x, b.x)));
        const int y0 = static_cast<int>(std::lround(std::min(a.y, b.y)));
        const int y1 = static_cast<int>(std::lround(std::max(a.y, b.y)));
        if (c.size.width <= 0.f || c.size.height <= 0.f || x1 <= x0 || y1 <= y0) {
            clipEmpty = true;
            return;
        }
        const SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
        SDL_RenderSetClipRect(r, &rect);
        clipRect = rect;
        clipped = true;
    }

    // Whether quads may be drawn straight into the output now.
    bool direct() const { return screen && targetStack.empty() && !clipEmpty; }

    // Draws the texel rectangle `sub` of `pixels` (premultiplied, rows of
    // `stride`) into the output so that the output points at[0], at[1],
    // at[3] (top-left, top-right, bottom-left corners of the quad at[0..3])
    // show the texel points tx[0], tx[1], tx[2]; tinted and faded by `color`
    // and blended as `blend` (BLEND or ADD); `opaque`: every texel of the
    // picture is opaque and so is `color`, so the quad replaces what it
    // covers. Sampled as SDL draws the same quad: one whose
    // sides run along the output's axes (scaled, flipped, a quarter turn) as
    // a smoothly scaled copy over whole pixels, its edge texels held to its
    // edge; one turned part way by its nearest texel, edges hard. False when
    // pixman cannot hold the mapping (texel steps past its fixed-point
    // range): SDL draws that quad instead.
    bool directQuad(const uint32_t* pixels, int stride, const SDL_Rect& sub, const SDL_FPoint at[4],
                    const SDL_FPoint tx[3], const Color4B& color, SDL_BlendMode blend, bool opaque) {
        const double b00 = at[1].x - at[0].x, b01 = at[3].x - at[0].x;
        const double b10 = at[1].y - at[0].y, b11 = at[3].y - at[0].y;
        const double det = b00 * b11 - b01 * b10;
        if (!std::isfinite(det) || std::fabs(det) < 1e-9 || sub.w <= 0 || sub.h <= 0) return true;  // no area
        const double i00 = b11 / det, i01 = -b01 / det, i10 = -b10 / det, i11 = b00 / det;
        const double a00 = tx[1].x - tx[0].x, a01 = tx[2].x - tx[0].x;
        const double a10 = tx[1].y - tx[0].y, a11 = tx[2].y - tx[0].y;
        pixman_f_transform f;
        f.m[0][0] = a00 * i00 + a01 * i10;
        f.m[0][1] = a00 * i01 + a01 * i11;
        f.m[1][0] = a10 * i00 + a11 * i10;
        f.m[1][1] = a10 * i01 + a11 * i11;
        f.m[0][2] = tx[0].x - sub.x - (f.m[0][0] * at[0].x + f.m[0][1] * at[0].y);
        f.m[1][2] = tx[0].y - sub.y - (f.m[1][0] * at[0].x + f.m[1][1] * at[0].y);
        f.m[2][0] = f.m[2][1] = 0.0;
        f.m[2][2] = 1.0;
        for (const auto& row : f.m)
            for (const double v : row)
                if (!std::isfinite(v)) return true;  // corners at no finite place
        pixman_transform transform;
        if (!pixman_transform_from_pixman_f_transform(&transform, &f)) return false;
        float minX = at[0].x, maxX = at[0].x, minY = at[0].y, maxY = at[0].y;
        for (int i = 1; i < 4; ++i) {
            minX = std::min(minX, at[i].x);
            maxX = std::max(maxX, at[i].x);
            minY = std::min(minY, at[i].y);
            maxY = std::max(maxY, at[i].y);
        }
        const bool square = (at[0].y == at[1].y && at[0].x == at[3].x) || (at[0].x == at[1].x && at[0].y == at[3].y);
        // A turned quad reaches into every pixel its corners touch, an upright
        // one covers whole pixels.
        int box[4];
        if (square ? !pixelBox(minX, minY, maxX, maxY, box)
                   : !pixelBox(std::floor(minX), std::floor(minY), std::ceil(maxX), std::ceil(maxY), box))
            return true;
        const int x0 = box[0], y0 = box[1];
        const int w = box[2] - x0, h = box[3] - y0;
        SDL_RenderFlush(r);  // SDL's draws so far come first
        const uint32_t* base = pixels + static_cast<size_t>(sub.y) * stride + sub.x;
        int baseStride = stride;
        const bool tinted = color.r != 255 || color.g != 255 || color.b != 255;
        const bool white = tinted && whiteFrame(pixels, stride, sub);
        const bool copied = tinted && !white;  // tint and fade in the copy
        if (copied) {
            base = tintedFrame(pixels, stride, sub, color).data();
            baseStride = sub.w;
        }
        // Opaque texels named so, which lets pixman copy where it would blend
        // (only where every sample falls inside the picture).
        const pixman_format_code_t format = opaque && square ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8;
        pixman_image_t* src =
            pixman_image_create_bits(format, sub.w, sub.h, const_cast<uint32_t*>(base), baseStride * 4);
        if (!src) return false;
        pixman_image_set_transform(src, &transform);
        pixman_image_set_filter(src, square ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST, nullptr, 0);
        if (square) pixman_image_set_repeat(src, PIXMAN_REPEAT_PAD);
        const pixman_op_t op = blend == SDL_BLENDMODE_ADD ? PIXMAN_OP_ADD : PIXMAN_OP_OVER;
        if (white) {
            // The tint itself, through the frame's alpha (and the fade).
            const pixman_color_t fill = premultipliedColor(color);
            pixman_image_t* solid = pixman_image_create_solid_fill(&fill);
            if (solid) {
                pixman_image_composite32(op, solid, src, screen, 0, 0, x0, y0, x0, y0, w, h);
                pixman_image_unref(solid);
            }
        } else {
            pixman_image_t* mask = nullptr;
            if (color.a != 255 && !copied) {
                const pixman_color_t alpha{0, 0, 0, wide(color.a)};
                mask = pixman_image_create_solid_fill(&alpha);
            }
            pixman_image_composite32(op, src, mask, screen, x0, y0, 0, 0, x0, y0, w, h);
            if (mask) pixman_image_unref(mask);
        }
        pixman_image_unref(src);
        return true;
    }

    // The output pixels whose centres lie in [x0, x1) × [y0, y1) (output
    // pixels, any finite or infinite values), cut to the output and the
    // clip; false when none.
    bool pixelBox(float x0, float y0, float x1, float y1, int box[4]) const {
        if (std::isnan(x0) || std::isnan(y0) || std::isnan(x1) || std::isnan(y1)) return false;
        auto whole = [](float v, int hi) {
            return static_cast<int>(std::lround(std::clamp(v, 0.f, static_cast<float>(hi))));
        };
        box[0] = whole(x0, outW);
        box[1] = whole(y0, outH);
        box[2] = whole(x1, outW);
        box[3] = whole(y1, outH);
        if (clipped) {
            box[0] = std::max(box[0], clipRect.x);
            box[1] = std::max(box[1], clipRect.y);
            box[2] = std::min(box[2], clipRect.x + clipRect.w);
            box[3] = std::min(box[3], clipRect.y + clipRect.h);
        }
        return box[2] > box[0] && box[3] > box[1];
    }

    // An upright rectangle (output pixels) filled with `color` into the
    // output: SDL blends a fill pixel by pixel.
    void directFill(const SDL_FRect& rect, const Color4B& color) {
        int box[4];
        if (!pixelBox(rect.x, rect.y, rect.x + rect.w, rect.y + rect.h, box)) return;
        SDL_RenderFlush(r);  // SDL's draws so far come first
        const pixman_color_t fill = premultipliedColor(color);
        pixman_image_t* solid = pixman_image_create_solid_fill(&fill);
        if (!solid) return;
        pixman_image_composite32(color.a == 255 ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, solid, nullptr, screen, 0, 0, 0, 0, box[0],
                                 box[1], box[2] - box[0], box[3] - box[1]);
        pixman_image_unref(solid);
    }

    bool whiteFrame(const uint32_t* pixels, int stride, const SDL_Rect& sub) {
        const FrameKey key{pixels, sub.x, sub.y, sub.w, sub.h, 0};
        auto it = whiteFrames.find(key);
        if (it != whiteFrames.end()) return it->second;
        bool white = true;
        for (int y = 0; y < sub.h && white; ++y) {
            const uint32_t* row = pixels + static_cast<size_t>(sub.y + y) * stride + sub.x;
            for (int x = 0; x < sub.w; ++x) {
                // Premultiplied: white is each colour channel equal to the alpha.
                const uint32_t p = row[x], a = p >> 24;
                if ((p >> 16 & 0xFF) != a || (p >> 8 & 0xFF) != a || (p & 0xFF) != a) {
                    white = false;
                    break;
                }
            }
        }
        whiteFrames.emplace(key, white);
        return white;
    }

    const std::vector<uint32_t>& tintedFrame(const uint32_t* pixels, int stride, const SDL_Rect& sub,
                                             const Color4B& color) {
        const FrameKey key{pixels, sub.x, sub.y, sub.w, sub.h,
                           static_cast<uint32_t>(color.a) << 24 | static_cast<uint32_t>(color.r) << 16 |
                               static_cast<uint32_t>(color.g) << 8 | color.b};
        auto it = tintedFrames.find(key);
        if (it != tintedFrames.end()) return it->second;
        const size_t size = static_cast<size_t>(sub.w) * sub.h;
        if (tintedPixels + size > kTintedBudget) {
            tintedFrames.clear();
            tintedPixels = 0;
        }
        std::vector<uint32_t> out(size);
        for (int y = 0; y < sub.h; ++y) {
            const uint32_t* row = pixels + static_cast<size_t>(sub.y + y) * stride + sub.x;
            uint32_t* to = &out[static_cast<size_t>(y) * sub.w];
            for (int x = 0; x < sub.w; ++x) {
                // Premultiplied: every channel takes the fade, the colours the tint too.
                const uint32_t p = row[x], a = color.a;
                to[x] = times(p >> 24, a) << 24 | times(times(p >> 16 & 0xFF, color.r), a) << 16 |
                        times(times(p >> 8 & 0xFF, color.g), a) << 8 | times(times(p & 0xFF, color.b), a);
            }
        }
        tintedPixels += size;
        return tintedFrames.emplace(key, std::move(out)).first->second;
    }

    const Texture* picture(std::string_view file) {
        const std::string key(file);
        auto it = textures.find(key);
        if (it != textures.end()) return it->second.tex ? &it->second : nullptr;
        Texture& t = textures[key];
        const std::string path = !key.empty() && key[0] == '/' ? key : FileUtils::getInstance().fullPathForFilename(key);
        SDL_Surface* loaded = path.empty() ? nullptr : IMG_Load(path.c_str());
        if (!loaded) {
            logf(LogLevel::Error, "render: picture '%s' cannot be read: %s", key.c_str(),
                 path.empty() ? "file not found" : IMG_GetError());
            return nullptr;
        }
        // In the output's own format, so the software renderer copies an
        // opaque picture row by row instead of converting every pixel.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        if (!s) {
            logf(LogLevel::Error, "render: picture '%s' cannot be converted: %s", key.c_str(), SDL_GetError());
            return nullptr;
        }
        t.tex = SDL_CreateTextureFromSurface(r, s);
        t.w = s->w;
        t.h = s->h;
        const bool solid = isOpaque(s);
        if (screen && t.tex) t.premultiplied = premultipliedPixels(s);
        SDL_FreeSurface(s);
        if (!t.tex) {
            logf(LogLevel::Error, "render: picture '%s' cannot be made a texture: %s", key.c_str(), SDL_GetError());
            return nullptr;
        }
        if (solid) opaque.insert(t.tex);
        SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
        return &t;
    }

    SDL_Texture* dot() {
        if (softDot) return softDot;
        const int n = 64;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!s) return nullptr;
        SDL_LockSurface(s);
        for (int y = 0; y < n; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < n; ++x) {
                const float dx = (x + 0.5f) / n * 2.f - 1.f, dy = (y + 0.5f) / n * 2.f - 1.f;
                const float d = std::min(1.f, std::sqrt(dx * dx + dy * dy));
                const float a = 1.f - d * d * (3.f - 2.f * d);  // smooth fall to the rim
                row[x] = SDL_MapRGBA(s->format, 255, 255, 255, unitToByte(a));
            }
        }
        SDL_UnlockSurface(s);
        softDot = SDL_CreateTextureFromSurface(r, s);
        if (screen && softDot) dotPixels = premultipliedPixels(s);
        SDL_FreeSurface(s);
        return softDot;
    }

    // A textured rectangle `quad` (node space) showing `src` (texels, y down;
    // for a rotated picture the upright size, stored turned clockwise).
    // `pixels`: the picture premultiplied (offscreen), so the quad can be
    // drawn straight into the output.
    void texturedQuad(SDL_Texture* tex, int texW, int texH, const Rect& src, bool rotated, const Rect& quad,
                      const AffineTransform& t, const Color4B& color, bool flipX, bool flipY, SDL_BlendMode blend,
                      const std::vector<uint32_t>* pixels = nullptr) {
        // An opaque picture drawn opaque covers what is below: copied, not
        // blended (a full-screen background costs a fraction as much).
        if (blend == SDL_BLENDMODE_BLEND && color.a == 255 && opaque.count(tex)) blend = SDL_BLENDMODE_NONE;
        const bool straight = pixels && !pixels->empty() && direct() && blend != SDL_BLENDMODE_MOD &&
                              blend != SDL_BLENDMODE_MUL;
        SDL_SetTextureBlendMode(tex, blend);
        if (!straight && !rotated && !flipX && !flipY && t.b == 0.f && t.c == 0.f && t.a > 0.f && t.d > 0.f &&
            integral(src.origin.x) && integral(src.origin.y) && integral(src.size.width) &&
            integral(src.size.height)) {
            // Upright and unflipped: a plain copy, much faster in the software renderer.
            const SDL_FPoint tl = map.pixel(t.apply(Vec2(quad.getMinX(), quad.getMaxY())));
            const SDL_FPoint br = map.pixel(t.apply(Vec2(quad.getMaxX(), quad.getMinY())));
            const SDL_Rect s{static_cast<int>(std::lround(src.origin.x)), static_cast<int>(std::lround(src.origin.y)),
                             static_cast<int>(std::lround(src.size.width)),
                             static_cast<int>(std::lround(src.size.height))};
            const SDL_FRect d{tl.x, tl.y, br.x - tl.x, br.y - tl.y};
            if (d.w <= 0.f || d.h <= 0.f || s.w <= 0 || s.h <= 0) return;
            SDL_SetTextureColorMod(tex, color.r, color.g, color.b);
            SDL_SetTextureAlphaMod(tex, color.a);
            SDL_RenderCopyF(r, tex, &s, &d);
            return;
        }
        // Upright picture fractions (u right, v down) at each corner, after flips.
        auto texel = [&](float u, float v) {
            if (flipX) u = 1.f - u;
            if (flipY) v = 1.f - v;
            float x, y;
            if (!rotated) {
                x = src.origin.x + u * src.size.width;
                y = src.origin.y + v * src.size.height;
            } else {
                // Stored turned clockwise: upright (px, py) sits at (h - py, px).
                x = src.origin.x + (1.f - v) * src.size.height;
                y = src.origin.y + u * src.size.width;
            }
            return SDL_FPoint{x, y};
        };
        auto uv = [&](float u, float v) {
            const SDL_FPoint p = texel(u, v);
            return SDL_FPoint{p.x / texW, p.y / texH};
        };
        // The quad's point at fractions (u right, v down) of its sides, in pixels.
        auto at = [&](float u, float v) {
            return map.pixel(t.apply(Vec2(quad.getMinX() + u * quad.size.width, quad.getMaxY() - v * quad.size.height)));
        };
        if (straight) {
            const SDL_FPoint corners[4] = {at(0.f, 0.f), at(1.f, 0.f), at(1.f, 1.f), at(0.f, 1.f)};
            const SDL_FPoint tx[3] = {texel(0.f, 0.f), texel(1.f, 0.f), texel(0.f, 1.f)};
            // The frame's texels only, so a neighbour in the sheet never shows at the edge.
            const float sw = rotated ? src.size.height : src.size.width;
            const float sh = rotated ? src.size.width : src.size.height;
            // A whole texel index in [lo, hi] (lo for a value that is no number).
            auto index = [](float v, int lo, int hi) {
                return v >= static_cast<float>(hi) ? hi : v > static_cast<float>(lo) ? static_cast<int>(v) : lo;
            };
            const int sx0 = index(std::floor(src.origin.x + 1e-3f), 0, texW);
            const int sy0 = index(std::floor(src.origin.y + 1e-3f), 0, texH);
            const int sx1 = index(std::ceil(src.origin.x + sw - 1e-3f), sx0, texW);
            const int sy1 = index(std::ceil(src.origin.y + sh - 1e-3f), sy0, texH);
            if (directQuad(pixels->data(), texW, SDL_Rect{sx0, sy0, sx1 - sx0, sy1 - sy0}, corners, tx, color,
                           blend == SDL_BLENDMODE_NONE ? SDL_BLENDMODE_BLEND : blend, blend == SDL_BLENDMODE_NONE))
                return;
        }
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        const SDL_Color c = toSdl(color);
        const SDL_FPoint p00 = at(0.f, 0.f), p10 = at(1.f, 0.f), p01 = at(0.f, 1.f);
        const float sideU = std::hypot(p10.x - p00.x, p10.y - p00.y);
        const float sideV = std::hypot(p01.x - p00.x, p01.y - p00.y);
        int cellsU = 1, cellsV = 1;
        if (!geometryCells(sideU, sideV, std::max(texW, texH), cellsU, cellsV)) {
            logf(LogLevel::Warning, "render: a picture drawn %.0f x %.0f pixels is too large to draw; skipped",
                 static_cast<double>(sideU), static_cast<double>(sideV));
            return;
        }
        SDL_Rect view{0, 0, 0, 0};
        SDL_RenderGetViewport(r, &view);
        verts.clear();
        indices.clear();
        for (int j = 0; j < cellsV; ++j) {
            for (int i = 0; i < cellsU; ++i) {
                const float u0 = static_cast<float>(i) / cellsU, u1 = static_cast<float>(i + 1) / cellsU;
                const float v0 = static_cast<float>(j) / cellsV, v1 = static_cast<float>(j + 1) / cellsV;
                const SDL_FPoint corners[4] = {at(u0, v0), at(u1, v0), at(u1, v1), at(u0, v1)};
                float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
                for (const SDL_FPoint& p : corners) {
                    minX = std::min(minX, p.x);
                    maxX = std::max(maxX, p.x);
                    minY = std::min(minY, p.y);
                    maxY = std::max(maxY, p.y);
                }
                // A cell wholly outside the output draws nothing: left out.
                if (maxX < view.x - 1.f || minX > view.x + view.w + 1.f || maxY < view.y - 1.f ||
                    minY > view.y + view.h + 1.f)
                    continue;
                const int base = static_cast<int>(verts.size());
                verts.push_back({corners[0], c, uv(u0, v0)});
                verts.push_back({corners[1], c, uv(u1, v0)});
                verts.push_back({corners[2], c, uv(u1, v1)});
                verts.push_back({corners[3], c, uv(u0, v1)});
                if (rotated) {
                    // Four triangles around the centre: SDL's software renderer takes
                    // two triangles that form a rectangle for a plain copy, and loses
                    // a quarter turn of the texture on the way.
                    const float um = (u0 + u1) / 2.f, vm = (v0 + v1) / 2.f;
                    verts.push_back({at(um, vm), c, uv(um, vm)});
                    for (int k : {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4}) indices.push_back(base + k);
                } else {
                    for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
                }
            }
        }
        if (indices.empty()) return;
        SDL_RenderGeometry(r, tex, verts.data(), static_cast<int>(verts.size()), indices.data(),
                           static_cast<int>(indices.size()));
    }

    // The whole output in the space the screen's records are in (design
    // points), bars beside the view's frame included.
    Rect outputInWorld() const {
        return Rect(-map.ox / map.sx, -map.oy / map.sy, static_cast<float>(outW) / map.sx,
                    static_cast<float>(outH) / map.sy);
    }

    void fillQuad(const Rect& quad, const AffineTransform& t, const Color4B& color) {
        SDL_SetRenderDrawBlendMode(r, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        if (t.b == 0.f && t.c == 0.f) {
            // Upright: a filled rectangle, far cheaper than two triangles in software.
            const SDL_FPoint a = map.pixel(t.apply(Vec2(quad.getMinX(), quad.getMinY())));
            const SDL_FPoint b = map.pixel(t.apply(Vec2(quad.getMaxX(), quad.getMaxY())));
            const SDL_FRect rect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
            if (rect.w <= 0.f || rect.h <= 0.f) return;
            if (direct()) {
                directFill(rect, color);
                return;
            }
            SDL_SetRenderDrawColor(r, color.r, color.g, color.b, color.a);
            SDL_RenderFillRectF(r, &rect);
            return;
        }
        const SDL_Color c = toSdl(color);
        const SDL_FPoint none{0.f, 0.f};
        SDL_Vertex v[4] = {
            {map.pixel(t.apply(Vec2(quad.getMinX(), quad.getMaxY()))), c, none},
            {map.pixel(t.apply(Vec2(quad.getMaxX(), quad.getMaxY()))), c, none},
            {map.pixel(t.apply(Vec2(quad.getMaxX(), quad.getMinY()))), c, none},
            {map.pixel(t.apply(Vec2(quad.getMinX(), quad.getMinY()))), c, none},
        };
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(r, nullptr, v, 4, idx, 6);
    }

    void clearScreen(int w, int h) {
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, bottom.r, bottom.g, bottom.b, 255);
        if (top == middle && middle == bottom) {
            SDL_RenderClear(r);
            return;
        }
        // The gradient is drawn once per output size into a texture and copied
        // after: filling the screen with colour-interpolated triangles costs
        // the software renderer several milliseconds a frame.
        if (!sky.tex || sky.w != w || sky.h != h || skyStale) {
            if (sky.tex) SDL_DestroyTexture(sky.tex);
            sky = Texture();
            skyStale = false;
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            if (s) {
                const float m = static_cast<float>(h) * middleAt;
                auto mix = [](uint8_t a, uint8_t b, float f) {
                    return static_cast<uint8_t>(std::lround(static_cast<float>(a) + (static_cast<float>(b) - a) * f));
                };
                for (int y = 0; y < h; ++y) {
                    const float py = static_cast<float>(y) + 0.5f;
                    const Color3B& from = py < m ? top : middle;
                    const Color3B& to = py < m ? middle : bottom;
                    const float f = py < m ? (m > 0.f ? py / m : 0.f)
                                           : (static_cast<float>(h) - m > 0.f ? (py - m) / (static_cast<float>(h) - m) : 1.f);
                    const SDL_Rect row{0, y, w, 1};
                    SDL_FillRect(s, &row, SDL_MapRGBA(s->format, mix(from.r, to.r, f), mix(from.g, to.g, f),
                                                      mix(from.b, to.b, f), 255));
                }
                sky.tex = SDL_CreateTextureFromSurface(r, s);
                sky.w = w;
                sky.h = h;
                SDL_FreeSurface(s);
            }
        }
        if (!sky.tex) {
            SDL_RenderClear(r);
            return;
        }
        SDL_SetTextureBlendMode(sky.tex, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(r, sky.tex, nullptr, nullptr);
    }

    Image read(SDL_Texture* target) const {
        SDL_Texture* previous = SDL_GetRenderTarget(r);
        if (previous != target) SDL_SetRenderTarget(r, target);
        int w = 0, h = 0;
        if (target)
            SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
        else
            SDL_GetRendererOutputSize(r, &w, &h);
        Image image;
        if (w > 0 && h > 0) {
            image.width = w;
            image.height = h;
            image.pixels.resize(static_cast<size_t>(w) * h * 4);
            SDL_RenderFlush(r);
            if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), w * 4) != 0) {
                logf(LogLevel::Error, "render: cannot read pixels: %s", SDL_GetError());
                image = Image();
            }
        }
        if (previous != target) SDL_SetRenderTarget(r, previous);
        return image;
    }
};

// --- Images --------------------------------------------------------------------

Image loadImage(const std::string& path, std::string* error) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        if (error) *error = "cannot read '" + path + "': " + IMG_GetError();
        return {};
    }
    Image image = imageFromSurface(s);
    SDL_FreeSurface(s);
    if (image.empty() && error) *error = "cannot convert '" + path + "'";
    return image;
}

bool saveImage(const Image& image, const std::string& path, std::string* error) {
    if (image.empty()) {
        if (error) *error = "no pixels to write to '" + path + "'";
        return false;
    }
    const std::string ext = lowerExtension(path);
    if (ext != ".png" && ext != ".jpg" && ext != ".jpeg") {
        if (error) *error = "'" + path + "': the format follows the extension, .png, .jpg or .jpeg";
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width,
                                                        image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        if (error) *error = std::string("cannot wrap pixels: ") + SDL_GetError();
        return false;
    }
    const int rc = ext == ".png" ? IMG_SavePNG(s, path.c_str()) : IMG_SaveJPG(s, path.c_str(), 92);
    SDL_FreeSurface(s);
    if (rc != 0) {
        if (error) *error = "cannot write '" + path + "': " + IMG_GetError();
        return false;
    }
    return true;
}

// --- Construction ------------------------------------------------------------------

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height, std::string* error) {
    if (width <= 0 || height <= 0) {
        if (error) *error = "offscreen size " + std::to_string(width) + "x" + std::to_string(height) + " refused";
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        if (error) *error = std::string("cannot make a surface: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        if (error) *error = std::string("cannot make a software renderer: ") + SDL_GetError();
        SDL_FreeSurface(surface);
        return nullptr;
    }
    auto renderer = std::make_unique<SdlRenderer>(r);
    renderer->impl_->surface = surface;
    // The surface's pixels are 0xAARRGGBB words, pixman's a8r8g8b8; the
    // output is always opaque (every frame starts with an opaque clear), so
    // premultiplied and straight alpha are the same there.
    renderer->impl_->screen = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height,
                                                       static_cast<uint32_t*>(surface->pixels), surface->pitch);
    return renderer;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : impl_(std::make_unique<Impl>()) {
    impl_->r = renderer;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::setClearGradient(const Color3B& top, const Color3B& middle, float middleAt, const Color3B& bottom) {
    impl_->top = top;
    impl_->middle = middle;
    impl_->bottom = bottom;
    impl_->middleAt = std::clamp(middleAt, 0.f, 1.f);
    impl_->skyStale = true;
}

int SdlRenderer::outputWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(impl_->r, &w, &h);
    return w;
}

int SdlRenderer::outputHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(impl_->r, &w, &h);
    return h;
}

Image SdlRenderer::readScreen() const {
    return impl_->read(nullptr);
}

bool SdlRenderer::saveScreen(const std::string& path, std::string* error) const {
    return saveImage(readScreen(), path, error);
}

// --- Text ------------------------------------------------------------------------

void SdlRenderer::installTextMeasurer() {
    Label::setTextMeasurer([](const std::string& text, const std::string& fontName, float fontSize) {
        const Size s = FontLibrary::instance().measure(text, fontName, fontSize);
        // No font at all: the estimate still gives layouts a size.
        if (s.width <= 0.f && s.height <= 0.f) return Label::estimateTextSize(text, fontSize);
        return s;
    });
}

void SdlRenderer::clearTextCache() {
    for (auto& l : impl_->lines) SDL_DestroyTexture(l.second.tex);
    impl_->lines.clear();
    impl_->lru.clear();
    impl_->linePixels = 0;
    impl_->textLines.clear();
}

void SdlRenderer::drawText(const TextRun& run) {
    Impl& m = *impl_;
    if (m.clipEmpty || run.text.empty() || !(run.fontSize > 0.f)) return;
    if (run.color.a == 0 && (!run.shadow || run.shadowColor.a == 0)) return;
    FontLibrary& fonts = FontLibrary::instance();
    const std::string fontName(run.fontName);
    const float scale = std::fabs(m.map.sy);
    const int px = static_cast<int>(std::lround(run.fontSize * scale));
    if (px < 1) return;
    const float k = static_cast<float>(px) / run.fontSize;  // pixels per point
    const std::string fontKey = fonts.keyFor(fontName);
    const std::string prefix = fontKey + '\x1f' + std::to_string(px) + '\x1f';

    // Keeps a new line texture, letting the least recently used ones go past
    // the budget, but never the `keep` most recent (the new one among them).
    auto store = [&](const std::string& key, SDL_Texture* tex, int w, int h, size_t keep) -> const TextLine* {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        m.lru.push_front(key);
        TextLine& entry = m.lines[key];
        entry = TextLine{tex, w, h, m.lru.begin()};
        m.linePixels += static_cast<size_t>(w) * h;
        while (m.linePixels > textBudget_ && m.lru.size() > keep) {
            auto last = m.lines.find(m.lru.back());
            m.linePixels -= static_cast<size_t>(last->second.w) * last->second.h;
            SDL_DestroyTexture(last->second.tex);
            m.lines.erase(last);
            m.lru.pop_back();
        }
        return &m.lines[key];
    };
    auto lineFor = [&](const std::string& line) -> const TextLine* {
        if (line.empty()) return nullptr;
        const std::string key = prefix + line;
        auto it = m.lines.find(key);
        if (it != m.lines.end()) {
            ++cacheHits_;
            m.lru.splice(m.lru.begin(), m.lru, it->second.lru);
            return &it->second;
        }
        SDL_Surface* s = fonts.renderLine(line, fontName, px);
        if (!s) return nullptr;
        SDL_Texture* tex = SDL_CreateTextureFromSurface(m.r, s);
        const int w = s->w, h = s->h;
        SDL_FreeSurface(s);
        if (!tex) return nullptr;
        ++rasterised_;
        return store(key, tex, w, h, 1);
    };
    // The line in `color` (its alpha aside): the white line copied once
    // through the colour into a texture of its own, kept in the same cache.
    // Drawing a line through a colour modulation costs the software renderer
    // about five times a plain blended copy, and a label keeps its colour.
    // The white line must be the most recent one; it stays until the next
    // line is kept. `isTinted`: the result carries the colour already.
    auto tinted = [&](const std::string& text, const TextLine* white, const Color4B& color,
                      bool& isTinted) -> const TextLine* {
        isTinted = false;
        if (color.r == 255 && color.g == 255 && color.b == 255) return white;
        char rgb[8];
        std::snprintf(rgb, sizeof rgb, "%02x%02x%02x", color.r, color.g, color.b);
        const std::string key = std::string("\x1etint\x1f") + rgb + '\x1f' + prefix + text;
        auto it = m.lines.find(key);
        if (it != m.lines.end()) {
            m.lru.splice(m.lru.begin(), m.lru, it->second.lru);
            isTinted = true;
            return &it->second;
        }
        SDL_Texture* tex =
            SDL_CreateTexture(m.r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, white->w, white->h);
        if (!tex) return white;
        isTinted = true;
        SDL_Texture* previous = SDL_GetRenderTarget(m.r);
        SDL_SetRenderTarget(m.r, tex);
        SDL_SetRenderDrawBlendMode(m.r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m.r, 0, 0, 0, 0);
        SDL_RenderClear(m.r);
        SDL_SetTextureBlendMode(white->tex, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(white->tex, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(white->tex, 255);
        SDL_RenderCopy(m.r, white->tex, nullptr, nullptr);
        SDL_SetTextureBlendMode(white->tex, SDL_BLENDMODE_BLEND);
        SDL_SetRenderTarget(m.r, previous);
        m.applyClip();  // a texture target's clip does not survive the switch
        return store(key, tex, white->w, white->h, 2);
    };

    const int pointPx = measuringPixels(run);
    const float kp = static_cast<float>(pointPx) / run.fontSize;
    auto widthInPoints = [&](const std::string& s) { return fonts.lineWidth(s, fontName, pointPx) / kp; };
    const std::vector<std::string> lines = m.textLines.split(run, fontKey, widthInPoints);

    const float skip = static_cast<float>(fonts.lineSkip(fontName, px)) / k;
    if (skip <= 0.f) return;
    for (size_t i = 0; i < lines.size(); ++i) {
        const TextLine* line = lineFor(lines[i]);
        if (!line) continue;
        const Rect quad = linePlace(run, i, lines.size(), skip,
                                    Size(static_cast<float>(line->w) / k, static_cast<float>(line->h) / k));
        const Rect src(0.f, 0.f, static_cast<float>(line->w), static_cast<float>(line->h));
        // Each drawn at once: taking the next line may let this one go from the cache.
        // The shadow's copy keeps the white line (its two most recent), so the
        // line's own copy can still be made from it.
        auto draw = [&](const Color4B& color, const Rect& where) {
            bool isTinted = false;
            const TextLine* drawn = tinted(lines[i], line, color, isTinted);
            m.texturedQuad(drawn->tex, drawn->w, drawn->h, src, false, where, run.nodeToWorld,
                           isTinted ? Color4B(255, 255, 255, color.a) : color, false, false, SDL_BLENDMODE_BLEND);
        };
        if (run.shadow && run.shadowColor.a > 0)
            draw(run.shadowColor, Rect(quad.origin + Vec2(run.shadowOffset.width, run.shadowOffset.height), quad.size));
        if (run.color.a > 0) draw(run.color, quad);
    }
}

// --- Frames ------------------------------------------------------------------------

void SdlRenderer::beginFrame(const Size& designSize) {
    Impl& m = *impl_;
    SDL_SetRenderTarget(m.r, nullptr);
    m.targetStack.clear();
    m.clips.clear();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m.r, &w, &h);
    m.map.outH = static_cast<float>(h);
    if (view_) {
        const Rect& vp = view_->getViewportRect();
        m.map.sx = view_->getScaleX();
        m.map.sy = view_->getScaleY();
        m.map.ox = vp.origin.x + viewOffset_.x;
        m.map.oy = vp.origin.y + viewOffset_.y;
    } else {
        m.map.sx = designSize.width > 0.f ? static_cast<float>(w) / designSize.width : 1.f;
        m.map.sy = designSize.height > 0.f ? static_cast<float>(h) / designSize.height : 1.f;
        m.map.ox = m.map.oy = 0.f;
    }
    m.applyClip();
    m.outW = w;
    m.outH = h;
    m.clearScreen(w, h);
}

void SdlRenderer::endFrame() {
    SDL_RenderFlush(impl_->r);
}

void SdlRenderer::present() {
    if (!impl_->surface) SDL_RenderPresent(impl_->r);
}

// --- Quads, primitives, particles ------------------------------------------------------

void SdlRenderer::drawQuad(const SpriteQuad& q) {
    Impl& m = *impl_;
    if (m.clipEmpty || q.color.a == 0 || q.quad.size.width <= 0.f || q.quad.size.height <= 0.f) return;
    if (q.coversScreen && m.targetStack.empty()) {
        for (const SpriteQuad& part : screenCover(q, m.outputInWorld())) drawQuad(part);
        return;
    }
    if (q.textureFile.empty()) {
        m.fillQuad(q.quad, q.nodeToWorld, q.color);
        return;
    }
    if (q.textureFile[0] == '@') {
        auto it = m.targets.find(std::string(q.textureFile));
        if (it == m.targets.end() || !it->second.tex) return;
        const Texture& t = it->second;
        // Target rects are in points with rows bottom-up; the texture keeps them top-down.
        const Rect& r = q.textureRect;
        const Rect src(r.origin.x, static_cast<float>(t.h) - r.origin.y - r.size.height, r.size.width, r.size.height);
        m.texturedQuad(t.tex, t.w, t.h, src, false, q.quad, q.nodeToWorld, q.color, q.flipX, !q.flipY,
                       SDL_BLENDMODE_BLEND);
        return;
    }
    const Texture* t = m.picture(q.textureFile);
    if (!t) return;
    m.texturedQuad(t->tex, t->w, t->h, q.textureRect, q.rotated, q.quad, q.nodeToWorld, q.color, q.flipX, q.flipY,
                   SDL_BLENDMODE_BLEND, &t->premultiplied);
}

void SdlRenderer::drawPrimitives(const PrimitiveBatch& batch) {
    Impl& m = *impl_;
    if (m.clipEmpty || !batch.primitives || batch.primitives->empty() || batch.opacity == 0) return;
    const AffineTransform& t = batch.nodeToWorld;
    // Pixels per node-space unit, for how finely circles are cut.
    const float unit = std::sqrt(std::fabs(t.a * t.d - t.b * t.c) * std::fabs(m.map.sx * m.map.sy));
    m.verts.clear();
    m.indices.clear();
    const SDL_FPoint none{0.f, 0.f};
    for (const DrawPrimitive& p : *batch.primitives) {
        if (!(p.radius > 0.f)) continue;
        const SDL_Color c = toSdl(primitiveColor(p, batch));
        if (c.a == 0) continue;
        const std::vector<Vec2> outline = primitiveOutline(p, unit);
        const int centre = static_cast<int>(m.verts.size());
        m.verts.push_back({m.map.pixel(t.apply((p.from + p.to) * 0.5f)), c, none});
        for (const Vec2& pt : outline) m.verts.push_back({m.map.pixel(t.apply(pt)), c, none});
        const int n = static_cast<int>(outline.size());
        for (int i = 0; i < n; ++i) {
            m.indices.push_back(centre);
            m.indices.push_back(centre + 1 + i);
            m.indices.push_back(centre + 1 + (i + 1) % n);
        }
    }
    if (m.indices.empty()) return;
    SDL_SetRenderDrawBlendMode(m.r, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(m.r, nullptr, m.verts.data(), static_cast<int>(m.verts.size()), m.indices.data(),
                       static_cast<int>(m.indices.size()));
}

void SdlRenderer::drawParticles(const ParticleBatch& batch) {
    Impl& m = *impl_;
    if (m.clipEmpty || !batch.particles || batch.particles->empty() || batch.opacity == 0) return;
    SDL_Texture* tex = nullptr;
    const std::vector<uint32_t>* pixels = nullptr;
    int texW = 0, texH = 0;
    if (!batch.textureFile.empty()) {
        if (const Texture* t = m.picture(batch.textureFile)) {
            tex = t->tex;
            pixels = &t->premultiplied;
            texW = t->w;
            texH = t->h;
        }
    }
    if (!tex) {
        tex = m.dot();  // an emitter without a picture still shows soft dots
        pixels = &m.dotPixels;
        if (tex) SDL_QueryTexture(tex, nullptr, nullptr, &texW, &texH);
    }
    if (!tex) return;
    const AffineTransform& t = batch.nodeToWorld;
    // Offscreen, each particle is a composite of its own into the output: SDL
    // would copy each through surfaces made for it.
    const bool direct = m.direct() && !pixels->empty();
    const SDL_Rect whole{0, 0, texW, texH};
    const SDL_FPoint texels[3] = {{0.f, 0.f}, {static_cast<float>(texW), 0.f}, {0.f, static_cast<float>(texH)}};
    const SDL_BlendMode blend = batch.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    m.verts.clear();
    m.indices.clear();
    for (const Particle& p : *batch.particles) {
        if (!(p.size > 0.f)) continue;
        const Color4B c = particleColor(p, batch.opacity);
        if (c.a == 0) continue;
        const std::array<Vec2, 4> corners = particleCorners(p);
        const SDL_FPoint at[4] = {m.map.pixel(t.apply(corners[0])), m.map.pixel(t.apply(corners[1])),
                                  m.map.pixel(t.apply(corners[2])), m.map.pixel(t.apply(corners[3]))};
        if (direct && m.directQuad(pixels->data(), texW, whole, at, texels, c, blend, false)) continue;
        const int base = static_cast<int>(m.verts.size());
        const SDL_Color sc = toSdl(c);
        m.verts.push_back({at[0], sc, {0.f, 0.f}});
        m.verts.push_back({at[1], sc, {1.f, 0.f}});
        m.verts.push_back({at[2], sc, {1.f, 1.f}});
        m.verts.push_back({at[3], sc, {0.f, 1.f}});
        for (int i : {0, 1, 2, 0, 2, 3}) m.indices.push_back(base + i);
    }
    if (m.indices.empty()) return;
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_SetTextureBlendMode(tex, blend);
    SDL_RenderGeometry(m.r, tex, m.verts.data(), static_cast<int>(m.verts.size()), m.indices.data(),
                       static_cast<int>(m.indices.size()));
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
}

// --- Clips ---------------------------------------------------------------------------

void SdlRenderer::pushClip(const Rect& rect) {
    Impl& m = *impl_;
    m.clips.push_back(m.clips.empty() ? rect : m.clips.back().intersection(rect));
    m.applyClip();
}

void SdlRenderer::popClip() {
    Impl& m = *impl_;
    if (m.clips.empty()) return;
    m.clips.pop_back();
    m.applyClip();
}

// --- Render targets --------------------------------------------------------------------

void SdlRenderer::beginRenderTarget(const std::string& target, const Size& size, bool clear,
                                    const Color4F& clearColor) {
    Impl& m = *impl_;
    const int w = std::max(1, static_cast<int>(std::ceil(size.width)));
    const int h = std::max(1, static_cast<int>(std::ceil(size.height)));
    Texture& t = m.targets[target];
    bool fresh = false;
    if (!t.tex || t.w != w || t.h != h) {
        if (t.tex) SDL_DestroyTexture(t.tex);
        t.tex = SDL_CreateTexture(m.r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        t.w = w;
        t.h = h;
        fresh = true;
        if (!t.tex) logf(LogLevel::Error, "render: cannot make target %s (%dx%d): %s", target.c_str(), w, h, SDL_GetError());
        else SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
    }
    m.targetStack.push_back({target, SDL_GetRenderTarget(m.r), m.map, m.clips});
    // Draws to a target that could not be made go nowhere rather than to the screen.
    m.clips.clear();
    m.map = Mapping{1.f, 1.f, 0.f, 0.f, static_cast<float>(h)};
    if (!t.tex) {
        m.clips.push_back(Rect());
        m.applyClip();
        return;
    }
    SDL_SetRenderTarget(m.r, t.tex);
    m.applyClip();
    if (clear || fresh) {
        const Color4F c = clear ? clearColor : Color4F(0.f, 0.f, 0.f, 0.f);
        SDL_SetRenderDrawBlendMode(m.r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m.r, unitToByte(c.r), unitToByte(c.g), unitToByte(c.b), unitToByte(c.a));
        SDL_RenderClear(m.r);
    }
}

void SdlRenderer::endRenderTarget(const std::string& target) {
    Impl& m = *impl_;
    auto it = std::find_if(m.targetStack.rbegin(), m.targetStack.rend(),
                           [&](const TargetFrame& f) { return f.name == target; });
    if (it == m.targetStack.rend()) return;  // a stray end
    const TargetFrame frame = *it;
    m.targetStack.erase(std::next(it).base(), m.targetStack.end());
    SDL_SetRenderTarget(m.r, frame.previous);
    m.map = frame.mapping;
    m.clips = frame.clips;
    m.applyClip();
}

Image SdlRenderer::readRenderTarget(const std::string& target) {
    auto it = impl_->targets.find(target);
    if (it == impl_->targets.end() || !it->second.tex) return {};
    return impl_->read(it->second.tex);
}

bool SdlRenderer::saveRenderTarget(const std::string& target, const std::string& path) {
    const Image image = readRenderTarget(target);
    if (image.empty()) {
        logf(LogLevel::Error, "render: target %s has never been drawn; '%s' not written", target.c_str(), path.c_str());
        return false;
    }
    std::string error;
    if (!saveImage(image, path, &error)) {
        logf(LogLevel::Error, "render: %s", error.c_str());
        return false;
    }
    return true;
}

void SdlRenderer::releaseRenderTarget(const std::string& target) {
    auto it = impl_->targets.find(target);
    if (it == impl_->targets.end()) return;
    for (const TargetFrame& f : impl_->targetStack)
        if (f.name == target) return;  // still being drawn into: freed with the renderer
    if (it->second.tex) SDL_DestroyTexture(it->second.tex);
    impl_->targets.erase(it);
}

}  // namespace engine::sdl
