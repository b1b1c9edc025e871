#include "engine/render/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventKeyboard.h"

namespace engine::sdl {

namespace {

// A GLView whose frame the window sets.
class ColumnView : public GLView {
public:
    ColumnView() : GLView("wordlink") {}
};

int g_windows = 0;  // open windows: SDL's video runs while there is one

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const Options& options, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what + ": " + SDL_GetError();
        return nullptr;
    };
    if (g_windows == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("no display");
    // Without a display SDL falls back to drivers that show nothing (it would
    // "open" a window nobody sees and wait for input that never comes); they
    // are used only when asked for by name (SDL_VIDEODRIVER).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const std::string used = driver ? driver : "";
    if ((used == "offscreen" || used == "dummy" || used == "evdev") && !(asked && used == asked)) {
        if (g_windows == 0) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        if (error) *error = "no display (set DISPLAY or WAYLAND_DISPLAY)";
        return nullptr;
    }
    ++g_windows;
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->designSize_ = options.designSize;
    int width = options.width, height = options.height;
    if (width <= 0 || height <= 0) {
        // A phone's shape, 90 % of the usable screen height at most, never above the design size.
        SDL_Rect usable{0, 0, 800, 900};
        SDL_GetDisplayUsableBounds(0, &usable);
        height = std::min(static_cast<int>(options.designSize.height), static_cast<int>(usable.h * 0.9));
        height = std::max(height, 320);
        width = static_cast<int>(std::lround(height * options.designSize.width / options.designSize.height));
    }
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) return fail("cannot open a window");
    SDL_SetWindowMinimumSize(w->window_, 180, 320);
    SDL_Renderer* r = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!r) return fail("cannot draw in the window");
    w->renderer_ = std::make_unique<SdlRenderer>(r);
    w->view_ = new ColumnView();
    w->renderer_->setView(w->view_);
    w->relayout();
    return w;
}

SdlWindow::~SdlWindow() {
    renderer_.reset();
    if (view_) view_->release();
    if (window_) SDL_DestroyWindow(window_);
    if (--g_windows == 0) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        // With nothing of SDL's left running, what it keeps for the process
        // (its D-Bus connection, hints) goes too.
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
}

namespace {
// The overlay's band in design points: its text, line and padding, drawn at the
// column's scale so it reads like the game's own texts.
constexpr float kBandFont = 24.f, kBandLine = 34.f, kBandPad = 14.f;

float bandPoints(size_t lines) {
    return lines == 0 ? 0.f : kBandPad * 2.f + kBandLine * static_cast<float>(lines);
}
}  // namespace

void SdlWindow::relayout() {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    ow = renderer_->outputWidth();
    oh = renderer_->outputHeight();
    pixelsPerPoint_ = ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1.f;
    // The largest column of the design's proportions that fits, with the band
    // (as many design points high at the column's scale) below it, centred in
    // what the band leaves.
    const float ratio = designSize_.width / designSize_.height;
    const float band = bandPoints(overlay_.size());
    float cw = static_cast<float>(ow), ch = std::floor(static_cast<float>(oh) * designSize_.height / (designSize_.height + band));
    if (cw / ch > ratio)
        cw = std::round(ch * ratio);
    else
        ch = std::round(cw / ratio);
    const float above = static_cast<float>(oh) - std::round(ch * band / designSize_.height);
    column_ = Rect(std::floor((static_cast<float>(ow) - cw) / 2.f), std::floor((above - ch) / 2.f), cw, ch);
    view_->setFrameSize(cw, ch);
    // The renderer places the view's viewport inside the column (origin bottom-left).
    renderer_->setViewOffset(Vec2(column_.origin.x, static_cast<float>(oh) - column_.getMaxY()));
}

Vec2 SdlWindow::toDesign(float windowX, float windowY) const {
    const float px = windowX * pixelsPerPoint_ - column_.origin.x;
    const float py = windowY * pixelsPerPoint_ - column_.origin.y;
    return view_->convertToDesign(Vec2(px, py));
}

Vec2 SdlWindow::toWindow(const Vec2& design) const {
    const Vec2 frame = view_->convertToFrame(design);
    return Vec2((frame.x + column_.origin.x) / pixelsPerPoint_, (frame.y + column_.origin.y) / pixelsPerPoint_);
}

