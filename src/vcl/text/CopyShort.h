#pragma once
#include <QtGlobal>
#include <cstring>

// Copies n bytes, n being a few dozen at most in the lists' texts: moves of a
// fixed size the compiler inlines, where a memcpy call costs as much as the
// copy itself.
inline void CopyShort(char* out, const char* in, qsizetype n)
{
    while (n > 16) {
        std::memcpy(out, in, 16);
        out += 16;
        in += 16;
        n -= 16;
    }
    if (n >= 8) {
        std::memcpy(out, in, 8);
        std::memcpy(out + n - 8, in + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(out, in, 4);
        std::memcpy(out + n - 4, in + n - 4, 4);
    } else if (n > 0) {
        out[0] = in[0];
        out[n / 2] = in[n / 2];
        out[n - 1] = in[n - 1];
    }
}
