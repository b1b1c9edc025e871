/*
 * Draws the engine's quads, primitives, particles and text into a browser canvas through WebGL 1,
 * with one shader program and one vertex buffer set up at creation. Each draw call turns its shape
 * into triangles already in output pixels and adds them to a batch, which goes to the GPU when the
 * texture, blend, clip or framebuffer changes, or when something must be read back or freed.
 * Drawing belongs between beginFrame, which sets the mapping and clears, and endFrame, which sends
 * the last batch. Render targets nest as a stack inside a frame: opening one saves the current
 * output, mapping and clips, and ending it brings them back. Pictures, targets and rasterised text
 * lines are cached by name in Impl, which owns every GL object kept there.
 */
#include "engine/render/web/CanvasRenderer.h"

#include <GLES2/gl2.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <list>
#include <unordered_map>
#include <vector>

#include "engine/app/GLView.h"
#include "engine/base/Log.h"
#include "engine/render/ScreenCover.h"
#include "engine/render/Shapes.h"
#include "engine/render/TextLayout.h"
#include "engine/render/web/WebFonts.h"
#include "engine/res/FileUtils.h"
#include "engine/scene/Label.h"

namespace engine::web {

// clang-format off
// One line of text drawn white on transparent into `out` (width × height RGBA,
// rows top first), its baseline `baseline` pixels below the top.
EM_JS(void, wl_text_raster, (const char* font, const char* text, int width, int height, int baseline, uint8_t* out), {
    var c = Module.wordlinkRaster || (Module.wordlinkRaster = document.createElement('canvas'));
    if (c.width < width) c.width = width;
    if (c.height < height) c.height = height;
    var ctx = c.getContext('2d', {willReadFrequently: true});
    ctx.clearRect(0, 0, width, height);
    ctx.font = UTF8ToString(font);
    ctx.textBaseline = 'alphabetic';
    ctx.fillStyle = '#ffffff';
    ctx.fillText(UTF8ToString(text), 0, baseline);
    HEAPU8.set(ctx.getImageData(0, 0, width, height).data, out);
});
// RGBA pixels (rows top first) written to `path` in the file system as PNG.
EM_JS(int, wl_save_png, (const uint8_t* pixels, int width, int height, const char* path), {
    try {
        // Any exception in this block, for example from a zero-sized image or a path that cannot
        // be written, becomes a return of 0, so the C++ caller sees a plain failure.
        var c = document.createElement('canvas');
        c.width = width;
        c.height = height;
        var ctx = c.getContext('2d');
        var img = ctx.createImageData(width, height);
        img.data.set(HEAPU8.subarray(pixels, pixels + width * height * 4));
        ctx.putImageData(img, 0, 0);
        // toDataURL works synchronously, so the file exists by the time the call returns. The
        // base64 part after the comma is decoded by atob into one character per byte, which the
        // loop below copies into a byte array.
        var url = c.toDataURL('image/png');
        var bin = atob(url.substring(url.indexOf(',') + 1));
        var bytes = new Uint8Array(bin.length);
        for (var i = 0; i < bin.length; ++i) bytes[i] = bin.charCodeAt(i);
        FS.writeFile(UTF8ToString(path), bytes);
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

namespace {


// One corner of a triangle: position in output pixels with y down, colour as bytes that the shader
// sees as 0..1, and texture coordinates in 0..1. create() describes this 20-byte layout to GL by
// offsets, so a field added or moved here must be matched there.
struct Vertex {
    float x, y;
    uint8_t r, g, b, a;
    float u, v;
};

// A plain handle: copying it copies the GL name, not the pixels, and nothing is freed when it goes
// out of scope. Whoever removes one from a cache must delete the texture. A `tex` of 0 means there
// is none.
struct Texture {
    GLuint tex = 0;
    int w = 0;
    int h = 0;
};

// None overwrites, Normal mixes by the source's alpha, Add brightens by the source's colour times
// its alpha. flush() holds the GL factors.
enum class Blend { None, Normal, Add };

// Design points (y up) to output pixels (y down), as the SDL backend maps them.
struct Mapping {
    // A scale, an offset in pixels from the bottom left, and the output's height to turn y round.
    // With sy 2, oy 100 and outH 1000, the point y 50 lands on pixel row 1000 - (100 + 100) = 800.
    float sx = 1.f, sy = 1.f, ox = 0.f, oy = 0.f, outH = 0.f;
    void pixel(const Vec2& p, float& x, float& y) const {
        x = ox + p.x * sx;
        y = outH - (oy + p.y * sy);
    }
};

// A texture and the framebuffer that draws into it; the two are created, replaced and deleted
// together.
struct Target {
    Texture texture;
    GLuint fbo = 0;
};

// The state in force just before a target was opened, which endRenderTarget puts back. `name` is
// the target being opened, not the one left behind.
struct TargetFrame {
    std::string name;
    GLuint previousFbo = 0;
    int previousW = 0, previousH = 0;
    bool previousFlip = false;
    Mapping mapping;
    std::vector<Rect> clips;
};

// A rasterised line and its place in Impl::lru, kept so that a cache hit can move it to the front
// without searching the list.
struct TextLine {
    Texture texture;
    std::list<std::string>::iterator lru;
};

// Takes pixels with y down. Pixel (0, 0) becomes clip (-1, 1), the top left of the canvas. With
// uFlip -1 it becomes (-1, -1), the first row in memory, which is how targets come to hold their
// top row first.
const char* kVertexShader = R"(
attribute vec2 aPos;
attribute vec4 aColor;
attribute vec2 aUv;
uniform vec2 uSize;
uniform float uFlip;
varying vec4 vColor;
varying vec2 vUv;
void main() {
    vec2 clip = vec2(aPos.x / uSize.x * 2.0 - 1.0, (1.0 - aPos.y / uSize.y * 2.0) * uFlip);
    gl_Position = vec4(clip, 0.0, 1.0);
    vColor = aColor;
    vUv = aUv;
}
)";

// Texel times vertex colour serves every kind of drawing: a white texel leaves the plain colour,
// and a white text line takes the tint of its vertices.
const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec4 vColor;
varying vec2 vUv;
void main() {
    gl_FragColor = texture2D(uTexture, vUv) * vColor;
}
)";

// Returns the shader even when it fails to compile, after logging why; the program then does not
// link, and create() reports that.
GLuint compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        logf(LogLevel::Error, "render: shader does not compile: %s", log);
    }
    return shader;
}

// Makes a new texture from tightly packed RGBA. Null pixels only reserve the storage, as
// beginRenderTarget needs. Clamping and the absence of mipmaps are required here: WebGL 1 treats a
// texture whose sides are not powers of two as incomplete without them. The new texture stays
// bound, which is harmless to a waiting batch because flush() binds its own.
Texture upload(const uint8_t* pixels, int w, int h) {
    Texture t;
    t.w = w;
    t.h = h;
    glGenTextures(1, &t.tex);
    glBindTexture(GL_TEXTURE_2D, t.tex);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return t;
}

}  // namespace

