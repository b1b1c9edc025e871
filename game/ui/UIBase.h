#pragma once
// CUIBase: the base of every window (home screen, play screen, shop, dialogs,
// popups). A window owns one widget tree loaded from its JSON layout file and
// fixes the life cycle all windows share; the concrete windows (CUI_... classes)
// override the hooks to bind widgets, read state and subscribe.
//
// Life: constructed (name and layout file) -> Create (registered in CUIMgr under
// its name; OnCreate) -> SetFather(parent, z) -> loaded on the first Show or an
// explicit LoadWiget (widgets exist, invisible; OnLoadWiget) -> shown <-> hidden ->
// FreeWiget (widgets gone; OnFreeWiget; the next Show loads the file again) ... ->
// Release (OnRelease; leaves CUIMgr; frees the window).
// Hook order: OnShowPre, visible, OnShowEnd on each show of a hidden window;
// OnHidePre, invisible, OnHideEnd on each hide of a visible one. A Hide of the
// window from inside its own hide (a hook hiding it again, directly or through
// another window that hides it back) does nothing more, and a FreeWiget there
// ends the hide at once: every OnHidePre is followed by exactly one OnHideEnd.
// Likewise a Show from inside OnShowPre does nothing more.
//
// Hide transition: a window constructed with bHideTransition wraps its tree in a
// grid node and hides with a random tile effect (getRandomAction): OnHidePre at
// once, OnHideEnd when the effect has run (0.5 s or 1 s). While that effect runs
// the window still counts as visible; a second Hide then does nothing, and
// FreeWiget finishes the hide at once (OnHideEnd before OnFreeWiget), so every
// OnHidePre is followed by one OnHideEnd.
//
// Show while a hide is under way (the effect is running, or a hide hook shows the
// window again): the later call wins, as a player reopening a closing popup
// expects. The hide ends at once (OnHideEnd), then the window shows as a hidden
// one does (OnShowPre with the new record, visible, OnShowEnd); the effect is
// dropped and its end never comes.
//
// Parameters: Show(param, len) passes a window-specific record (sCommonTips,
// sTipsInfo, ...) or null to OnShowPre and OnShowEnd; it is only valid during the
// call, so a window copies what it keeps.
//
// Widget names: every window lists, in GetWidgetNames, each widget name it looks
// up with GetNode; a test checks every listed name against the window's layout
// file, so a renamed widget is caught before the game runs. To keep the lists
// honest, a test can install an audit (SetWidgetNameAudit): every GetNode of a
// name missing from the window's list is then noted as "<window>: <name>".
//
// A window, in short (and its factory line in WindowTable.cpp):
//     class CUI_Com_Rate : public CUIBase {
//     public:
//         CUI_Com_Rate() : CUIBase("UI_Com_Rate", "UI_Com_Rate.json", true) {}
//         const std::vector<std::string>& GetWidgetNames() const override {
//             static const std::vector<std::string> names = {"imgBg", "BtYes"};
//             return names;
//         }
//         bool OnLoadWiget() override;  // GetNode("BtYes") ... bind the buttons
//         void OnShowPre(void* param, int len) override;
//     };
//
// Ownership: the widget tree is retained by its parent while loaded (the window
// keeps a plain pointer); the parent node is retained by the window, so a parent
// that its owner drops is never used after it is gone. Main thread only. Hooks
// may show, hide and free other windows; a window must not Release itself from
// its own hook.
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"

namespace engine {
class Action;
class Node;
class NodeGrid;
}

// Window messages. Nothing sends them in the game; OnWndMsg is the hook for them.
enum eWndMsg {
    WND_MSG_NONE = 0,
};

class CUIBase : public engine::Ref {
public:
    // layoutFile may be empty: the window then has no widgets, only the hooks.
    CUIBase(const std::string& name, const std::string& layoutFile, bool bHideTransition = false);
    ~CUIBase() override;

    // --- Hooks (the defaults do nothing) ---
    virtual bool OnCreate() { return true; }
    virtual void OnRelease() {}
    virtual bool OnLoadWiget() { return true; }
    virtual void OnFreeWiget() {}
    virtual void OnShowPre(void* param, int len) { (void)param; (void)len; }
    virtual void OnShowEnd(void* param, int len) { (void)param; (void)len; }
    virtual void OnHidePre() {}
    virtual void OnHideEnd() {}
    virtual bool OnWndMsg(eWndMsg msg, void* data, int len) { (void)msg; (void)data; (void)len; return true; }
    virtual void OnTouchEnable(bool bEnable) { (void)bEnable; }
    // The tutorial's hook for a touch at a point.
    virtual void OnNewGuidCallback(const engine::Vec2& point) { (void)point; }

