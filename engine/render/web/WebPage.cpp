#include "engine/render/web/WebPage.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstring>

#include "engine/app/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventKeyboard.h"

namespace engine::web {

namespace {

// A view whose frame is the column; only the frame size matters here.
class ColumnView : public GLView {
public:
    ColumnView() : GLView("wordlink") {}
};

WebPage* g_page = nullptr;  // the page the listeners feed

}  // namespace

extern "C" {
// Called by the page's listeners (below): CSS pixels from the canvas's corner.
EMSCRIPTEN_KEEPALIVE void wl_page_input(int kind, float x, float y) {
    if (!g_page) return;
    WebPage::Input in;
    in.kind = static_cast<WebPage::Input::Kind>(kind);
    in.x = x;
    in.y = y;
    g_page->push(in);
}
}

// clang-format off
// Pointer, key and visibility listeners. Only the primary pointer is the
// finger; it is captured while down. Kinds as WebPage::Input::Kind.
EM_JS(void, wl_page_listen, (const char* selector), {
    var canvas = document.querySelector(UTF8ToString(selector));
    var send = function(kind, e) {
        var r = canvas.getBoundingClientRect();
        _wl_page_input(kind, e ? e.clientX - r.left : 0, e ? e.clientY - r.top : 0);
    };
    canvas.style.touchAction = 'none';
    canvas.addEventListener('pointerdown', function(e) {
        if (!e.isPrimary || e.button !== 0) return;
        try { canvas.setPointerCapture(e.pointerId); } catch (err) {}
        send(0, e);
        e.preventDefault();
    });
    // The browser hands moves over once a frame; each sample it merged is a
    // place the finger passed (a letter crossed between two frames).
    canvas.addEventListener('pointermove', function(e) {
        if (!e.isPrimary) return;
        var samples = e.getCoalescedEvents ? e.getCoalescedEvents() : [];
        if (samples.length === 0) samples = [e];
        for (var i = 0; i < samples.length; ++i) send(1, samples[i]);
    });
    canvas.addEventListener('pointerup', function(e) { if (e.isPrimary) send(2, e); });
    canvas.addEventListener('pointercancel', function(e) { if (e.isPrimary) send(6, e); });
    canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
    window.addEventListener('keyup', function(e) { if (e.key === 'Escape') { send(3, null); e.preventDefault(); } });
    document.addEventListener('visibilitychange', function() { send(document.hidden ? 4 : 5, null); });
});
// The canvas's CSS size and the device pixel ratio; sets its drawing buffer to match.
EM_JS(void, wl_page_fit, (const char* selector, int* out), {
    var canvas = document.querySelector(UTF8ToString(selector));
    var ratio = window.devicePixelRatio || 1;
    var r = canvas.getBoundingClientRect();
    var w = Math.max(1, Math.round(r.width * ratio)), h = Math.max(1, Math.round(r.height * ratio));
    if (canvas.width !== w) canvas.width = w;
    if (canvas.height !== h) canvas.height = h;
    HEAP32[out >> 2] = w;
    HEAP32[(out >> 2) + 1] = h;
    HEAPF32[(out >> 2) + 2] = r.width > 0 ? w / r.width : ratio;
});
// clang-format on

std::unique_ptr<WebPage> WebPage::open(const std::string& selector, const Size& designSize, std::string* error) {
    std::unique_ptr<WebPage> page(new WebPage());
    page->selector_ = selector;
    page->designSize_ = designSize;
    int size[3] = {0, 0, 0};
    wl_page_fit(selector.c_str(), size);
    page->renderer_ = CanvasRenderer::create(selector, error);
    if (!page->renderer_) return nullptr;
    page->view_ = new ColumnView();
    page->renderer_->setView(page->view_);
    page->relayout();
    g_page = page.get();
    wl_page_listen(selector.c_str());
    return page;
}

WebPage::~WebPage() {
    if (g_page == this) g_page = nullptr;
    renderer_.reset();
    if (view_) view_->release();
}

void WebPage::relayout() {
    int size[3] = {0, 0, 0};
    wl_page_fit(selector_.c_str(), size);
    canvasW_ = size[0];
    canvasH_ = size[1];
    float ratio = 1.f;
    std::memcpy(&ratio, &size[2], sizeof ratio);
    pixelRatio_ = ratio > 0.f ? ratio : 1.f;
    // The largest column of the design's proportions that fits, centred.
    const float designRatio = designSize_.width / designSize_.height;
    float cw = static_cast<float>(canvasW_), ch = static_cast<float>(canvasH_);
    if (cw / ch > designRatio)
        cw = std::round(ch * designRatio);
    else
        ch = std::round(cw / designRatio);
    column_ = Rect(std::floor((static_cast<float>(canvasW_) - cw) / 2.f),
                   std::floor((static_cast<float>(canvasH_) - ch) / 2.f), cw, ch);
    view_->setFrameSize(cw, ch);
    renderer_->setViewOffset(Vec2(column_.origin.x, static_cast<float>(canvasH_) - column_.getMaxY()));
}

Vec2 WebPage::toDesign(float cssX, float cssY) const {
    return view_->convertToDesign(
        Vec2(cssX * pixelRatio_ - column_.origin.x, cssY * pixelRatio_ - column_.origin.y));
}

Vec2 WebPage::toPage(const Vec2& design) const {
    const Vec2 frame = view_->convertToFrame(design);
    return Vec2((frame.x + column_.origin.x) / pixelRatio_, (frame.y + column_.origin.y) / pixelRatio_);
}

void WebPage::push(const Input& input) {
    switch (input.kind) {
        case Input::Kind::Hidden:
            if (hidden_) return;
            hidden_ = true;
            // A drag the page loses is over unfinished, after the input before it.
            inputs_.push_back(Input{Input::Kind::Cancel});
            if (handlers_.background) handlers_.background();
            return;
        case Input::Kind::Visible:
            if (!hidden_) return;
            hidden_ = false;
            if (handlers_.foreground) handlers_.foreground();
            return;
        default:
            inputs_.push_back(input);
    }
}

void WebPage::pollEvents() {
    int size[3] = {0, 0, 0};
    wl_page_fit(selector_.c_str(), size);
    if (size[0] != canvasW_ || size[1] != canvasH_) {
        relayout();
        if (handlers_.resized) handlers_.resized(view_->getFrameSize());
    }
    auto& dispatcher = Director::getInstance().getEventDispatcher();
    std::vector<Input> inputs;
    inputs.swap(inputs_);
    for (const Input& in : inputs) {
        switch (in.kind) {
            case Input::Kind::Down: finger_.press(toDesign(in.x, in.y)); break;
            case Input::Kind::Move: finger_.move(toDesign(in.x, in.y)); break;
            case Input::Kind::Up: finger_.release(toDesign(in.x, in.y)); break;
            case Input::Kind::Cancel: finger_.cancel(); break;
            case Input::Kind::Back:
                dispatcher.dispatchKeyReleased(EventKeyboard::KeyCode::KEY_BACK);
                break;
            case Input::Kind::Hidden:
            case Input::Kind::Visible:
                break;  // handled as they come (push)
        }
    }
}

double WebPage::seconds() { return emscripten_get_now() / 1000.0; }

}  // namespace engine::web
