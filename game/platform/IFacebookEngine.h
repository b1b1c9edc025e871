#pragma once
// IFacebookEngine: the social network the host signs in with. It asks the host to
// log in, share a link or a screenshot, or invite friends (each also sends an
// analytics event); when the host reports the signed-in user ("facebookInfo"
// {id: name}) it remembers them, shows the profile panel "UI_Com_FbInfo" and, the
// first time ever (PROP_FB_LOGIN_REWARDED, saved), pays 500 coins through the
// reward popup. The id and name live in memory only.
//
// The host's report is outside input: an empty or over-long id, or an empty name,
// is logged once and ignored; a name longer than kMaxNameChars characters is cut
// there (logged). The reward is paid at most once per player: the flag is set
// before the coins are added, and the player is saved after both.
//
// Re-entrancy: the report shows windows and changes the pack; their subscribers
// run inside the host's callback. Main thread only.
#include <string>

// The signed-in user: id first, then name; both empty until a login is reported.
struct sFbInfo {
    std::string id;
    std::string name;
};

class IFacebookEngine {
public:
    static constexpr size_t kMaxIdBytes = 64;
    static constexpr size_t kMaxNameChars = 64;
    static constexpr int kLoginReward = 500;

    // Host "fbLogin".
    virtual void login() = 0;
    // Does nothing.
    virtual void getFriend() = 0;
    virtual sFbInfo getFbInfo() = 0;
    // Host "fbScreenShare"(path), then OssEvent("FacebookLogin", "shareScreen", "shareScreen").
    virtual void shareScreen(std::string path) = 0;
    // Host "fbShare", then OssEvent("FacebookLogin", "sharelink", "sharelink").
    virtual void shareLink() = 0;
    // Host "invite", OssEvent("FacebookLogin", "inviteFriends", "inviteFriends"), then
    // one invitation for the daily tasks (ACHIEVE_INVITE), whatever the host does.
    virtual void inviteFriends() = 0;
    // Register / remove the listener of "facebookInfo".
    virtual int Create() = 0;
    virtual void Close() = 0;

protected:
    virtual ~IFacebookEngine() = default;
};
