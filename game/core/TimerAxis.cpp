#include "game/core/TimerAxis.h"

#include <new>

#include "game/script/TimerUtil.h"

TimerAxis::~TimerAxis() { KillAll(); }

int TimerAxis::Create() {
    KillAll();
    try {
        m_Wheel.assign(kSlotCount, Slot());
    } catch (const std::bad_alloc&) {
        return 0;
    }
    m_dwLastCheck = CTimerUtil::GetMsSince1900();
    m_qwAxisTime = 0;
    return 1;
}

void TimerAxis::Release() { delete this; }

TimerAxis::TimerList* TimerAxis::ListOf(ITimerHandler* handler) {
    if (handler == nullptr) return nullptr;
    void** field = handler->GetTimerInfoPtr();
    return field ? static_cast<TimerList*>(*field) : nullptr;
}

int TimerAxis::SetTimer(unsigned int id, unsigned int interval, ITimerHandler* handler, unsigned int calls,
                        const char* description) {
    if (handler == nullptr || m_Wheel.empty()) return 0;
    if (interval == 0) interval = 1;
    void** field = handler->GetTimerInfoPtr();
    if (field == nullptr) return 0;
    if (*field == nullptr) {
        TimerList* created = new TimerList();
        created->pAxis = this;
        *field = created;
    }
    TimerList* list = static_cast<TimerList*>(*field);
    if (list->pAxis != this) return 0;  // the handler's timers live on another axis
    for (const Timer& t : *list) {
        if (t.dwTimerID == id) return 0;
    }

    list->emplace_back();
    Timer& timer = list->back();
    timer.dwTimerID = id;
    timer.dwInterval = interval;
    timer.dwCallTimes = calls;
    timer.qwLastTick = m_qwAxisTime;
    timer.pHandler = handler;
    if (description) timer.strDesc = description;
    Place(timer, timer.qwLastTick + interval);
    return 1;
}

// A timer joins the wheel when its due time is less than a turn, minus one slot,
// ahead: its slot is then not walked again before it is due.
constexpr uint64_t kWheelReach = TimerAxis::kTurnMs - (uint64_t(1) << TimerAxis::kSlotShift);

void TimerAxis::Place(Timer& timer, uint64_t due) {
    timer.dwSlot = SlotOf(due);
    timer.qwPlaced = ++m_qwPlacements;
    if (due >= m_qwAxisTime + kWheelReach) {
        timer.bWaiting = true;
        timer.itWaiting = m_Waiting.emplace(due, &timer);
        return;
    }
    Slot& slot = m_Wheel[timer.dwSlot];
    timer.itEntry = slot.insert(slot.end(), &timer);
}

void TimerAxis::AdmitWaiting() {
    while (!m_Waiting.empty() && m_Waiting.begin()->first < m_qwAxisTime + kWheelReach) {
        Timer* timer = m_Waiting.begin()->second;
        m_Waiting.erase(m_Waiting.begin());
        timer->bWaiting = false;
        // Behind every entry placed before it, ahead of those placed after.
        Slot& slot = m_Wheel[timer->dwSlot];
        auto at = slot.end();
        while (at != slot.begin()) {
            auto before = std::prev(at);
            if (*before && (*before)->qwPlaced < timer->qwPlaced) break;
            at = before;
        }
        timer->itEntry = slot.insert(at, timer);
    }
}

void TimerAxis::KillHandlerTimers(ITimerHandler* handler) {
    TimerList* list = ListOf(handler);
    if (list == nullptr) return;
    TimerAxis* axis = list->pAxis;
    while (TimerList* left = ListOf(handler)) {
        if (!axis->KillTimer(left->front().dwTimerID, handler)) break;
    }
}