struct CanvasRenderer::Impl {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    std::string selector;
    GLuint program = 0, buffer = 0;
    GLint uSize = -1, uFlip = -1;
    Texture white;
    Texture softDot;
    // Keyed by the file name as the caller gave it. An entry with texture 0 records a picture that
    // failed to load. Entries stay until the renderer is destroyed.
    std::unordered_map<std::string, Texture> pictures;
    std::unordered_map<std::string, Target> targets;
    std::vector<TargetFrame> targetStack;
    // Each entry is already cut to the ones below it, so the last alone is the clip in force. They
    // are in the points of the current output's mapping, which is why opening a target sets them
    // aside.
    std::vector<Rect> clips;
    // Set when the clip covers no pixel; the draw methods then return at once instead of relying
    // on the scissor.
    bool clipEmpty = false;
    Mapping map;
    GLuint fbo = 0;  // the framebuffer drawn into now (0: the canvas)
    int fboW = 0, fboH = 0;
    bool flip = false;  // drawing into a target: rows stored top first
    Color3B top{0, 0, 0}, middle{0, 0, 0}, bottom{0, 0, 0};
    float middleAt = 0.5f;
    std::unordered_map<std::string, TextLine> lines;
    // Keys of `lines`, most recently used first. Both containers must hold the same keys, since
    // eviction looks up the last key here and uses the result unchecked.
    std::list<std::string> lru;
    // Total area of the cached lines in pixels, not bytes; this is what textBudget_ limits.
    size_t linePixels = 0;
    TextLines textLines;
    // The batch being gathered: triangles of one texture and blend.
    std::vector<Vertex> verts;
    GLuint batchTex = 0;
    Blend batchBlend = Blend::Normal;

    // The textures and framebuffers are deleted while the context still exists, so the context
    // goes last. Failed pictures hold no texture and are passed over.
    ~Impl() {
        for (auto& p : pictures)
            if (p.second.tex) glDeleteTextures(1, &p.second.tex);
        for (auto& t : targets) {
            glDeleteTextures(1, &t.second.texture.tex);
            glDeleteFramebuffers(1, &t.second.fbo);
        }
        for (auto& l : lines) glDeleteTextures(1, &l.second.texture.tex);
        if (white.tex) glDeleteTextures(1, &white.tex);
        if (softDot.tex) glDeleteTextures(1, &softDot.tex);
        if (context) emscripten_webgl_destroy_context(context);
    }

    void outputSize(int& w, int& h) const { emscripten_webgl_get_drawing_buffer_size(context, &w, &h); }

