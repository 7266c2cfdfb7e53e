// The readers say a line about every bad input; a fuzz run feeds them millions. Sends standard
// output to /dev/null once, before the first input, so the fuzzer's own report (on standard
// error) stays readable.
#pragma once

#include <cstdio>

inline void FuzzQuiet()
{
    static const bool done = [] { return std::freopen("/dev/null", "w", stdout) != nullptr; }();
    (void)done;
}
