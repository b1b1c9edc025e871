#pragma once
// The page the browser build plays in: its canvas with the backend drawing on
// it (CanvasRenderer), a GLView that follows the canvas's size, and the
// page's input turned into the engine's events.
//
// The canvas fills the browser's window at the device's pixel ratio; the game
// is shown in a column of the design's proportions, as large as the canvas
// allows and centred, and the rest is the renderer's clear gradient (under
// what covers the whole screen, engine/render/ScreenCover.h), as in
// the desktop window. The GLView's frame is that column, so the game's
// resolution policy applies to it; the page checks the size every frame.
//
// Input: the primary pointer (mouse, finger, pen) is the finger: press, move
// and release (or cancel) are touch 0 began, moved, ended in design points,
// through the Director's event dispatcher; the pointer is captured, so a
// release outside the canvas still ends the touch. Escape is the back key (a
// key release of KEY_BACK). A hidden page (another tab, a minimised window)
// is the background, a visible one the foreground, each reported once per
// change, at once: a hidden page gets no frames. Pointer and key events
// arrive from the browser between frames; pollEvents hands them to the engine
// at the start of a frame.
//
// Owns the renderer and the view (retained). Main thread only.
#include <functional>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/app/GLView.h"
#include "engine/base/Size.h"
#include "engine/event/SingleFinger.h"
#include "engine/render/web/CanvasRenderer.h"

namespace engine::web {

class WebPage {
public:
    struct Handlers {
        std::function<void()> background;
        std::function<void()> foreground;
        // After the column changed size (the view's frame is already new).
        std::function<void(const Size& frame)> resized;
    };

    // The canvas `selector` ("#canvas"); nullptr and `error` without WebGL.
    static std::unique_ptr<WebPage> open(const std::string& selector, const Size& designSize,
                                         std::string* error = nullptr);
    ~WebPage();
    WebPage(const WebPage&) = delete;
    WebPage& operator=(const WebPage&) = delete;

    CanvasRenderer& renderer() { return *renderer_; }
    GLView* view() const { return view_; }
    const Rect& column() const { return column_; }

    // The handlers called from now on (the background and foreground ones as
    // the page's visibility changes, between frames).
    void setHandlers(Handlers handlers) { handlers_ = std::move(handlers); }
    // Follows the canvas's size and hands the events gathered since the last
    // call to the engine.
    void pollEvents();
    // CSS pixels of the page to design points and back (through the column).
    Vec2 toDesign(float cssX, float cssY) const;
    Vec2 toPage(const Vec2& design) const;

    // Seconds since an arbitrary start, monotonic.
    static double seconds();

    // One event as the page's listeners gathered it (see WebPage.cpp).
    struct Input {
        enum class Kind { Down, Move, Up, Back, Hidden, Visible, Cancel } kind = Kind::Move;
        float x = 0.f, y = 0.f;  // CSS pixels from the canvas's top-left
    };
    void push(const Input& input);

private:
    WebPage() = default;
    void relayout();

    std::string selector_;
    std::unique_ptr<CanvasRenderer> renderer_;
    GLView* view_ = nullptr;  // retained
    Size designSize_;
    Rect column_;
    int canvasW_ = 0, canvasH_ = 0;
    float pixelRatio_ = 1.f;  // canvas pixels per CSS pixel
    SingleFinger finger_{Director::getInstance().getEventDispatcher()};
    bool hidden_ = false;
    std::vector<Input> inputs_;
    Handlers handlers_;
};

}  // namespace engine::web
