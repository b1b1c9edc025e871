#pragma once
// CMainLayout ("MainLayout", exclusive with the play layout, z 0 in the game
// scene): the home screen. It owns the window "UI_Main". Showing it prepares in
// two logic steps one frame apart (the sheet "UIMain.plist", then the window's
// widgets into the layer), so the home window shows two updates after Show;
// hiding it frees the window's widgets and the sheet.
// Owns "UI_Main" (released with the layout). Its hooks run the window's hooks.
#include "game/ui/LayoutBase.h"

class CMainLayout : public CLayoutBase {
public:
    CMainLayout();

    bool OnCreate() override;
    void OnPreLoad(void* param, int len) override;
    void OnShow(void* param, int len) override;
    void OnHide() override;
};
