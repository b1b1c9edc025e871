#pragma once
// A subscriber of execute events (notifications). Classes that listen inherit it next
// to their main base and subscribe through IEventEngine::Subscibe.
//
// OnExecute is called synchronously inside the FireExecute that raised the event. The
// payload is only valid during the call; copy what you keep. A handler may fire other
// events, subscribe, and unsubscribe itself or any other subscriber of the same key.
// The engine holds a plain pointer: unsubscribe every key before being destroyed.

class IEventExecuteSink {
public:
    virtual void OnExecute(unsigned short wEventID, unsigned char bSrcType, unsigned int dwSrcID, char* pData,
                           int nLen) = 0;

protected:
    virtual ~IEventExecuteSink() = default;
};
