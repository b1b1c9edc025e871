#pragma once
// A subscriber of vote events: asked before something happens, it may veto it by
// answering false, which stops the vote (later subscribers are not asked).
// The same re-entrancy and lifetime rules as IEventExecuteSink apply.

class IEventVoteSink {
public:
    // true = agree.
    virtual bool OnVote(unsigned short wEventID, unsigned char bSrcType, unsigned int dwSrcID, char* pData,
                        int nLen) = 0;

protected:
    virtual ~IEventVoteSink() = default;
};
