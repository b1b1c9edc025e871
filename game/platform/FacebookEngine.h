#pragma once
// CFacebookEngine: the social engine (see IFacebookEngine). Owns the signed-in
// user's id and name and the listener of the host's "facebookInfo".
#include <string>

#include "game/platform/HostListener.h"
#include "game/platform/IFacebookEngine.h"

class CFacebookEngine : public IFacebookEngine {
public:
    CFacebookEngine() = default;
    ~CFacebookEngine() override = default;
    CFacebookEngine(const CFacebookEngine&) = delete;
    CFacebookEngine& operator=(const CFacebookEngine&) = delete;

    void login() override;
    void getFriend() override {}
    sFbInfo getFbInfo() override { return m_info; }
    void shareScreen(std::string path) override;
    void shareLink() override;
    void inviteFriends() override;
    int Create() override;
    void Close() override;

    // The host's report of the signed-in user (see IFacebookEngine).
    void myInfo(const std::string& id, const std::string& name);

private:
    sFbInfo m_info;
    CHostListener m_infoListener;
};
