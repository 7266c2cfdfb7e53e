/*
 * Runs the sound system as a fixed pool of channels, heard through OpenAL voices or, with no
 * device, kept moving by the clock alone. init builds the master group and the pool, createSound
 * opens or decodes a file, and playSound picks a channel and starts it. After that update has to
 * be called regularly, since it services channels with a voice and passes elapsed time to those
 * without. The System owns its sounds, groups and channels; pointers handed out are borrowed and
 * die with close or when the object is forgotten. Output, sample rate and speaker mode can be set
 * only before init.
 */
#include "platform/os/Platform.h"
#include "platform/sound/Fmod.h"
#include "platform/sound/OpenAlOutput.h"
#include "platform/sound/SoundFile.h"

#include <algorithm>
#include <cstring>

// The switch lists the count and has no default, so a compiler that warns of unhandled enumerators
// will point at a result code added later. The texts are literals and must not be freed.
const char* FMOD_ErrorString(FMOD_RESULT result)
{
    switch (result)
    {
    case FMOD_OK:
        return "No errors.";
    case FMOD_ERR_CHANNEL_ALLOC:
        return "Every channel is busy with a sound that loops.";
    case FMOD_ERR_FILE_BAD:
        return "The sound file ended early or could not be read.";
    case FMOD_ERR_FILE_NOTFOUND:
        return "The sound file was not found.";
    case FMOD_ERR_FORMAT:
        return "The file is not a sound this game can play.";
    case FMOD_ERR_INITIALIZED:
        return "This must be called before the system is initialised.";
    case FMOD_ERR_INVALID_HANDLE:
        return "The channel has stopped, or the object was released.";
    case FMOD_ERR_INVALID_PARAM:
        return "An invalid parameter was passed.";
    case FMOD_ERR_INVALID_POSITION:
        return "The position lies outside the sound.";
    case FMOD_ERR_MEMORY:
        return "Not enough memory.";
    case FMOD_ERR_OUTPUT_INIT:
        return "The sound output device could not be opened.";
    case FMOD_ERR_UNINITIALIZED:
        return "The system has not been initialised.";
    case FMOD_ERR_UNSUPPORTED:
        return "This is not supported for that object.";
    case FMOD_RESULT_COUNT:
        break;
    }
    return "Unknown error.";
}

// The object comes from new and is given back through System::release, which deletes it.
FMOD_RESULT FMOD_System_Create(FMOD::System** system)
{
    if (!system) return FMOD_ERR_INVALID_PARAM;
    *system = new FMOD::System();
    return FMOD_OK;
}

