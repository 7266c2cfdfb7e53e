/*
 * Plays one sound at a time on a reusable channel slot, either through an OpenAL voice or, without
 * one, by moving a clock position. Start binds a sound and its defaults; Release frees the slot
 * but keeps the voice for the next sound. With a voice, QueueMore decodes ahead into queued
 * buffers, Service refills them, and HeardFrame works back from the queue to what is audible.
 * Without a voice, Advance does the looping and ending. A null sound marks a free slot, which most
 * setters and getters reject.
 */
#include "platform/sound/Fmod.h"
#include "platform/sound/OpenAlOutput.h"
#include "platform/sound/TimeUnits.h"

#include <algorithm>
#include <cmath>

namespace FMOD
{
Channel::Channel(System* owner, int channelIndex) : system(owner), index(channelIndex) {}

// Defined here because the unique_ptr needs the complete OutputVoice type to destroy it, and the
// header only declares it.
Channel::~Channel() = default;

bool Channel::EffectivePaused() const
{
    return paused || (group && group->EffectivePaused());
}

// Resets everything the previous sound left behind. The sound and group must be set before the
// Apply calls, which dereference them, and ApplyPaused comes last because it may decode and start
// playback, by which time gain and placement are in place.
void Channel::Start(Sound* newSound, bool startPaused, unsigned stamp)
{
    sound = newSound;
    group = system->master.get();
    paused = startPaused;
    volume = 1.0f;
    loopCount = sound->loopCount;
    position3D = velocity3D = FMOD_VECTOR{0, 0, 0};
    lastUse = stamp;
    clockFrame = 0.0;
    feedFrame = 0;
    feedDone = false;
    primed = false;
    if (system->UsesOpenAl() && !voice)
        voice = detail::OutputVoice::Create(); // stays silent, following the clock, when none is left
    if (voice)
    {
        voice->Clear();
        ApplyVolume();
        Apply3D();
    }
    ApplyPaused();
}

void Channel::Release()
{
    Flush();
    sound = nullptr;
    group = nullptr;
}

void Channel::Flush()
{
    if (voice) voice->Clear();
    primed = false;
}

// Moves the clock position and handles looping without a voice. It needs an active channel and
// does not look at the pause state itself. A sound with no frames is released at once, which also
// avoids dividing by zero.
void Channel::Advance(double seconds)
{
    const double frames = sound->frames;
    if (frames <= 0.0)
    {
        Release();
        return;
    }
    clockFrame += seconds * sound->sampleRate;
    if (clockFrame < frames) return;
    // One long step may cross the end several times. With 1000 frames, a loop count of 2 and the
    // clock at 2500, passes is 2: the count drops to 0 and the clock to 500. Reaching 3000 from
    // the start would give 3 passes, more than the count allows, and free the channel.
    const double passes = std::floor(clockFrame / frames);
    if (!sound->Looping() || (loopCount >= 0 && passes > loopCount))
    {
        Release();
        return;
    }
    if (loopCount > 0) loopCount -= static_cast<int>(passes);
    clockFrame -= passes * frames;
}

// Fills one buffer and returns true while another may follow. It needs a voice, and it writes to
// the system's shared staging buffer, so the data must be queued before another channel decodes.
bool Channel::QueueMore()
{
    if (feedDone || !voice->CanQueue()) return false;
    const int channelCount = sound->channels;
    // This may equal the sound's length when the last buffer ended exactly there and a loop
    // follows; HeardFrame's modulo turns that into frame 0.
    const unsigned start = feedFrame;
    int16_t* out = system->staging.data();
    unsigned filled = 0;
    while (filled < detail::kBufferFrames)
    {
        if (feedFrame >= sound->frames)
        {
            // Wrapping inside the fill loop joins the end to the beginning without a gap, and a
            // short sound can repeat several times in one buffer. The count drops when a loop is
            // decoded, ahead of when it is heard.
            if (sound->Looping() && loopCount != 0 && sound->frames > 0)
            {
                if (loopCount > 0) --loopCount;
                feedFrame = 0;
                continue;
            }
            feedDone = true;
            break;
        }
        const unsigned want = std::min(detail::kBufferFrames - filled, sound->frames - feedFrame);
        const unsigned got = sound->Read(feedFrame, want, out + static_cast<size_t>(filled) * channelCount);
        if (got == 0)
        {
            feedDone = true; // a broken stream ends rather than spinning on its loop
            break;
        }
        filled += got;
        feedFrame += got;
    }
    // A partly filled last buffer is still queued, even though the return value then stops further
    // calls.
    if (filled > 0) voice->Queue(out, filled, channelCount, sound->sampleRate, start);
    return filled > 0 && !feedDone;
}

// Reclaims played buffers and tops up the queue. The channel is freed only when the queue is empty
// and decoding has finished, so the tail already queued is heard in full.
void Channel::Service()
{
    if (!primed) return;
    voice->Reclaim();
    while (QueueMore())
    {
    }
    if (voice->count == 0 && feedDone)
    {
        Release();
        return;
    }
    // A long frame can drain the queue; start again once there is something to play.
    if (!EffectivePaused() && voice->count > 0 && voice->Stopped()) voice->Play();
}

// Finds the audible frame by walking the queued pieces from the head, as decoding runs ahead of
// playback. With pieces of 400 and 400 frames starting at 0 and 400 in a 600-frame looping sound,
// an offset of 700 skips the first piece and gives (400 + 300) % 600 = 100.
unsigned Channel::HeardFrame() const
{
    if (!voice) return static_cast<unsigned>(clockFrame);
    const unsigned frames = sound->frames;
    if (frames == 0) return 0;
    // Nothing is queued, for instance after a seek while paused, so the next frame to decode is
    // the position.
    if (!primed || voice->count == 0) return feedDone ? frames : feedFrame % frames;
    bool drained = false;
    unsigned offset = voice->HeadOffset(drained);
    if (!drained)
        for (int i = 0; i < voice->count; ++i)
        {
            const detail::QueuedPiece& piece = voice->pieces[(voice->head + i) % detail::kQueueBuffers];
            if (offset < piece.frames) return (piece.start + offset) % frames;
            offset -= piece.frames;
        }
    if (feedDone) return frames;
    // The queue has run dry with more to come: report the frame just after the last piece.
    const detail::QueuedPiece& last = voice->pieces[(voice->head + voice->count - 1) % detail::kQueueBuffers];
    return (last.start + last.frames) % frames;
}

void Channel::ApplyVolume()
{
    if (voice) voice->SetGain(volume * group->EffectiveVolume());
}

// Decoding is put off until the channel first becomes audible, so one started paused queues
// nothing yet. Pausing an unprimed voice is skipped for the same reason.
void Channel::ApplyPaused()
{
    if (!voice) return;
    if (EffectivePaused())
    {
        if (primed) voice->Pause();
        return;
    }
    if (!primed)
    {
        while (QueueMore())
        {
        }
        // Set even if nothing could be queued, since Service ignores unprimed channels and could
        // not free this one.
        primed = true;
    }
    if (voice->count > 0) voice->Resume();
}

void Channel::Apply3D()
{
    if (voice) voice->SetPlacement((sound->mode & FMOD_3D) == 0, position3D, velocity3D);
}

FMOD_RESULT Channel::stop()
{
    if (!Active()) return FMOD_ERR_INVALID_HANDLE;
    Release();
    return FMOD_OK;
}

FMOD_RESULT Channel::setPaused(bool newPaused)
{
    if (!Active()) return FMOD_ERR_INVALID_HANDLE;
    paused = newPaused;
    ApplyPaused();
    return FMOD_OK;
}

// Reports the channel's own flag; a pause coming from its group does not show here.
FMOD_RESULT Channel::getPaused(bool* out)
{
    if (!out) return FMOD_ERR_INVALID_PARAM;
    *out = false;
    if (!Active()) return FMOD_ERR_INVALID_HANDLE;
    *out = paused;
    return FMOD_OK;
}

FMOD_RESULT Channel::isPlaying(bool* playing)
{
    if (!playing) return FMOD_ERR_INVALID_PARAM;
    *playing = Active();
    return Active() ? FMOD_OK : FMOD_ERR_INVALID_HANDLE;
}

FMOD_RESULT Channel::setVolume(float newVolume)
{
    if (!Active()) return FMOD_ERR_INVALID_HANDLE;
    volume = newVolume > 0.0f ? std::min(newVolume, 1.0f) : 0.0f; // NaN becomes 0 too
    ApplyVolume();
    return FMOD_OK;
}

FMOD_RESULT Channel::getVolume(float* out)
{
    if (!out) return FMOD_ERR_INVALID_PARAM;
    if (!Active()) return FMOD_ERR_INVALID_HANDLE;
    *out = volume;
    return FMOD_OK;
}

FMOD_RESULT Channel::setPosition(unsigned position, FMOD_TIMEUNIT unit)
{
    if (!Active()) return FMOD_ERR_INVALID_HANDLE;
    unsigned frame = 0;
    if (detail::UnitToFrames(position, sound->channels, sound->sampleRate, unit, &frame) != FMOD_OK)
        return FMOD_ERR_INVALID_PARAM;
    // Frame 0 is accepted even for an empty sound; otherwise the position must lie before the end.
    if (frame > 0 && frame >= sound->frames) return FMOD_ERR_INVALID_POSITION;
    clockFrame = frame;
    if (voice)
    {
        // Old buffers must go before decoding restarts at the new frame. Flushing clears primed,
        // which makes ApplyPaused queue afresh, or wait if paused.
        Flush();
        feedFrame = frame;
        feedDone = false;
        ApplyPaused();
    }
    return FMOD_OK;
}

FMOD_RESULT Channel::getPosition(unsigned* position, FMOD_TIMEUNIT unit)
{
    if (!position) return FMOD_ERR_INVALID_PARAM;
    *position = 0;
    if (!Active()) return FMOD_ERR_INVALID_HANDLE;
    return detail::FramesToUnit(HeardFrame(), sound->channels, sound->sampleRate, unit, position);
}

FMOD_RESULT Channel::setLoopCount(int count)
{
    if (!Active()) return FMOD_ERR_INVALID_HANDLE;
    if (count < -1) return FMOD_ERR_INVALID_PARAM;
    // Decoding is reopened below only if it stopped at the sound's end, so QueueMore can judge the
    // new count. A stream that broke off earlier stays finished.
    loopCount = count;
    // Buffers already queued keep what they hold; the new count applies from the next one.
    if (voice && feedFrame >= sound->frames) feedDone = false;
    return FMOD_OK;
}

FMOD_RESULT Channel::getLoopCount(int* count)
{
    if (!count) return FMOD_ERR_INVALID_PARAM;
    if (!Active()) return FMOD_ERR_INVALID_HANDLE;
    *count = loopCount;
    return FMOD_OK;
}

FMOD_RESULT Channel::setChannelGroup(ChannelGroup* newGroup)
{
    if (!Active()) return FMOD_ERR_INVALID_HANDLE;
    if (newGroup && newGroup->system != system) return FMOD_ERR_INVALID_PARAM;
    // A null group means the master group, so an active channel always has a group for ApplyVolume
    // to read.
    group = newGroup ? newGroup : system->master.get();
    ApplyVolume();
    ApplyPaused();
    return FMOD_OK;
}

FMOD_RESULT Channel::getChannelGroup(ChannelGroup** out)
{
    if (!out) return FMOD_ERR_INVALID_PARAM;
    *out = group;
    return Active() ? FMOD_OK : FMOD_ERR_INVALID_HANDLE;
}

FMOD_RESULT Channel::set3DAttributes(const FMOD_VECTOR* position, const FMOD_VECTOR* velocity)
{
    if (!Active()) return FMOD_ERR_INVALID_HANDLE;
    if (!(sound->mode & FMOD_3D)) return FMOD_ERR_UNSUPPORTED;
    if (position) position3D = *position;
    if (velocity) velocity3D = *velocity;
    Apply3D();
    return FMOD_OK;
}

FMOD_RESULT Channel::get3DAttributes(FMOD_VECTOR* position, FMOD_VECTOR* velocity)
{
    if (!Active()) return FMOD_ERR_INVALID_HANDLE;
    if (position) *position = position3D;
    if (velocity) *velocity = velocity3D;
    return FMOD_OK;
}

FMOD_RESULT Channel::getCurrentSound(Sound** out)
{
    if (!out) return FMOD_ERR_INVALID_PARAM;
    *out = sound;
    return Active() ? FMOD_OK : FMOD_ERR_INVALID_HANDLE;
}

FMOD_RESULT Channel::getIndex(int* out)
{
    if (!out) return FMOD_ERR_INVALID_PARAM;
    *out = index;
    return FMOD_OK;
}
} // namespace FMOD
