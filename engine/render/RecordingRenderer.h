#pragma once
// A render backend that keeps a list of what it was asked to draw, so tests and
// headless runs can assert what a frame showed (which nodes, in which order,
// where, in which colour), without pixels.
//
// Each frame starts a fresh list (beginFrame clears it); draws into a render
// target are recorded too, tagged with the target's name, and draws made
// while a clip is pushed carry the effective clip. Node pointers in the
// records are for identity only: they may dangle after the frame.
// Not re-entrant: the scene graph calls it, it calls nothing back.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class RecordingRenderer : public Renderer {
public:
    enum class Kind { Quad, Text, Primitives, Particles };

    struct Record {
        Kind kind = Kind::Quad;
        const Node* node = nullptr;
        std::string nodeName;       // the node's name when drawn
        std::string target;         // render target drawn into; empty = screen
        AffineTransform nodeToWorld;
        Color4B color;              // quad / text colour; primitives: white × opacity
        std::string textureFile;    // quads and particles
        Rect textureRect;           // quads
        Rect quad;                  // quads: node-space rectangle; text: its box
        bool flipX = false;
        bool flipY = false;
        bool coversScreen = false;  // quads: the fill stands for the whole screen
        std::string text;           // text runs
        float fontSize = 0.f;
        bool shadow = false;
        std::vector<DrawPrimitive> primitives;  // draw nodes
        size_t particleCount = 0;               // particles
        uint8_t opacity = 255;                  // displayed opacity
        bool clipped = false;                   // drawn while a clip was pushed
        Rect clip;                              // then: the effective clip (may be empty)

        // World position of the node-space point `p`.
        Vec2 toWorld(const Vec2& p) const { return nodeToWorld.apply(p); }
    };

    void beginFrame(const Size& designSize) override;
    void endFrame() override { ++framesEnded_; }
    void drawQuad(const SpriteQuad& quad) override;
    void drawText(const TextRun& text) override;
    void drawPrimitives(const PrimitiveBatch& batch) override;
    void drawParticles(const ParticleBatch& batch) override;
    void beginRenderTarget(const std::string& target, const Size& size, bool clear,
                           const Color4F& clearColor) override;
    void endRenderTarget(const std::string& target) override;
    void pushClip(const Rect& rect) override;
    void popClip() override;

    const std::vector<Record>& records() const { return records_; }
    // Names of the drawn nodes, in drawing order (screen and targets alike).
    std::vector<std::string> drawnNames() const;
    // The first record of the node, or nullptr.
    const Record* find(const Node* node) const;
    const Record* findByName(const std::string& name) const;
    size_t framesBegun() const { return framesBegun_; }
    size_t framesEnded() const { return framesEnded_; }
    const Size& lastDesignSize() const { return designSize_; }
    // Targets begun, in order (with their sizes), since construction.
    const std::vector<std::pair<std::string, Size>>& targetsBegun() const { return targetsBegun_; }
    void clear() { records_.clear(); }
    // Clips pushed and not yet popped (0 between balanced frames); pops without
    // a push, which a backend would get wrong, are counted.
    size_t clipDepth() const { return clipStack_.size(); }
    size_t unbalancedPops() const { return unbalancedPops_; }

private:
    Record& add(Kind kind, const Node* node, const AffineTransform& world);

    std::vector<Record> records_;
    std::vector<std::string> targetStack_;
    std::vector<Rect> clipStack_;  // effective clips, innermost last
    size_t unbalancedPops_ = 0;
    std::vector<std::pair<std::string, Size>> targetsBegun_;
    Size designSize_;
    size_t framesBegun_ = 0;
    size_t framesEnded_ = 0;
};

}  // namespace engine
