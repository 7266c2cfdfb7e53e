// The sound library the game talks to: systems, sounds and streams, channels, channel groups
// and a 3D listener, in the manner of FMOD Ex. Every call returns a result code, FMOD_OK on
// success. Output goes to the default OpenAL device; without a device, and always in headless
// runs, the no-sound output keeps every channel's state (playing, paused, position advancing
// with the game clock, loop count, volume) so that the game behaves the same and tests can
// watch it. Channel states and stream decoding advance in System::update, once per frame.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum FMOD_RESULT
{
    FMOD_OK = 0,
    FMOD_ERR_CHANNEL_ALLOC,  // every channel is busy with a looping sound
    FMOD_ERR_FILE_BAD,       // the file ended or broke while being read
    FMOD_ERR_FILE_NOTFOUND,  // no file at that path
    FMOD_ERR_FORMAT,         // not a sound file we can decode, or more than two channels
    FMOD_ERR_INITIALIZED,    // the call must come before System::init
    FMOD_ERR_INVALID_HANDLE, // the channel has stopped, or the object was released
    FMOD_ERR_INVALID_PARAM,  // a null or out-of-range argument
    FMOD_ERR_INVALID_POSITION,
    FMOD_ERR_MEMORY,
    FMOD_ERR_OUTPUT_INIT, // the OpenAL device could not be opened
    FMOD_ERR_UNINITIALIZED,
    FMOD_ERR_UNSUPPORTED,
    FMOD_RESULT_COUNT
};

const char* FMOD_ErrorString(FMOD_RESULT result);

constexpr unsigned FMOD_VERSION = 0x00044400;

using FMOD_MODE = unsigned;
constexpr FMOD_MODE FMOD_DEFAULT = 0x00000000; // one-shot, 2D, as FMOD_LOOP_OFF | FMOD_2D
constexpr FMOD_MODE FMOD_LOOP_OFF = 0x00000001;
constexpr FMOD_MODE FMOD_LOOP_NORMAL = 0x00000002;
constexpr FMOD_MODE FMOD_LOOP_BIDI = 0x00000004; // played as FMOD_LOOP_NORMAL
constexpr FMOD_MODE FMOD_2D = 0x00000008;
constexpr FMOD_MODE FMOD_3D = 0x00000010;
constexpr FMOD_MODE FMOD_HARDWARE = 0x00000020;
constexpr FMOD_MODE FMOD_SOFTWARE = 0x00000040;
constexpr FMOD_MODE FMOD_CREATESTREAM = 0x00000080;
constexpr FMOD_MODE FMOD_CREATESAMPLE = 0x00000100;

using FMOD_TIMEUNIT = unsigned;
constexpr FMOD_TIMEUNIT FMOD_TIMEUNIT_MS = 0x1;
constexpr FMOD_TIMEUNIT FMOD_TIMEUNIT_PCM = 0x2;      // sample frames
constexpr FMOD_TIMEUNIT FMOD_TIMEUNIT_PCMBYTES = 0x4; // frames times channels times 2 (16-bit samples)

using FMOD_CAPS = unsigned;
constexpr FMOD_CAPS FMOD_CAPS_NONE = 0x0;
constexpr FMOD_CAPS FMOD_CAPS_HARDWARE = 0x1;
constexpr FMOD_CAPS FMOD_CAPS_HARDWARE_EMULATED = 0x2;

using FMOD_INITFLAGS = unsigned;
constexpr FMOD_INITFLAGS FMOD_INIT_NORMAL = 0x0;

enum FMOD_OUTPUTTYPE
{
    FMOD_OUTPUTTYPE_AUTODETECT = 0, // OpenAL when a device opens, otherwise no sound
    FMOD_OUTPUTTYPE_UNKNOWN = 1,
    FMOD_OUTPUTTYPE_NOSOUND = 2,
    FMOD_OUTPUTTYPE_OPENAL = 3, // OpenAL or fail
};

enum FMOD_SPEAKERMODE
{
    FMOD_SPEAKERMODE_RAW,
    FMOD_SPEAKERMODE_MONO,
    FMOD_SPEAKERMODE_STEREO,
    FMOD_SPEAKERMODE_QUAD,
    FMOD_SPEAKERMODE_SURROUND,
    FMOD_SPEAKERMODE_5POINT1,
    FMOD_SPEAKERMODE_7POINT1,
};

enum FMOD_SOUND_FORMAT
{
    FMOD_SOUND_FORMAT_NONE,
    FMOD_SOUND_FORMAT_PCM8,
    FMOD_SOUND_FORMAT_PCM16,
    FMOD_SOUND_FORMAT_PCM24,
    FMOD_SOUND_FORMAT_PCM32,
    FMOD_SOUND_FORMAT_PCMFLOAT,
};