    // Sends the batch with the texture and blend noted by use(). The vertex buffer, attribute
    // pointers and program stay bound from create() and are not set again here, so other code that
    // changes them on this context must restore them.
    void flush() {
        if (verts.empty()) return;
        switch (batchBlend) {
            case Blend::None:
                glDisable(GL_BLEND);
                break;
            case Blend::Normal:
                glEnable(GL_BLEND);
                // Colour and alpha have separate factors. Alpha adds up as coverage: a half-opaque
                // quad over a half-opaque pixel gives 0.5 + 0.5 × 0.5 = 0.75, where the colour
                // factors would give 0.5.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case Blend::Add:
                glEnable(GL_BLEND);
                // The destination's alpha is left as it was, so a glow adds light without making a
                // transparent target more opaque.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
                break;
        }
        glBindTexture(GL_TEXTURE_2D, batchTex);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(Vertex)), verts.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts.size()));
        verts.clear();
    }

    // Call it before adding vertices: they carry no texture or blend of their own and are drawn
    // with whatever was named last. A change sends the waiting ones first; the same pair again
    // just extends the batch.
    void use(GLuint tex, Blend blend) {
        if (!verts.empty() && (tex != batchTex || blend != batchBlend)) flush();
        batchTex = tex;
        batchBlend = blend;
    }

    // Switches where drawing goes. The flush must come first, as the waiting vertices belong to
    // the old framebuffer and its size. The mapping and the scissor are not touched, so callers
    // set `map` and then call applyClip, which depends on the new height and flip.
    void bindOutput(GLuint framebuffer, int w, int h, bool flipped) {
        flush();
        fbo = framebuffer;
        fboW = w;
        fboH = h;
        flip = flipped;
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, w, h);
        glUniform2f(uSize, static_cast<float>(w), static_cast<float>(h));
        glUniform1f(uFlip, flipped ? -1.f : 1.f);
    }

    // Turns the last clip into a scissor box. It flushes first because the scissor acts when
    // triangles are drawn, not when they are gathered, so earlier vertices would otherwise be cut
    // by the new clip.
    void applyClip() {
        flush();
        clipEmpty = false;
        if (clips.empty()) {
            glDisable(GL_SCISSOR_TEST);
            return;
        }
        const Rect& c = clips.back();
        float ax, ay, bx, by;
        map.pixel(Vec2(c.getMinX(), c.getMinY()), ax, ay);
        map.pixel(Vec2(c.getMaxX(), c.getMaxY()), bx, by);
        // Both axes are sorted because y turns round in the mapping. For scale 2, no offset and
        // height 1000, a clip at (10, 20) of 100 × 50 points gives x 20 to 220 and y 860 to 960;
        // on the canvas the scissor then starts at row 1000 - 960 = 40 and is 100 high.
        const int x0 = static_cast<int>(std::lround(std::min(ax, bx)));
        const int x1 = static_cast<int>(std::lround(std::max(ax, bx)));
        const int y0 = static_cast<int>(std::lround(std::min(ay, by)));
        const int y1 = static_cast<int>(std::lround(std::max(ay, by)));
        // The size is tested as well as the pixels, because the sorting above would turn a
        // negative extent into a valid-looking box. A clip that rounds to no pixels also counts as
        // empty.
        if (c.size.width <= 0.f || c.size.height <= 0.f || x1 <= x0 || y1 <= y0) {
            clipEmpty = true;
            return;
        }
        glEnable(GL_SCISSOR_TEST);
        // The scissor counts rows from the bottom of the canvas, from the top of a target.
        glScissor(x0, flip ? y0 : fboH - y1, x1 - x0, y1 - y0);
    }

    // Maps the point to pixels at once, so a later change of `map` does not move vertices already
    // gathered.
    void vertex(const Vec2& p, const Color4B& c, float u, float v) {
        Vertex vx{};
        map.pixel(p, vx.x, vx.y);
        vx.r = c.r;
        vx.g = c.g;
        vx.b = c.b;
        vx.a = c.a;
        vx.u = u;
        vx.v = v;
        verts.push_back(vx);
    }

    // Returns the cached texture or loads it on first use; null when it cannot be had. The pointer
    // stays good for the renderer's life, as entries are not removed and an unordered_map does not
    // move its elements.
    const Texture* picture(std::string_view file) {
        const std::string key(file);
        auto it = pictures.find(key);
        if (it != pictures.end()) return it->second.tex ? &it->second : nullptr;
        // The entry is made before loading, so a failure leaves an empty one behind: the error is
        // logged once and the picture is not tried again on every frame.
        Texture& t = pictures[key];
        const std::string path = !key.empty() && key[0] == '/' ? key : FileUtils::getInstance().fullPathForFilename(key);
        int w = 0, h = 0;
        // This hands over pixels the browser has already decoded for that path, in a malloc'd
        // buffer, hence the std::free after the upload.
        char* pixels = path.empty() ? nullptr : emscripten_get_preloaded_image_data(path.c_str(), &w, &h);
        if (!pixels) {
            logf(LogLevel::Error, "render: picture '%s' cannot be read: %s", key.c_str(),
                 path.empty() ? "file not found" : "the page did not decode it");
            return nullptr;
        }
        flush();
        t = upload(reinterpret_cast<const uint8_t*>(pixels), w, h);
        std::free(pixels);
        return &t;
    }

    // The round spot used for particles without a usable picture, built on first request. It is
    // white throughout and only alpha fades, so filtering brings no dark edge into the tint.
    const Texture& dot() {
        if (softDot.tex) return softDot;
        const int n = 64;
        std::vector<uint8_t> px(static_cast<size_t>(n) * n * 4);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const float dx = (x + 0.5f) / n * 2.f - 1.f, dy = (y + 0.5f) / n * 2.f - 1.f;
                // Distance from the centre, with the rim at 1; the corners beyond it are held at 1
                // and so come out fully transparent. Halfway out, d = 0.5 gives alpha 1 - 0.25 × 2
                // = 0.5.
                const float d = std::min(1.f, std::sqrt(dx * dx + dy * dy));
                const float a = 1.f - d * d * (3.f - 2.f * d);  // smooth fall to the rim
                uint8_t* p = &px[(static_cast<size_t>(y) * n + x) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = unitToByte(a);
            }
        flush();
        softDot = upload(px.data(), n, n);
        return softDot;
    }

    // A textured rectangle `quad` (node space) showing `src` (texels, y down;
    // for a rotated picture the upright size, stored turned clockwise).
    void texturedQuad(const Texture& tex, const Rect& src, bool rotated, const Rect& quad, const AffineTransform& t,
                      const Color4B& color, bool flipX, bool flipY) {
        // The corners run clockwise from the top left with (u, v) measured from the top left of
        // the upright picture. Flips change u and v before the rotation is undone, so they act on
        // the picture as seen, not as stored.
        use(tex.tex, Blend::Normal);
        auto corner = [&](float u, float v, const Vec2& at) {
            if (flipX) u = 1.f - u;
            if (flipY) v = 1.f - v;
            float x, y;
            if (!rotated) {
                x = src.origin.x + u * src.size.width;
                y = src.origin.y + v * src.size.height;
            } else {
                // Stored turned clockwise: upright (px, py) sits at (h - py, px).
                x = src.origin.x + (1.f - v) * src.size.height;
                // For an upright 30 × 50 picture stored at (100, 200), the top left reads texel
                // (150, 200), the top right (150, 230) and the bottom right (100, 230): the stored
                // area is 50 wide and 30 high.
                y = src.origin.y + u * src.size.width;
            }
            vertex(t.apply(at), color, x / static_cast<float>(tex.w), y / static_cast<float>(tex.h));
        };
        const Vec2 tl(quad.getMinX(), quad.getMaxY()), tr(quad.getMaxX(), quad.getMaxY()),
            br(quad.getMaxX(), quad.getMinY()), bl(quad.getMinX(), quad.getMinY());
        corner(0.f, 0.f, tl);
        corner(1.f, 0.f, tr);
        corner(1.f, 1.f, br);
        corner(0.f, 0.f, tl);
        corner(1.f, 1.f, br);
        corner(0.f, 1.f, bl);
    }

    // The whole output in the space the screen's records are in (design
    // points), bars beside the view's frame included; on screen only.
    Rect outputInWorld() const {
        // The mapping run backwards. With a 400-pixel output, offset 50 and scale 0.5, x starts at
        // -100 and is 800 wide, so it reaches 100 points past each side of a 600-point design.
        return Rect(-map.ox / map.sx, -map.oy / map.sy, static_cast<float>(fboW) / map.sx,
                    static_cast<float>(fboH) / map.sy);
    }

    void fillQuad(const Rect& quad, const AffineTransform& t, const Color4B& color) {
        // An opaque colour gives the same result without blending. The white texture is a single
        // texel, so any coordinate would do; its middle is used.
        use(white.tex, color.a == 255 ? Blend::None : Blend::Normal);
        const Vec2 tl(quad.getMinX(), quad.getMaxY()), tr(quad.getMaxX(), quad.getMaxY()),
            br(quad.getMaxX(), quad.getMinY()), bl(quad.getMinX(), quad.getMinY());
        for (const Vec2& p : {tl, tr, br, tl, br, bl}) vertex(t.apply(p), color, 0.5f, 0.5f);
    }

    // The screen's gradient: two bands of colour-interpolated triangles, in pixels.
    void clearScreen(int w, int h) {
        // glClear obeys the scissor, so a clip left from the last frame would leave part of the
        // canvas uncleared.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(bottom.r / 255.f, bottom.g / 255.f, bottom.b / 255.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
        if (top == middle && middle == bottom) return;
        use(white.tex, Blend::None);
        // The split between the bands in pixels from the top: a height of 1000 and middleAt 0.3
        // put the middle colour at row 300. These vertices skip vertex() because they are already
        // in pixels.
        const float fw = static_cast<float>(w), m = static_cast<float>(h) * middleAt, fh = static_cast<float>(h);
        auto band = [&](float y0, float y1, const Color3B& a, const Color3B& b) {
            const Vertex v0{0.f, y0, a.r, a.g, a.b, 255, 0.5f, 0.5f}, v1{fw, y0, a.r, a.g, a.b, 255, 0.5f, 0.5f},
                v2{fw, y1, b.r, b.g, b.b, 255, 0.5f, 0.5f}, v3{0.f, y1, b.r, b.g, b.b, 255, 0.5f, 0.5f};
            for (const Vertex& v : {v0, v1, v2, v0, v2, v3}) verts.push_back(v);
        };
        band(0.f, m, top, middle);
        band(m, fh, middle, bottom);
        flush();
    }

    // Reads the framebuffer bound at the moment, rows in memory order: bottom first for the
    // canvas, top first for a target. Callers with a batch meant for another framebuffer must
    // flush before binding this one.
    std::vector<uint8_t> readPixels(int w, int h) {
        flush();
        std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return px;
    }
};

