#pragma once
// The action channel engine: runs ITyAction objects, either freely (any number at
// once) or one per numbered channel, and calls a completion callback when an action
// reports that it has finished. Created by the service core; main thread only.
#include <functional>

#include "game/core/IActionCall.h"
#include "game/core/ITyAction.h"

class ITrusteeshipEngine : public IActionCall {
public:
    // 1; empties both containers without releasing their actions.
    virtual int Create() = 0;
    // Releases every action still held and frees the engine.
    virtual void Release() = 0;
    // Runs a free action; its node goes when it finishes: callback(data), then the
    // action is released. A null action is ignored.
    virtual void RunAutoAction(ITyAction* action, std::function<void(void*)> callback, void* data) = 0;
    // Runs an action on a channel. 0 (and the action is not taken) when it is null or the
    // channel is busy. On finishing, an auto-remove action frees its channel and is
    // released before callback(data); otherwise it keeps the channel until ClearChannel.
    virtual int RunChannelAction(int channel, ITyAction* action, std::function<void(void*)> callback, void* data,
                                 bool autoRemove) = 0;
    virtual bool IsChannelUsed(int channel) = 0;
    // Releases the channel's action (without calling its callback) and frees the channel.
    virtual void ClearChannel(int channel) = 0;

    virtual ~ITrusteeshipEngine() = default;
};
