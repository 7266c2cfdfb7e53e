// The OpenAL side of the sound library: one device and context shared by every System in the
// process (two systems must not fight over one device), and a voice per playing channel that
// plays a queue of decoded buffers.
#pragma once

#include "platform/sound/Fmod.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace FMOD::detail
{
// Output device names, the default one first; empty when OpenAL finds none.
std::vector<std::string> OpenAlDeviceNames();
// Opens the default device on first use (at the given mixing rate when not 0); counted. A
// device that failed to open is not asked again.
bool AcquireOpenAl(int sampleRate);
void ReleaseOpenAl();
// The listener of the shared context, in the game's left-handed coordinates.
void SetOpenAlListener(const FMOD_VECTOR& position, const FMOD_VECTOR& velocity, const FMOD_VECTOR& forward,
                       const FMOD_VECTOR& up);

constexpr int kQueueBuffers = 4;
constexpr unsigned kBufferFrames = 8192;

// A piece of the sound held by one queued buffer: frames [start, start + frames) of the sound,
// taken modulo its length when the piece runs over a loop point.
struct QueuedPiece
{
    unsigned start = 0;
    unsigned frames = 0;
};

struct OutputVoice
{
    // Null when the device has no source left.
    static std::unique_ptr<OutputVoice> Create();
    OutputVoice() = default;
    OutputVoice(const OutputVoice&) = delete;
    OutputVoice& operator=(const OutputVoice&) = delete;
    ~OutputVoice();

    bool CanQueue() const { return freeCount > 0; }
    void Queue(const int16_t* samples, unsigned frames, int channels, int sampleRate, unsigned start);
    // Takes back the buffers that have played.
    void Reclaim();
    // Stops and forgets everything queued.
    void Clear();
    bool Stopped() const;
    void Play();
    void Resume(); // plays when paused or stopped; a playing source carries on
    void Pause();
    // The frames of the queue's head piece that have been heard, and whether the whole queue has.
    unsigned HeadOffset(bool& drained) const;
    void SetGain(float gain);
    void SetPlacement(bool headRelative, const FMOD_VECTOR& position, const FMOD_VECTOR& velocity);

    unsigned source = 0;
    std::array<unsigned, kQueueBuffers> buffers{};
    std::array<unsigned, kQueueBuffers> freeBuffers{};
    int freeCount = 0;
    std::array<QueuedPiece, kQueueBuffers> pieces{}; // ring, oldest at head
    int head = 0;
    int count = 0;
};
} // namespace FMOD::detail
