/*
 * Runs actions either freely or on numbered channels that hold one action at a time. A run stores
 * a node, then starts the action; the action later calls Notice, which finds its node by pointer,
 * channels first, and calls the stored callback. Nodes leave through Notice, ClearChannel or
 * ReleaseAll, and whichever of these takes one out also releases its action.
 */
#include "game/core/TrusteeshipEngine.h"

#include <utility>

CTrusteeshipEngine::~CTrusteeshipEngine() { ReleaseAll(); }

void CTrusteeshipEngine::OnExecute(void*) {}
void CTrusteeshipEngine::SetNoticeHandler(IActionCall*) {}
void CTrusteeshipEngine::SetExecuteHandler(IActionCall*) {}

int CTrusteeshipEngine::Create() {
    m_AutoActions.clear();
    m_ChannelActions.clear();
    return 1;
}

void CTrusteeshipEngine::Release() { delete this; }

void CTrusteeshipEngine::ReleaseAll() {
    // Both containers are emptied before the first Release, so an action that calls back into the
    // engine from there finds no nodes.
    std::map<int, sTrustNode> channels;
    channels.swap(m_ChannelActions);
    std::list<sTrustNode> autos;
    autos.swap(m_AutoActions);
    for (auto& entry : channels) entry.second.pAction->Release();
    for (sTrustNode& node : autos) node.pAction->Release();
}

void CTrusteeshipEngine::RunAutoAction(ITyAction* action, std::function<void(void*)> callback, void* data) {
    if (action == nullptr) return;
    action->SetNoticeHandler(this);
    sTrustNode node;
    node.pAction = action;
    node.bAutoRemove = 1;
    node.pfnCallBack = std::move(callback);
    // Stored before OnExecute: an action that finishes inside that call is looked up by Notice,
    // which would otherwise find nothing and skip the callback.
    m_AutoActions.push_back(std::move(node));
    action->OnExecute(data);
}

int CTrusteeshipEngine::RunChannelAction(int channel, ITyAction* action, std::function<void(void*)> callback,
                                         void* data, bool autoRemove) {
    // On 0 the action is neither stored nor released, so it still belongs to the caller.
    if (action == nullptr || IsChannelUsed(channel)) return 0;
    action->SetNoticeHandler(this);
    sTrustNode node;
    node.pAction = action;
    node.bAutoRemove = autoRemove ? 1 : 0;
    node.pfnCallBack = std::move(callback);
    m_ChannelActions.emplace(channel, std::move(node));
    action->OnExecute(data);
    return 1;
}

bool CTrusteeshipEngine::IsChannelUsed(int channel) { return m_ChannelActions.count(channel) != 0; }

void CTrusteeshipEngine::ClearChannel(int channel) {
    auto found = m_ChannelActions.find(channel);
    if (found == m_ChannelActions.end()) return;
    ITyAction* action = found->second.pAction;
    m_ChannelActions.erase(found);
    action->Release();
}

void CTrusteeshipEngine::Notice(IActionCall* action, void* data) {
    if (action == nullptr) return;
    for (auto it = m_ChannelActions.begin(); it != m_ChannelActions.end(); ++it) {
        if (static_cast<IActionCall*>(it->second.pAction) != action) continue;
        // Copied: the callback may clear this very channel.
        std::function<void(void*)> callback = it->second.pfnCallBack;
        // With auto-remove the channel is already free when the callback runs, so the callback can
        // start the next action on it. Without it the node stays: after RunChannelAction(3, a, cb,
        // d, false) a Notice from a runs cb, and channel 3 remains used until ClearChannel(3).
        if (it->second.bAutoRemove) {
            ITyAction* finished = it->second.pAction;
            m_ChannelActions.erase(it);
            finished->Release();
        }
        if (callback) callback(data);
        return;
    }
    for (auto it = m_AutoActions.begin(); it != m_AutoActions.end(); ++it) {
        if (static_cast<IActionCall*>(it->pAction) != action) continue;
        sTrustNode node = std::move(*it);
        m_AutoActions.erase(it);
        // Released after its callback, also when the callback throws: the node is
        // already gone, so nothing else would ever release it.
        struct ReleaseOnExit {
            ITyAction* action;
            ~ReleaseOnExit() { action->Release(); }
        } release{node.pAction};
        if (node.pfnCallBack) node.pfnCallBack(data);
        return;
    }
}
