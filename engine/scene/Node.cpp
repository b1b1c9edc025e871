#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <utility>

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/app/Director.h"
#include "engine/app/Scheduler.h"
#include "engine/base/Log.h"
#include "engine/base/TypeName.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Orders of arrival are global, so a node re-added or re-ordered always goes
// after every sibling given its z-order earlier.
uint64_t nextOrderOfArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

// Walks over children use a snapshot kept on one shared stack (no allocation
// per node once it has grown), and while any walk is in progress children
// removed from a parent are released only when the outermost walk ends, so a
// snapshot never holds a freed node. A walk skips snapshot entries whose parent
// is no longer the walking node.
struct WalkState {
    std::vector<Node*> snapshot;
    std::vector<Node*> deferredReleases;
    int depth = 0;
};

// Never destroyed: a Director torn down at process exit still walks its scenes
// after the other statics of this file are gone.
WalkState& walkState() {
    static WalkState* state = new WalkState();
    return *state;
}

class Walk {
public:
    explicit Walk(const std::vector<Node*>& children) : state_(walkState()), begin_(state_.snapshot.size()) {
        ++state_.depth;
        state_.snapshot.insert(state_.snapshot.end(), children.begin(), children.end());
        end_ = state_.snapshot.size();
    }
    ~Walk() {
        state_.snapshot.resize(begin_);
        if (--state_.depth == 0 && !state_.deferredReleases.empty()) {
            std::vector<Node*> releases;
            releases.swap(state_.deferredReleases);
            for (Node* n : releases) n->release();
        }
    }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

    size_t size() const { return end_ - begin_; }
    // Read through the stack each time: nested walks may reallocate it.
    Node* operator[](size_t i) const { return state_.snapshot[begin_ + i]; }

private:
    WalkState& state_;
    size_t begin_;
    size_t end_;
};

void releaseChild(Node* child) {
    WalkState& state = walkState();
    if (state.depth > 0)
        state.deferredReleases.push_back(child);
    else
        child->release();
}

}  // namespace

Node::Node() = default;

Node::~Node() {
    for (Node* child : children_) {
        child->parent_ = nullptr;
        releaseChild(child);  // a walk in progress may still hold it in a snapshot
    }
    children_.clear();
    // A node freed without cleanup() (never added, or removed without cleanup)
    // must not leave callbacks that point at it. Its actions cannot outlive it:
    // the ActionManager retains the targets of running actions.
    if (Director* director = Director::peekInstance()) {
        director->getScheduler().unscheduleAllForTarget(this);
        director->getEventDispatcher().removeEventListenersForTarget(this);
    }
}

Node* Node::create() {
    Node* node = new Node();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool Node::init() { return true; }

std::string Node::getDescription() const {
    // The class's own name ("ListView"), not the compiler's mangled one, so
    // messages read like the layout files.
    std::string d = shortClassName(typeid(*this));
    if (!name_.empty()) d += " '" + name_ + "'";
    return d;
}

// --- Children -------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        logMessage(LogLevel::Error, "Node::addChild: null child ignored");
        return;
    }
    if (child->parent_) {
        logf(LogLevel::Error, "Node::addChild: %s already has a parent; not added to %s",
             child->getDescription().c_str(), getDescription().c_str());
        return;
    }
    for (const Node* n = this; n; n = n->parent_) {
        if (n == child) {
            logf(LogLevel::Error, "Node::addChild: adding %s under itself would make a cycle; ignored",
                 child->getDescription().c_str());
            return;
        }
    }
    insertChild(child, localZOrder);
    if (running_) {
        child->onEnter();
        // The child may have been removed again from its own onEnter.
        if (child->parent_ == this && running_) child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child) child->tag_ = tag;
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->name_ = name;
    addChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextOrderOfArrival();
    // Orders of arrival only grow, so appending keeps the order unless the
    // new child's z is below the last one's.
    if (!children_.empty() && children_.back()->localZOrder_ > localZOrder) childrenDirty_ = true;
    children_.push_back(child);
}

