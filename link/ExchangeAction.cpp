/*
 * Tracks, per thread, why the outermost exchange action stopped. Constructors and destructors
 * count the nesting depth and reset the state on entering and leaving depth zero. CWaitSaid swaps
 * in the shared wait text and restores the earlier text.
 */
#include "link/ExchangeAction.h"

#include "platform/msg/WinSock.h"

namespace
{

thread_local int t_depth = 0;
thread_local CExchangeAction::Stop t_stop = CExchangeAction::GOES_ON;

constexpr char kEscapeGivesUp[] = " Escape gives the wait up.";

} // namespace

CExchangeAction::CExchangeAction()
{
    if (t_depth++ == 0)
        t_stop = GOES_ON;
}

CExchangeAction::~CExchangeAction()
{
    if (--t_depth == 0)
        t_stop = GOES_ON;
}

CExchangeAction::Stop CExchangeAction::Stopped()
{
    return t_stop;
}

void CExchangeAction::NoteStop(Stop why)
{
    // The first reason stays; outside any action nothing is kept.
    if (t_depth > 0 && t_stop == GOES_ON)
        t_stop = why;
}

CWaitSaid::CWaitSaid(const std::string& what)
    : m_before(ws::BlockingWaitText())
{
    ws::SetBlockingWaitText(what + kEscapeGivesUp);
}

CWaitSaid::~CWaitSaid()
{
    ws::SetBlockingWaitText(m_before);
}
