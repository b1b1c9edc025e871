// Every widget name the game's code looks up exists in the layout file that
// should hold it: each window of the window table that is built so far, and the
// login scene. A renamed or missing widget fails here, not on a player's screen.
//
// A window lists the names it looks up (GetWidgetNames); the check reads its
// layout file and reports each listed name the file lacks. So that the list
// cannot fall behind the code, the check also loads, shows, hides and frees the
// window with the lookup audit on and reports every name it looked up without
// listing it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/res/FileUtils.h"
#include "engine/ui/LayoutReader.h"
#include "game/app/ClientGlobal.h"
#include "game/app/LoginScene.h"
#include "tests/support/ShellTestEnv.h"
#include "game/ui/UIBase.h"
#include "game/ui/WindowTable.h"

namespace {

using Names = std::vector<std::string>;

// The names missing from the layout file; "<file>" itself when it cannot be read.
Names MissingFromLayout(const std::string& file, const Names& names) {
    engine::RefPtr<engine::Node> root(engine::ui::LayoutReader::createFromFile(file));
    if (!root) return {"<" + file + ">"};
    Names missing;
    for (const std::string& name : names) {
        if (!CUIBase::SeekNodeFromRootNode(root.get(), name)) missing.push_back(name);
    }
    return missing;
}

// Turns the lookup audit on for one scope, so a failed assertion cannot leave it on.
class AuditScope {
public:
    AuditScope() { CUIBase::SetWidgetNameAudit(&unlisted); }
    ~AuditScope() { CUIBase::SetWidgetNameAudit(nullptr); }
    Names unlisted;
};

// The check of one window (not registered, so it clashes with no window of the
// game): every fault as a line, none for a window whose lookups all hold.
Names WidgetNameFaults(CUIBase* wnd) {
    Names faults;
    for (const std::string& name : MissingFromLayout(wnd->GetLayoutFile(), wnd->GetWidgetNames())) {
        faults.push_back("not in its layout: " + name);
    }
    engine::RefPtr<engine::Node> parent(engine::Node::create());
    AuditScope audit;
    if (wnd->LoadWiget(parent.get(), 0)) {
        wnd->Show(nullptr, 0);
        wnd->Hide();
        wnd->FreeWiget();
    } else {
        faults.push_back("does not load");
    }
    for (const std::string& miss : audit.unlisted) faults.push_back("looked up, not listed: " + miss);
    return faults;
}

// A stand-in window over the shipped login layout ("Img_Logo", "Img_Loading",
// "Lb_Loading") that lists some names and looks some up while it loads and shows.
class FixtureWnd : public CUIBase {
public:
    FixtureWnd(const std::string& file, Names listed, Names onLoad, Names onShow)
        : CUIBase("UI_Fixture", file), listed_(std::move(listed)), onLoad_(std::move(onLoad)), onShow_(std::move(onShow)) {}
    const Names& GetWidgetNames() const override { return listed_; }
    bool OnLoadWiget() override {
        for (const std::string& name : onLoad_) GetNode(name);
        return true;
    }
    void OnShowPre(void*, int) override {
        for (const std::string& name : onShow_) GetNode(name);
    }

private:
    Names listed_, onLoad_, onShow_;
};

class WidgetNamesTest : public ShellTestEnv {
protected:
    void SetUp() override {
        ShellTestEnv::SetUp();
        UseResources(ShippedResDir());
    }
};

TEST_F(WidgetNamesTest, EveryBuiltWindowFindsItsWidgets) {
    // The windows' hooks run as in the game: over the registry and its player.
    // The source folder has no sprite sheets (the build makes them), so the
    // pictures the layouts name are not found in it.
    ExpectLog("sprite sheet");
    ExpectLog("is neither a sprite frame");
    ExpectLog("font file");  // nor the bitmap fonts it makes
    ASSERT_NE(CreateClientGlobal(), nullptr);
    StepFrames(1);
    for (const sWindowInfo& info : GetWindowTable()) {
        if (!info.pfnCreate) continue;  // its screen is not built yet
        SCOPED_TRACE(info.szName);
        CUIBase* wnd = info.pfnCreate();
        ASSERT_NE(wnd, nullptr);
        EXPECT_EQ(wnd->GetName(), info.szName) << "the window registers under its table name";
        EXPECT_EQ(wnd->GetLayoutFile(), info.szLayoutFile);
        EXPECT_EQ(WidgetNameFaults(wnd), Names{});
        wnd->release();
    }
}

TEST_F(WidgetNamesTest, TheLoginSceneFindsItsWidgets) {
    EXPECT_EQ(MissingFromLayout(CLoginScene::LayoutFile(), CLoginScene::GetWidgetNames()), Names{});
}

TEST_F(WidgetNamesTest, TheCheckFailsAWindowWhoseLookupsItsLayoutLacks) {
    struct Case {
        const char* what;
        const char* file;
        Names listed, onLoad, onShow;
        Names faults;
    };
    const Case cases[] = {
        {"every lookup listed and present", "UI_Login.json", {"Img_Loading", "Lb_Loading"}, {"Img_Loading"},
         {"Lb_Loading"}, {}},
        {"a listed name the layout lacks", "UI_Login.json", {"Img_Loading", "Img_NotThere"}, {"Img_NotThere"}, {},
         {"not in its layout: Img_NotThere"}},
        {"a lookup left out of the list, on load and on show", "UI_Login.json", {"Img_Loading"},
         {"Img_Loading", "Img_NotThere"}, {"Lb_Loading"},
         {"looked up, not listed: UI_Fixture: Img_NotThere", "looked up, not listed: UI_Fixture: Lb_Loading"}},
        {"a layout file that is not there", "UI_NotThere.json", {"Img_Loading"}, {}, {},
         {"not in its layout: <UI_NotThere.json>", "does not load"}},
    };
    ExpectLog("UI_NotThere.json");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* wnd = new FixtureWnd(c.file, c.listed, c.onLoad, c.onShow);
        EXPECT_EQ(WidgetNameFaults(wnd), c.faults);
        wnd->release();
    }
}

TEST_F(WidgetNamesTest, TheAuditIsOffUnlessInstalled) {
    Names misses;
    CUIBase::SetWidgetNameAudit(&misses);
    auto* wnd = new FixtureWnd("UI_Login.json", {"Img_Loading"}, {}, {});
    wnd->GetNode("Lb_Loading");
    CUIBase::SetWidgetNameAudit(nullptr);
    wnd->GetNode("Lb_Other");
    EXPECT_EQ(misses, Names{"UI_Fixture: Lb_Loading"});
    wnd->release();
}

TEST(WindowTable, NamesAreUniqueAndKnown) {
    Names seen;
    for (const sWindowInfo& info : GetWindowTable()) {
        SCOPED_TRACE(info.szName);
        for (const std::string& other : seen) EXPECT_NE(other, info.szName);
        seen.push_back(info.szName);
        EXPECT_EQ(FindWindowInfo(info.szName), &info);
    }
    EXPECT_EQ(FindWindowInfo("UI_Nothing"), nullptr);
    EXPECT_EQ(NewWindow("UI_Nothing"), nullptr);
}

}  // namespace