void Node::sortChildren() const {
    if (!childrenDirty_) return;
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenDirty_ = false;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildren();
    return children_;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : getChildren())
        if (c->name_ == name) return c;
    return nullptr;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* c : getChildren())
        if (c->tag_ == tag) return c;
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* root = this;
    while (root->parent_) root = root->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* c = getChildByName(name)) removeChild(c, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // A child removed again from its own onExit/cleanup: the first removal
    // finishes the job.
    if (child->removing_) return;
    child->removing_ = true;
    // Keep the child alive through its callbacks, whatever they remove.
    child->retain();
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // onExit/cleanup may already have detached it (removeFromParent from a callback).
    if (child->parent_ == this) {
        auto it = std::find(children_.begin(), children_.end(), child);
        if (it != children_.end()) children_.erase(it);
        child->parent_ = nullptr;
        releaseChild(child);  // the parent's reference
    }
    child->removing_ = false;
    releaseChild(child);  // ours
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Callbacks of one child may remove or add others: work from a snapshot and
    // remove only those still ours; children added meanwhile stay. The vector
    // is compacted once at the end rather than erased from child by child.
    std::vector<Node*> started;
    {
        Walk walk(getChildren());
        started.reserve(walk.size());
        for (size_t i = 0; i < walk.size(); ++i) {
            Node* c = walk[i];
            if (c->parent_ != this || c->removing_) continue;
            c->removing_ = true;
            c->retain();
            started.push_back(c);
            if (c->running_) c->onExit();
            if (cleanup) c->cleanup();
        }
        for (Node* c : started) {
            c->removing_ = false;
            if (c->parent_ == this) c->detachMark_ = true;
        }
        auto keep =
            std::stable_partition(children_.begin(), children_.end(), [](Node* c) { return !c->detachMark_; });
        for (auto it = keep; it != children_.end(); ++it) {
            Node* c = *it;
            c->detachMark_ = false;
            c->parent_ = nullptr;
            releaseChild(c);  // the parent's reference
        }
        children_.erase(keep, children_.end());
        for (Node* c : started) releaseChild(c);  // ours (deferred: the walk is still open)
    }
}

void Node::setLocalZOrder(int z) {
    if (z == localZOrder_ && parent_) return;
    localZOrder_ = z;
    orderOfArrival_ = nextOrderOfArrival();
    if (parent_) parent_->childrenDirty_ = true;
}

// --- Geometry -----------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    position_ = position;
    transformDirty_ = true;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
    transformDirty_ = true;
}

Vec2 Node::getAnchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    transformDirty_ = true;
}

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    transformDirty_ = true;
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    transformDirty_ = true;
}

// --- Colour and opacity -----------------------------------------------------------

void Node::setOpacity(uint8_t opacity) { opacity_ = opacity; }

uint8_t Node::getDisplayedOpacity() const {
    if (parent_ && parent_->cascadeOpacity_) return mulByte(opacity_, parent_->getDisplayedOpacity());
    return opacity_;
}

void Node::setColor(const Color3B& color) { color_ = color; }

Color3B Node::getDisplayedColor() const {
    if (parent_ && parent_->cascadeColor_) {
        Color3B p = parent_->getDisplayedColor();
        return {mulByte(color_.r, p.r), mulByte(color_.g, p.g), mulByte(color_.b, p.b)};
    }
    return color_;
}

// --- Transforms -------------------------------------------------------------------

const AffineTransform& Node::getNodeToParentTransform() const {
    if (!transformDirty_) return transform_;
    // p' = R(S(p - anchor)) + position, R turning clockwise with y up.
    float cs = 1.f, sn = 0.f;
    if (rotation_ != 0.f) {
        const float r = rotation_ * 3.14159265358979323846f / 180.f;
        cs = std::cos(r);
        sn = std::sin(r);
    }
    const Vec2 ap = getAnchorPointInPoints();
    AffineTransform& t = transform_;
    t.a = scaleX_ * cs;
    t.b = -scaleX_ * sn;
    t.c = scaleY_ * sn;
    t.d = scaleY_ * cs;
    t.tx = position_.x - (t.a * ap.x + t.c * ap.y);
    t.ty = position_.y - (t.b * ap.x + t.d * ap.y);
    transformDirty_ = false;
    return transform_;
}

