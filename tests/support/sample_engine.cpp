#include "engines/engine_api.h"

// A stand-in engine for the loader's tests: two functions, and one helper it keeps to itself.
namespace {
int twice(int value)
{
    return 2 * value;
}
} // namespace

TORVANE_ENGINE_API int sample_engine_add(int a, int b)
{
    return a + b;
}

TORVANE_ENGINE_API int sample_engine_twice(int value)
{
    return twice(value);
}

int sample_engine_hidden(int value)
{
    return value;
}
