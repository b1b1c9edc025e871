#pragma once
// The two window parameter records most windows are shown with, passed by
// address to CUIBase::Show(param, 0). The receiving window copies what it keeps
// during OnShowPre; the caller's record need not outlive the Show call.
//
// sCommonTips: what a window is told when it opens. Its members' meanings belong
// to the receiving window: the reward popup reads rewards, creditPending and
// callback; the short message window, the how-to-play pages and the level list
// read param (a text id, a page number, a chapter).
//
// sSpinData: the prize-wheel request. Whoever opens the wheel decides the prize;
// the wheel only shows it, credits it and runs onClosed once it has hidden.
#include <functional>
#include <map>

struct sCommonTips {
    std::map<int, int> rewards;     // goods id -> amount (the reward popup)
    int param = 0;                  // text id, page or chapter: the receiver's choice
    int creditPending = 0;          // 1: the reward popup adds the rewards itself
    std::function<void()> callback; // run by the receiver once it has closed
};

struct sSpinData {
    int reward = 0;                 // coins won, 0..999 (shown on three reels)
    int titleTextId = 0;            // language-table id of the title
    int buttonTextId = 0;           // language-table id of the spin button's title
    int extra = 0;                  // carried, not read by the wheel
    bool flag = true;               // carried, not read by the wheel
    std::function<void()> onClosed; // run after the wheel has hidden
};