    // --- Life cycle ---
    // Registers the window in CUIMgr under its name; then OnCreate().
    virtual bool Create();
    // FreeWiget, OnRelease, leaves CUIMgr (when still registered as itself), frees.
    virtual void Release();
    // Remembers where a later Show loads the widgets; loads nothing.
    virtual void SetFather(engine::Node* parent, int z);
    // Loads the widget tree (invisible) under parent at z, then OnLoadWiget(); false
    // when parent is null, the widgets are loaded already or the file cannot be loaded.
    virtual bool LoadWiget(engine::Node* parent, int z);
    // Hides a visible window first, then OnFreeWiget() and removes the tree.
    virtual void FreeWiget();
    // Loads if needed (under the SetFather parent); a hidden window runs OnShowPre,
    // becomes visible, runs OnShowEnd; a closing one ends its hide first (above).
    // True when loaded (also when already visible, without hooks); false when the
    // widgets cannot be loaded.
    virtual bool Show(void* param, int len);
    // False when not loaded, and when an instant window is already hidden.
    virtual bool Hide();

    // --- Queries and helpers ---
    virtual engine::Node* GetRootNode();
    // The widget of that name in the tree (see SeekNodeFromRootNode); null when
    // not loaded or not found.
    virtual engine::Node* GetNode(std::string name);
    virtual bool IsVisable();
    // The game's windows have no editor timelines: these do nothing (null, false)
    // unless a subclass that has one overrides them.
    virtual engine::Action* PlayAction(std::string name);
    virtual void PauseAction();
    virtual void ResumeAction();
    // Sets opacity (0-255) with cascading on node (the root when null), and the
    // same on every widget below it.
    virtual void setAllOpacity(float opacity, engine::Node* node);
    virtual bool IsPlayingAction();
    virtual engine::Node* GetActionRoot();

    // Depth-first from `from`: from itself when its name matches exactly, else its
    // widget children in drawing order, recursively (plain nodes are not searched);
    // the first match, or null.
    static engine::Node* SeekNodeFromRootNode(engine::Node* from, const std::string& name);
    // A random tile effect for the hide (0.5 s tile fades or row split, or 1 s
    // tiles switching off), drawn from the game's random generator.
    static engine::Action* getRandomAction();
    // The effect for a draw r in 0..100: 81-100 tiles fading towards the top-right,
    // 61-80 towards the bottom-left, 41-60 upwards (0.5 s, 50 x 50 tiles), 21-40 50
    // rows sliding out (0.5 s), 0-20 tiles switching off in random order (1 s).
    static engine::Action* HideActionForDraw(int r, unsigned seed);

    // The widget names this window looks up (see above); none by default.
    virtual const std::vector<std::string>& GetWidgetNames() const;
    // Where GetNode notes names missing from GetWidgetNames (not owned); null
    // (the default) turns the audit off.
    static void SetWidgetNameAudit(std::vector<std::string>* pMisses);

    const std::string& GetName() const { return m_strName; }
    const std::string& GetLayoutFile() const { return m_strLayoutFile; }
    bool HasHideTransition() const { return m_bHideTransition; }
    bool IsLoaded() const { return m_bLoaded; }
    engine::Node* GetFather() const { return m_pFather; }
    int GetZOrder() const { return m_nZOrder; }

private:
    // The node Show and Hide toggle: the wrapper of a transition window, else the root.
    engine::Node* ShownNode() const;
    void FinishHide();

    std::string m_strName;
    std::string m_strLayoutFile;
    engine::Node* m_pRootNode = nullptr;   // retained by its parent (or the wrapper)
    engine::Node* m_pFather = nullptr;     // retained
    engine::NodeGrid* m_pGridNode = nullptr;  // retained by its parent
    int m_nZOrder = 0;
    bool m_bHideTransition = false;
    bool m_bLoaded = false;   // also true for a window without a layout file once loaded
    bool m_bHiding = false;   // a hide is under way (its effect, or OnHidePre)
    bool m_bShowing = false;  // OnShowPre is running
};
