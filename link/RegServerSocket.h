// The datagram socket to a registration server (UDP port 6839): the
// one-record query for a device's current address and the paged device list
// of a login, whose records go to a record target one by one as they come.
#pragma once

#include "link/RegServerRecords.h"
#include "platform/msg/AsyncSocket.h"

#include <vector>

constexpr UINT REGSERVER_UDP_PORT = 6839;
constexpr uint32_t REGSERVER_UDP_PROTOCOL = 0x05010000;
constexpr size_t REGSERVER_REQUEST_BODY_SIZE = 592;
// How long after a query its answer is taken.
constexpr DWORD REGSERVER_ANSWER_MS = 10000;

// A header and the record that follows it (registration or query).
struct REGSERVER_MESSAGE {
    REGSERVER_MSG_HEADER header;
    RegServerRecord record;
};

// Writes the header and, by kind, its body (16: 580 bytes, 32: 592 bytes,
// others: none) at buf + *pos, scrambled with header.key, which travels in
// byte 13. Gives the bytes written (0 for another kind).
uint32_t EncodeRegServerMessage(uint8_t* buf, uint32_t* pos, const REGSERVER_MESSAGE& message);

// Receives the records of a listing (the device-selection view).
class CRegServerRecordTarget
{
public:
    virtual ~CRegServerRecordTarget() = default;
    // One device record; the node lives for the call only.
    virtual void OnRegServerRecord(ZPT_NODE* pNode) = 0;
};

class CRegServerSocket : public CSocket
{
public:
    CRegServerSocket();
    ~CRegServerSocket() override;

    void Reset(CRegServerRecordTarget* pTarget);
    void ResetFlags();
    void ResetReceive();
    void ResetAll();

    // Asks the server for the device with these keys and returns at once:
    // the answer, when one comes from that server at its port within
    // REGSERVER_ANSWER_MS, goes to the target as a node whose server is
    // `lpszServer`, while AnsweringQuery() says so and AnswerTag() gives
    // `tag`. Queries may overlap: each answer goes to the query whose keys
    // it carries, once. A server that knows no such device, or none with an
    // address, sends nothing to the target; nor does an answer that comes
    // late, twice or from elsewhere, nor is it ever taken as a listing.
    BOOL SendQuery(LPCTSTR lpszServer, const char* name68, const char* key32, const char* mac24, int tag = 0);
    bool AnsweringQuery() const { return m_bAnswering; }
    int AnswerTag() const { return m_nAnswerTag; }
    // Asks for the next page of the login's device list.
    BOOL SendListRequest(LPCTSTR lpszServer, LPCTSTR lpszLoginName);

    void OnReceive(int nErrorCode) override;
    // Handles the m_nLastBytes bytes that a receive put at the fill
    // position: every unit they complete. Public for the fuzz target.
    void TakeReceived();
    BOOL OnMessagePending() override;

    CString m_strLoginName;
    CString m_strServerAddress;
    CString m_strFromAddress;
    BYTE m_bFirstPage;
    BYTE m_bMorePages;
    int m_nSequence;
    int m_nTotal;
    int m_nPageCount;
    int m_nRemaining;
    int m_nUnitLength; // 40 for a header, 580 for a record
    int m_nPhase; // 0 header, 1 record
    int m_nFillPos;
    int m_nLastBytes;
    int m_nRoom;
    BYTE m_buffer[670];
    BYTE m_byKey;
    int m_nPendingRounds;
    int m_nPageReceived;
    RegServerRecord m_record {}; // the record decoded last
    CRegServerRecordTarget* m_pTarget;

private:
    // A query sent: whom it asked (as given and as the address answers come
    // from), for which keys, when, and for whom.
    struct SentQuery {
        CString server;
        CString serverAddress;
        char name[69] = {};
        char key32[33] = {};
        char mac[25] = {};
        DWORD sentAt = 0;
        int tag = 0;
        bool answered = false;
    };
    // The queries remembered, so that a late or repeated answer is known as
    // one and dropped rather than taken as a listing; the oldest go first.
    std::vector<SentQuery> m_queries;
    bool m_bQuery = false; // the page being read answers queries
    bool m_bAnswering = false; // the target is given a query's answer
    int m_nAnswerTag = 0;
    CString m_strPageFrom; // the sender of the page being read
    // Whether a query still waits for its answer, and one of them from this sender.
    bool QueryWaiting() const;
    bool QueryWaitingFrom(const CString& address, UINT port) const;
    // The remembered query a record answers, or null.
    SentQuery* QueryAnsweredBy(const CString& from, const RegServerRecord& record);
    BOOL SendRequest(
        LPCTSTR lpszServer, uint32_t flags, uint32_t sequence, uint32_t count, const RegServerRecord& body);
    // Receives one datagram at the fill position; its size, or 0.
    int ReceiveDatagram();
    // Takes the complete unit at the buffer's start and moves the rest up.
    void ConsumeUnit(int nextUnit, int nextPhase);
    void OnHeader();
    void OnRecord();
    // The page of answers is read: back to listings.
    void EndQuery();
};
