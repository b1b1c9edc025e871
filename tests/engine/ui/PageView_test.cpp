// Page views: pages side by side, jumping and scrolling to a page in virtual
// time, the page-turn event, and turning by drag.
#include "engine/ui/PageView.h"

#include <cmath>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Layout.h"

namespace {

using namespace uitest;
using engine::ui::Layout;
using engine::ui::PageView;

class PageViewTest : public UiFixture {
protected:
    // A 300 × 200 view at (50, 100) with pages "Page1" … "Page3".
    void SetUp() override {
        UiFixture::SetUp();
        view = show(PageView::create());
        view->setName("PageView");
        view->setPosition(50, 100);
        view->setContentSize(Size(300, 200));
        for (int i = 1; i <= 3; ++i) {
            Layout* page = Layout::create();
            page->setName("Page" + std::to_string(i));
            view->addPage(page);
        }
        view->addEventListener([this](engine::Ref* sender, PageView::EventType type) {
            EXPECT_EQ(sender, view);
            EXPECT_EQ(int(type), 0);
            turns.push_back(view->getCurrentPageIndex());
        });
    }
    // The page in view as a page-turn handler works it out: how far page 0
    // lies left of the view, in page widths, rounded to the nearer page.
    int pageSeen() const {
        const int d = int(view->convertToWorldSpace(Vec2()).x - view->getPage(0)->convertToWorldSpace(Vec2()).x);
        const int e = int(view->getPage(0)->getContentSize().width);
        return d / e + (d % e > e / 2 ? 1 : 0);
    }
    float innerX() const { return view->getInnerContainerPosition().x; }
    void settle() { frame(30); }  // half a second: any turn is over

    PageView* view = nullptr;
    std::vector<size_t> turns;
};

TEST_F(PageViewTest, PagesFillTheViewSideBySide) {
    ASSERT_EQ(view->getPageCount(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(view->getPage(i)->getContentSize(), Size(300, 200));
        EXPECT_FLOAT_EQ(view->getPage(i)->getPositionX(), 300.f * float(i));
    }
    EXPECT_EQ(view->getCurrentPageIndex(), 0u);
    EXPECT_EQ(pageSeen(), 0);
}

TEST_F(PageViewTest, JumpingToAPageSendsNoEvent) {
    view->setCurrentPageIndex(2);
    EXPECT_EQ(view->getCurrentPageIndex(), 2u);
    EXPECT_FLOAT_EQ(innerX(), -600.f);
    EXPECT_EQ(pageSeen(), 2);
    view->setCurrentPageIndex(7);  // clamped to the last page
    EXPECT_EQ(view->getCurrentPageIndex(), 2u);
    settle();
    EXPECT_TRUE(turns.empty());
}

TEST_F(PageViewTest, ScrollToPageMovesOverTimeThenSendsTheTurnOnce) {
    view->scrollToPage(1);
    EXPECT_EQ(view->getCurrentPageIndex(), 1u);
    EXPECT_TRUE(view->isTurning());
    frame(9);  // about half way
    EXPECT_LT(innerX(), 0.f);
    EXPECT_GT(innerX(), -300.f);
    EXPECT_TRUE(turns.empty());
    frame(10);  // past kScrollDuration
    EXPECT_FLOAT_EQ(innerX(), -300.f);
    EXPECT_EQ(turns, (std::vector<size_t>{1}));
    EXPECT_EQ(pageSeen(), 1);
    settle();
    EXPECT_EQ(turns.size(), 1u);
}

TEST_F(PageViewTest, TurnLandsTheSameInOneLargeStep) {
    view->scrollToPage(2);
    director().mainLoop(1.f);
    EXPECT_FLOAT_EQ(innerX(), -600.f);
    EXPECT_EQ(turns, (std::vector<size_t>{2}));
}

TEST_F(PageViewTest, TurningPastEitherEndStopsOnTheEndPage) {
    // What arrow buttons ask for: the page before the first, after the last.
    struct Case {
        const char* what;
        size_t from;
        long step;
        size_t lands;
    };
    const Case cases[] = {
        {"left of the first page", 0, -1, 0},
        {"far left", 1, -5, 0},
        {"right of the last page", 2, +1, 2},
        {"far right", 0, +9, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view->setCurrentPageIndex(long(c.from));
        turns.clear();
        view->scrollToPage(long(view->getCurrentPageIndex()) + c.step);
        settle();
        EXPECT_EQ(view->getCurrentPageIndex(), c.lands);
        EXPECT_EQ(pageSeen(), int(c.lands));
        EXPECT_EQ(turns, (std::vector<size_t>{c.lands}));
    }
    view->setCurrentPageIndex(-3);
    EXPECT_EQ(view->getCurrentPageIndex(), 0u);
}

TEST_F(PageViewTest, DragTurnsWhenFarEnoughAndSnapsBackOtherwise) {
    struct Case {
        const char* what;
        float dx;  // finger travel, left is negative
        size_t page;
    };
    const Case cases[] = {
        {"far left: next page", -150, 1},
        {"short left: stays", -50, 1},
        {"far right: previous page", 120, 0},
        {"right on the first page: stays", 200, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        turns.clear();
        drag({200, 200}, {200 + c.dx, 200}, 6);
        settle();
        EXPECT_EQ(view->getCurrentPageIndex(), c.page);
        EXPECT_EQ(pageSeen(), int(c.page));
        EXPECT_FLOAT_EQ(innerX(), -300.f * float(c.page));
    }
}

TEST_F(PageViewTest, TapDoesNotTurn) {
    tap({200, 200});
    settle();
    EXPECT_TRUE(turns.empty());
    EXPECT_EQ(view->getCurrentPageIndex(), 0u);
}

TEST_F(PageViewTest, EventCallbackMayScrollAgain) {
    bool again = true;
    view->addEventListener([&](engine::Ref*, PageView::EventType) {
        turns.push_back(view->getCurrentPageIndex());
        if (again) {
            again = false;
            view->scrollToPage(0);
        }
    });
    view->scrollToPage(2);
    settle();
    settle();
    EXPECT_EQ(turns, (std::vector<size_t>{2, 0}));
    EXPECT_FLOAT_EQ(innerX(), 0.f);
}

TEST_F(PageViewTest, ATurnCutOffByRemovalFinishesWhenTheViewIsBack) {
    // A window taken off the screen mid-turn (its timers cleaned up) and
    // shown again lands on the page it was turning to and reports it.
    engine::RefPtr<PageView> keep(view);
    view->scrollToPage(1);
    frame(3);
    view->removeFromParent();
    show(view);
    settle();
    EXPECT_FALSE(view->isTurning());
    EXPECT_EQ(pageSeen(), 1);
    EXPECT_FLOAT_EQ(innerX(), -300.f);
    EXPECT_EQ(turns, (std::vector<size_t>{1}));
}

TEST_F(PageViewTest, RemovingPagesKeepsTheCurrentIndexInRange) {
    view->setCurrentPageIndex(2);
    view->removePageAtIndex(2);
    EXPECT_EQ(view->getPageCount(), 2u);
    EXPECT_EQ(view->getCurrentPageIndex(), 1u);
    EXPECT_FLOAT_EQ(innerX(), -300.f);
    view->getPage(0)->removeFromParent();
    EXPECT_EQ(view->getPage(0)->getName(), "Page2");
    EXPECT_FLOAT_EQ(view->getPage(0)->getPositionX(), 0.f);
    view->removeAllPages();
    EXPECT_EQ(view->getPageCount(), 0u);
    view->scrollToPage(1);  // no pages: nothing moves
    settle();
    EXPECT_TRUE(turns.empty());
}

}  // namespace
