#pragma once
// The narrow interface between the scene graph and a drawing backend.
//
// Nodes describe what they show in plain records (a textured quad, a text, a
// list of draw-node primitives, a cloud of particles), already carrying the
// node's world transform and displayed colour and opacity; a backend turns them
// into pixels. The scene graph calls these in drawing order, between
// beginFrame() and endFrame() for the screen, or between
// beginRenderTarget()/endRenderTarget() for an off-screen image.
//
// Backends: NullRenderer (draws nothing; the Director's default), the
// RecordingRenderer (keeps a list of what it was asked to draw, for tests and
// headless runs) and the SDL pixel backend (engine/render/sdl). Records hold borrowed pointers and
// references (and string views) that are valid only during the call; a
// backend copies what it keeps.
// A backend must not change the scene graph from these calls.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

class Node;

// A render-target name no other target of this process has: "@rt/" + `kind`
// + a number ("@rt/3" for a RenderTexture, "@rt/grid/4" for a NodeGrid's
// image). One counter for every kind, so names can never meet.
inline std::string newRenderTargetName(const std::string& kind) {
    static unsigned counter = 0;
    return "@rt/" + kind + std::to_string(++counter);
}

// A textured rectangle: the part `textureRect` of the picture `textureFile`
// (pixels, packer coordinates, y down), drawn over `quad` (node space, y up).
// `rotated`: the picture is stored turned 90° clockwise in the texture; the
// rect's size is still the upright picture's (it covers height × width texels
// from its origin, as sprite-sheet packers write it).
// An empty textureFile is an untextured quad (a colour-filled rectangle).
// A textureFile starting with '@' names a render target ("@rt/N"); its
// textureRect is in points and its rows run bottom-up (GL order), so a quad
// shows it upright only with flipY.
struct SpriteQuad {
    const Node* node = nullptr;
    std::string_view textureFile;
    Rect textureRect;
    bool rotated = false;
    Rect quad;
    bool flipX = false;
    bool flipY = false;
    AffineTransform nodeToWorld;
    Color4B color;  // displayed colour with displayed opacity as alpha
    // The quad stands for the whole screen (it covers the design area: the
    // dim behind a popup, a curtain, the screen's backdrop picture). On
    // screen a backend whose output is larger than the design area (the
    // phone column of a wide or tall window, with bars beside it) covers its
    // bars with it too, as screenCover (ScreenCover.h) says: a colour fills
    // the output, a picture goes on sideways, mirrored. The clip still
    // applies. Inside a render target it is an ordinary quad.
    bool coversScreen = false;
};

// Text laid out in `box` (node space); lines split at '\n'. The alignment
// places each line: alignX 0 left, 0.5 centre, 1 right; alignY 0 bottom,
// 0.5 centre, 1 top.
struct TextRun {
    const Node* node = nullptr;
    std::string_view text;
    std::string_view fontName;
    float fontSize = 0.f;
    Rect box;
    float alignX = 0.f;
    float alignY = 1.f;
    Color4B color;  // text colour × displayed colour, alpha × displayed opacity
    bool shadow = false;
    Color4B shadowColor;
    Size shadowOffset;
    AffineTransform nodeToWorld;
};

// One draw-node primitive in node space: a filled dot, or a segment with round
// ends of the given radius.
struct DrawPrimitive {
    enum class Kind { Dot, Segment };
    Kind kind = Kind::Dot;
    Vec2 from;
    Vec2 to;  // same as `from` for a dot
    float radius = 0.f;
    Color4F color;

    bool operator==(const DrawPrimitive& o) const {
        return kind == o.kind && from == o.from && to == o.to && radius == o.radius && color == o.color;
    }
};

struct PrimitiveBatch {
    const Node* node = nullptr;
    const std::vector<DrawPrimitive>* primitives = nullptr;
    AffineTransform nodeToWorld;
    uint8_t opacity = 255;  // displayed opacity, multiplies every primitive's alpha
    Color3B color;          // displayed colour, multiplies every primitive's colour
};

struct Particle {
    Vec2 position;  // in the emitter's node space
    float size = 0.f;
    float rotation = 0.f;
    Color4F color;
};

struct ParticleBatch {
    const Node* node = nullptr;
    std::string_view textureFile;
    const std::vector<Particle>* particles = nullptr;
    bool additive = false;
    AffineTransform nodeToWorld;
    uint8_t opacity = 255;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // The screen frame: `designSize` is the design resolution the scene uses.
    virtual void beginFrame(const Size& designSize) { (void)designSize; }
    virtual void endFrame() {}

    virtual void drawQuad(const SpriteQuad& quad) = 0;
    virtual void drawText(const TextRun& text) = 0;
    virtual void drawPrimitives(const PrimitiveBatch& batch) = 0;
    virtual void drawParticles(const ParticleBatch& batch) = 0;

    // Clipping. Draws between pushClip(rect) and its popClip() show only the
    // part inside `rect`, given in the space the draws' nodeToWorld transforms
    // map to (the design area on screen, the image's own space inside a render
    // target), axis-aligned. Clips nest: the effective clip is the
    // intersection of every clip pushed and not yet popped. A backend uses a
    // scissor rectangle; pushes and pops always pair within one frame.
    virtual void pushClip(const Rect& rect) { (void)rect; }
    virtual void popClip() {}

    // Off-screen images, named "@rt/N" (see RenderTexture). Draw calls between
    // begin and end go to the target; targets may nest. `clear` fills it first.
    virtual void beginRenderTarget(const std::string& target, const Size& size, bool clear,
                                   const Color4F& clearColor) {
        (void)target; (void)size; (void)clear; (void)clearColor;
    }
    virtual void endRenderTarget(const std::string& target) { (void)target; }
    // Writes the target's pixels to `path` (format by extension: .png, .jpg).
    // False when the backend keeps no pixels (the null and recording ones).
    virtual bool saveRenderTarget(const std::string& target, const std::string& path) {
        (void)target; (void)path;
        return false;
    }
    // The target is no longer used; a backend frees its pixels.
    virtual void releaseRenderTarget(const std::string& target) { (void)target; }
};

// Draws nothing.
class NullRenderer : public Renderer {
public:
    void drawQuad(const SpriteQuad&) override {}
    void drawText(const TextRun&) override {}
    void drawPrimitives(const PrimitiveBatch&) override {}
    void drawParticles(const ParticleBatch&) override {}
};

}  // namespace engine