AffineTransform Node::getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = t.concat(p->getNodeToParentTransform());
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(0.f, 0.f, contentSize_.width, contentSize_.height));
}

// --- Life cycle ---------------------------------------------------------------------

void Node::onEnter() {
    running_ = true;
    resume();
    Walk walk(getChildren());
    for (size_t i = 0; i < walk.size(); ++i) {
        Node* c = walk[i];
        if (c->parent_ == this && running_ && !c->running_) c->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    Walk walk(getChildren());
    for (size_t i = 0; i < walk.size(); ++i) {
        Node* c = walk[i];
        if (c->parent_ == this && c->running_) c->onEnterTransitionDidFinish();
    }
}

void Node::onExit() {
    {
        Walk walk(getChildren());
        for (size_t i = 0; i < walk.size(); ++i) {
            Node* c = walk[i];
            if (c->parent_ == this && c->running_) c->onExit();
        }
    }
    pause();
    running_ = false;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    Director::getInstance().getEventDispatcher().removeEventListenersForTarget(this);
    Walk walk(getChildren());
    for (size_t i = 0; i < walk.size(); ++i) {
        Node* c = walk[i];
        if (c->parent_ == this) c->cleanup();
    }
}

void Node::pause() {
    Director& d = Director::getInstance();
    d.getScheduler().pauseTarget(this);
    d.getActionManager().pauseTarget(this);
    d.getEventDispatcher().pauseEventListenersForTarget(this);
}

void Node::resume() {
    Director& d = Director::getInstance();
    d.getScheduler().resumeTarget(this);
    d.getActionManager().resumeTarget(this);
    d.getEventDispatcher().resumeEventListenersForTarget(this);
}

// --- Actions --------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        logf(LogLevel::Error, "Node::runAction: null action on %s", getDescription().c_str());
        return nullptr;
    }
    Director::getInstance().getActionManager().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { Director::getInstance().getActionManager().removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) {
    if (action) Director::getInstance().getActionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) { Director::getInstance().getActionManager().removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance().getActionManager().getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance().getActionManager().getNumberOfRunningActionsInTarget(this);
}

// --- Scheduling -------------------------------------------------------------------------

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) {
    Director::getInstance().getScheduler().scheduleUpdate(this, priority, !running_,
                                                          [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { Director::getInstance().getScheduler().unscheduleUpdate(this); }

void Node::update(float) {}

void Node::schedule(std::function<void(float)> fn, float interval, const std::string& key) {
    Director::getInstance().getScheduler().schedule(std::move(fn), this, interval, !running_, key);
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
    Director::getInstance().getScheduler().schedule(std::move(fn), this, 0.f, 0, delay, !running_, key);
}

void Node::unschedule(const std::string& key) { Director::getInstance().getScheduler().unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance().getScheduler().isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() { Director::getInstance().getScheduler().unscheduleAllForTarget(this); }

// --- Drawing ------------------------------------------------------------------------------

void Node::visit(Renderer& renderer) {
    visit(renderer, parent_ ? parent_->getNodeToWorldTransform() : AffineTransform::identity());
}

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!visible_) return;
    const AffineTransform world = getNodeToParentTransform().concat(parentToWorld);
    if (children_.empty()) {
        draw(renderer, world);
        return;
    }
    Walk walk(getChildren());
    size_t i = 0;
    for (; i < walk.size(); ++i) {
        Node* c = walk[i];
        if (c->localZOrder_ >= 0) break;
        if (c->parent_ == this) c->visit(renderer, world);
    }
    draw(renderer, world);
    for (; i < walk.size(); ++i) {
        Node* c = walk[i];
        if (c->parent_ == this) c->visit(renderer, world);
    }
}

void Node::draw(Renderer&, const AffineTransform&) {}

}  // namespace engine
