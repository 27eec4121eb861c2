#pragma once

// Marks a function an engine exports: C linkage, so NativeLibrary finds it by its plain name,
// and visible although engines hide everything else.
//
//   TORVANE_ENGINE_API double pa_mean(const double *values, int count);
#define TORVANE_ENGINE_API extern "C" __attribute__((visibility("default")))
