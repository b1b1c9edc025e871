/*
 * Lays widgets out side by side in ScrollView's inner container and brings the container to rest
 * on one of them. Every change of the entries or of the view's size ends in layoutPages, which
 * resizes the pages and clamps the current index. A turn is a scheduled interpolation of the
 * container's x: scrollToPage starts it, stepTurn advances it, and a press or a jump stops it
 * without an event.
 */
#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>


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
    keepEntries();
    setDirection(Direction::HORIZONTAL);
    setScrollBarEnabled(false);
    return true;
}

// --- Pages ---------------------------------------------------------------------------

void PageView::addPage(Widget* page) { insertPage(page, getPageCount()); }

void PageView::insertPage(Widget* page, size_t index) {
    // The null check comes first because the page's own z order is read here.
    if (page) insertEntry(page, index, page->getLocalZOrder());
}

void PageView::removePage(Widget* page) { removeEntry(page); }

void PageView::removePageAtIndex(size_t index) { removeEntry(entryAt(index)); }

void PageView::removeAllPages() { removeAllEntries(); }

float PageView::pageX(size_t index) const { return float(index) * getContentSize().width; }

void PageView::layoutPages() {
    const Size& view = getContentSize();
    const std::vector<Widget*>& pages = getPages();
    for (size_t i = 0; i < pages.size(); ++i) {
        Widget* page = pages[i];
        page->setContentSize(view);
        const Vec2& a = page->getAnchorPoint();
        // A position places the anchor point, so the anchor's share of the view is added. With
        // width 300 and anchor 0.5, page 2 goes to 600 + 150 = 750.
        page->setPosition(Vec2(pageX(i) + a.x * view.width, a.y * view.height));
    }
    setInnerContainerSize(Size(view.width * float(pages.size()), view.height));
    if (pages.empty()) {
        current_ = 0;
    } else {
        // The index is kept, not the page: inserting a page before the current one brings a
        // different page into view.
        current_ = std::min(current_, pages.size() - 1);
    }
    // A running turn or drag decides the position itself; snapping here would break it off.
    if (!turning_ && !isDragging()) setInnerContainerPosition(Vec2(-pageX(current_), 0.f));
}

// --- Turning ---------------------------------------------------------------------------

size_t PageView::clampIndex(long index) const {
    if (getPages().empty() || index <= 0) return 0;
    return std::min(size_t(index), getPageCount() - 1);
}

void PageView::setCurrentPageIndex(long index) {
    stopTurn();
    if (getPages().empty()) return;
    current_ = clampIndex(index);
    setInnerContainerPosition(Vec2(-pageX(current_), 0.f));
}

void PageView::scrollToPage(long index) {
    if (getPages().empty()) return;
    // Drops the schedule of an earlier turn before its start, target and elapsed time are
    // overwritten.
    stopTurn();
    current_ = clampIndex(index);
    turnFrom_ = getInnerContainerPosition().x;
    turnTo_ = -pageX(current_);
    turnElapsed_ = 0.f;
    turning_ = true;
    scheduleTurn();
}

void PageView::scheduleTurn() {
    schedule([this](float dt) { stepTurn(dt); }, kTurnKey);
}

void PageView::onEnter() {
    ScrollView::onEnter();
    // turnElapsed_ survives the removal, so the turn goes on from where it stopped. The
    // isScheduled check avoids a second schedule under the same key.
    if (turning_ && !isScheduled(kTurnKey)) scheduleTurn();
}

void PageView::stepTurn(float dt) {
    turnElapsed_ += dt;
    const float t = std::min(1.f, turnElapsed_ / kScrollDuration);
    // Ease out: fast at first, settling onto the page.
    const float k = 1.f - (1.f - t) * (1.f - t);
    // Halfway through the time t is 0.5 and k is 0.75, so a turn from 0 to -300 is already at
    // -225.
    setInnerContainerPosition(Vec2(turnFrom_ + (turnTo_ - turnFrom_) * k, 0.f));
    if (t < 1.f) return;
    // Ended before the callback, which may therefore start a new turn that nothing here cancels
    // afterwards.
    stopTurn();
    if (!eventCallback_) return;
    // The callback may drop the last other reference to the view, and may replace eventCallback_
    // while it runs; hence the reference and the copy.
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
    if (getPages().empty()) return;
    const float width = getContentSize().width;
    // How far the container lies from the current page (negative: towards the next).
    const float off = getInnerContainerPosition().x + pageX(current_);
    if (std::fabs(off) < 0.5f) return;  // a tap: nothing moved
    size_t target = current_;
    // With width 400 and page 1 current, a container at -520 gives off = -120, past the -100
    // limit, so page 2 is next.
    if (off < -width * kTurnFraction && current_ + 1 < getPageCount()) {
        target = current_ + 1;
    } else if (off > width * kTurnFraction && current_ > 0) {
        target = current_ - 1;
    }
    scrollToPage(long(target));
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
    for (Widget* page : v->getPages()) {
        if (Widget* c = page->clone()) addPage(c);
    }
    // Set after the pages are added, since the index is clamped to the pages present.
    setCurrentPageIndex(long(v->current_));
}

}  // namespace engine::ui