void SdlWindow::pollEvents(const Handlers& handlers) {
    auto& dispatcher = Director::getInstance().getEventDispatcher();
    auto goBackground = [&] {
        if (inBackground_) return;
        inBackground_ = true;
        // A drag the window loses is over unfinished, as a phone cancels it.
        if (finger_.cancel()) SDL_CaptureMouse(SDL_FALSE);
        if (handlers.background) handlers.background();
    };
    auto goForeground = [&] {
        if (!inBackground_) return;
        inBackground_ = false;
        if (handlers.foreground) handlers.foreground();
    };
    if (resizePending_) {
        resizePending_ = false;
        if (handlers.resized) handlers.resized(view_->getFrameSize());
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                if (handlers.quit) handlers.quit();
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        relayout();
                        if (handlers.resized) handlers.resized(view_->getFrameSize());
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        goBackground();
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        goForeground();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button != SDL_BUTTON_LEFT) break;
                // Capture, so a release outside the window still ends the touch.
                if (finger_.press(toDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y))))
                    SDL_CaptureMouse(SDL_TRUE);
                break;
            case SDL_MOUSEMOTION:
                finger_.move(toDesign(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button != SDL_BUTTON_LEFT) break;
                if (finger_.release(toDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y))))
                    SDL_CaptureMouse(SDL_FALSE);
                break;
            case SDL_KEYUP:
                if (e.key.keysym.sym == SDLK_ESCAPE) dispatcher.dispatchKeyReleased(EventKeyboard::KeyCode::KEY_BACK);
                break;
            case SDL_KEYDOWN:
                if (e.key.repeat == 0 && e.key.keysym.sym != SDLK_ESCAPE && handlers.key)
                    handlers.key(SDL_GetKeyName(e.key.keysym.sym));
                break;
            default:
                break;
        }
    }
}

void SdlWindow::drawOverlay() {
    if (overlay_.empty()) return;
    // In design points, as the game's own nodes are drawn: the band spans the
    // window's width below the column, its text starts at the column's left edge.
    const float ow = static_cast<float>(renderer_->outputWidth()), oh = static_cast<float>(renderer_->outputHeight());
    const Vec2 topLeft = view_->convertToDesign(Vec2(-column_.origin.x, column_.getMaxY() - column_.origin.y));
    const Vec2 bottomRight = view_->convertToDesign(Vec2(ow - column_.origin.x, oh - column_.origin.y));
    const Vec2 textLeft = view_->convertToDesign(Vec2(0.f, 0.f));
    const Rect area(topLeft.x, bottomRight.y, bottomRight.x - topLeft.x, topLeft.y - bottomRight.y);
    SpriteQuad band;
    band.quad = area;
    band.color = Color4B(0x14, 0x1B, 0x33, 0xFF);
    renderer_->drawQuad(band);
    const float textWidth = area.getMaxX() - textLeft.x - 2.f * kBandPad;
    for (size_t i = 0; i < overlay_.size(); ++i) {
        TextRun run;
        run.text = overlay_[i];
        run.fontName = "Quicksand-Bold";
        run.fontSize = kBandFont;
        run.box = Rect(textLeft.x + kBandPad, area.getMaxY() - kBandPad - kBandLine * static_cast<float>(i + 1),
                       textWidth, kBandLine);
        run.alignX = 0.f;
        run.alignY = 0.5f;
        run.color = Color4B(0xFF, 0xF4, 0xD6, 0xFF);
        renderer_->drawText(run);
    }
}

void SdlWindow::setOverlay(std::vector<std::string> lines) {
    const bool reshaped = lines.size() != overlay_.size();
    overlay_ = std::move(lines);
    if (!reshaped) return;
    relayout();
    resizePending_ = true;
}

void SdlWindow::present() { renderer_->present(); }

void SdlWindow::pushClick(const Vec2& design) {
    const Vec2 at = toWindow(design);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(window_);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<Sint32>(std::lround(at.x));
        e.button.y = static_cast<Sint32>(std::lround(at.y));
        SDL_PushEvent(&e);
    }
}

void SdlWindow::pushKey(const std::string& name) {
    const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    if (key == SDLK_UNKNOWN) return;
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = SDL_GetWindowID(window_);
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        SDL_PushEvent(&e);
    }
}

void SdlWindow::setTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

double SdlWindow::seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlWindow::sleep(double seconds) {
    if (seconds > 0) SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
}

}  // namespace engine::sdl