enum FMOD_DSP_RESAMPLER
{
    FMOD_DSP_RESAMPLER_NOINTERP,
    FMOD_DSP_RESAMPLER_LINEAR,
    FMOD_DSP_RESAMPLER_CUBIC,
    FMOD_DSP_RESAMPLER_SPLINE,
};

enum FMOD_CHANNELINDEX
{
    FMOD_CHANNEL_FREE = -1,  // any free channel; the oldest one-shot is taken when none is free
    FMOD_CHANNEL_REUSE = -2, // the channel passed in, when it is valid
};

struct FMOD_VECTOR
{
    float x, y, z;
};

struct FMOD_GUID
{
    unsigned Data1;
    unsigned short Data2, Data3;
    unsigned char Data4[8];
};

// Extra creation parameters; accepted and ignored.
struct FMOD_CREATESOUNDEXINFO
{
    int cbsize;
};

namespace FMOD
{
class System;
class Sound;
class Channel;
class ChannelGroup;
} // namespace FMOD

FMOD_RESULT FMOD_System_Create(FMOD::System** system);

namespace FMOD
{
namespace detail
{
class SoundFile;
struct OutputVoice;
} // namespace detail

class ChannelGroup
{
  public:
    FMOD_RESULT release();
    FMOD_RESULT setVolume(float volume);
    FMOD_RESULT getVolume(float* volume);
    FMOD_RESULT setPaused(bool paused);
    FMOD_RESULT getPaused(bool* paused);
    FMOD_RESULT stop();
    FMOD_RESULT getNumChannels(int* count);
    FMOD_RESULT getName(char* name, int length);

  private:
    friend class System;
    friend class Channel;
    ChannelGroup(System* owner, std::string groupName, ChannelGroup* parentGroup);
    float EffectiveVolume() const;
    bool EffectivePaused() const;
    bool Within(const ChannelGroup* group) const; // this group or one of its parents

    System* system;
    std::string name;
    ChannelGroup* parent;
    float volume = 1.0f;
    bool paused = false;
};

class Sound
{
  public:
    FMOD_RESULT release();
    FMOD_RESULT getLength(unsigned* length, FMOD_TIMEUNIT unit);
    FMOD_RESULT getMode(FMOD_MODE* mode);
    // The loop count new channels of this sound start with: -1 for looping sounds, 0 otherwise.
    FMOD_RESULT setLoopCount(int count);
    FMOD_RESULT getLoopCount(int* count);
    FMOD_RESULT getName(char* name, int length);
    FMOD_RESULT getFormat(int* channels, int* sampleRate);

    ~Sound();

  private:
    friend class System;
    friend class Channel;
    Sound(System* owner, std::string soundName, FMOD_MODE soundMode);
    bool Looping() const { return (mode & (FMOD_LOOP_NORMAL | FMOD_LOOP_BIDI)) != 0; }
    bool Streamed() const { return (mode & FMOD_CREATESTREAM) != 0; }
    // Copies frames [start, start + count) as interleaved 16-bit samples; returns frames copied.
    unsigned Read(unsigned start, unsigned count, int16_t* out);

    System* system;
    std::string name;
    FMOD_MODE mode;
    int channels = 1;
    int sampleRate = 44100;
    unsigned frames = 0;
    int loopCount = 0;
    std::vector<int16_t> samples;              // decoded sounds
    std::unique_ptr<detail::SoundFile> stream; // streams decode from the open file as they play
};

class Channel
{
  public:
    FMOD_RESULT stop();
    FMOD_RESULT setPaused(bool paused);
    FMOD_RESULT getPaused(bool* paused);
    FMOD_RESULT isPlaying(bool* playing);
    FMOD_RESULT setVolume(float volume); // clamped to 0..1
    FMOD_RESULT getVolume(float* volume);
    FMOD_RESULT setPosition(unsigned position, FMOD_TIMEUNIT unit);
    FMOD_RESULT getPosition(unsigned* position, FMOD_TIMEUNIT unit);
    // -1 loops forever, 0 plays once, n plays n + 1 times; counts down as loops pass.
    // Sounds created without FMOD_LOOP_NORMAL always play once.
    FMOD_RESULT setLoopCount(int count);
    FMOD_RESULT getLoopCount(int* count);
    FMOD_RESULT setChannelGroup(ChannelGroup* group);
    FMOD_RESULT getChannelGroup(ChannelGroup** group);
    FMOD_RESULT set3DAttributes(const FMOD_VECTOR* position, const FMOD_VECTOR* velocity);
    FMOD_RESULT get3DAttributes(FMOD_VECTOR* position, FMOD_VECTOR* velocity);
    FMOD_RESULT getCurrentSound(Sound** sound);
    FMOD_RESULT getIndex(int* index);

    ~Channel();

  private:
    friend class System;
    friend class Sound;
    friend class ChannelGroup;
    Channel(System* owner, int channelIndex);

