#include "engines/engine_api.h"

#include <cstdint>

// A stand-in for the native Tally parser that lacks freeTallyResult: the bridge must never
// call it, since what it answers could not be given back.
TORVANE_ENGINE_API char *parseTallyXML(const char *, std::int64_t)
{
    static char answer[] = "{\"vouchers\":[]}";
    return answer;
}
