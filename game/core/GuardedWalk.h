#pragma once
// The one walk over a list of subscriptions that the event tables and the frame
// listener share, with its bookkeeping held by guards so that no way out of a
// call (a return, a veto, an exception) can leave a count or a depth behind.
//
// An entry is any list element with `int nCallCount` (calls into it in progress)
// and a `bRemoveFlag` (unsubscribed while a call was in progress). The walk:
//  - frees a marked entry that no call is using and goes on;
//  - stops with CALLS_NESTED_TOO_DEEP when an entry already has maxNestedCalls
//    calls in progress (0: no limit);
//  - calls the others, front to back, reading the following entry only after the
//    call returns (so removals made inside the call are respected); an entry
//    marked during its call is freed when its last call returns;
//  - stops with WALK_VETOED when a call returns false;
//  - stops with WALK_THREW when a call throws: the exception goes no further, and
//    the first throw of each entry is logged (engine log, error) with what
//    `describe` says of the entry, so a handler that throws every frame leaves one
//    line instead of sixty a second.
#include <exception>
#include <iterator>
#include <string>
#include <typeinfo>

namespace guardedwalk {

enum eWalkEnd {
    WALK_FINISHED = 0,
    WALK_VETOED,
    CALLS_NESTED_TOO_DEEP,
    WALK_THREW,
};

// The two guards below put a count back to the value it had when they were made
// instead of reading it again and taking one off: every change made meanwhile is
// made by guards that have ended, so the two are the same, and a fire repeated at
// a high rate then does not wait on the store of one call to read the count back
// in the next.

// Adds one level to a nesting depth for as long as it lives.
class DepthGuard {
public:
    explicit DepthGuard(int& depth) : m_nDepth(depth), m_nBefore(depth) { m_nDepth = m_nBefore + 1; }
    ~DepthGuard() { m_nDepth = m_nBefore; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& m_nDepth;
    const int m_nBefore;
};

// One call in progress into the entry at `it`: counted while it lives; at its end
// the count drops again and a marked entry whose last call this was is freed.
template <class TList>
class CallGuard {
public:
    // Both inlined, also where a throw unwinds: the guard then lives in registers
    // instead of being written to memory before every call.
    [[gnu::always_inline]] CallGuard(TList& list, typename TList::iterator it)
        : m_List(list), m_It(it), m_nBefore(it->nCallCount) {
        m_It->nCallCount = m_nBefore + 1;
    }
    [[gnu::always_inline]] ~CallGuard() {
        m_It->nCallCount = m_nBefore;
        if (m_nBefore == 0 && m_It->bRemoveFlag) m_List.erase(m_It);
    }
    CallGuard(const CallGuard&) = delete;
    CallGuard& operator=(const CallGuard&) = delete;

private:
    TList& m_List;
    typename TList::iterator m_It;
    const int m_nBefore;
};

// The class of a live object, as a person reads it ("CUI_Main").
std::string ClassName(const std::type_info& type);
// Logs that the call into `source` threw (`cause` is the exception's text, or
// null when it was not a std::exception).
void LogThrow(const std::string& source, const char* cause);

// Inlined into its caller: a fire of one subscriber is mostly this walk, and as a
// call of its own it would reach every captured value through a pointer.
template <class TList, class TCall, class TDescribe>
[[gnu::always_inline]] inline eWalkEnd Walk(TList& list, int maxNestedCalls, TCall&& call, TDescribe&& describe) {
    auto it = list.begin();
    while (it != list.end()) {
        if (maxNestedCalls > 0 && it->nCallCount >= maxNestedCalls) return CALLS_NESTED_TOO_DEEP;
        if (it->bRemoveFlag) {
            auto next = std::next(it);
            if (it->nCallCount == 0) list.erase(it);
            it = next;
            continue;
        }
        typename TList::iterator next;
        bool goOn = true;
        {
            CallGuard<TList> guard(list, it);
            try {
                goOn = call(*it);
            } catch (const std::exception& e) {
                if (!it->bThrowLogged) LogThrow(describe(*it), e.what());
                it->bThrowLogged = true;
                return WALK_THREW;
            } catch (...) {
                if (!it->bThrowLogged) LogThrow(describe(*it), nullptr);
                it->bThrowLogged = true;
                return WALK_THREW;
            }
            next = std::next(it);
        }
        if (!goOn) return WALK_VETOED;
        it = next;
    }
    return WALK_FINISHED;
}

}  // namespace guardedwalk