int TimerAxis::KillTimer(unsigned int id, ITimerHandler* handler) {
    TimerList* list = ListOf(handler);
    if (list == nullptr || list->pAxis != this) return 0;
    for (auto it = list->begin(); it != list->end(); ++it) {
        if (it->dwTimerID != id) continue;
        // The wheel entry stays in its slot, nulled, until a walk drops it: a walk in
        // progress may be standing on it.
        if (it->bWaiting) {
            m_Waiting.erase(it->itWaiting);
        } else {
            *it->itEntry = nullptr;
        }
        list->erase(it);
        if (list->empty()) {
            delete list;
            *handler->GetTimerInfoPtr() = nullptr;
        }
        return 1;
    }
    return 0;
}

void TimerAxis::CheckTimer() {
    if (m_bChecking || m_Wheel.empty()) return;
    const uint32_t now = CTimerUtil::GetMsSince1900();
    if (now == 0) return;  // the clock could not be read
    const uint32_t elapsed = now - m_dwLastCheck;
    if (elapsed < kMinCheckGap) return;
    m_dwLastCheck = now;
    if (elapsed > 0x7FFFFFFFu) return;  // the clock stepped back: resynchronise only

    const uint64_t from = m_qwAxisTime >> kSlotShift;
    m_qwAxisTime += elapsed;
    const uint64_t to = m_qwAxisTime >> kSlotShift;
    // The slots from the last check's up to the one before now's; the current slot is
    // walked again by the next check, whose first slot it is. Never more than a turn.
    uint64_t count = to > from ? to - from : 1;
    if (count > kSlotCount) count = kSlotCount;

    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{m_bChecking};
    m_bChecking = true;
    AdmitWaiting();
    for (uint64_t i = 0; i < count; ++i) {
        WalkSlot(static_cast<unsigned int>((from + i) % kSlotCount), m_qwAxisTime);
    }
}

void TimerAxis::WalkSlot(unsigned int slotIndex, uint64_t now) {
    Slot& slot = m_Wheel[slotIndex];
    auto it = slot.begin();
    while (it != slot.end()) {
        Timer* timer = *it;
        if (timer == nullptr) {
            it = slot.erase(it);
            continue;
        }
        if (now - timer->qwLastTick < timer->dwInterval) {
            ++it;
            continue;
        }
        timer->pHandler->OnTimer(timer->dwTimerID);
        if (*it != timer) {  // killed during the call (its record is gone)
            it = slot.erase(it);
            continue;
        }
        timer->qwLastTick = now;
        const unsigned int callsBefore = timer->dwCallTimes--;
        auto next = std::next(it);
        if (callsBefore != 1) {
            // Move the entry node to the end of its next slot (possibly this one: it is
            // then met again later in this walk, not due), or out of the wheel.
            const uint64_t due = now + timer->dwInterval;
            if (due >= m_qwAxisTime + kWheelReach) {
                slot.erase(it);
                Place(*timer, due);
            } else {
                timer->dwSlot = SlotOf(due);
                timer->qwPlaced = ++m_qwPlacements;
                Slot& target = m_Wheel[timer->dwSlot];
                target.splice(target.end(), slot, it);
            }
        } else {
            KillTimer(timer->dwTimerID, timer->pHandler);
            slot.erase(it);
        }
        it = next;
    }
}

void TimerAxis::KillAll() {
    while (!m_Waiting.empty()) {
        Timer* timer = m_Waiting.begin()->second;
        KillTimer(timer->dwTimerID, timer->pHandler);
    }
    for (Slot& slot : m_Wheel) {
        for (Timer* timer : slot) {
            if (timer) KillTimer(timer->dwTimerID, timer->pHandler);
        }
        slot.clear();
    }
    m_Wheel.clear();
}

std::size_t TimerAxis::GetSlotEntryCount(unsigned int slot) const {
    return slot < m_Wheel.size() ? m_Wheel[slot].size() : 0;
}

int TimerAxis::GetTimerSlot(unsigned int id, ITimerHandler* handler) const {
    TimerList* list = ListOf(handler);
    if (list == nullptr) return -1;
    for (const Timer& t : *list) {
        if (t.dwTimerID == id) return static_cast<int>(t.dwSlot);
    }
    return -1;
}