// Sets up the context and all the GL state that later drawing takes for granted. Returns null,
// with `error` filled if given, when there is no context or the program does not link.
std::unique_ptr<CanvasRenderer> CanvasRenderer::create(const std::string& selector, std::string* error) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.alpha = false;
    attrs.depth = false;
    attrs.stencil = false;
    attrs.antialias = false;
    attrs.premultipliedAlpha = false;
    // A screenshot of the page (tests) must still find the last frame.
    attrs.preserveDrawingBuffer = true;
    attrs.majorVersion = 1;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(selector.c_str(), &attrs);
    if (context <= 0) {
        if (error) *error = "the browser gives no WebGL context for " + selector;
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);
    std::unique_ptr<CanvasRenderer> r(new CanvasRenderer());
    Impl& m = *r->impl_;
    // Stored at once so that the early return below also destroys the context, through Impl's
    // destructor.
    m.context = context;
    m.selector = selector;
    m.program = glCreateProgram();
    glAttachShader(m.program, compile(GL_VERTEX_SHADER, kVertexShader));
    glAttachShader(m.program, compile(GL_FRAGMENT_SHADER, kFragmentShader));
    // Attribute locations take effect only at linking, so they are bound before it; the numbers
    // match the pointers set up further down.
    glBindAttribLocation(m.program, 0, "aPos");
    glBindAttribLocation(m.program, 1, "aColor");
    glBindAttribLocation(m.program, 2, "aUv");
    glLinkProgram(m.program);
    GLint linked = 0;
    glGetProgramiv(m.program, GL_LINK_STATUS, &linked);
    if (!linked) {
        if (error) *error = "the drawing program does not link";
        return nullptr;
    }
    glUseProgram(m.program);
    m.uSize = glGetUniformLocation(m.program, "uSize");
    m.uFlip = glGetUniformLocation(m.program, "uFlip");
    glUniform1i(glGetUniformLocation(m.program, "uTexture"), 0);
    glGenBuffers(1, &m.buffer);
    glBindBuffer(GL_ARRAY_BUFFER, m.buffer);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    // The pointers refer to the buffer bound right now. flush() refills that same buffer, so they
    // need to be set only once.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, r)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    glActiveTexture(GL_TEXTURE0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    const uint8_t white[4] = {255, 255, 255, 255};
    m.white = upload(white, 1, 1);
    return r;
}

