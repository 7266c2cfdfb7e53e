/*
 * Shares one counted OpenAL device and context across the process and plays decoded samples
 * through voices. AcquireOpenAl has to succeed before OutputVoice::Create can return a voice, and
 * the last ReleaseOpenAl closes both. A voice cycles a small set of buffers: Queue takes a free
 * one, fills it and notes its piece in a ring, and Reclaim takes played ones back oldest first.
 * The ring's head thus describes the oldest buffer still on the source, which ties HeadOffset to a
 * place in the sound.
 */
#include "platform/sound/OpenAlOutput.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdlib>
#include <dlfcn.h>
#include <cstring>

namespace FMOD::detail
{
namespace
{
// Device and context are set and cleared together; a null context is how the functions below know
// there is no output.
ALCdevice* device = nullptr;
ALCcontext* context = nullptr;
// Successful AcquireOpenAl calls not yet matched by ReleaseOpenAl.
int users = 0;
bool openFailed = false; // tried once already: later systems go silent without asking again

// ALSA's error handler type; ALSA prints through it, to standard error unless replaced.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format,
                                  ...);

void SilentAlsa(const char*, int, const char*, int, const char*, ...) {}

void QuietLibrary()
{
    // OpenAL Soft and the ALSA library under it report a missing device on standard error; we
    // fall back to no sound instead and say so once ourselves. OpenAL Soft takes its log level
    // from the environment (a level already set there wins, for whoever wants the log); ALSA
    // takes an error handler, set in the copy of the library OpenAL Soft will load.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    // Once per process is enough, and it avoids taking another reference to the library on each
    // call.
    static bool alsaQuiet = false;
    if (alsaQuiet) return;
    alsaQuiet = true;
    if (void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL))
        if (auto setHandler = reinterpret_cast<int (*)(AlsaErrorHandler)>(dlsym(alsa, "snd_lib_error_set_handler")))
            setHandler(SilentAlsa);
    // The library stays loaded for the process: OpenAL Soft uses the same copy.
}

// Anything but 2 is treated as mono; SoundFile::Open lets through only 1 or 2 channels.
ALenum Format(int channels)
{
    return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}
} // namespace

std::vector<std::string> OpenAlDeviceNames()
{
    QuietLibrary();
    std::vector<std::string> names;
    // The list and the default name must come from the same pair of specifiers, or the comparison
    // below would not find the default in the list.
    const bool all = alcIsExtensionPresent(nullptr, "ALC_ENUMERATE_ALL_EXT") == ALC_TRUE;
    const char* list = alcGetString(nullptr, all ? ALC_ALL_DEVICES_SPECIFIER : ALC_DEVICE_SPECIFIER);
    const char* fallback =
        alcGetString(nullptr, all ? ALC_DEFAULT_ALL_DEVICES_SPECIFIER : ALC_DEFAULT_DEVICE_SPECIFIER);
    // The names stand end to end, each closed by a zero byte, with an empty name as the end:
    // "A\0B\0\0" yields A and B.
    for (const char* name = list; name && *name; name += std::strlen(name) + 1)
        names.emplace_back(name);
    // Moves the default to the front: A, B, C with default B becomes B, A, C. A default missing
    // from the list is added all the same.
    if (fallback && *fallback)
    {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == fallback)
            {
                names.erase(names.begin() + static_cast<long>(i));
                break;
            }
        names.insert(names.begin(), fallback);
    }
    return names;
}

bool AcquireOpenAl(int sampleRate)
{
    // Later users share the open device, so their sample rate has no effect.
    if (users > 0)
    {
        ++users;
        return true;
    }
    if (openFailed) return false;
    QuietLibrary();
    device = alcOpenDevice(nullptr);
    if (!device)
    {
        openFailed = true;
        return false;
    }
    // Pairs of key and value ended by a 0. Without a positive rate no list is passed and the
    // device keeps its own.
    const ALCint attributes[] = {ALC_FREQUENCY, sampleRate, 0};
    context = alcCreateContext(device, sampleRate > 0 ? attributes : nullptr);
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE)
    {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        context = nullptr;
        device = nullptr;
        openFailed = true;
        return false;
    }
    // The model belongs to the context, so it is set once here. Clamped means a source nearer than
    // its reference distance grows no louder.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    users = 1;
    return true;
}

// A call without a matching acquire is ignored. The context is made not current before it is
// destroyed. openFailed stays false, so a later acquire may open the device again.
void ReleaseOpenAl()
{
    if (users == 0 || --users > 0) return;
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
    context = nullptr;
    device = nullptr;
}

