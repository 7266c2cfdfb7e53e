// Key-framed animation of a frame hierarchy: named animation sets with their periods, two tracks
// that each play one set at their own speed, weight and position, and events keyed on the
// controller's global time (enable or disable a track at a time, move its speed or weight to a new
// value over a duration). Advancing writes the blended pose of the enabled tracks into the frames'
// local matrices: scale and translation interpolated by weight, rotations slerped.
#pragma once

#include "platform/math/D3DXMath.h"

#include <memory>
#include <string>
#include <vector>

struct D3DXFRAME;

enum D3DXTRANSITION_TYPE
{
    D3DXTRANSITION_LINEAR = 0,
    D3DXTRANSITION_EASEINEASEOUT = 1,
};

struct D3DXTRACK_DESC
{
    float Weight = 0.0f;
    float Speed = 1.0f;
    double Position = 0.0; // seconds the track has played; grows past the set's period
    BOOL Enable = FALSE;
};

// One set's keys for one frame, times in seconds.
struct AnimationChannel
{
    template <typename T> struct Key
    {
        float time;
        T value;
    };
    std::string frameName;
    std::vector<Key<D3DXVECTOR3>> scaleKeys;
    std::vector<Key<D3DXQUATERNION>> rotationKeys;
    std::vector<Key<D3DXVECTOR3>> positionKeys;
};

class D3DXAnimationSet
{
  public:
    D3DXAnimationSet(std::string name, double period, std::vector<AnimationChannel> channels);

    const char* GetName() const { return name.c_str(); }
    double GetPeriod() const { return period; }
    // The set loops: a track position maps into [0, period).
    double GetPeriodicPosition(double position) const;
    UINT GetNumAnimations() const { return static_cast<UINT>(channels.size()); }
    const AnimationChannel& GetAnimation(UINT i) const { return channels[i]; }
    // Scale, rotation and translation of channel i at a time within the period.
    void GetSRT(UINT i, double periodicPosition, D3DXVECTOR3* scale, D3DXQUATERNION* rotation,
                D3DXVECTOR3* translation) const;

  private:
    std::string name;
    double period;
    std::vector<AnimationChannel> channels;
};

class D3DXAnimationController
{
  public:
    static constexpr UINT TrackCount = 2;

    explicit D3DXAnimationController(std::vector<D3DXAnimationSet> sets);

    UINT GetMaxNumAnimationSets() const { return static_cast<UINT>(sets.size()); }
    UINT GetNumAnimationSets() const { return static_cast<UINT>(sets.size()); }
    UINT GetMaxNumTracks() const { return TrackCount; }
    const D3DXAnimationSet* GetAnimationSet(UINT index) const;
    // Index of the set with that name, or -1.
    int GetAnimationSetIndex(const char* name) const;

    // Frames whose names the sets animate get their local matrix written on every advance.
    void RegisterFrames(D3DXFRAME* root);

    bool SetTrackAnimationSet(UINT track, UINT setIndex);
    int GetTrackAnimationSet(UINT track) const; // -1 when the track has none
    bool SetTrackEnable(UINT track, BOOL enable);
    bool SetTrackSpeed(UINT track, float speed);
    bool SetTrackWeight(UINT track, float weight);
    bool SetTrackPosition(UINT track, double position);
    bool GetTrackDesc(UINT track, D3DXTRACK_DESC* desc) const;

    bool KeyTrackEnable(UINT track, BOOL enable, double startTime);
    bool KeyTrackSpeed(UINT track, float newSpeed, double startTime, double duration,
                       D3DXTRANSITION_TYPE type);
    bool KeyTrackWeight(UINT track, float newWeight, double startTime, double duration,
                        D3DXTRANSITION_TYPE type);
    bool UnkeyAllTrackEvents(UINT track);

    double GetTime() const { return globalTime; }
    // Global time back to 0; pending events move with it, keeping their distance from now.
    void ResetTime();
    // Moves global time on by `seconds`, runs the events now due, advances the enabled tracks
    // by seconds × speed and writes the blended pose.
    void AdvanceTime(double seconds);

  private:
    struct Event
    {
        enum class Kind
        {
            Enable,
            Speed,
            Weight
        } kind;
        double start;
        double duration;
        float target;   // new speed or weight; for Enable 1 or 0
        float from = 0; // value when the transition began
        bool begun = false;
        D3DXTRANSITION_TYPE type;
    };
    struct Track
    {
        D3DXTRACK_DESC desc;
        int set = -1;
        std::vector<Event> events;
    };

    void RunEvents(Track& track);
    void WritePose();

    std::vector<D3DXAnimationSet> sets;
    Track tracks[TrackCount];
    double globalTime = 0.0;
    std::vector<D3DXMATRIX*> outputs;            // frame matrices the sets animate
    std::vector<std::vector<int>> channelOutput; // per set, per channel: index into outputs or -1
    // Per output, the blend so far (kept between calls so advancing allocates nothing).
    struct Blend
    {
        float weight;
        D3DXVECTOR3 scale;
        D3DXQUATERNION rotation;
        D3DXVECTOR3 translation;
    };
    std::vector<Blend> blends;
};