CanvasRenderer::CanvasRenderer() : impl_(std::make_unique<Impl>()) {}

CanvasRenderer::~CanvasRenderer() = default;

void CanvasRenderer::setClearGradient(const Color3B& top, const Color3B& middle, float middleAt, const Color3B& bottom) {
    impl_->top = top;
    impl_->middle = middle;
    impl_->bottom = bottom;
    // Kept within the screen so that neither gradient band gets a negative height.
    impl_->middleAt = std::clamp(middleAt, 0.f, 1.f);
}

int CanvasRenderer::outputWidth() const {
    int w = 0, h = 0;
    impl_->outputSize(w, h);
    return w;
}

int CanvasRenderer::outputHeight() const {
    int w = 0, h = 0;
    impl_->outputSize(w, h);
    return h;
}

// Gives the canvas's pixels with the top row first, even while a target is open.
std::vector<uint8_t> CanvasRenderer::readScreen(int& width, int& height) const {
    Impl& m = *impl_;
    // The waiting batch belongs to the framebuffer in use, so it is sent before the canvas is
    // bound; otherwise triangles meant for a target would land on the screen.
    m.flush();
    m.outputSize(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    std::vector<uint8_t> px = m.readPixels(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, m.fbo);
    // The canvas's rows come bottom first.
    const size_t row = static_cast<size_t>(width) * 4;
    // Swaps rows from the outside in: with 5 rows, 0 with 4 and 1 with 3, while row 2 stays.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(px.begin() + static_cast<std::ptrdiff_t>(y * row),
                         px.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         px.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
    return px;
}

bool CanvasRenderer::saveScreen(const std::string& path, std::string* error) const {
    int w = 0, h = 0;
    const std::vector<uint8_t> px = readScreen(w, h);
    if (w <= 0 || h <= 0 || !wl_save_png(px.data(), w, h, path.c_str())) {
        if (error) *error = "cannot write '" + path + "'";
        return false;
    }
    return true;
}

// Lets labels measure with the same fonts that drawText uses. When the fonts give no size at all,
// the label's own estimate stands in, so a layout does not collapse to nothing.
void CanvasRenderer::installTextMeasurer() {
    Label::setTextMeasurer([](const std::string& text, const std::string& fontName, float fontSize) {
        const Size s = WebFonts::instance().measure(text, fontName, fontSize);
        if (s.width <= 0.f && s.height <= 0.f) return Label::estimateTextSize(text, fontSize);
        return s;
    });
}

// --- Frames ------------------------------------------------------------------------

void CanvasRenderer::beginFrame(const Size& designSize) {
    Impl& m = *impl_;
    emscripten_webgl_make_context_current(m.context);
    int w = 0, h = 0;
    m.outputSize(w, h);
    // Targets and clips left open by the last frame are dropped, not restored; each frame starts
    // on the canvas with none.
    m.targetStack.clear();
    m.clips.clear();
    m.bindOutput(0, w, h, false);
    m.map.outH = static_cast<float>(h);
    // With a view, its viewport and scale place the design, moved by viewOffset_. Without one, the
    // design is stretched over the whole canvas, each axis on its own, and an empty design size
    // falls back to one pixel per point.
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
    m.clearScreen(w, h);
    // Needed even with no clips: it also resets clipEmpty, which would otherwise keep suppressing
    // the draws if the last frame ended inside an empty clip.
    m.applyClip();
}

// Without this the last batch would wait for the next frame. There is no present step, as the
// browser shows the canvas by itself.
void CanvasRenderer::endFrame() { impl_->flush(); }

// --- Quads, primitives, particles ------------------------------------------------------

void CanvasRenderer::drawQuad(const SpriteQuad& q) {
    Impl& m = *impl_;
    if (m.clipEmpty || q.color.a == 0 || q.quad.size.width <= 0.f || q.quad.size.height <= 0.f) return;
    // Only on the canvas is the quad replaced by the parts that cover the whole output. The parts
    // come back through drawQuad, so they must not have coversScreen set, or this would not end.
    if (q.coversScreen && m.targetStack.empty()) {
        for (const SpriteQuad& part : screenCover(q, m.outputInWorld())) drawQuad(part);
        return;
    }
    if (q.textureFile.empty()) {
        m.fillQuad(q.quad, q.nodeToWorld, q.color);
        return;
    }
    // A leading '@' marks a render target, looked up by its full name with the '@' included. One
    // that was never begun draws nothing and is not logged.
    if (q.textureFile[0] == '@') {
        auto it = m.targets.find(std::string(q.textureFile));
        if (it == m.targets.end() || !it->second.texture.tex) return;
        const Texture& t = it->second.texture;
        // Target rects are in points with rows bottom-up; the target keeps them top first.
        const Rect& r = q.textureRect;
        // In a target 100 high, a rect at y 10 of height 30 becomes rows 60 to 90. The flip is
        // inverted in the call below, so a quad with flipY set shows the target upright and one
        // without shows it upside down.
        const Rect src(r.origin.x, static_cast<float>(t.h) - r.origin.y - r.size.height, r.size.width, r.size.height);
        m.texturedQuad(t, src, false, q.quad, q.nodeToWorld, q.color, q.flipX, !q.flipY);
        return;
    }
    const Texture* t = m.picture(q.textureFile);
    if (!t) return;
    m.texturedQuad(*t, q.textureRect, q.rotated, q.quad, q.nodeToWorld, q.color, q.flipX, q.flipY);
}

void CanvasRenderer::drawPrimitives(const PrimitiveBatch& batch) {
    Impl& m = *impl_;
    if (m.clipEmpty || !batch.primitives || batch.primitives->empty() || batch.opacity == 0) return;
    const AffineTransform& t = batch.nodeToWorld;
    // Output pixels per node unit, averaged over both axes. A node scaled by 2 under a mapping of
    // 1.5 gives sqrt(4 × 2.25) = 3.
    const float unit = std::sqrt(std::fabs(t.a * t.d - t.b * t.c) * std::fabs(m.map.sx * m.map.sy));
    m.use(m.white.tex, Blend::Normal);
    for (const DrawPrimitive& p : *batch.primitives) {
        // Written as a negated comparison so that NaN is skipped along with zero and negative
        // radii.
        if (!(p.radius > 0.f)) continue;
        const Color4B c = primitiveColor(p, batch);
        if (c.a == 0) continue;
        const std::vector<Vec2> outline = primitiveOutline(p, unit);
        // The outline is filled as a fan from the midpoint of the primitive, one triangle per
        // edge, with the modulo closing the last edge. This works only while every outline point
        // can be seen from that midpoint.
        const Vec2 centre = t.apply((p.from + p.to) * 0.5f);
        const size_t n = outline.size();
        for (size_t i = 0; i < n; ++i) {
            m.vertex(centre, c, 0.5f, 0.5f);
            m.vertex(t.apply(outline[i]), c, 0.5f, 0.5f);
            m.vertex(t.apply(outline[(i + 1) % n]), c, 0.5f, 0.5f);
        }
    }
}

void CanvasRenderer::drawParticles(const ParticleBatch& batch) {
    Impl& m = *impl_;
    if (m.clipEmpty || !batch.particles || batch.particles->empty() || batch.opacity == 0) return;
    const Texture* tex = nullptr;
    if (!batch.textureFile.empty()) tex = m.picture(batch.textureFile);
    // A picture that fails to load ends up here too, so its particles appear as soft dots. Both
    // lookups may flush and upload, and so they come before use().
    if (!tex) tex = &m.dot();
    const AffineTransform& t = batch.nodeToWorld;
    m.use(tex->tex, batch.additive ? Blend::Add : Blend::Normal);
    for (const Particle& p : *batch.particles) {
        if (!(p.size > 0.f)) continue;
        const Color4B c = particleColor(p, batch.opacity);
        if (c.a == 0) continue;
        const std::array<Vec2, 4> corners = particleCorners(p);
        const Vec2 a = t.apply(corners[0]), b = t.apply(corners[1]), cc = t.apply(corners[2]), d = t.apply(corners[3]);
        m.vertex(a, c, 0.f, 0.f);
        m.vertex(b, c, 1.f, 0.f);
        m.vertex(cc, c, 1.f, 1.f);
        m.vertex(a, c, 0.f, 0.f);
        m.vertex(cc, c, 1.f, 1.f);
        m.vertex(d, c, 0.f, 1.f);
    }
}

// --- Text ------------------------------------------------------------------------

void CanvasRenderer::drawText(const TextRun& run) {
    Impl& m = *impl_;
    if (m.clipEmpty || run.text.empty() || !(run.fontSize > 0.f)) return;
    // A run whose own colour is transparent is still drawn if its shadow can be seen.
    if (run.color.a == 0 && (!run.shadow || run.shadowColor.a == 0)) return;
    WebFonts& fonts = WebFonts::instance();
    const std::string fontName = fonts.canonical(std::string(run.fontName));
    const float scale = std::fabs(m.map.sy);
    // Letters are rasterised at the size they have on the output: 20 points at scale 1.33 become
    // 27 pixels. The node's own scale is not counted, so a scaled node stretches the same texture.
    const int px = static_cast<int>(std::lround(run.fontSize * scale));
    if (px < 1) return;
    // Uses the rounded size, so the division by k below gives exact points: at 27 pixels for 20
    // points k is 1.35, and a texture 135 wide covers 100 points.
    const float k = static_cast<float>(px) / run.fontSize;
    const LineMetrics lm = fonts.metrics(fontName, px);
    const std::string css = fonts.cssFont(fontName, px);
    // Font and pixel size are part of the cache key, colour is not: lines are stored white and
    // tinted when drawn, so a text and its shadow share one texture.
    const std::string prefix = fontName + '\x1f' + std::to_string(px) + '\x1f';

    auto lineFor = [&](const std::string& line) -> const TextLine* {
        if (line.empty()) return nullptr;
        const std::string key = prefix + line;
        auto it = m.lines.find(key);
        if (it != m.lines.end()) {
            // splice moves the node without invalidating iterators, so the one stored in the entry
            // remains right.
            m.lru.splice(m.lru.begin(), m.lru, it->second.lru);
            return &it->second;
        }
        // One pixel more than the measured width; a result of 1 or less therefore means the line
        // has no width, and nothing is cached for it.
        const int w = static_cast<int>(fonts.lineWidth(line, fontName, px)) + 1;
        const int h = std::max(lm.ascent + lm.descent, 1);
        if (w <= 1) return nullptr;
        std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
        wl_text_raster(css.c_str(), line.c_str(), w, h, lm.ascent, pixels.data());
        m.flush();
        ++rasterised_;
        m.lru.push_front(key);
        TextLine& entry = m.lines[key];
        entry = TextLine{upload(pixels.data(), w, h), m.lru.begin()};
        m.linePixels += static_cast<size_t>(w) * h;
        // The batch may still name a line let go here: it is drawn first.
        while (m.linePixels > textBudget_ && m.lru.size() > 1) {
            auto last = m.lines.find(m.lru.back());
            m.flush();
            m.linePixels -= static_cast<size_t>(last->second.texture.w) * last->second.texture.h;
            glDeleteTextures(1, &last->second.texture.tex);
            m.lines.erase(last);
            m.lru.pop_back();
        }
        return &m.lines[key];
    };

    // Line breaks are measured at this size rather than at px, and kp turns the widths back into
    // points for the split.
    const int pointPx = measuringPixels(run);
    const float kp = static_cast<float>(pointPx) / run.fontSize;
    auto widthInPoints = [&](const std::string& s) { return fonts.lineWidth(s, fontName, pointPx) / kp; };
    const std::vector<std::string> lines = m.textLines.split(run, fontName, widthInPoints);

    const float skip = static_cast<float>(lm.lineSkip) / k;
    if (skip <= 0.f) return;
    for (size_t i = 0; i < lines.size(); ++i) {
        const TextLine* line = lineFor(lines[i]);
        if (!line) continue;
        // Copied because the next lineFor call may evict this entry. Only the handle is copied;
        // the eviction flushes before it deletes the texture.
        const Texture tex = line->texture;
        const Rect quad = linePlace(run, i, lines.size(), skip,
                                    Size(static_cast<float>(tex.w) / k, static_cast<float>(tex.h) / k));
        const Rect src(0.f, 0.f, static_cast<float>(tex.w), static_cast<float>(tex.h));
        // The shadow is added first so that the line's own text lies over it.
        if (run.shadow && run.shadowColor.a > 0)
            m.texturedQuad(tex, src, false,
                           Rect(quad.origin + Vec2(run.shadowOffset.width, run.shadowOffset.height), quad.size),
                           run.nodeToWorld, run.shadowColor, false, false);
        if (run.color.a > 0) m.texturedQuad(tex, src, false, quad, run.nodeToWorld, run.color, false, false);
    }
}

// --- Clips ---------------------------------------------------------------------------

void CanvasRenderer::pushClip(const Rect& rect) {
    Impl& m = *impl_;
    // Nested clips can only shrink: the new one is cut to the one in force before it is stored.
    m.clips.push_back(m.clips.empty() ? rect : m.clips.back().intersection(rect));
    m.applyClip();
}

void CanvasRenderer::popClip() {
    Impl& m = *impl_;
    // An extra pop is ignored.
    if (m.clips.empty()) return;
    m.clips.pop_back();
    m.applyClip();
}

// --- Render targets --------------------------------------------------------------------

void CanvasRenderer::beginRenderTarget(const std::string& target, const Size& size, bool clear,
                                       const Color4F& clearColor) {
    Impl& m = *impl_;
    // Sent before the texture may be replaced below, since waiting triangles may still sample the
    // old one.
    m.flush();
    const int w = std::max(1, static_cast<int>(std::ceil(size.width)));
    const int h = std::max(1, static_cast<int>(std::ceil(size.height)));
    Target& t = m.targets[target];
    bool fresh = false;
    // A target keeps its texture between uses as long as the size, rounded up to whole pixels and
    // at least 1 × 1, stays the same. A new size discards what was drawn.
    if (!t.texture.tex || t.texture.w != w || t.texture.h != h) {
        if (t.texture.tex) glDeleteTextures(1, &t.texture.tex);
        if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
        t.texture = upload(nullptr, w, h);
        glGenFramebuffers(1, &t.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture.tex, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            logf(LogLevel::Error, "render: cannot make target %s (%dx%d)", target.c_str(), w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, m.fbo);
        fresh = true;
    }
    // Saved before the clips and the mapping are replaced below. Inside a target one point is one
    // pixel, with no offset.
    m.targetStack.push_back({target, m.fbo, m.fboW, m.fboH, m.flip, m.map, m.clips});
    m.clips.clear();
    m.map = Mapping{1.f, 1.f, 0.f, 0.f, static_cast<float>(h)};
    m.bindOutput(t.fbo, w, h, true);
    // Turns the outer clip's scissor off, so that the clear below reaches the whole target.
    m.applyClip();
    // A new texture is made without pixels and so is cleared to transparent even when no clear was
    // asked for. Otherwise earlier drawing is kept and added to.
    if (clear || fresh) {
        const Color4F c = clear ? clearColor : Color4F(0.f, 0.f, 0.f, 0.f);
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT);
    }
}

void CanvasRenderer::endRenderTarget(const std::string& target) {
    Impl& m = *impl_;
    auto it = std::find_if(m.targetStack.rbegin(), m.targetStack.rend(),
                           [&](const TargetFrame& f) { return f.name == target; });
    if (it == m.targetStack.rend()) return;  // a stray end
    const TargetFrame frame = *it;
    // Removes the match and everything opened after it. With a, b and c open, ending b also drops
    // c and restores the state from before b began. std::next(it).base() is the forward iterator
    // to the matched element itself.
    m.targetStack.erase(std::next(it).base(), m.targetStack.end());
    // The output comes back before applyClip, which needs the restored height, flip and mapping to
    // place the scissor.
    m.bindOutput(frame.previousFbo, frame.previousW, frame.previousH, frame.previousFlip);
    m.map = frame.mapping;
    m.clips = frame.clips;
    m.applyClip();
}

bool CanvasRenderer::saveRenderTarget(const std::string& target, const std::string& path) {
    Impl& m = *impl_;
    auto it = m.targets.find(target);
    if (it == m.targets.end() || !it->second.texture.tex) {
        logf(LogLevel::Error, "render: target %s has never been drawn; '%s' not written", target.c_str(), path.c_str());
        return false;
    }
    // Sent to the framebuffer in use before another is bound; this also completes the target
    // itself when it is the one being drawn. Its rows are already top first, so they go to the PNG
    // without the swap readScreen needs.
    m.flush();
    const Target& t = it->second;
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    const std::vector<uint8_t> px = m.readPixels(t.texture.w, t.texture.h);
    glBindFramebuffer(GL_FRAMEBUFFER, m.fbo);
    if (!wl_save_png(px.data(), t.texture.w, t.texture.h, path.c_str())) {
        logf(LogLevel::Error, "render: cannot write '%s'", path.c_str());
        return false;
    }
    return true;
}

void CanvasRenderer::releaseRenderTarget(const std::string& target) {
    Impl& m = *impl_;
    auto it = m.targets.find(target);
    if (it == m.targets.end()) return;
    for (const TargetFrame& f : m.targetStack)
        if (f.name == target) return;  // still being drawn into: freed with the renderer
    // Triangles that sample this texture may still be waiting, so they are drawn before it is
    // deleted.
    m.flush();
    glDeleteTextures(1, &it->second.texture.tex);
    glDeleteFramebuffers(1, &it->second.fbo);
    m.targets.erase(it);
}

}  // namespace engine::web
