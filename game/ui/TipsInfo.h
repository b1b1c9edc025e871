#pragma once
// sTipsInfo: the parameter record of the message dialog "UI_Com_Tips", passed by
// address to its Show (the dialog copies the members while it shows). mode picks
// what the dialog's action button does.
#include <functional>
#include <string>

enum eTipsMode {
    TIPS_MODE_NONE = 0,    // a plain notice: the button closes the dialog
    TIPS_MODE_QUIT = 1,    // quit the game (the device back key)
    TIPS_MODE_LOGIN = 2,   // log in to the social network
    TIPS_MODE_INVITE = 3,  // invite friends
};

struct sTipsInfo {
    std::string text;                // the message
    std::function<void()> callback;  // kept by the dialog, never run by it
    std::string buttonText;          // the action button's title
    std::string secondText;          // kept, never shown
    int mode = TIPS_MODE_NONE;
};
