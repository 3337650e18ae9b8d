/*
 * Wraps a CPtzCore in a message window. The core keeps the DVR connection and its keep-alive, and
 * this class forwards socket notifications and timers to it. Replies are offered first to TakeList
 * through the dialect's takeReply, which turns a list reply into a tagPtzList posted as
 * WM_PTZ_INFO.
 */
#include "stream/ferrock/PTZCtrl.h"

#include "codecs/ByteOrder.h"
#include "messages/WindowMessages.h"
#include "stream/ptz/PtzCore.h"

#include <memory>

namespace ferrock
{

namespace
{

enum : uint16_t {
    kPtzPreset = 0xE014,
    kPtzAux = 0xE090,
    kPtzListRequest = 0x20E0,
    kPtzListReply = 0x21E0,
};

constexpr UINT kPtzKeepAlivePeriodMs = 10000;
constexpr size_t kPresetSize = 25;
constexpr size_t kTourSize = 32;

} // namespace

tagPtzList* ReadPtzList(const uint8_t* body, size_t length)
{
    WireReader in(body, length);
    auto list = std::make_unique<tagPtzList>();
    *list = {};
    list->byCount1 = in.U8();
    // Each count is checked against the records left before its array is made, so the loops never
    // read past the body; three presets, for example, need 75 bytes after their count byte.
    if (in.Short() || in.RecordsLeft(kPresetSize) < list->byCount1)
        return nullptr;
    if (list->byCount1) {
        list->pList1 = new tagPtzPreset[list->byCount1]();
        for (int i = 0; i < list->byCount1; ++i) {
            in.Bytes(list->pList1[i].name, sizeof list->pList1[i].name);
            list->pList1[i].byValue = in.U8();
        }
    }
    list->byCount2 = in.U8();
    if (in.Short() || in.RecordsLeft(kTourSize) < list->byCount2) {
        // Freed through FreePtzList so that the preset array already made goes with the record.
        FreePtzList(list.release());
        return nullptr;
    }
    if (list->byCount2) {
        list->pList2 = new tagPtzTour[list->byCount2]();
        for (int i = 0; i < list->byCount2; ++i) {
            in.Bytes(list->pList2[i].name, sizeof list->pList2[i].name);
            list->pList2[i].byValue = in.U8();
            in.Skip(3);
            list->pList2[i].dwValue = in.U32();
        }
    }
    return list.release();
}

void FreePtzList(tagPtzList* pList)
{
    if (!pList)
        return;
    delete[] pList->pList1;
    delete[] pList->pList2;
    delete pList;
}

BEGIN_MESSAGE_MAP(CPTZCtrl, CWndBase)
ON_MESSAGE(WM_SOCKET_NOTIFY, OnSocketMsg)
{
    // WM_TIMER is routed by hand, passing wParam on as the timer id.
    WM_TIMER, 0, 0, 0, PLATFORM_THUNK(PLATFORM_THIS->OnTimer(UINT_PTR(w)); return true;)
}
,
    END_MESSAGE_MAP()

        CPTZCtrl::CPTZCtrl()
{
    // The window exists before the core, which is given this object as its window.
    CreateMessageWindow();
    PtzDialect dialect;
    dialect.keepAliveMs = kPtzKeepAlivePeriodMs;
    dialect.replyRoom = kReceiveRoom;
    dialect.takeReply
        = [this](const NET_MSG_HEADER& header, const uint8_t* body) { return TakeList(header, body); };
    m_pCore = std::make_unique<CPtzCore>(this, m_hMsgHandler, std::move(dialect));
}

CPTZCtrl::~CPTZCtrl()
{
    m_pCore.reset();
    DestroyWindow();
}

int CPTZCtrl::open_ptz(int camera, const char* user, const char* password, const char* host, int port)
{
    return m_pCore->Open(camera, user, password, host, port);
}

int CPTZCtrl::close_ptz()
{
    return m_pCore->Logout();
}

int CPTZCtrl::encode_msg(uint8_t* buffer, int* length, const req_eptz_act_move_t* pReq) const
{
    return m_pCore->EncodeMove(buffer, length, MoveOf(*pReq));
}

int CPTZCtrl::move(req_eptz_act_move_t* pReq)
{
    if (!pReq)
        return 0;
    // The caller's camera field is overwritten with the camera the link was opened for.
    pReq->wCamera = m_pCore->Camera();
    return m_pCore->Move(MoveOf(*pReq));
}

void CPTZCtrl::goto_preset(uint16_t wPreset)
{
    m_pCore->Command(kPtzPreset, { m_pCore->Camera(), 0, wPreset });
}

void CPTZCtrl::auc_control(uint16_t a, uint16_t b)
{
    // The arguments go into the command in reverse order: b before a.
    m_pCore->Command(kPtzAux, { m_pCore->Camera(), b, a });
}

int CPTZCtrl::ptz_info(uint16_t wValue)
{
    // Returns 1 without sending when there is no socket; otherwise 0, and the lists arrive later
    // through TakeList.
    if (!m_pCore->HasSocket())
        return 1;
    m_pCore->Send(kPtzListRequest, { wValue });
    return 0;
}

bool CPTZCtrl::IsConnected() const
{
    return m_pCore->IsConnected();
}

LRESULT CPTZCtrl::OnSocketMsg(WPARAM wParam, LPARAM lParam)
{
    m_pCore->OnSocketMsg(wParam, lParam);
    return 0;
}

void CPTZCtrl::OnTimer(UINT_PTR nIDEvent)
{
    m_pCore->OnTimer(nIDEvent);
}

// The lists are the DVR's own reply, whatever its status.
bool CPTZCtrl::TakeList(const NET_MSG_HEADER& header, const uint8_t* body)
{
    if (header.msgId != kPtzListReply)
        return false;
    tagPtzList* list = ReadPtzList(body, header.length);
    if (!list)
        m_pCore->Fail(kErrSendReceive);
    else
        PostMessageOwning(m_hMsgHandler, WM_PTZ_INFO, header.msgId, reinterpret_cast<LPARAM>(list),
            [](WPARAM, LPARAM l) { FreePtzList(reinterpret_cast<tagPtzList*>(l)); });
    return true;
}

} // namespace ferrock
