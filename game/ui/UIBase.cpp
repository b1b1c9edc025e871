#include "game/ui/UIBase.h"

#include <algorithm>
#include <cstdlib>

#include "engine/action/Actions.h"
#include "engine/scene/NodeGrid.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"
#include "game/ui/UIMgr.h"

namespace {
constexpr float kTileHideSeconds = 0.5f;
constexpr float kTurnOffHideSeconds = 1.f;
constexpr int kHideGrid = 50;

std::vector<std::string>* g_pNameAudit = nullptr;
}  // namespace

CUIBase::CUIBase(const std::string& name, const std::string& layoutFile, bool bHideTransition)
    : m_strName(name), m_strLayoutFile(layoutFile), m_bHideTransition(bHideTransition) {}

CUIBase::~CUIBase() {
    if (m_pFather) m_pFather->release();
}

bool CUIBase::Create() {
    CUIMgr::getInstance()->AddWnd(this, m_strName);
    return OnCreate();
}

void CUIBase::Release() {
    FreeWiget();
    OnRelease();
    CUIMgr* mgr = CUIMgr::getInstance();
    // A window registered since under the same name stays registered.
    if (mgr->GetWnd(m_strName) == this) mgr->RemoveWnd(m_strName);
    release();
}

void CUIBase::SetFather(engine::Node* parent, int z) {
    if (parent) parent->retain();
    if (m_pFather) m_pFather->release();
    m_pFather = parent;
    m_nZOrder = z;
}

bool CUIBase::LoadWiget(engine::Node* parent, int z) {
    if (!parent || m_bLoaded) return false;
    // A later lazy load (after FreeWiget) goes to the same place.
    SetFather(parent, z);
    if (!m_strLayoutFile.empty()) {
        engine::ui::Widget* root = engine::ui::LayoutReader::createFromFile(m_strLayoutFile);
        if (!root) return false;
        m_pRootNode = root;
        if (m_bHideTransition) {
            m_pGridNode = engine::NodeGrid::create();
            m_pGridNode->setTarget(root);
            m_pGridNode->setVisible(false);
            parent->addChild(m_pGridNode, z);
        } else {
            root->setVisible(false);
            parent->addChild(root, z);
        }
    }
    m_bLoaded = true;
    return OnLoadWiget();
}

void CUIBase::FreeWiget() {
    if (!m_bLoaded) return;
    if (m_bHiding) {
        // The hide effect is cut short: its end runs now.
        FinishHide();
    } else if (IsVisable()) {
        Hide();
        if (m_bHiding) FinishHide();
        if (!m_bLoaded) return;  // a hide hook freed the window already
    }
    OnFreeWiget();
    engine::Node* root = m_pRootNode;
    engine::NodeGrid* grid = m_pGridNode;
    m_pRootNode = nullptr;
    m_pGridNode = nullptr;
    m_bLoaded = false;
    if (root) root->removeFromParentAndCleanup(true);
    if (grid) grid->removeFromParentAndCleanup(true);
}

bool CUIBase::Show(void* param, int len) {
    if (!m_bLoaded && !LoadWiget(m_pFather, m_nZOrder)) return false;
    engine::Node* shown = ShownNode();
    if (!shown) {
        // No widget tree: only the hooks.
        OnShowPre(param, len);
        OnShowEnd(param, len);
        return true;
    }
    // Also while its OnShowPre runs: a hook that shows the window again (directly
    // or through another window that shows it back) leaves it to this show.
    if (m_bShowing) return true;
    if (m_bHiding) {
        // The window is closing (its hide effect runs, or a hide hook shows it
        // again): the later call wins. The hide ends now, with its OnHideEnd, and
        // the window opens again with this record.
        FinishHide();
        if (!m_bLoaded) return Show(param, len);  // OnHideEnd freed the widgets
        shown = ShownNode();
    }
    if (shown->isVisible()) return true;
    m_bShowing = true;
    OnShowPre(param, len);
    m_bShowing = false;
    if (!ShownNode()) return true;  // the hook freed the window
    shown->setVisible(true);
    if (m_pGridNode) {
        m_pGridNode->stopAllActions();
        m_pGridNode->setGrid(nullptr);
    }
    OnShowEnd(param, len);
    return true;
}

