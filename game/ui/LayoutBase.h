#pragma once
// CLayoutBase: one full-screen layer of the game scene that owns a group of
// windows and the sprite sheets they need. The game has three layouts (main,
// play, common; CMainLayout, CFightLayout, CCommonLayout), each a subclass that
// fills in the hooks below.
//
// Life: Create (registers in CLayoutMgr, exclusive layouts in its mutex table too)
// -> LoadLayer(parent, z) (an invisible engine layer) -> Show / Hide ... ->
// Release (never, in the running game). The layout is an engine Ref; Release
// frees it.
//
// Windows: a layout creates its windows in OnCreate with CreateWnd (those of the
// window table whose classes exist so far; the others are skipped) and owns them:
// Release releases them after OnRelease. Other windows are found by name with
// CUIMgr; a window that does not exist is skipped everywhere.
//
// Show(param, len), for a layout that has a layer and is not visible yet:
//  1. an exclusive layout first hides the other visible exclusive layout
//     (CLayoutMgr::OnMutexShow);
//  2. the bytes at param are copied (the caller's record need not outlive Show);
//  3. OnPreLoad(copy, len): the subclass queues its preparation with PreLoadPlist,
//     PreLoadImage, PreLoadAnimate and PreLoadLogic, and may do synchronous work;
//  4. the preparation chain starts (below);
//  5. the layer becomes visible;
//  6. an exclusive layout that another exclusive layout displaced during steps
//     3-4 (shown from this one's hooks, before this layer was visible) hides
//     again at once, so two exclusive layouts are never visible together.
// Preparation chain, one item at a time, in this priority: every sprite sheet
// ("<name>.png" loaded asynchronously, then the frames of "<name>.plist"), then
// the images, then the skeletal-animation files (both asynchronously, one after
// another), then the logic steps, each run at once with the next one (or the end)
// one update of the task manager later. When nothing is left: OnPreLoadEnd(),
// then OnShow(copy, len). With nothing queued, OnShow therefore runs inside Show,
// before the layer becomes visible. OnPreLoading(done, total) reports each item.
// A file that fails to load still counts as done, so the chain never stalls.
//
// Hide: a visible layer becomes invisible, OnHide() runs, the layer's children
// are removed, and unused textures are purged. Hiding (and freeing the layer)
// also drops a preparation still in progress: its pending loads and steps are
// forgotten and its OnShow never comes, so a layout switched away from during its
// preparation does not show its windows later in a hidden layer.
//
// Re-entrancy: the hooks may show and hide windows and other layouts; a logic
// step may queue further items. Asynchronous completions arrive from the engine
// scheduler on the main thread and keep the layout alive (retained) until they run.
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "game/ui/ILayoutBase.h"

namespace engine {
class Layer;
class Texture2D;
}
class CUIBase;

class CLayoutBase : public engine::Ref, public ILayoutBase {
public:
    CLayoutBase(const std::string& name, bool bMutex);
    ~CLayoutBase() override;

    // --- Hooks (the defaults do nothing) ---
    virtual bool OnCreate() { return true; }
    virtual void OnRelease() {}
    virtual bool OnLoadLayer() { return true; }
    virtual void OnFreeLayer() {}
    virtual void OnPreLoad(void* param, int len) { (void)param; (void)len; }
    virtual void OnPreLoading(int done, int total) { (void)done; (void)total; }
    virtual void OnPreLoadEnd() {}
    virtual void OnShow(void* param, int len) { (void)param; (void)len; }
    virtual void OnHide() {}

    // --- Life cycle ---
    // Registers the layout in CLayoutMgr; then OnCreate().
    virtual bool Create();
    // FreeLayer, OnRelease, leaves CLayoutMgr, and frees the layout.
    virtual void Release();
    bool LoadLayer(engine::Node* parent, int z) override;
    void FreeLayer() override;
    bool Show(void* param, int len) override;
    void Hide() override;
    engine::Node* GetLayer() override;
    bool IsVisable() override;
    std::string GetName() override;

    // --- Preparation queue (called from OnPreLoad) ---
    void PreLoadImage(std::string name);
    void PreLoadAnimate(std::string name);
    // A sheet name without extension: "<name>.png" and "<name>.plist".
    void PreLoadPlist(std::string name);
    void PreLoadLogic(const std::function<void()>& step);
    // Runs the next item of the chain (see above).
    void ExPreLoad();
    // A logic step's frame has passed.
    void OnExLogicEnd(int generation);
    void OnLoadPlistEnd(engine::Texture2D* texture, int generation);
    void OnLoadImageEnd(engine::Texture2D* texture, int generation);
    void OnLoadAnimateEnd(float percent, int generation);

    bool IsMutex() const { return m_bMutex; }
    // Items still queued in the four queues.
    int GetPreLoadLeft() const;
    // Whether a preparation has started and not yet reached OnShow.
    bool IsPreparing() const { return m_bPreparing; }

protected:
    // Makes the window of that name (NewWindow), Create-s it and keeps it; null
    // when its class does not exist yet.
    CUIBase* CreateWnd(const std::string& name);
    // The registered window of that name, or null.
    static CUIBase* FindWnd(const std::string& name);

    engine::Layer* m_pLayer = nullptr;  // retained by its parent while loaded

private:
    void ReportProgress();
    // A load completion is for the front item of queue unless the preparation it
    // was started in has been dropped since (or nothing is queued any more).
    bool IsCurrentLoad(const std::list<std::string>& queue, int generation) const;
    // The front item of queue is done: drop it, report progress, run the chain on.
    void ContinueAfterLoad(std::list<std::string>& queue);
    // Forgets what is queued and ignores completions still to come.
    void DropPreparation();

    std::string m_strName;
    bool m_bMutex;
    std::vector<CUIBase*> m_vecWnd;  // the windows this layout made
    std::list<std::string> m_listImage;
    std::list<std::string> m_listAnimate;
    std::list<std::string> m_listPlist;
    std::list<std::function<void()>> m_listLogic;
    int m_nPreLoadTotal = 0;
    std::vector<char> m_vecParam;
    int m_nParamLen = 0;
    // Completions carry the generation they were started in; a different one
    // means the preparation was dropped since.
    int m_nGeneration = 0;
    bool m_bPreparing = false;
    // A load or a logic frame is outstanding: ExPreLoad waits for it.
    bool m_bWaiting = false;
};
