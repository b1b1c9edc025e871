#pragma once
// An object called once per update by the frame listener (IFrameListener), with the
// time elapsed since the previous update. It may unsubscribe itself or others inside
// the call. The listener holds a plain pointer: unsubscribe before being destroyed.

class IEngineHandler {
public:
    virtual void OnEngineCallBack(float dt) = 0;

protected:
    virtual ~IEngineHandler() = default;
};