bool CUIBase::Hide() {
    if (!m_bLoaded) return false;
    // A hide under way (a hook that hides this window again, directly or through
    // another window's hook) is left to finish: each OnHidePre gets one OnHideEnd.
    if (m_bHiding) return true;
    if (m_pGridNode) {
        if (!m_pGridNode->isVisible()) return false;
        engine::Action* effect = getRandomAction();
        m_bHiding = true;
        OnHidePre();
        if (!m_bHiding || !m_pGridNode) return true;  // the hook freed the window
        m_pGridNode->stopAllActions();
        m_pGridNode->setGrid(nullptr);
        auto* timed = dynamic_cast<engine::FiniteTimeAction*>(effect);
        m_pGridNode->runAction(engine::Sequence::create(timed, engine::CallFunc::create([this]() {
            if (m_bHiding) FinishHide();
        })));
        return true;
    }
    if (!m_pRootNode || !m_pRootNode->isVisible()) return false;
    m_bHiding = true;
    OnHidePre();
    if (!m_bHiding) return true;  // the hook freed the window, which ended the hide
    FinishHide();
    return true;
}

void CUIBase::FinishHide() {
    m_bHiding = false;
    engine::Node* shown = ShownNode();
    if (shown) {
        if (m_pGridNode) m_pGridNode->stopAllActions();
        if (!shown->isVisible()) return;
        shown->setVisible(false);
    }
    OnHideEnd();
}

engine::Node* CUIBase::ShownNode() const {
    if (m_pGridNode) return m_pGridNode;
    return m_pRootNode;
}

engine::Node* CUIBase::GetRootNode() { return m_pRootNode; }

engine::Node* CUIBase::GetNode(std::string name) {
    if (g_pNameAudit) {
        const std::vector<std::string>& declared = GetWidgetNames();
        if (std::find(declared.begin(), declared.end(), name) == declared.end()) {
            g_pNameAudit->push_back(m_strName + ": " + name);
        }
    }
    if (!m_pRootNode) return nullptr;
    return SeekNodeFromRootNode(m_pRootNode, name);
}

bool CUIBase::IsVisable() {
    engine::Node* shown = ShownNode();
    return shown && shown->isVisible();
}

engine::Action* CUIBase::PlayAction(std::string name) {
    (void)name;
    return nullptr;
}

void CUIBase::PauseAction() {}

void CUIBase::ResumeAction() {}

bool CUIBase::IsPlayingAction() { return false; }

engine::Node* CUIBase::GetActionRoot() { return nullptr; }

void CUIBase::setAllOpacity(float opacity, engine::Node* node) {
    if (!node) node = m_pRootNode;
    if (!node) return;
    float clamped = opacity < 0.f ? 0.f : (opacity > 255.f ? 255.f : opacity);
    node->setOpacity(static_cast<uint8_t>(clamped));
    node->setCascadeOpacityEnabled(true);
    for (engine::Node* child : node->getChildren()) {
        if (dynamic_cast<engine::ui::Widget*>(child)) setAllOpacity(opacity, child);
    }
}

engine::Node* CUIBase::SeekNodeFromRootNode(engine::Node* from, const std::string& name) {
    if (!from) return nullptr;
    if (from->getName() == name) return from;
    for (engine::Node* child : from->getChildren()) {
        if (!dynamic_cast<engine::ui::Widget*>(child)) continue;
        if (engine::Node* found = SeekNodeFromRootNode(child, name)) return found;
    }
    return nullptr;
}

engine::Action* CUIBase::getRandomAction() {
    double u = drand48();
    if (u >= 1.0) u = 0.999999;
    // The tile order comes from the same draw, so the shared generator advances once.
    return HideActionForDraw(static_cast<int>(u * 101.0), static_cast<unsigned>(u * 4294967295.0));
}

engine::Action* CUIBase::HideActionForDraw(int r, unsigned seed) {
    const engine::GridSize grid(kHideGrid, kHideGrid);
    if (r >= 81) return engine::FadeOutTRTiles::create(kTileHideSeconds, grid);
    if (r >= 61) return engine::FadeOutBLTiles::create(kTileHideSeconds, grid);
    if (r >= 41) return engine::FadeOutUpTiles::create(kTileHideSeconds, grid);
    if (r >= 21) return engine::SplitRows::create(kTileHideSeconds, kHideGrid);
    return engine::TurnOffTiles::create(kTurnOffHideSeconds, grid, seed);
}

void CUIBase::SetWidgetNameAudit(std::vector<std::string>* pMisses) { g_pNameAudit = pMisses; }

const std::vector<std::string>& CUIBase::GetWidgetNames() const {
    static const std::vector<std::string> none;
    return none;
}
