// Conversions between sample frames and the time units positions and lengths are given in.
#pragma once

#include "platform/sound/Fmod.h"

namespace FMOD::detail
{
// Milliseconds are worked out in 64 bits, as 32 would overflow after about 97 seconds at 44100 Hz,
// and round down: 1000 frames give 22 ms. sampleRate must not be 0. An unknown unit leaves *out
// untouched.
inline FMOD_RESULT FramesToUnit(unsigned frames, int channels, int sampleRate, FMOD_TIMEUNIT unit,
                                unsigned* out)
{
    switch (unit)
    {
    case FMOD_TIMEUNIT_MS:
        *out = static_cast<unsigned>(static_cast<unsigned long long>(frames) * 1000 / sampleRate);
        return FMOD_OK;
    case FMOD_TIMEUNIT_PCM:
        *out = frames;
        return FMOD_OK;
    case FMOD_TIMEUNIT_PCMBYTES:
        *out = frames * static_cast<unsigned>(channels) * 2;
        return FMOD_OK;
    default:
        return FMOD_ERR_INVALID_PARAM;
    }
}

// Rounds down as well, so a round trip can lose frames: 22 ms at 44100 Hz gives 970.
inline FMOD_RESULT UnitToFrames(unsigned value, int channels, int sampleRate, FMOD_TIMEUNIT unit,
                                unsigned* frames)
{
    switch (unit)
    {
    case FMOD_TIMEUNIT_MS:
        *frames = static_cast<unsigned>(static_cast<unsigned long long>(value) * sampleRate / 1000);
        return FMOD_OK;
    case FMOD_TIMEUNIT_PCM:
        *frames = value;
        return FMOD_OK;
    // A byte offset inside a frame goes back to its start: stereo frames take 4 bytes, so 10 gives
    // frame 2.
    case FMOD_TIMEUNIT_PCMBYTES:
        *frames = value / (static_cast<unsigned>(channels) * 2);
        return FMOD_OK;
    default:
        return FMOD_ERR_INVALID_PARAM;
    }
}
} // namespace FMOD::detail
