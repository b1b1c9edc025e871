#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine::ui {

namespace {
const char* const kTurnKey = "ui.PageView.turn";
}

PageView* PageView::create() {
    auto* v = new PageView();
    if (!v->init()) {
        delete v;
        return nullptr;
    }
    v->autorelease();
    return v;
}

bool PageView::init() {
    if (!ScrollView::init()) return false;
    setDirection(Direction::HORIZONTAL);
    setScrollBarEnabled(false);
    return true;
}

// --- Pages ---------------------------------------------------------------------------

void PageView::addPage(Widget* page) { insertPage(page, pages_.size()); }

void PageView::insertPage(Widget* page, size_t index) {
    if (page) insertPageNode(page, index, page->getLocalZOrder());
}

void PageView::insertPageNode(Node* child, size_t index, int localZOrder) {
    auto* page = dynamic_cast<Widget*>(child);
    if (!page) {
        ScrollView::addChild(child, localZOrder);
        return;
    }
    if (page->getParent()) {
        logf(LogLevel::Error, "PageView '%s': %s already has a parent", getName().c_str(),
             page->getDescription().c_str());
        return;
    }
    ScrollView::addChild(page, localZOrder);
    pages_.insert(pages_.begin() + long(std::min(index, pages_.size())), page);
    layoutPages();
}

void PageView::removePage(Widget* page) {
    if (std::find(pages_.begin(), pages_.end(), page) == pages_.end()) return;
    ScrollView::removeChild(page, true);  // innerChildRemoved drops it from pages_
    layoutPages();
}

void PageView::removePageAtIndex(size_t index) {
    if (index < pages_.size()) removePage(pages_[index]);
}

void PageView::removeAllPages() {
    const std::vector<Widget*> leaving = pages_;
    for (Widget* page : leaving) ScrollView::removeChild(page, true);
    pages_.clear();
    layoutPages();
}

void PageView::innerChildRemoved(Node* child) {
    auto it = std::find(pages_.begin(), pages_.end(), child);
    if (it == pages_.end()) return;
    pages_.erase(it);
    layoutPages();  // the pages after it move up one place
}

Widget* PageView::getPage(size_t index) const { return index < pages_.size() ? pages_[index] : nullptr; }

float PageView::pageX(size_t index) const { return float(index) * getContentSize().width; }

void PageView::layoutPages() {
    const Size& view = getContentSize();
    for (size_t i = 0; i < pages_.size(); ++i) {
        Widget* page = pages_[i];
        page->setContentSize(view);
        const Vec2& a = page->getAnchorPoint();
        page->setPosition(Vec2(pageX(i) + a.x * view.width, a.y * view.height));
    }
    setInnerContainerSize(Size(view.width * float(pages_.size()), view.height));
    if (pages_.empty()) {
        current_ = 0;
    } else {
        current_ = std::min(current_, pages_.size() - 1);
    }
    if (!turning_ && !isDragging()) setInnerContainerPosition(Vec2(-pageX(current_), 0.f));
}

// --- Turning ---------------------------------------------------------------------------

size_t PageView::clampIndex(long index) const {
    if (pages_.empty() || index <= 0) return 0;
    return std::min(size_t(index), pages_.size() - 1);
}

void PageView::setCurrentPageIndex(long index) {
    stopTurn();
    if (pages_.empty()) return;
    current_ = clampIndex(index);
    setInnerContainerPosition(Vec2(-pageX(current_), 0.f));
}

void PageView::scrollToPage(long index) {
    if (pages_.empty()) return;
    stopTurn();
    current_ = clampIndex(index);
    turnFrom_ = getInnerContainerPosition().x;
    turnTo_ = -pageX(current_);
    turnElapsed_ = 0.f;
    turning_ = true;
    schedule([this](float dt) { stepTurn(dt); }, kTurnKey);
}

void PageView::stepTurn(float dt) {
    turnElapsed_ += dt;
    const float t = std::min(1.f, turnElapsed_ / kScrollDuration);
    // Ease out: fast at first, settling onto the page.
    const float k = 1.f - (1.f - t) * (1.f - t);
    setInnerContainerPosition(Vec2(turnFrom_ + (turnTo_ - turnFrom_) * k, 0.f));
    if (t < 1.f) return;
    stopTurn();
    if (!eventCallback_) return;
    RefPtr<Widget> keep(this);
    EventCallback callback = eventCallback_;
    callback(this, EventType::TURNING);
}

void PageView::stopTurn() {
    if (!turning_) return;
    turning_ = false;
    unschedule(kTurnKey);
}

void PageView::handlePress(const Vec2& worldPoint) {
    // The finger catches a page that is still moving.
    stopTurn();
    ScrollView::handlePress(worldPoint);
}

void PageView::handleRelease(const Vec2& worldPoint) {
    ScrollView::handleRelease(worldPoint);
    if (pages_.empty()) return;
    const float width = getContentSize().width;
    // How far the container lies from the current page (negative: towards the next).
    const float off = getInnerContainerPosition().x + pageX(current_);
    if (std::fabs(off) < 0.5f) return;  // a tap: nothing moved
    size_t target = current_;
    if (off < -width * kTurnFraction && current_ + 1 < pages_.size()) {
        target = current_ + 1;
    } else if (off > width * kTurnFraction && current_ > 0) {
        target = current_ - 1;
    }
    scrollToPage(long(target));
}

// --- Children are pages ------------------------------------------------------------------

void PageView::addChild(Node* child) { addChild(child, child ? child->getLocalZOrder() : 0); }
void PageView::addChild(Node* child, int localZOrder) { insertPageNode(child, pages_.size(), localZOrder); }

void PageView::addChild(Node* child, int localZOrder, int tag) {
    if (child) child->setTag(tag);
    addChild(child, localZOrder);
}

void PageView::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->setName(name);
    addChild(child, localZOrder);
}

void PageView::removeChild(Node* child, bool cleanup) {
    ScrollView::removeChild(child, cleanup);
    layoutPages();
}

void PageView::removeAllChildrenWithCleanup(bool cleanup) {
    ScrollView::removeAllChildrenWithCleanup(cleanup);
    pages_.clear();
    layoutPages();
}

void PageView::setContentSize(const Size& size) {
    ScrollView::setContentSize(size);
    if (getInnerContainer()) layoutPages();
}

// --- Copies ------------------------------------------------------------------------------------

Widget* PageView::createCloneInstance() const { return PageView::create(); }

void PageView::copyClonedWidgetChildren(const Widget* model) {
    const auto* v = dynamic_cast<const PageView*>(model);
    if (!v) return;
    for (Widget* page : v->pages_) {
        if (Widget* c = page->clone()) addPage(c);
    }
    setCurrentPageIndex(long(v->current_));
}

}  // namespace engine::ui
