#pragma once
// TimerAxis: a timing wheel of 11250 slots of 64 ms (one turn = 12 minutes).
//
// Each live timer is a record in its handler's timer list (reached through
// ITimerHandler::GetTimerInfoPtr) and one entry in the wheel slot where it next falls
// due. CheckTimer walks the slots passed since the previous check, so its cost is the
// entries of those slots (normally one), never all live timers. Killing a timer nulls
// its wheel entry, which the walk drops when it reaches it, so a handler may kill any
// timer (its own included) inside OnTimer. A timer due more than a turn ahead waits
// in a side map ordered by due time and joins the wheel in its last turn, so walks
// never pass over timers that cannot be due yet.
//
// Time: the clock is CTimerUtil::GetMsSince1900, a 32-bit millisecond count. The axis
// adds the unsigned difference between checks to its own 64-bit time since Create and
// places timers by that, so the clock's wrap (every 49.7 days) moves nothing. A check
// after more than a whole turn walks the whole wheel once, so every due timer fires
// (once) instead of waiting up to another turn; a clock that steps back (a difference
// beyond 2^31 ms) or fails to read (0) only moves the reference point, firing nothing.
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
    // Timers due at least this far ahead wait off the wheel: two slots short of a turn,
    // so a timer on the wheel never shares a slot with the walk's position.
    static constexpr uint64_t kFarMs = kTurnMs - 2 * (uint64_t(1) << kSlotShift);

    struct Timer {
        unsigned int dwTimerID = 0;
        unsigned int dwInterval = 1;
        unsigned int dwCallTimes = 0;        // calls left; the call made at 1 is the last
        uint64_t qwLastTick = 0;             // axis time of the last call, or of the check before SetTimer
        unsigned int dwSlot = 0;
        ITimerHandler* pHandler = nullptr;
        std::string strDesc;
        bool bFar = false;                   // waiting off the wheel, in the far map
        std::list<Timer*>::iterator itEntry; // the wheel entry pointing back here
        std::multimap<uint64_t, Timer*>::iterator itFar;  // or its far-map entry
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
    // The slot a live timer waits in (or will join), or -1.
    int GetTimerSlot(unsigned int id, ITimerHandler* handler) const;
    // Timers waiting off the wheel because they are due more than a turn ahead.
    std::size_t GetFarTimerCount() const { return m_Far.size(); }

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
    // Puts a timer due at `due` on the wheel, or in the far map; `now` is axis time.
    void Place(Timer& timer, uint64_t due, uint64_t now);
    void WalkSlot(unsigned int slot, uint64_t now);
    void KillAll();

    std::vector<Slot> m_Wheel;
    std::multimap<uint64_t, Timer*> m_Far;  // due time -> timer, for timers off the wheel
    uint32_t m_dwLastCheck = 0;  // clock reading of the last check
    uint64_t m_qwAxisTime = 0;   // ms since Create, as of the last check
    bool m_bChecking = false;
};
