/*
 * Derives the login token from a challenge and a password: it takes the MD5 digest of a text
 * joining "admin", the challenge and the password with colons, then encodes that digest in Base64.
 */
#include "viewer/tessaly/LoginToken.h"

#include "codecs/Base64.h"

#include <QCryptographicHash>

namespace tessaly
{

std::string MakeLoginToken(const std::string& challenge, const std::string& password)
{
    const std::string text = "admin:" + challenge + ":" + password;
    // The digest covers the terminating zero as well.
    const QByteArray digest = QCryptographicHash::hash(
        QByteArrayView(text.c_str(), qsizetype(text.size() + 1)), QCryptographicHash::Md5);
    const auto* bytes = reinterpret_cast<const uint8_t*>(digest.constData());
    // Only the digest bytes before its first zero byte are encoded. A full 16-byte digest gives 24
    // Base64 characters, which fit in `encoded`.
    int used = 0;
    while (used < digest.size() && bytes[used] != 0)
        ++used;
    char encoded[32];
    const int n = Base64Encode(bytes, used, encoded, int(sizeof encoded));
    return std::string(encoded, size_t(n));
}

} // namespace tessaly
