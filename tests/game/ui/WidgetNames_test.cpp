// Every widget name the game's code looks up exists in the layout file that
// should hold it: each window of the window table that is built so far, and the
// login scene. A renamed or missing widget fails here, not on a player's screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/res/FileUtils.h"
#include "engine/ui/LayoutReader.h"
#include "game/app/LoginScene.h"
#include "game/ui/ShellTestEnv.h"
#include "game/ui/UIBase.h"
#include "game/ui/WindowTable.h"

namespace {

class WidgetNamesTest : public ShellTestEnv {
protected:
    void SetUp() override {
        ShellTestEnv::SetUp();
        UseResources(ShippedResDir());
    }

    // The names missing from the layout file; "<file>" itself when it cannot be read.
    static std::vector<std::string> Missing(const std::string& file, const std::vector<std::string>& names) {
        engine::RefPtr<engine::Node> root(engine::ui::LayoutReader::createFromFile(file));
        if (!root) return {"<" + file + ">"};
        std::vector<std::string> missing;
        for (const std::string& name : names) {
            if (!CUIBase::SeekNodeFromRootNode(root.get(), name)) missing.push_back(name);
        }
        return missing;
    }
};

TEST_F(WidgetNamesTest, EveryBuiltWindowFindsItsWidgets) {
    for (const sWindowInfo& info : GetWindowTable()) {
        if (!info.pfnCreate) continue;  // its screen is not built yet
        SCOPED_TRACE(info.szName);
        CUIBase* wnd = info.pfnCreate();
        ASSERT_NE(wnd, nullptr);
        EXPECT_EQ(wnd->GetName(), info.szName) << "the window registers under its table name";
        EXPECT_EQ(wnd->GetLayoutFile(), info.szLayoutFile);
        EXPECT_EQ(Missing(wnd->GetLayoutFile(), wnd->GetWidgetNames()), std::vector<std::string>{});
        wnd->release();
    }
}

TEST_F(WidgetNamesTest, TheLoginSceneFindsItsWidgets) {
    EXPECT_EQ(Missing(CLoginScene::LayoutFile(), CLoginScene::GetWidgetNames()), std::vector<std::string>{});
}

TEST_F(WidgetNamesTest, TheCheckSeesAMissingName) {
    // The check itself: a name the layout lacks, and a file that is not there.
    engine::LogCapture log;
    EXPECT_EQ(Missing(CLoginScene::LayoutFile(), {"Img_Loading", "Img_NotThere"}),
              std::vector<std::string>{"Img_NotThere"});
    EXPECT_EQ(Missing("UI_NotThere.json", {"Img_Loading"}), std::vector<std::string>{"<UI_NotThere.json>"});
}

// A window that looks up one declared and one undeclared name.
class ListedWnd : public CUIBase {
public:
    ListedWnd() : CUIBase("UI_Listed", "UI_Login.json") {}
    const std::vector<std::string>& GetWidgetNames() const override {
        static const std::vector<std::string> names = {"Img_Loading"};
        return names;
    }
    bool OnLoadWiget() override {
        GetNode("Img_Loading");
        GetNode("Lb_Loading");
        return true;
    }
};

TEST_F(WidgetNamesTest, TheAuditNotesLookupsMissingFromTheList) {
    std::vector<std::string> misses;
    CUIBase::SetWidgetNameAudit(&misses);
    engine::RefPtr<engine::Node> parent(engine::Node::create());
    auto* wnd = new ListedWnd();
    EXPECT_TRUE(wnd->LoadWiget(parent.get(), 0));
    CUIBase::SetWidgetNameAudit(nullptr);
    wnd->GetNode("Lb_Other");  // the audit is off again
    EXPECT_EQ(misses, std::vector<std::string>{"UI_Listed: Lb_Loading"});
    wnd->Release();
}

TEST(WindowTable, NamesAreUniqueAndKnown) {
    std::vector<std::string> seen;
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
