/*
 * Collects received bytes in a fixed buffer and hands out whole messages from its front. Unread
 * bytes lie between m_start and m_end. Commit appends bytes, then loops Front and Consume to pass
 * each message to a handler. Consume only advances m_start, and Compact moves the unread tail back
 * to offset zero only when FreeSpace or FreeRoom is called. Because of that, body pointers from
 * Front stay valid until the next such call.
 */
#include "stream/MessageReassembler.h"

#include <cstring>

CMessageReassembler::CMessageReassembler(uint32_t room)
    : m_buffer(new uint8_t[room])
    , m_room(room)
{
}

uint8_t* CMessageReassembler::FreeSpace()
{
    Compact();
    return m_buffer.get() + m_end;
}

uint32_t CMessageReassembler::FreeRoom()
{
    Compact();
    return m_room - m_end;
}

CMessageReassembler::Result CMessageReassembler::Front(NET_MSG_HEADER* header, const uint8_t** body) const
{
    const uint32_t buffered = m_end - m_start;
    if (buffered < NET_MSG_HEADER_SIZE)
        return NeedMore;
    WireReader r(m_buffer.get() + m_start, NET_MSG_HEADER_SIZE);
    *header = r.Header();
    // The limit is the whole room minus the header, because a body that cannot fit even in an
    // empty buffer would otherwise wait forever. With room 4096, a length of 4089 or more is
    // TooLarge.
    if (header->length > m_room - NET_MSG_HEADER_SIZE)
        return TooLarge;
    // buffered is at least the header size here, so this subtraction cannot wrap.
    if (buffered - NET_MSG_HEADER_SIZE < header->length)
        return NeedMore;
    *body = m_buffer.get() + m_start + NET_MSG_HEADER_SIZE;
    return Whole;
}

void CMessageReassembler::Consume()
{
    NET_MSG_HEADER header;
    const uint8_t* body = nullptr;
    // When the front is not whole, nothing is taken and m_start stays put.
    if (Front(&header, &body) == Whole)
        m_start += NET_MSG_HEADER_SIZE + header.length;
}

bool CMessageReassembler::Commit(uint32_t n, const Handler& handler)
{
    Added(n);
    for (;;) {
        NET_MSG_HEADER header;
        const uint8_t* body = nullptr;
        switch (Front(&header, &body)) {
        case NeedMore:
            return true;
        case TooLarge:
            // Every buffered byte is dropped, including whole messages not yet handed out.
            Reset();
            return false;
        case Whole:
            handler(header, body);
            Consume();
            break;
        }
    }
}

void CMessageReassembler::Compact()
{
    // Nothing was taken, so the bytes are already at the start.
    if (m_start == 0)
        return;
    std::memmove(m_buffer.get(), m_buffer.get() + m_start, m_end - m_start);
    m_end -= m_start;
    m_start = 0;
}
