#pragma once
// The pixel backend: draws the scene graph's records with SDL2's 2D renderer,
// into a window (SdlWindow) or, without any display, into an in-memory
// surface with SDL's software renderer (createOffscreen: screenshots,
// golden-image tests, benchmarks).
//
// Coordinates: records arrive in design points, y up. On screen they are
// mapped to the output's pixels by the installed GLView (its scale and
// viewport; the window sets it) or, without one, by stretching the design
// size of beginFrame over the output. Inside a render target one point is one
// pixel. Texts are rasterised at the output's scale, so they stay sharp in a
// large window.
//
// What it draws: textured quads (sprite-sheet frames, upright or stored
// rotated, flipped, tinted and faded by the record's colour; bitmap-font
// glyphs), untextured quads, texts (FontLibrary: lines split at '\n' and
// wrapped at spaces to a fixed box, aligned, with a shadow), draw-node dots
// and round-ended segments, particles (normal or additive blending; a soft
// round dot when the emitter has no picture), nested clips (a scissor
// rectangle) and render targets ("@rt/N": drawn off-screen, then shown by any
// quad that names them, saved as PNG or JPEG).
//
// Pictures are decoded on first use and kept for the renderer's life; a
// picture that cannot be read is named once in an error and draws nothing.
// Rendered text lines are kept in a cache keyed by (line, font, pixel size):
// the colour and opacity are applied as a tint, so a label that fades or
// changes colour is not rasterised again; the least recently used lines go
// once the cache holds more than its budget.
//
// Owns its SDL renderer (and surface, offscreen) and every texture it made.
// Render targets it holds are freed by releaseRenderTarget or with it, so a
// renderer installed in the Director must be uninstalled (setRenderer(nullptr))
// before it is destroyed. Main thread only; nothing here calls back into the
// scene graph.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/render/Renderer.h"

struct SDL_Renderer;

namespace engine {
class GLView;
}

namespace engine::sdl {

// An RGBA image in memory, rows top first, 4 bytes a pixel (r, g, b, a).
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    bool empty() const { return width <= 0 || height <= 0; }
    // Red, green, blue, alpha of the pixel at column x, row y (top row 0).
    const uint8_t* at(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
};

// Reads a PNG or JPEG file; an empty image and `error` set when it cannot.
Image loadImage(const std::string& path, std::string* error = nullptr);
// Writes the image; the format follows the extension (.png, .jpg or .jpeg).
bool saveImage(const Image& image, const std::string& path, std::string* error = nullptr);

class SdlRenderer : public Renderer {
public:
    // A renderer drawing into a `width` × `height` surface in memory with SDL's
    // software renderer; no display or GPU is needed. nullptr and `error` when
    // SDL cannot make it.
    static std::unique_ptr<SdlRenderer> createOffscreen(int width, int height, std::string* error = nullptr);
    // Draws with `renderer` (owned from now on: destroyed with this).
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // --- Screen -------------------------------------------------------------------
    // The view whose scale and viewport map design points to pixels (not
    // retained; nullptr: stretch the frame's design size over the output).
    void setView(const GLView* view) { view_ = view; }
    // Pixels from the output's bottom-left corner to the view's frame (a
    // window that shows the game in a column of its own).
    void setViewOffset(const Vec2& pixels) { viewOffset_ = pixels; }
    // What the screen is cleared with before a frame: a vertical gradient
    // through three colours (top, at `middleAt` of the height from the top,
    // bottom); one colour gives a plain fill. Black by default.
    void setClearGradient(const Color3B& top, const Color3B& middle, float middleAt, const Color3B& bottom);
    void setClearColor(const Color3B& color) { setClearGradient(color, color, 0.5f, color); }
    // Pixels of the output.
    int outputWidth() const;
    int outputHeight() const;
    // The screen as drawn so far (call between endFrame and the next present
    // of a window); an empty image when it cannot be read.
    Image readScreen() const;
    // readScreen written to `path` (.png, .jpg).
    bool saveScreen(const std::string& path, std::string* error = nullptr) const;
    // Shows what was drawn (a window's renderer; nothing for offscreen ones).
    void present();

    // --- Text -----------------------------------------------------------------------
    // Installs a Label text measurer that gives the sizes this backend draws
    // (FontLibrary); labels made afterwards are sized by it.
    static void installTextMeasurer();
    // Lines rasterised / found in the cache since construction.
    uint64_t textRasterisations() const { return rasterised_; }
    uint64_t textCacheHits() const { return cacheHits_; }
    // Forgets every cached line (the next draws rasterise them anew).
    void clearTextCache();
    // Pixels the cache may hold before it lets the oldest lines go.
    void setTextCacheBudget(size_t pixels) { textBudget_ = pixels; }

    // --- Renderer -------------------------------------------------------------------
    void beginFrame(const Size& designSize) override;
    void endFrame() override;
    void drawQuad(const SpriteQuad& quad) override;
    void drawText(const TextRun& text) override;
    void drawPrimitives(const PrimitiveBatch& batch) override;
    void drawParticles(const ParticleBatch& batch) override;
    void pushClip(const Rect& rect) override;
    void popClip() override;
    void beginRenderTarget(const std::string& target, const Size& size, bool clear,
                           const Color4F& clearColor) override;
    void endRenderTarget(const std::string& target) override;
    bool saveRenderTarget(const std::string& target, const std::string& path) override;
    void releaseRenderTarget(const std::string& target) override;

    // The target's pixels upright (top row first); empty when it has none.
    Image readRenderTarget(const std::string& target);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    const GLView* view_ = nullptr;
    Vec2 viewOffset_;
    uint64_t rasterised_ = 0;
    uint64_t cacheHits_ = 0;
    size_t textBudget_ = 8u << 20;  // about 32 MB of RGBA lines
};

}  // namespace engine::sdl
