#include "engines/engine_api.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

// A stand-in for the native Tally parser that answers with exactly the bytes it was given, so
// a test can hand the bridge any answer and see how many bytes it passed.
TORVANE_ENGINE_API char *parseTallyXML(const char *utf8, std::int64_t length)
{
    auto *out = static_cast<char *>(std::malloc(std::size_t(length) + 1));
    std::memcpy(out, utf8, std::size_t(length));
    out[length] = '\0';
    return out;
}

TORVANE_ENGINE_API void freeTallyResult(char *answer)
{
    std::free(answer);
}
