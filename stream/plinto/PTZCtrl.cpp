#include "stream/plinto/PTZCtrl.h"

#include "stream/plinto/StreamCodec.h"
#include "stream/ptz/PtzCore.h"

namespace plinto
{

namespace
{

// PTZ replies are short; the room bounds what a device may announce.
constexpr uint32_t kReplyRoom = 1024;
// The reply of the auxiliary output of the other dialect, ignored here.
constexpr int kIgnoredReply = 0xE890;

enum : WORD { kPresetGoto = 0, kPresetSet = 1, kPresetClear = 2 };

} // namespace

BEGIN_MESSAGE_MAP(CPTZCtrl, CWndBase)
ON_MESSAGE(WM_SOCKET_NOTIFY, OnSocketMsg)
END_MESSAGE_MAP()

CPTZCtrl::CPTZCtrl()
{
    CreateMessageWindow();
    PtzDialect dialect;
    dialect.replyRoom = kReplyRoom;
    dialect.ignoredReply = kIgnoredReply;
    m_pCore = std::make_unique<CPtzCore>(this, m_hMsgHandler, std::move(dialect));
}

CPTZCtrl::~CPTZCtrl()
{
    m_pCore.reset();
    DestroyWindow();
}

void CPTZCtrl::PostNcDestroy()
{
    // The owner deletes the client; its window going away does not.
    CWndBase::PostNcDestroy();
}

int CPTZCtrl::open_ptz(int camera, char* user, char* password, char* host, int port)
{
    return m_pCore->Open(camera, user, password, host, port);
}

int CPTZCtrl::close_ptz()
{
    return m_pCore->Logout();
}

int CPTZCtrl::encode_msg(uint8_t* buffer, int* pLength, req_eptz_act_move_t* pReq)
{
    return m_pCore->EncodeMove(buffer, pLength, MoveOf(*pReq));
}

int CPTZCtrl::move(req_eptz_act_move_t* pReq)
{
    if (!pReq)
        return 0;
    pReq->wCamera = m_pCore->Camera();
    return m_pCore->Move(MoveOf(*pReq));
}

void CPTZCtrl::goto_preset(WORD preset)
{
    m_pCore->Command(MSG_PTZ_PRESET, { m_pCore->Camera(), kPresetGoto, preset });
}

void CPTZCtrl::set_preset(int preset)
{
    m_pCore->Command(MSG_PTZ_PRESET, { m_pCore->Camera(), kPresetSet, WORD(preset) });
}

void CPTZCtrl::clear_preset(int preset)
{
    m_pCore->Command(MSG_PTZ_PRESET, { m_pCore->Camera(), kPresetClear, WORD(preset) });
}

void CPTZCtrl::aux_control(WORD value, BYTE on)
{
    m_pCore->Command(MSG_PTZ_AUX, { m_pCore->Camera(), WORD(on ? 257 : 256), value });
}

int CPTZCtrl::isConnected() const
{
    return m_pCore->IsConnected() ? 1 : 0;
}

LRESULT CPTZCtrl::OnSocketMsg(WPARAM wParam, LPARAM lParam)
{
    m_pCore->OnSocketMsg(wParam, lParam);
    return 0;
}

} // namespace plinto
