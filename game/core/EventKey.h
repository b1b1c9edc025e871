#pragma once
// The key of a subscription: (event id, source type, source id), 8 bytes compared
// as a whole. Source id 0 means "any source of this type".
#include <cstddef>

struct SEventKey {
    unsigned int dwSrcID = 0;     // 0 = any source
    unsigned char bSrcType = 0;
    unsigned char bReserve = 0;   // always 0; part of the comparison
    unsigned short wEventID = 0;

    SEventKey() = default;
    SEventKey(unsigned short eventID, unsigned char srcType, unsigned int srcID)
        : dwSrcID(srcID), bSrcType(srcType), bReserve(0), wEventID(eventID) {}

    bool operator==(const SEventKey& o) const {
        return dwSrcID == o.dwSrcID && bSrcType == o.bSrcType && bReserve == o.bReserve && wEventID == o.wEventID;
    }
    bool operator!=(const SEventKey& o) const { return !(*this == o); }
};
static_assert(sizeof(SEventKey) == 8, "SEventKey is 8 bytes");

// Only the low byte of the event id enters the hash; equality still sees the whole key.
struct SEventKeyHash {
    std::size_t operator()(const SEventKey& k) const {
        const unsigned int h = (k.dwSrcID << 16) + k.bSrcType + ((k.wEventID & 0xFFu) << 8);
        return h;
    }
};
