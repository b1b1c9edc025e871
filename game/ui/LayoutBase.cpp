#include "game/ui/LayoutBase.h"

#include <cstring>

#include "engine/res/ArmatureDataManager.h"
#include "engine/res/SpriteFrameCache.h"
#include "engine/res/TextureCache.h"
#include "engine/scene/Layer.h"
#include "game/app/IClientGlobal.h"
#include "game/core/IAsynManage.h"
#include "game/ui/LayoutMgr.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowTable.h"

CLayoutBase::CLayoutBase(const std::string& name, bool bMutex) : m_strName(name), m_bMutex(bMutex) {}

CLayoutBase::~CLayoutBase() = default;

bool CLayoutBase::Create() {
    CLayoutMgr::getInstance()->AddLayout(this, m_strName);
    if (m_bMutex) CLayoutMgr::getInstance()->AddMutexLayout(this, m_strName);
    return OnCreate();
}

void CLayoutBase::Release() {
    // A layout freed while it shows hides first, so what its show made (the play
    // layout's puzzle unit) is released as a hide releases it.
    if (IsVisable()) Hide();
    FreeLayer();
    OnRelease();
    std::vector<CUIBase*> windows;
    windows.swap(m_vecWnd);
    for (CUIBase* wnd : windows) wnd->Release();
    CLayoutMgr* mgr = CLayoutMgr::getInstance();
    // Another layout registered since under the same name stays registered.
    if (mgr->GetLayout(m_strName) == this) mgr->RemoveLayout(m_strName);
    release();
}

CUIBase* CLayoutBase::CreateWnd(const std::string& name) {
    CUIBase* wnd = NewWindow(name);
    if (!wnd) return nullptr;
    m_vecWnd.push_back(wnd);
    wnd->Create();
    return wnd;
}

CUIBase* CLayoutBase::FindWnd(const std::string& name) { return CUIMgr::getInstance()->GetWnd(name); }

bool CLayoutBase::LoadLayer(engine::Node* parent, int z) {
    if (!parent || m_pLayer) return false;
    m_pLayer = engine::Layer::create();
    parent->addChild(m_pLayer, z);
    m_pLayer->setVisible(false);
    return OnLoadLayer();
}

void CLayoutBase::FreeLayer() {
    if (!m_pLayer) return;
    DropPreparation();
    OnFreeLayer();
    engine::Layer* layer = m_pLayer;
    m_pLayer = nullptr;
    layer->removeFromParentAndCleanup(true);
}

bool CLayoutBase::Show(void* param, int len) {
    if (!m_pLayer) return false;
    if (m_pLayer->isVisible()) return true;
    if (m_bMutex) CLayoutMgr::getInstance()->OnMutexShow(this);
    if (!m_pLayer) return false;  // a hook of the layout hidden first freed this one

    if (param && len > 0) {
        m_vecParam.assign(static_cast<const char*>(param), static_cast<const char*>(param) + len);
        m_nParamLen = len;
    } else {
        m_vecParam.clear();
        m_nParamLen = 0;
    }
    // A new preparation: completions of an earlier one are ignored from now on.
    ++m_nGeneration;
    m_bWaiting = false;
    m_bPreparing = true;
    OnPreLoad(m_vecParam.empty() ? nullptr : m_vecParam.data(), m_nParamLen);
    ExPreLoad();
    if (!m_pLayer) return true;
    m_pLayer->setVisible(true);
    // Another exclusive layout shown from this one's own hooks (the play screen
    // sends a player past the last level home from its OnShow, before this layer
    // is visible) could not hide this one then; it wins, and this one hides now
    // that its show has returned, so only one exclusive layout is ever visible.
    if (m_bMutex && CLayoutMgr::getInstance()->GetOtherMutexShown(this)) Hide();
    return true;
}

void CLayoutBase::Hide() {
    if (!m_pLayer) return;
    if (m_pLayer->isVisible()) {
        DropPreparation();
        m_pLayer->setVisible(false);
        OnHide();
        if (m_pLayer) m_pLayer->removeAllChildrenWithCleanup(true);
    }
    engine::TextureCache::getInstance().removeUnusedTextures();
}

engine::Node* CLayoutBase::GetLayer() { return m_pLayer; }

bool CLayoutBase::IsVisable() { return m_pLayer && m_pLayer->isVisible(); }

std::string CLayoutBase::GetName() { return m_strName; }

void CLayoutBase::PreLoadImage(std::string name) {
    m_listImage.push_back(std::move(name));
    ++m_nPreLoadTotal;
}

void CLayoutBase::PreLoadAnimate(std::string name) {
    m_listAnimate.push_back(std::move(name));
    ++m_nPreLoadTotal;
}

