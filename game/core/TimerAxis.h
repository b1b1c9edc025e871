#pragma once
// TimerAxis: a timing wheel of 11250 slots of 64 ms (one turn = 12 minutes).
//
// Each live timer is a record in its handler's timer list (reached through
// ITimerHandler::GetTimerInfoPtr) and one entry in the wheel slot where it next falls
// due. CheckTimer walks the slots passed since the previous check, so its cost is the
// entries of those slots (normally one), never all live timers. Killing a timer nulls
// its wheel entry, which the walk drops when it reaches it, so a handler may kill any
// timer (its own included) inside OnTimer. A timer due more than a turn ahead sits in
// its slot and is passed over, not due, on the earlier turns.
//
// Time: the clock is CTimerUtil::GetMsSince1900, a 32-bit millisecond count. The axis
// adds the unsigned difference between checks to its own 64-bit time since Create and
// places timers by that, so the clock's wrap (every 49.7 days) moves nothing. A check
// after more than a whole turn walks the whole wheel once, so every due timer fires
// (once) instead of waiting up to another turn; a clock that steps back (a difference
// beyond 2^31 ms) only moves the reference point, firing nothing, and a reading of 0
// (the clock failed) is skipped.
//
// Owns its wheel and the handlers' timer lists; the handlers are not owned. A handler
// should kill its timers before it is destroyed; TimerHandler's destructor kills any
// that are left.
// Re-entrancy: OnTimer may set and kill timers; a CheckTimer called from inside
// OnTimer does nothing; Release must not be called from inside OnTimer.
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "game/core/ITimerAxis.h"

class TimerAxis : public ITimerAxis {
public:
    static constexpr unsigned int kSlotCount = 11250;
    static constexpr unsigned int kSlotShift = 6;      // 64 ms per slot
    static constexpr unsigned int kMinCheckGap = 16;   // ms between two walks
    static constexpr uint64_t kTurnMs = uint64_t(kSlotCount) << kSlotShift;

    struct Timer {
        unsigned int dwTimerID = 0;
        unsigned int dwInterval = 1;
        unsigned int dwCallTimes = 0;        // calls left; the call made at 1 is the last
        uint64_t qwLastTick = 0;             // axis time of the last call, or of the check before SetTimer
        unsigned int dwSlot = 0;
        ITimerHandler* pHandler = nullptr;
        std::string strDesc;
        std::list<Timer*>::iterator itEntry; // the wheel entry pointing back here
    };

    TimerAxis() = default;
    TimerAxis(const TimerAxis&) = delete;
    TimerAxis& operator=(const TimerAxis&) = delete;

    int Create() override;
    void Release() override;
    int SetTimer(unsigned int id, unsigned int interval, ITimerHandler* handler, unsigned int calls,
                 const char* description) override;
    int KillTimer(unsigned int id, ITimerHandler* handler) override;
    void CheckTimer() override;

    // Kills every timer of a handler on whichever axis holds them; TimerHandler's
    // destructor calls it, so a handler destroyed with live timers leaves no dangling
    // pointer behind.
    static void KillHandlerTimers(ITimerHandler* handler);

    // Entries (live or nulled) waiting in a slot; for tests and diagnostics.
    std::size_t GetSlotEntryCount(unsigned int slot) const;
    // The slot a live timer waits in, or -1.
    int GetTimerSlot(unsigned int id, ITimerHandler* handler) const;

    ~TimerAxis() override;

private:
    // A handler's timers, with the axis they belong to.
    struct TimerList : std::list<Timer> {
        TimerAxis* pAxis = nullptr;
    };
    using Slot = std::list<Timer*>;

    static unsigned int SlotOf(uint64_t axisTime) {
        return static_cast<unsigned int>((axisTime >> kSlotShift) % kSlotCount);
    }
    static TimerList* ListOf(ITimerHandler* handler);
    // Appends a timer's entry to the slot of `due` (axis time).
    void Place(Timer& timer, uint64_t due);
    void WalkSlot(unsigned int slot, uint64_t now);
    void KillAll();

    std::vector<Slot> m_Wheel;
    uint32_t m_dwLastCheck = 0;  // clock reading of the last check
    uint64_t m_qwAxisTime = 0;   // ms since Create, as of the last check
    bool m_bChecking = false;
};
