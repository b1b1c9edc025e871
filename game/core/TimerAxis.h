#pragma once
// TimerAxis: a timing wheel of 11250 slots of 64 ms (one turn = 12 minutes).
//
// Each live timer is a record in its handler's timer list (reached through
// ITimerHandler::GetTimerInfoPtr) and one entry in the wheel slot where it next falls
// due. CheckTimer walks the slots passed since the previous check, so its cost is the
// entries of those slots (normally one), never all live timers. Killing a timer nulls
// its wheel entry, which the walk drops when it reaches it, so a handler may kill any
// timer (its own included) inside OnTimer. A slot holds only timers due in the current
// turn: a timer due later waits outside the wheel, ordered by due time, and joins its
// slot at the check that brings it within a turn, so no walk passes over a timer that
// is not due. A slot keeps its entries in the order they were placed (a timer joining
// from outside takes the place its placement gave it), so timers due in one slot fire
// in the order they were set or last fired.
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
#include <map>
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
        uint64_t qwPlaced = 0;               // placement number: the order within a slot
        bool bWaiting = false;               // due beyond the turn: in m_Waiting, not in a slot
        std::list<Timer*>::iterator itEntry; // the wheel entry pointing back here
        std::multimap<uint64_t, Timer*>::iterator itWaiting;  // its m_Waiting entry while bWaiting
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

    // Entries (live or nulled) in a slot; for tests and diagnostics. A timer due
    // beyond the current turn is not among them until that turn comes.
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
    // Gives a timer its next due time (axis time): an entry at the end of its slot,
    // or a place among the waiting timers when it is due beyond the turn.
    void Place(Timer& timer, uint64_t due);
    // Moves the waiting timers due within a turn of the axis time into their slots.
    void AdmitWaiting();
    void WalkSlot(unsigned int slot, uint64_t now);
    void KillAll();

    std::vector<Slot> m_Wheel;
    std::multimap<uint64_t, Timer*> m_Waiting;  // due time -> timer, for timers beyond the turn
    uint64_t m_qwPlacements = 0;
    uint32_t m_dwLastCheck = 0;  // clock reading of the last check
    uint64_t m_qwAxisTime = 0;   // ms since Create, as of the last check
    bool m_bChecking = false;
};
