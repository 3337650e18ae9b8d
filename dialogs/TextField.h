// Fixed-size text fields of device records: a text into its zero-filled
// field (the callers limit texts to the field; what does not fit is cut
// between characters), a field back into a text that stops at the field's
// end when the device left no terminator, and a field taken back from the
// edit that shows it.
#pragma once

#include "platform/base/String.h"
#include "platform/base/WholeChars.h"

#include <cstring>
#include <string>

inline void CopyTextField(char* field, size_t size, const char* text)
{
    std::memset(field, 0, size);
    if (text)
        std::memcpy(field, text, WholeCharsLength(text, std::strlen(text), size));
}

inline CString TextOfField(const char* field, size_t size)
{
    return CString(std::string(field, strnlen(field, size)).c_str());
}

// A text field taken back from the edit that shows it: while the edit shows
// what it showed for the field as read, the field goes back as it was held,
// byte for byte (a text with bytes that are no character, which an edit
// cannot show as they are, and the bytes behind the text's end); else the
// typed text, zero-filled.
inline void TakeTextField(
    char* field, size_t size, const char* held, const CString& typed, const CString& shown)
{
    if (typed == shown)
        std::memcpy(field, held, size);
    else
        CopyTextField(field, size, typed.GetString());
}
