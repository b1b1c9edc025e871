/*
 * Turns each draw call into a Record with its own copies of the strings and primitives, since the
 * views passed in die with the call. The draw methods go through add(), which stamps the innermost
 * target and effective clip, then fill in the fields of their kind. beginFrame() empties the
 * records but not the two stacks, so a target or clip still open also marks the next frame's
 * draws.
 */
#include "engine/render/RecordingRenderer.h"

#include <iterator>

#include "engine/scene/Node.h"

namespace engine {

void RecordingRenderer::beginFrame(const Size& designSize) {
    records_.clear();
    designSize_ = designSize;
    ++framesBegun_;
}

// The reference points into records_, so the next add() or clear() may invalidate it; callers fill
// it in at once.
RecordingRenderer::Record& RecordingRenderer::add(Kind kind, const Node* node, const AffineTransform& world) {
    Record r;
    r.kind = kind;
    r.node = node;
    if (node) r.nodeName = node->getName();
    r.target = targetStack_.empty() ? std::string() : targetStack_.back();
    r.nodeToWorld = world;
    if (!clipStack_.empty()) {
        r.clipped = true;
        r.clip = clipStack_.back();
    }
    records_.push_back(std::move(r));
    return records_.back();
}

void RecordingRenderer::drawQuad(const SpriteQuad& q) {
    Record& r = add(Kind::Quad, q.node, q.nodeToWorld);
    r.color = q.color;
    r.opacity = q.color.a;
    r.textureFile = std::string(q.textureFile);
    r.textureRect = q.textureRect;
    r.quad = q.quad;
    r.flipX = q.flipX;
    r.flipY = q.flipY;
    r.coversScreen = q.coversScreen;
}

void RecordingRenderer::drawText(const TextRun& t) {
    Record& r = add(Kind::Text, t.node, t.nodeToWorld);
    r.color = t.color;
    r.opacity = t.color.a;
    r.text = std::string(t.text);
    r.fontSize = t.fontSize;
    r.quad = t.box;
    r.shadow = t.shadow;
}

void RecordingRenderer::drawPrimitives(const PrimitiveBatch& b) {
    Record& r = add(Kind::Primitives, b.node, b.nodeToWorld);
    // The batch's colour only; each primitive keeps its own, unmultiplied, in r.primitives.
    r.color = Color4B(b.color, b.opacity);
    r.opacity = b.opacity;
    if (b.primitives) r.primitives = *b.primitives;
}

void RecordingRenderer::drawParticles(const ParticleBatch& b) {
    Record& r = add(Kind::Particles, b.node, b.nodeToWorld);
    r.textureFile = std::string(b.textureFile);
    r.opacity = b.opacity;
    r.particleCount = b.particles ? b.particles->size() : 0;
}

void RecordingRenderer::beginRenderTarget(const std::string& target, const Size& size, bool, const Color4F&) {
    targetStack_.push_back(target);
    targetsBegun_.emplace_back(target, size);
}

void RecordingRenderer::endRenderTarget(const std::string& target) {
    // Ends the innermost target of that name; a stray end is ignored.
    for (auto it = targetStack_.rbegin(); it != targetStack_.rend(); ++it) {
        if (*it == target) {
            // base() of a reverse iterator lies one past its element, hence the next(). Ending "A"
            // while A, B, A are open removes the last A and leaves B innermost.
            targetStack_.erase(std::next(it).base());
            return;
        }
    }
}

void RecordingRenderer::pushClip(const Rect& rect) {
    // Storing the intersection makes the back the effective clip by itself, so a pop restores the
    // outer one without recomputing. A clip over x 0 to 100, then one over 50 to 150, stores 50 to
    // 100.
    clipStack_.push_back(clipStack_.empty() ? rect : clipStack_.back().intersection(rect));
}

void RecordingRenderer::popClip() {
    if (clipStack_.empty()) {
        ++unbalancedPops_;
        return;
    }
    clipStack_.pop_back();
}

// One name per record: a node drawn twice appears twice, and a draw without a node gives an empty
// name.
std::vector<std::string> RecordingRenderer::drawnNames() const {
    std::vector<std::string> names;
    names.reserve(records_.size());
    for (const Record& r : records_) names.push_back(r.nodeName);
    return names;
}

const RecordingRenderer::Record* RecordingRenderer::find(const Node* node) const {
    for (const Record& r : records_)
        if (r.node == node) return &r;
    return nullptr;
}

const RecordingRenderer::Record* RecordingRenderer::findByName(const std::string& name) const {
    for (const Record& r : records_)
        if (r.nodeName == name) return &r;
    return nullptr;
}

}  // namespace engine
