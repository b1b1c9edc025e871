#pragma once
// The desktop window: an SDL window with its pixel backend, a GLView that
// follows its size, and its input turned into the engine's events.
//
// The game is shown in a column of phone proportions (the design size's),
// as large as the window allows and centred in it; whatever the column does
// not cover (the sides of a wide window, the top and bottom of a tall one)
// is the renderer's clear gradient, under whatever the game draws to cover
// the whole screen (a dim, a backdrop picture: engine/render/ScreenCover.h),
// which reaches over it. The GLView's frame is that column, so
// the game's resolution policy applies to it, and it follows every resize.
// While the overlay has lines, a band across the window's foot holds them
// and the column fits in the rest, so the band never covers the game.
//
// Input (pollEvents): the left mouse button is the finger (press, drag,
// release: touch 0 began, moved, ended, in design points, through the
// Director's event dispatcher; a release outside the window still ends the
// touch); Esc is the back key (a key release of KEY_BACK). Minimising the
// window or its losing the focus is going to the background (a drag under
// way is cancelled, touch 0 where it last was), restoring or focusing it
// coming back (each reported once per change); closing it is a quit. Other key presses are reported by name ("Y", "F12") for the host's
// answers.
//
// Owns the SDL window, its renderer (SdlRenderer) and the view (retained).
// Opening needs a display; SDL's video subsystem is started on the first
// window and stopped with the last. Main thread only. pollEvents calls the
// handlers and the engine's listeners synchronously; they must not destroy
// the window.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/app/GLView.h"
#include "engine/base/Size.h"
#include "engine/event/SingleFinger.h"
#include "engine/render/sdl/SdlRenderer.h"

struct SDL_Window;

namespace engine::sdl {

class SdlWindow {
public:
    struct Options {
        std::string title = "wordlink";
        // Window size in screen pixels; 0 × 0: a phone-shaped window that fits the screen.
        int width = 0;
        int height = 0;
        Size designSize{640.f, 1136.f};
    };
    struct Handlers {
        std::function<void()> quit;
        std::function<void()> background;
        std::function<void()> foreground;
        // After the column changed size (the view's frame is already new).
        std::function<void(const Size& frame)> resized;
        std::function<void(const std::string& key)> key;
    };

    // nullptr and `error` without a display (or when SDL cannot make one).
    static std::unique_ptr<SdlWindow> open(const Options& options, std::string* error = nullptr);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SdlRenderer& renderer() { return *renderer_; }
    GLView* view() const { return view_; }
    // The phone column, in output pixels from the top-left.
    const Rect& column() const { return column_; }

    // Handles every pending event (see above).
    void pollEvents(const Handlers& handlers);
    // Lines the host shows beside the game (its waiting requests and their
    // keys), drawn by drawOverlay on a dark band across the window's foot, below
    // the column; empty: none. When the band's height changes, the column does,
    // and the next pollEvents reports it as a resize.
    void setOverlay(std::vector<std::string> lines);
    const std::vector<std::string>& overlay() const { return overlay_; }
    // Draws the overlay over the frame just drawn (after the Director's frame,
    // before a screenshot and present).
    void drawOverlay();
    // Shows the frame drawn since the last present.
    void present();
    // Window pixels to design points (through the column and the view).
    Vec2 toDesign(float windowX, float windowY) const;
    Vec2 toWindow(const Vec2& design) const;
    // Queues input as if the player gave it (the same path as real input):
    // a click (left press and release) at a design point, a key by SDL's name
    // ("Escape", "Y").
    void pushClick(const Vec2& design);
    void pushKey(const std::string& name);
    void setTitle(const std::string& title);
    // Seconds since an arbitrary start, monotonic.
    static double seconds();
    static void sleep(double seconds);

private:
    SdlWindow() = default;
    void relayout();

    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    GLView* view_ = nullptr;  // retained
    Size designSize_;
    Rect column_;
    float pixelsPerPoint_ = 1.f;  // output pixels per window pixel (high-density screens)
    SingleFinger finger_{Director::getInstance().getEventDispatcher()};
    bool inBackground_ = false;
    bool resizePending_ = false;
    std::vector<std::string> overlay_;
};

}  // namespace engine::sdl