void SetOpenAlListener(const FMOD_VECTOR& position, const FMOD_VECTOR& velocity, const FMOD_VECTOR& forward,
                       const FMOD_VECTOR& up)
{
    if (!context) return;
    // OpenAL is right-handed: z points the other way.
    alListener3f(AL_POSITION, position.x, position.y, -position.z);
    alListener3f(AL_VELOCITY, velocity.x, velocity.y, -velocity.z);
    // OpenAL takes the forward vector first, then up; both have z turned round like the position.
    const ALfloat orientation[6] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
    alListenerfv(AL_ORIENTATION, orientation);
}

std::unique_ptr<OutputVoice> OutputVoice::Create()
{
    if (!context) return nullptr;
    // Clears an older error so that the checks below see only what these calls caused.
    alGetError();
    auto voice = std::make_unique<OutputVoice>();
    alGenSources(1, &voice->source);
    if (alGetError() != AL_NO_ERROR)
    {
        // Zero tells the destructor there is no source to delete. If the buffers fail below, they
        // are zeroed likewise, and the destructor still frees the source.
        voice->source = 0;
        return nullptr;
    }
    alGenBuffers(kQueueBuffers, voice->buffers.data());
    if (alGetError() != AL_NO_ERROR)
    {
        voice->buffers.fill(0);
        return nullptr;
    }
    voice->freeBuffers = voice->buffers;
    voice->freeCount = kQueueBuffers;
    return voice;
}

// Without a context there is nothing left to delete from. Otherwise the source is stopped and
// detached first, because OpenAL refuses to delete a buffer still attached to a source.
OutputVoice::~OutputVoice()
{
    if (!context) return;
    if (source)
    {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        alDeleteSources(1, &source);
    }
    for (unsigned id : buffers)
        if (id) alDeleteBuffers(1, &id);
    alGetError();
}

// With no free buffer the samples are dropped without notice, so check CanQueue first.
// alBufferData copies them, so the caller may reuse its memory at once.
void OutputVoice::Queue(const int16_t* samples, unsigned frames, int channels, int sampleRate, unsigned start)
{
    if (freeCount == 0 || frames == 0) return;
    const unsigned buffer = freeBuffers[--freeCount];
    alBufferData(buffer, Format(channels), samples, static_cast<ALsizei>(frames * channels * sizeof(int16_t)),
                 sampleRate);
    alSourceQueueBuffers(source, 1, &buffer);
    // The slot after the newest piece, wrapping round: with head 3 and count 2 it is (3 + 2) % 4 =
    // 1.
    pieces[(head + count) % kQueueBuffers] = {start, frames};
    ++count;
}

void OutputVoice::Reclaim()
{
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    // OpenAL hands buffers back in the order they were queued, so moving head on by one drops the
    // matching piece.
    while (processed-- > 0 && count > 0)
    {
        unsigned buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        freeBuffers[freeCount++] = buffer;
        head = (head + 1) % kQueueBuffers;
        --count;
    }
}

// Stopping a source that has played marks its whole queue as played, which lets Reclaim return the
// buffers to the free list before the source is detached.
void OutputVoice::Clear()
{
    alSourceStop(source);
    Reclaim();
    alSourcei(source, AL_BUFFER, 0);
    head = 0;
    count = 0;
}

// A source that has never played counts as stopped; a paused one does not.
bool OutputVoice::Stopped() const
{
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_STOPPED || state == AL_INITIAL;
}

void OutputVoice::Play()
{
    alSourcePlay(source);
}
void OutputVoice::Pause()
{
    alSourcePause(source);
}

// alSourcePlay on a playing source would start its queue over, hence the check.
void OutputVoice::Resume()
{
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) alSourcePlay(source);
}

// OpenAL counts the offset from the start of the queue, including played buffers not yet
// reclaimed: with pieces of 8192 frames, 9000 means 808 frames into the second. A stopped source
// reports 0, so drained is what tells a finished queue from one at its start.
unsigned OutputVoice::HeadOffset(bool& drained) const
{
    ALint state = AL_STOPPED, processed = 0, offset = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
    drained = count == 0 || (state == AL_STOPPED && processed >= count);
    return offset > 0 ? static_cast<unsigned>(offset) : 0;
}

void OutputVoice::SetGain(float gain)
{
    alSourcef(source, AL_GAIN, gain);
}

void OutputVoice::SetPlacement(bool headRelative, const FMOD_VECTOR& position, const FMOD_VECTOR& velocity)
{
    alSourcei(source, AL_SOURCE_RELATIVE, headRelative ? AL_TRUE : AL_FALSE);
    // At zero relative to the listener the sound has no direction or distance, and zero velocity
    // leaves out Doppler shift.
    if (headRelative)
    {
        alSource3f(source, AL_POSITION, 0, 0, 0);
        alSource3f(source, AL_VELOCITY, 0, 0, 0);
        return;
    }
    alSource3f(source, AL_POSITION, position.x, position.y, -position.z);
    alSource3f(source, AL_VELOCITY, velocity.x, velocity.y, -velocity.z);
}
} // namespace FMOD::detail
