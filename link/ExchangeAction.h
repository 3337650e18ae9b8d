// One action of the person (a login, a page's reads, an apply) waits at most
// one time-out: once an exchange of the action got no answer in its time, or
// the person gave its wait up, the action's later exchanges are not made and
// fail at once. Actions nest; the outermost one holds the state, which is
// the waiting thread's own.
#pragma once

#include <string>

class CExchangeAction
{
public:
    enum Stop {
        GOES_ON,
        NO_ANSWER, // an exchange waited its whole time
        GIVEN_UP, // the person (or a quit) ended a wait
    };

    CExchangeAction();
    ~CExchangeAction();
    CExchangeAction(const CExchangeAction&) = delete;
    CExchangeAction& operator=(const CExchangeAction&) = delete;

    // Why the current action's exchanges stopped (GOES_ON outside one).
    static Stop Stopped();
    // An exchange ended so: later ones of the action are not made. The
    // first reason stays. Nothing outside an action.
    static void NoteStop(Stop why);
};

// While it lives, the windows say what the thread waits for, should an
// exchange of it wait; the text before comes back after.
class CWaitSaid
{
public:
    explicit CWaitSaid(const std::string& what);
    ~CWaitSaid();
    CWaitSaid(const CWaitSaid&) = delete;
    CWaitSaid& operator=(const CWaitSaid&) = delete;

private:
    std::string m_before;
};
