/*
 * Holds a sound's format, mode and default loop count, and supplies its samples to channels. Read
 * hides whether they come from memory or an open stream. Channels copy the loop count when they
 * start, so later changes reach only new playbacks.
 */
#include "platform/sound/Fmod.h"
#include "platform/sound/SoundFile.h"
#include "platform/sound/TimeUnits.h"

#include <algorithm>
#include <cstring>

namespace FMOD
{
Sound::Sound(System* owner, std::string soundName, FMOD_MODE soundMode)
    : system(owner), name(std::move(soundName)), mode(soundMode)
{
    // Fills in missing choices so later tests see explicit flags: mode 0 becomes 0x9, one-shot and
    // 2D. The loop count below depends on this.
    if (!(mode & (FMOD_2D | FMOD_3D))) mode |= FMOD_2D;
    if (!(mode & (FMOD_LOOP_OFF | FMOD_LOOP_NORMAL | FMOD_LOOP_BIDI))) mode |= FMOD_LOOP_OFF;
    loopCount = Looping() ? -1 : 0;
}

Sound::~Sound() = default;

FMOD_RESULT Sound::release()
{
    system->ForgetSound(this); // deletes this sound
    return FMOD_OK;
}

FMOD_RESULT Sound::getLength(unsigned* length, FMOD_TIMEUNIT unit)
{
    if (!length) return FMOD_ERR_INVALID_PARAM;
    return detail::FramesToUnit(frames, channels, sampleRate, unit, length);
}

FMOD_RESULT Sound::getMode(FMOD_MODE* current)
{
    if (!current) return FMOD_ERR_INVALID_PARAM;
    *current = mode;
    return FMOD_OK;
}

FMOD_RESULT Sound::setLoopCount(int count)
{
    if (count < -1) return FMOD_ERR_INVALID_PARAM;
    loopCount = count;
    return FMOD_OK;
}

FMOD_RESULT Sound::getLoopCount(int* count)
{
    if (!count) return FMOD_ERR_INVALID_PARAM;
    *count = loopCount;
    return FMOD_OK;
}

FMOD_RESULT Sound::getName(char* out, int length)
{
    if (!out || length <= 0) return FMOD_ERR_INVALID_PARAM;
    // Leaves room for the terminator: a length of 8 keeps at most 7 characters.
    const size_t n = std::min(name.size(), static_cast<size_t>(length - 1));
    std::memcpy(out, name.data(), n);
    out[n] = '\0';
    return FMOD_OK;
}

FMOD_RESULT Sound::getFormat(int* channelCount, int* rate)
{
    if (channelCount) *channelCount = channels;
    if (rate) *rate = sampleRate;
    return FMOD_OK;
}

unsigned Sound::Read(unsigned start, unsigned count, int16_t* out)
{
    if (stream) return stream->Read(start, count, out);
    if (start >= frames) return 0;
    // Shortens a read at the end: from frame 900 of 1000, asking for 256 gives 100, which in
    // stereo is 200 samples.
    count = std::min(count, frames - start);
    std::memcpy(out, samples.data() + static_cast<size_t>(start) * channels,
                static_cast<size_t>(count) * channels * sizeof(int16_t));
    return count;
}

} // namespace FMOD