namespace FMOD
{
namespace
{
// When this is true no device is listed or opened, so a headless run behaves like one that asked
// for no sound.
bool NoDevice(FMOD_OUTPUTTYPE output)
{
    return output == FMOD_OUTPUTTYPE_NOSOUND || os::IsHeadless();
}
} // namespace

System::System() = default;

System::~System()
{
    close();
}

// The object deletes itself, so the pointer is dead on return and the System must have come from
// new. The destructor's second close finds initialised false and does nothing.
FMOD_RESULT System::release()
{
    close();
    delete this;
    return FMOD_OK;
}

// Asking for OpenAL by name makes init fail when no device opens, while autodetect falls back to
// silence.
FMOD_RESULT System::setOutput(FMOD_OUTPUTTYPE newOutput)
{
    if (initialised) return FMOD_ERR_INITIALIZED;
    if (newOutput != FMOD_OUTPUTTYPE_AUTODETECT && newOutput != FMOD_OUTPUTTYPE_NOSOUND &&
        newOutput != FMOD_OUTPUTTYPE_OPENAL)
        return FMOD_ERR_UNSUPPORTED;
    output = newOutput;
    return FMOD_OK;
}

// Before init this reports the request, afterwards the outcome: autodetect without a device reads
// as no sound once init has run.
FMOD_RESULT System::getOutput(FMOD_OUTPUTTYPE* current)
{
    if (!current) return FMOD_ERR_INVALID_PARAM;
    *current = initialised ? (openAl ? FMOD_OUTPUTTYPE_OPENAL : FMOD_OUTPUTTYPE_NOSOUND) : output;
    return FMOD_OK;
}

// The devices are listed afresh on each call, so the count can change between calls.
FMOD_RESULT System::getNumDrivers(int* count)
{
    if (!count) return FMOD_ERR_INVALID_PARAM;
    *count = NoDevice(output) ? 0 : static_cast<int>(detail::OpenAlDeviceNames().size());
    return FMOD_OK;
}

// The id indexes a freshly made list with the default device at 0, so an id kept from earlier may
// name another device once devices come or go.
FMOD_RESULT System::getDriverInfo(int id, char* name, int nameLength, FMOD_GUID* guid)
{
    const std::vector<std::string> names =
        NoDevice(output) ? std::vector<std::string>() : detail::OpenAlDeviceNames();
    if (id < 0 || id >= static_cast<int>(names.size())) return FMOD_ERR_INVALID_PARAM;
    if (name && nameLength > 0)
    {
        // One byte is kept for the terminator, which memcpy does not add: a nameLength of 8 copies
        // at most 7 characters.
        const size_t length = std::min(names[id].size(), static_cast<size_t>(nameLength - 1));
        std::memcpy(name, names[id].data(), length);
        name[length] = '\0';
    }
    // Drivers all report the same zeroed GUID, so it cannot tell them apart; use the name for
    // that.
    if (guid) *guid = FMOD_GUID{};
    return FMOD_OK;
}

FMOD_RESULT System::getDriverCaps(int id, FMOD_CAPS* caps, int* controlPanelOutputRate,
                                  FMOD_SPEAKERMODE* controlPanelSpeakerMode)
{
    // The call cannot fail with a valid pointer, so its result is not looked at.
    int count = 0;
    getNumDrivers(&count);
    if (id < 0 || id >= count) return FMOD_ERR_INVALID_PARAM;
    // OpenAL Soft mixes in software; nothing is emulated.
    if (caps) *caps = FMOD_CAPS_NONE;
    // Fixed answers, not read from the device.
    if (controlPanelOutputRate) *controlPanelOutputRate = 48000;
    if (controlPanelSpeakerMode) *controlPanelSpeakerMode = FMOD_SPEAKERMODE_STEREO;
    return FMOD_OK;
}

// Of these values only the sample rate is kept; the two channel counts are just checked for being
// negative. init hands the rate to AcquireOpenAl, where it matters only if this System is the one
// that opens the shared device.
FMOD_RESULT System::setSoftwareFormat(int sampleRate, FMOD_SOUND_FORMAT, int numOutputChannels,
                                      int maxInputChannels, FMOD_DSP_RESAMPLER)
{
    if (initialised) return FMOD_ERR_INITIALIZED;
    if (sampleRate < 8000 || sampleRate > 192000 || numOutputChannels < 0 || maxInputChannels < 0)
        return FMOD_ERR_INVALID_PARAM;
    softwareRate = sampleRate;
    return FMOD_OK;
}

FMOD_RESULT System::setDSPBufferSize(unsigned bufferLength, int numBuffers)
{
    if (initialised) return FMOD_ERR_INITIALIZED;
    // OpenAL Soft chooses its own mixing period; the request is checked and otherwise ignored.
    if (bufferLength == 0 || numBuffers < 2) return FMOD_ERR_INVALID_PARAM;
    return FMOD_OK;
}

// The mode is stored for getSpeakerMode to return; init does not pass it on to the output.
FMOD_RESULT System::setSpeakerMode(FMOD_SPEAKERMODE mode)
{
    if (initialised) return FMOD_ERR_INITIALIZED;
    if (mode < FMOD_SPEAKERMODE_RAW || mode > FMOD_SPEAKERMODE_7POINT1) return FMOD_ERR_INVALID_PARAM;
    speakerMode = mode;
    return FMOD_OK;
}

FMOD_RESULT System::getSpeakerMode(FMOD_SPEAKERMODE* mode)
{
    if (!mode) return FMOD_ERR_INVALID_PARAM;
    *mode = speakerMode;
    return FMOD_OK;
}

FMOD_RESULT System::init(int maxChannels, FMOD_INITFLAGS, void*)
{
    if (initialised) return FMOD_ERR_INITIALIZED;
    if (maxChannels <= 0 || maxChannels > 4093) return FMOD_ERR_INVALID_PARAM;
    openAl = false;
    if (!NoDevice(output)) openAl = detail::AcquireOpenAl(softwareRate);
    // Nothing has been built yet and initialised is still false, so the caller may choose another
    // output with setOutput and call init again.
    if (!openAl && output == FMOD_OUTPUTTYPE_OPENAL) return FMOD_ERR_OUTPUT_INIT;

    // The root of the group tree: it has no parent, and createChannelGroup hangs new groups under
    // it.
    master.reset(new ChannelGroup(this, "master", nullptr));
    // The pool keeps this size until close, so a channel's id is also its index in the vector.
    channels.reserve(static_cast<size_t>(maxChannels));
    for (int i = 0; i < maxChannels; ++i)
        channels.emplace_back(new Channel(this, i));
    // Room for one queue buffer of stereo sound: 8192 frames of 2 samples make 16384 samples.
    staging.assign(static_cast<size_t>(detail::kBufferFrames) * 2, 0);
    // Starting the clock here keeps the first update from counting time that passed before init.
    lastUpdate = os::GetTime();
    initialised = true;
    // The listener may have been placed before init, when the values were only stored, so they are
    // passed on now.
    if (openAl) detail::SetOpenAlListener(listenerPosition, listenerVelocity, listenerForward, listenerUp);
    return FMOD_OK;
}

// Channels go first because they point at sounds and groups. The device goes last, because
// ~OutputVoice deletes its source and buffers only while the context exists. The output and format
// settings survive, so init can be called again.
FMOD_RESULT System::close()
{
    if (!initialised) return FMOD_OK;
    for (const std::unique_ptr<Channel>& channel : channels)
        channel->Release();
    channels.clear();
    sounds.clear();
    groups.clear();
    master.reset();
    if (openAl) detail::ReleaseOpenAl();
    openAl = false;
    initialised = false;
    return FMOD_OK;
}

FMOD_RESULT System::update()
{
    if (!initialised) return FMOD_ERR_UNINITIALIZED;
    const double now = os::GetTime();
    // A clock that steps back counts as no time: from 10.0 to 10.5 gives 0.5, from 10.0 to 9.9
    // gives 0.
    const double elapsed = std::max(0.0, now - lastUpdate);
    lastUpdate = now;
    for (const std::unique_ptr<Channel>& channel : channels)
    {
        // A channel without a voice gets the elapsed time unless it is paused. lastUpdate moves on
        // regardless, so time spent paused is not made up after resuming.
        if (!channel->Active()) continue;
        if (channel->voice)
            channel->Service();
        else if (!channel->EffectivePaused())
            channel->Advance(elapsed);
    }
    return FMOD_OK;
}

// Null vectors leave the stored value as it was. The values are kept even without a device, and
// the whole set is sent again whichever one changed.
FMOD_RESULT System::set3DListenerAttributes(int listener, const FMOD_VECTOR* position,
                                            const FMOD_VECTOR* velocity, const FMOD_VECTOR* forward,
                                            const FMOD_VECTOR* up)
{
    if (listener != 0) return FMOD_ERR_INVALID_PARAM;
    if (position) listenerPosition = *position;
    if (velocity) listenerVelocity = *velocity;
    if (forward) listenerForward = *forward;
    if (up) listenerUp = *up;
    if (openAl) detail::SetOpenAlListener(listenerPosition, listenerVelocity, listenerForward, listenerUp);
    return FMOD_OK;
}

FMOD_RESULT System::get3DListenerAttributes(int listener, FMOD_VECTOR* position, FMOD_VECTOR* velocity,
                                            FMOD_VECTOR* forward, FMOD_VECTOR* up)
{
    if (listener != 0) return FMOD_ERR_INVALID_PARAM;
    if (position) *position = listenerPosition;
    if (velocity) *velocity = listenerVelocity;
    if (forward) *forward = listenerForward;
    if (up) *up = listenerUp;
    return FMOD_OK;
}

FMOD_RESULT System::getVersion(unsigned* version)
{
    if (!version) return FMOD_ERR_INVALID_PARAM;
    *version = FMOD_VERSION;
    return FMOD_OK;
}

// Past the argument check *sound is null on any failure. The unique_ptrs hold the new Sound and
// its file until the end, so an early return frees both and nothing half loaded reaches sounds.
FMOD_RESULT System::createSound(const char* name, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO*, Sound** sound)
{
    if (!sound || !name) return FMOD_ERR_INVALID_PARAM;
    *sound = nullptr;
    if (!initialised) return FMOD_ERR_UNINITIALIZED;
    std::unique_ptr<Sound> created(new Sound(this, name, mode));
    auto file = std::make_unique<detail::SoundFile>();
    FMOD_RESULT result = file->Open(name);
    if (result != FMOD_OK) return result;
    created->channels = file->Channels();
    created->sampleRate = file->SampleRate();
    if (created->Streamed())
    {
        // A stream keeps the decoder open to read from while it plays. In the other branch the
        // samples are decoded whole and the file closes when this function returns.
        created->frames = file->Frames();
        created->stream = std::move(file);
    }
    else
    {
        // A file that ends early is refused here, although ReadAll keeps the samples it did get.
        result = file->ReadAll(created->samples);
        if (result != FMOD_OK) return result;
        created->frames = file->Frames();
    }
    *sound = created.get();
    sounds.push_back(std::move(created));
    return FMOD_OK;
}

FMOD_RESULT System::createStream(const char* name, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* exinfo,
                                 Sound** sound)
{
    return createSound(name, mode | FMOD_CREATESTREAM, exinfo, sound);
}

// A null name becomes an empty one, and the new group starts directly under the master group.
FMOD_RESULT System::createChannelGroup(const char* name, ChannelGroup** group)
{
    if (!group) return FMOD_ERR_INVALID_PARAM;
    *group = nullptr;
    if (!initialised) return FMOD_ERR_UNINITIALIZED;
    groups.emplace_back(new ChannelGroup(this, name ? name : "", master.get()));
    *group = groups.back().get();
    return FMOD_OK;
}

// Chooses a channel in this order: the one already playing this stream, the caller's own channel
// for FMOD_CHANNEL_REUSE, the index asked for, then a free or expendable one. A channel named by
// handle or index is taken even while it plays.
FMOD_RESULT System::playSound(FMOD_CHANNELINDEX channelId, Sound* sound, bool paused, Channel** channel)
{
    if (!initialised) return FMOD_ERR_UNINITIALIZED;
    if (!sound) return FMOD_ERR_INVALID_PARAM;
    // The pointer is looked up by address before it is used, so a sound already released gives an
    // error instead of a read of freed memory.
    const bool known =
        std::any_of(sounds.begin(), sounds.end(),
                    [sound](const std::unique_ptr<Sound>& owned) { return owned.get() == sound; });
    if (!known) return FMOD_ERR_INVALID_HANDLE;

    Channel* target = nullptr;
    if (sound->Streamed())
    {
        // A stream has one decoder: playing it again restarts it on the channel it had.
        for (const std::unique_ptr<Channel>& candidate : channels)
            if (candidate->sound == sound) target = candidate.get();
    }
    // Here *channel is an input as well as the result. A handle that matches no channel of this
    // System is not an error; the search goes on below.
    if (!target && channelId == FMOD_CHANNEL_REUSE && channel && *channel)
        for (const std::unique_ptr<Channel>& candidate : channels)
            if (candidate.get() == *channel) target = candidate.get();
    if (!target && channelId >= 0)
    {
        if (channelId >= static_cast<int>(channels.size())) return FMOD_ERR_INVALID_PARAM;
        target = channels[channelId].get();
    }
    if (!target)
    {
        // The free channel unused longest, so that a stopped channel's handle is not soon reused;
        // when none is free, the oldest sound that will end by itself gives way.
        for (const std::unique_ptr<Channel>& candidate : channels)
            if (!candidate->Active() && (!target || candidate->lastUse < target->lastUse))
                target = candidate.get();
        // Reached only when every channel is active. With stamps 3 (looping for good), 5 and 9,
        // the channel stamped 5 is taken; if all of them loop for good, the call fails.
        if (!target)
            for (const std::unique_ptr<Channel>& candidate : channels)
            {
                const bool endless = candidate->sound->Looping() && candidate->loopCount < 0;
                if (!endless && (!target || candidate->lastUse < target->lastUse)) target = candidate.get();
            }
        if (!target) return FMOD_ERR_CHANNEL_ALLOC;
    }
    // The old sound is let go before Start sets up the new one. The rising playStamp puts plays in
    // order, which is what the searches by lastUse depend on.
    if (target->Active()) target->Release();
    target->Start(sound, paused, ++playStamp);
    if (channel) *channel = target;
    return FMOD_OK;
}

// The channel is returned whether or not it is playing.
FMOD_RESULT System::getChannel(int channelId, Channel** channel)
{
    if (!channel) return FMOD_ERR_INVALID_PARAM;
    *channel = nullptr;
    if (!initialised) return FMOD_ERR_UNINITIALIZED;
    if (channelId < 0 || channelId >= static_cast<int>(channels.size())) return FMOD_ERR_INVALID_PARAM;
    *channel = channels[channelId].get();
    return FMOD_OK;
}

// Before init and after close the pool is empty, so the count is 0 and the call still succeeds.
FMOD_RESULT System::getChannelsPlaying(int* count)
{
    if (!count) return FMOD_ERR_INVALID_PARAM;
    *count = static_cast<int>(std::count_if(channels.begin(), channels.end(),
                                            [](const std::unique_ptr<Channel>& c) { return c->Active(); }));
    return FMOD_OK;
}

// While the system is not initialised the caller gets a null group along with the error.
FMOD_RESULT System::getMasterChannelGroup(ChannelGroup** group)
{
    if (!group) return FMOD_ERR_INVALID_PARAM;
    *group = master.get();
    return initialised ? FMOD_OK : FMOD_ERR_UNINITIALIZED;
}

// Channels are released before the erase because they point at the sound. The erase destroys it,
// so the pointer must not be used after this returns.
void System::ForgetSound(Sound* sound)
{
    for (const std::unique_ptr<Channel>& channel : channels)
        if (channel->sound == sound) channel->Release();
    std::erase_if(sounds, [sound](const std::unique_ptr<Sound>& owned) { return owned.get() == sound; });
}

// Active channels and child groups move up to the master group before the group is destroyed.
// Volume and pause are applied again because the channel now answers to another group. The master
// group is not in groups, so the erase cannot remove it.
void System::ForgetGroup(ChannelGroup* group)
{
    for (const std::unique_ptr<Channel>& channel : channels)
        if (channel->Active() && channel->group == group)
        {
            channel->group = master.get();
            channel->ApplyVolume();
            channel->ApplyPaused();
        }
    for (const std::unique_ptr<ChannelGroup>& other : groups)
        if (other->parent == group) other->parent = master.get();
    std::erase_if(groups,
                  [group](const std::unique_ptr<ChannelGroup>& owned) { return owned.get() == group; });
}

// Applies volume and pause again on active channels whose group lies within the given one.
// Activity is tested first, so an idle channel's group pointer is not followed.
void System::RefreshGroup(ChannelGroup* group)
{
    for (const std::unique_ptr<Channel>& channel : channels)
        if (channel->Active() && channel->group->Within(group))
        {
            channel->ApplyVolume();
            channel->ApplyPaused();
        }
}
} // namespace FMOD
