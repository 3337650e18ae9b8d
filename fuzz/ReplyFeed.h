// The bytes a peer sent, handed to a reply reader as a connection hands
// them over: a read takes the next bytes in order; one that wants more than
// is left takes the rest and fails, as a connection that closes mid-read.
#pragma once

#include "link/ReplyReader.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

class CReplyFeed
{
public:
    CReplyFeed(const uint8_t* data, size_t size)
        : m_data(data)
        , m_size(size)
    {
    }

    bool Read(uint8_t* out, uint32_t n)
    {
        const size_t take = n < Left() ? n : Left();
        if (take)
            std::memcpy(out, m_data + m_at, take);
        m_at += take;
        return take == n;
    }
    size_t Left() const { return m_size - m_at; }
    ReplyReader Reader()
    {
        return [this](uint8_t* out, uint32_t n) { return Read(out, n); };
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};