    bool Active() const { return sound != nullptr; }
    bool EffectivePaused() const;
    void Start(Sound* newSound, bool startPaused, unsigned stamp);
    void Release(); // back to free, output resources kept for the next sound
    void Advance(double seconds);
    void Service();
    void ApplyVolume();
    void ApplyPaused();
    void Apply3D();
    void Flush();
    bool QueueMore();
    unsigned HeardFrame() const;

    System* system;
    int index;
    Sound* sound = nullptr; // null while the channel is free
    ChannelGroup* group = nullptr;
    bool paused = false;
    float volume = 1.0f;
    int loopCount = 0;
    FMOD_VECTOR position3D{0, 0, 0};
    FMOD_VECTOR velocity3D{0, 0, 0};
    unsigned lastUse = 0; // stamp of the last playSound, for choosing a free channel

    // No-sound output: the position advances with the clock.
    double clockFrame = 0.0;

    // OpenAL output: queued buffers decoded ahead of what is heard.
    std::unique_ptr<detail::OutputVoice> voice;
    unsigned feedFrame = 0; // next frame of the sound to decode
    bool feedDone = false;  // the last loop has been queued
    bool primed = false;    // buffers have been queued since the last flush
};

class System
{
  public:
    FMOD_RESULT release();
    FMOD_RESULT setOutput(FMOD_OUTPUTTYPE output);
    FMOD_RESULT getOutput(FMOD_OUTPUTTYPE* output);
    FMOD_RESULT getNumDrivers(int* count);
    FMOD_RESULT getDriverInfo(int id, char* name, int nameLength, FMOD_GUID* guid);
    FMOD_RESULT getDriverCaps(int id, FMOD_CAPS* caps, int* controlPanelOutputRate,
                              FMOD_SPEAKERMODE* controlPanelSpeakerMode);
    FMOD_RESULT setSoftwareFormat(int sampleRate, FMOD_SOUND_FORMAT format, int numOutputChannels,
                                  int maxInputChannels, FMOD_DSP_RESAMPLER resampler);
    FMOD_RESULT setDSPBufferSize(unsigned bufferLength, int numBuffers);
    FMOD_RESULT setSpeakerMode(FMOD_SPEAKERMODE mode);
    FMOD_RESULT getSpeakerMode(FMOD_SPEAKERMODE* mode);
    FMOD_RESULT init(int maxChannels, FMOD_INITFLAGS flags, void* extraDriverData);
    FMOD_RESULT close();
    FMOD_RESULT update();
    FMOD_RESULT set3DListenerAttributes(int listener, const FMOD_VECTOR* position,
                                        const FMOD_VECTOR* velocity, const FMOD_VECTOR* forward,
                                        const FMOD_VECTOR* up);
    FMOD_RESULT get3DListenerAttributes(int listener, FMOD_VECTOR* position, FMOD_VECTOR* velocity,
                                        FMOD_VECTOR* forward, FMOD_VECTOR* up);
    FMOD_RESULT getVersion(unsigned* version);
    FMOD_RESULT createSound(const char* name, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* exinfo, Sound** sound);
    FMOD_RESULT createStream(const char* name, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* exinfo, Sound** sound);
    FMOD_RESULT createChannelGroup(const char* name, ChannelGroup** group);
    FMOD_RESULT playSound(FMOD_CHANNELINDEX channelId, Sound* sound, bool paused, Channel** channel);
    FMOD_RESULT getChannel(int channelId, Channel** channel);
    FMOD_RESULT getChannelsPlaying(int* count);
    FMOD_RESULT getMasterChannelGroup(ChannelGroup** group);

    ~System();

  private:
    friend FMOD_RESULT(::FMOD_System_Create)(System** system);
    friend class Sound;
    friend class Channel;
    friend class ChannelGroup;
    System();
    bool UsesOpenAl() const { return openAl; }
    void ForgetSound(Sound* sound);
    void ForgetGroup(ChannelGroup* group);
    void RefreshGroup(ChannelGroup* group);

    FMOD_OUTPUTTYPE output = FMOD_OUTPUTTYPE_AUTODETECT;
    FMOD_SPEAKERMODE speakerMode = FMOD_SPEAKERMODE_STEREO;
    int softwareRate = 0;
    bool initialised = false;
    bool openAl = false; // holds a reference to the shared OpenAL device
    double lastUpdate = 0.0;
    unsigned playStamp = 0;
    std::unique_ptr<ChannelGroup> master;
    std::vector<std::unique_ptr<ChannelGroup>> groups;
    std::vector<std::unique_ptr<Sound>> sounds;
    std::vector<std::unique_ptr<Channel>> channels;
    std::vector<int16_t> staging; // decode buffer shared by every channel
    FMOD_VECTOR listenerPosition{0, 0, 0};
    FMOD_VECTOR listenerVelocity{0, 0, 0};
    FMOD_VECTOR listenerForward{0, 0, 1};
    FMOD_VECTOR listenerUp{0, 1, 0};
};
} // namespace FMOD
