#pragma once
// The base element of the scene graph: a position, size, anchor, scale,
// rotation, colour and opacity in its parent's space, and an ordered list of
// children drawn over (or, with negative z, under) it.
//
// Ownership: a parent retains each child and releases it on removal. create()
// hands the new node to the current autorelease pool (see engine/base/Ref.h).
// Actions, timers and event listeners of a node live in the Director's
// ActionManager, Scheduler and EventDispatcher, keyed by the node pointer; the
// node only forwards to them.
//
// Children order: ascending local z-order, then order of arrival (the order in
// which they were added, or last given a z-order). getChildren() sorts first,
// so it always returns the drawing order. The sort is stable.
//
// Life cycle, in this order (the base implementations; an override that calls
// the base first runs its own code after the base's work):
//  - Node::onEnter(): marks the node running, resumes its timers, actions and
//    event listeners, then enters its children in drawing order (so a child
//    is running before its parent's override body runs).
//    Node::onEnterTransitionDidFinish(): the same walk, after onEnter.
//  - addChild(c) to a running parent: c->onEnter(), then
//    c->onEnterTransitionDidFinish().
//  - Node::onExit(): exits its children in drawing order, then pauses its
//    timers, actions and listeners and marks itself not running. An override
//    normally runs its own code first and calls the base last.
//  - removeChild(c, cleanup): if c is running, c->onExit(); then, if cleanup,
//    c->cleanup(): its actions stopped, timers unscheduled and listeners
//    removed, then the same for its children; then c leaves the children list,
//    its parent pointer is cleared and it is released.
//  - A node destroyed without cleanup() still unschedules its timers and
//    removes its listeners (running actions retain their target, so a node
//    with actions is not destroyed before they end or are stopped).
//  - An overriding onEnter/onExit/cleanup must call the base version.
//
// Re-entrancy: children may be added or removed from any callback, including
// while this node's children are being visited, entered or exited. The walk
// works on a snapshot: a child added during a walk is not reached by it, a
// child removed during it is not reached after its removal, and a child
// removed during any walk is released only when the outermost walk ends, so
// nothing is freed under a walk. A child removed again from its own
// onExit/cleanup is removed once (the first removal completes).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

class Action;
class Renderer;
class Scene;

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    ~Node() override;
    virtual bool init();

    // --- Children --------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // Sorted by z-order, then order of arrival.
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    // The first child (in drawing order) with the name / tag; nullptr if none.
    Node* getChildByName(const std::string& name) const;
    Node* getChildByTag(int tag) const;
    Node* getParent() const { return parent_; }
    // The Scene at the root of this node's tree, or nullptr.
    Scene* getScene() const;

    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);

    // Changing the z-order also gives the node a new order of arrival, so it
    // goes last among the siblings with the same z-order.
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    uint64_t getOrderOfArrival() const { return orderOfArrival_; }

    // --- Identity ---------------------------------------------------------
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

    // --- Geometry (in the parent's space, y up) ----------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    // (0,0) is the bottom-left corner of the content, (1,1) the top-right;
    // the position places this point. Default (0,0); Sprite and Label use (0.5,0.5).
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    // The anchor in points: anchor × content size.
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    void setScale(float scale) { setScale(scale, scale); }
    virtual void setScale(float scaleX, float scaleY);
    void setScaleX(float sx) { setScale(sx, scaleY_); }
    void setScaleY(float sy) { setScale(scaleX_, sy); }
    // getScale() is the x scale (equal to y for uniform scales).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, positive turns clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    // --- Colour and opacity -------------------------------------------------
    // Displayed values are the node's own × its parent's displayed ones when the
    // parent cascades (off by default; a node turns it on for its children).
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    uint8_t getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color_; }
    Color3B getDisplayedColor() const;
    void setCascadeColorEnabled(bool enabled) { cascadeColor_ = enabled; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // --- Transforms ---------------------------------------------------------
    // Local: translate by -anchorInPoints, scale, rotate, then translate by position.
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    // Node space has its origin at the bottom-left of the content; the AR
    // variants measure from the anchor point instead.
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // The content rectangle in the parent's space (axis-aligned hull).
    Rect getBoundingBox() const;

    // --- Life cycle ----------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- Actions (through the Director's ActionManager) -------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- Scheduling (through the Director's Scheduler, target = this) -----------
    // update(dt) every frame, at priority 0; paused while the node is not running.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    // fn(elapsed) every `interval` seconds (0: every frame); one per key.
    void schedule(std::function<void(float)> fn, float interval, const std::string& key);
    void schedule(std::function<void(float)> fn, const std::string& key) { schedule(std::move(fn), 0.f, key); }
    void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Pauses / resumes this node's timers, actions and event listeners.
    void pause();
    void resume();

    // --- Drawing ------------------------------------------------------------------
    // Visits the children with z < 0, then draws itself, then the others.
    // Invisible nodes are skipped with their subtree. `parentToWorld` is the
    // parent's world transform. A subclass that overrides this adds
    // `using Node::visit;` so the one-argument form stays callable on it.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    // Visits this node as a root (its parent's transform taken as the world
    // transform of its parent, identity when it has none).
    void visit(Renderer& renderer);
    // Draws this node alone with its world transform; the base draws nothing.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

    // "<Class> '<name>'" for messages, e.g. "ListView 'listView'" (the class's own
    // name without its namespaces; no quoted part for a node without a name).
    virtual std::string getDescription() const;

protected:
    Node();

    void markTransformDirty() { transformDirty_ = true; }

private:
    void sortChildren() const;
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, bool cleanup);

    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenDirty_ = false;
    int localZOrder_ = 0;
    uint64_t orderOfArrival_ = 0;

    std::string name_;
    int tag_ = kInvalidTag;
    void* userData_ = nullptr;

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    float rotation_ = 0.f;
    bool visible_ = true;

    uint8_t opacity_ = 255;
    Color3B color_;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;

    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;

    bool running_ = false;
    bool removing_ = false;    // inside its parent's removeChild
    bool detachMark_ = false;  // to be detached by removeAllChildrenWithCleanup
};

}  // namespace engine