void CLayoutBase::PreLoadPlist(std::string name) {
    m_listPlist.push_back(std::move(name));
    ++m_nPreLoadTotal;
}

void CLayoutBase::PreLoadLogic(const std::function<void()>& step) {
    m_listLogic.push_back(step);
    ++m_nPreLoadTotal;
}

int CLayoutBase::GetPreLoadLeft() const {
    return static_cast<int>(m_listImage.size() + m_listAnimate.size() + m_listPlist.size() + m_listLogic.size());
}

void CLayoutBase::ReportProgress() { OnPreLoading(m_nPreLoadTotal - GetPreLoadLeft(), m_nPreLoadTotal); }

void CLayoutBase::DropPreparation() {
    m_listImage.clear();
    m_listAnimate.clear();
    m_listPlist.clear();
    m_listLogic.clear();
    m_nPreLoadTotal = 0;
    ++m_nGeneration;
    m_bWaiting = false;
    m_bPreparing = false;
}

void CLayoutBase::ExPreLoad() {
    if (m_bWaiting || !m_bPreparing) return;
    const int generation = m_nGeneration;
    // Completions retain the layout, so a layout released meanwhile is not used
    // after it is gone (the generation check then drops the completion).
    engine::RefPtr<CLayoutBase> self(this);

    if (!m_listPlist.empty()) {
        m_bWaiting = true;
        engine::TextureCache::getInstance().addImageAsync(
            m_listPlist.front() + ".png",
            [self, generation](engine::Texture2D* texture) { self->OnLoadPlistEnd(texture, generation); });
        return;
    }
    if (!m_listImage.empty()) {
        m_bWaiting = true;
        engine::TextureCache::getInstance().addImageAsync(
            m_listImage.front(),
            [self, generation](engine::Texture2D* texture) { self->OnLoadImageEnd(texture, generation); });
        return;
    }
    if (!m_listAnimate.empty()) {
        m_bWaiting = true;
        engine::ArmatureDataManager::getInstance().addArmatureFileInfoAsync(
            m_listAnimate.front(), [self, generation](float percent) { self->OnLoadAnimateEnd(percent, generation); });
        return;
    }
    if (!m_listLogic.empty()) {
        IClientGlobal* global = GetClientGlobal();
        IAsynManage* tasks = global ? global->GetAsynManage() : nullptr;
        // A copy: the step may queue more steps.
        std::function<void()> step = m_listLogic.front();
        m_bWaiting = true;
        if (step) step();
        if (generation != m_nGeneration) return;  // the step hid the layout
        if (tasks) {
            tasks->DelayOneFrame([self, generation](int) { self->OnExLogicEnd(generation); }, generation);
        } else {
            // Without the registry's task manager there is no frame to wait for.
            OnExLogicEnd(generation);
        }
        return;
    }

    m_nPreLoadTotal = 0;
    m_bPreparing = false;
    OnPreLoadEnd();
    OnShow(m_vecParam.empty() ? nullptr : m_vecParam.data(), m_nParamLen);
}

void CLayoutBase::OnExLogicEnd(int generation) {
    if (generation != m_nGeneration || m_listLogic.empty()) return;
    m_listLogic.pop_front();
    ReportProgress();
    m_bWaiting = false;
    // The next step (if any) runs now and waits for its own frame; otherwise the
    // chain looks for anything queued meanwhile and then ends.
    ExPreLoad();
}

bool CLayoutBase::IsCurrentLoad(const std::list<std::string>& queue, int generation) const {
    return generation == m_nGeneration && !queue.empty();
}

void CLayoutBase::ContinueAfterLoad(std::list<std::string>& queue) {
    queue.pop_front();
    ReportProgress();
    m_bWaiting = false;
    ExPreLoad();
}

void CLayoutBase::OnLoadPlistEnd(engine::Texture2D* texture, int generation) {
    if (!IsCurrentLoad(m_listPlist, generation)) return;
    const std::string sheet = m_listPlist.front();
    if (texture) {
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet + ".plist", texture);
    } else {
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet + ".plist");
    }
    ContinueAfterLoad(m_listPlist);
}

void CLayoutBase::OnLoadImageEnd(engine::Texture2D* texture, int generation) {
    (void)texture;
    if (IsCurrentLoad(m_listImage, generation)) ContinueAfterLoad(m_listImage);
}

void CLayoutBase::OnLoadAnimateEnd(float percent, int generation) {
    (void)percent;
    if (IsCurrentLoad(m_listAnimate, generation)) ContinueAfterLoad(m_listAnimate);
}
