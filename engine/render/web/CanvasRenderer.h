#pragma once
// The browser backend: draws the scene graph's records on the page's canvas
// through WebGL, with the same pictures, fonts and rules as the SDL pixel
// backend (engine/render/sdl), so the browser shows what the desktop shows.
//
// Coordinates: records arrive in design points, y up, and are mapped to the
// canvas's pixels by the installed GLView and the offset of its column (the
// page sets both) or, without a view, by stretching the design size over the
// canvas. Inside a render target one point is one pixel.
//
// What it draws: textured quads (sprite-sheet frames, upright or stored
// rotated, flipped, tinted by the record's colour, faded by its opacity),
// untextured quads, texts (lines split at '\n' and wrapped at spaces to a fixed
// box, aligned, with a shadow; rasterised by the browser in the game's own font
// files, loaded as web fonts, at the output's scale), draw-node dots and
// round-ended segments, particles (normal or additive; a soft round dot when
// the emitter has no picture), nested clips (a scissor rectangle) and render
// targets ("@rt/N": framebuffers shown by any quad that names them; saved as
// PNG through the browser).
//
// Pictures are the browser's decoding of the files the page preloaded
// (emscripten_get_preloaded_image_data); one that was not preloaded or cannot be
// decoded is named once in an error and draws nothing. Rasterised text lines
// are kept in a cache keyed by (line, font, pixel size) and tinted when drawn;
// the least recently used lines go once the cache holds more than its budget.
//
// Owns its GL objects. Render targets are freed by releaseRenderTarget or with
// it, so a renderer installed in the Director must be uninstalled first. Main
// thread only; nothing here calls back into the scene graph.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/render/Renderer.h"

namespace engine {
class GLView;
}

namespace engine::web {

class CanvasRenderer : public Renderer {
public:
    // Draws on the WebGL context of the canvas `selector` ("#canvas"); nullptr
    // and `error` when the browser gives none.
    static std::unique_ptr<CanvasRenderer> create(const std::string& selector, std::string* error = nullptr);
    ~CanvasRenderer() override;
    CanvasRenderer(const CanvasRenderer&) = delete;
    CanvasRenderer& operator=(const CanvasRenderer&) = delete;

    // --- Screen -------------------------------------------------------------------
    // The view mapping design points to pixels (not retained; nullptr: stretch).
    void setView(const GLView* view) { view_ = view; }
    // Pixels from the canvas's bottom-left corner to the view's frame.
    void setViewOffset(const Vec2& pixels) { viewOffset_ = pixels; }
    // The clear gradient (top, middle at `middleAt` of the height, bottom).
    void setClearGradient(const Color3B& top, const Color3B& middle, float middleAt, const Color3B& bottom);
    // The canvas's drawing-buffer size in pixels.
    int outputWidth() const;
    int outputHeight() const;
    // The canvas as drawn so far (after endFrame), RGBA rows top first.
    std::vector<uint8_t> readScreen(int& width, int& height) const;
    // readScreen written to `path` in the file system as PNG (the browser encodes it).
    bool saveScreen(const std::string& path, std::string* error = nullptr) const;

    // --- Text -----------------------------------------------------------------------
    // Installs a Label text measurer that gives the sizes this backend draws.
    static void installTextMeasurer();
    uint64_t textRasterisations() const { return rasterised_; }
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

private:
    CanvasRenderer();
    struct Impl;
    std::unique_ptr<Impl> impl_;
    const GLView* view_ = nullptr;
    Vec2 viewOffset_;
    uint64_t rasterised_ = 0;
    size_t textBudget_ = 8u << 20;
};

}  // namespace engine::web
