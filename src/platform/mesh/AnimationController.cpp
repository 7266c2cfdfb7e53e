/*
 * Plays key-framed animation sets on the controller's tracks and writes the blended result into
 * frame matrices. AdvanceTime drives it: the clock moves, RunEvents changes each track's settings,
 * enabled tracks move their position, and WritePose samples the sets and mixes them.
 * RegisterFrames links set channels to frames through outputs and channelOutput, so it has to run
 * before the first advance that plays a set. The frames must stay in place while registered,
 * because outputs holds raw pointers to their matrices.
 */
#include "platform/mesh/AnimationController.h"

#include "platform/mesh/FrameHierarchy.h"

#include <algorithm>
#include <cmath>
#include <cstring>

D3DXAnimationSet::D3DXAnimationSet(std::string name, double period, std::vector<AnimationChannel> channels)
    : name(std::move(name)), period(period), channels(std::move(channels))
{
    const auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    // The qualified name matters: plain channels here is the constructor's parameter, already
    // moved from. Bracket searches by binary search, so the keys must be in time order; the stable
    // sort keeps keys with equal times in the order given.
    for (AnimationChannel& channel : this->channels)
    {
        std::stable_sort(channel.scaleKeys.begin(), channel.scaleKeys.end(), byTime);
        std::stable_sort(channel.rotationKeys.begin(), channel.rotationKeys.end(), byTime);
        std::stable_sort(channel.positionKeys.begin(), channel.positionKeys.end(), byTime);
    }
}

double D3DXAnimationSet::GetPeriodicPosition(double position) const
{
    // A set without a positive length has no loop to wrap into, and the division inside fmod needs
    // a nonzero period.
    if (period <= 0.0) return 0.0;
    const double wrapped = std::fmod(position, period);
    // fmod keeps the sign of the position, so a negative one is lifted by one period. With period
    // 2, position 5 gives 1 and position -0.5 gives 1.5.
    return wrapped < 0.0 ? wrapped + period : wrapped;
}

namespace
{
// The pair of keys around t and how far t is between them (keys sorted by time, not empty).
template <typename K>
void Bracket(const std::vector<K>& keys, double t, std::size_t& a, std::size_t& b, float& s)
{
    // Finds the first key strictly later than t. With keys at 0, 1 and 2 and t = 1.25 that is the
    // key at 2, so b = 2, a = 1 and s = 0.25.
    const auto after = std::upper_bound(keys.begin(), keys.end(), t,
                                        [](double time, const K& key) { return time < key.time; });
    b = std::min<std::size_t>(after - keys.begin(), keys.size() - 1);
    // Before the first key both indices are 0, and past the last key both are the last index, so
    // the end keys are held and the last key is not blended towards the first across the loop.
    a = after == keys.begin() ? 0 : b - (after == keys.end() ? 0 : 1);
    const float span = keys[b].time - keys[a].time;
    // The span is zero when a and b are the same key; s = 0 then avoids dividing by it.
    s = span > 0.0f ? std::clamp(static_cast<float>((t - keys[a].time) / span), 0.0f, 1.0f) : 0.0f;
}

D3DXVECTOR3 SampleVector(const std::vector<AnimationChannel::Key<D3DXVECTOR3>>& keys, double t,
                         const D3DXVECTOR3& fallback)
{
    // Bracket needs at least one key, so a channel without keys of this kind yields the neutral
    // value the caller passes.
    if (keys.empty()) return fallback;
    std::size_t a, b;
    float s;
    Bracket(keys, t, a, b, s);
    D3DXVECTOR3 out;
    D3DXVec3Lerp(&out, &keys[a].value, &keys[b].value, s);
    return out;
}
} // namespace

void D3DXAnimationSet::GetSRT(UINT i, double t, D3DXVECTOR3* scale, D3DXQUATERNION* rotation,
                              D3DXVECTOR3* translation) const
{
    // The index is not checked; callers keep it below GetNumAnimations().
    const AnimationChannel& channel = channels[i];
    *scale = SampleVector(channel.scaleKeys, t, D3DXVECTOR3(1.0f, 1.0f, 1.0f));
    *translation = SampleVector(channel.positionKeys, t, D3DXVECTOR3(0.0f, 0.0f, 0.0f));
    if (channel.rotationKeys.empty())
    {
        D3DXQuaternionIdentity(rotation);
        return;
    }
    std::size_t a, b;
    float s;
    Bracket(channel.rotationKeys, t, a, b, s);
    D3DXQuaternionSlerp(rotation, &channel.rotationKeys[a].value, &channel.rotationKeys[b].value, s);
}

D3DXAnimationController::D3DXAnimationController(std::vector<D3DXAnimationSet> setsIn)
    : sets(std::move(setsIn))
{
    // Like a freshly loaded controller: the first set on track 0 at full weight, track 1 idle.
    if (!sets.empty()) tracks[0].set = 0;
    // These are set even without any sets; WritePose skips the track while its set is -1.
    tracks[0].desc.Enable = TRUE;
    tracks[0].desc.Weight = 1.0f;
    for (Track& track : tracks)
        track.events.reserve(8);
}

const D3DXAnimationSet* D3DXAnimationController::GetAnimationSet(UINT index) const
{
    return index < sets.size() ? &sets[index] : nullptr;
}

int D3DXAnimationController::GetAnimationSetIndex(const char* name) const
{
    for (std::size_t i = 0; i < sets.size(); ++i)
        if (name && std::strcmp(sets[i].GetName(), name) == 0) return static_cast<int>(i);
    return -1;
}

void D3DXAnimationController::RegisterFrames(D3DXFRAME* root)
{
    // Everything is rebuilt from the given hierarchy, so pointers from an earlier registration are
    // dropped.
    outputs.clear();
    channelOutput.assign(sets.size(), {});
    for (std::size_t s = 0; s < sets.size(); ++s)
    {
        for (UINT c = 0; c < sets[s].GetNumAnimations(); ++c)
        {
            D3DXFRAME* frame = D3DXFrameFind(root, sets[s].GetAnimation(c).frameName.c_str());
            int index = -1;
            if (frame)
            {
                // Channels of different sets that name the same frame must share one output, or
                // WritePose could not blend them together.
                const auto found = std::find(outputs.begin(), outputs.end(), &frame->TransformationMatrix);
                // For a new matrix this distance equals the current size, which is the index it
                // gets next. It is taken before push_back, which may invalidate the iterator.
                index = static_cast<int>(found - outputs.begin());
                if (found == outputs.end()) outputs.push_back(&frame->TransformationMatrix);
            }
            channelOutput[s].push_back(index);
        }
    }
    blends.resize(outputs.size());
}

bool D3DXAnimationController::SetTrackAnimationSet(UINT track, UINT setIndex)
{
    if (track >= TrackCount || setIndex >= sets.size()) return false;
    // Position, speed and weight stay as they were, so the new set starts at the old track
    // position unless the caller also sets that.
    tracks[track].set = static_cast<int>(setIndex);
    return true;
}

int D3DXAnimationController::GetTrackAnimationSet(UINT track) const
{
    return track < TrackCount ? tracks[track].set : -1;
}

bool D3DXAnimationController::SetTrackEnable(UINT track, BOOL enable)
{
    if (track >= TrackCount) return false;
    tracks[track].desc.Enable = enable ? TRUE : FALSE;
    return true;
}

bool D3DXAnimationController::SetTrackSpeed(UINT track, float speed)
{
    if (track >= TrackCount) return false;
    // A speed transition already under way overwrites this on the next advance, because it
    // computes from its stored start value.
    tracks[track].desc.Speed = speed;
    return true;
}

bool D3DXAnimationController::SetTrackWeight(UINT track, float weight)
{
    if (track >= TrackCount) return false;
    tracks[track].desc.Weight = weight;
    return true;
}

bool D3DXAnimationController::SetTrackPosition(UINT track, double position)
{
    if (track >= TrackCount) return false;
    tracks[track].desc.Position = position;
    return true;
}

bool D3DXAnimationController::GetTrackDesc(UINT track, D3DXTRACK_DESC* desc) const
{
    if (track >= TrackCount || !desc) return false;
    *desc = tracks[track].desc;
    return true;
}

bool D3DXAnimationController::KeyTrackEnable(UINT track, BOOL enable, double startTime)
{
    if (track >= TrackCount) return false;
    // The switch is carried as target 1 or 0 with no duration, and takes effect on the first
    // advance that reaches startTime.
    tracks[track].events.push_back(
        {Event::Kind::Enable, startTime, 0.0, enable ? 1.0f : 0.0f, 0.0f, false, D3DXTRANSITION_LINEAR});
    return true;
}

bool D3DXAnimationController::KeyTrackSpeed(UINT track, float newSpeed, double startTime, double duration,
                                            D3DXTRANSITION_TYPE type)
{
    if (track >= TrackCount) return false;
    // A negative duration becomes 0, which makes the change a jump at startTime.
    tracks[track].events.push_back(
        {Event::Kind::Speed, startTime, std::max(0.0, duration), newSpeed, 0.0f, false, type});
    return true;
}

bool D3DXAnimationController::KeyTrackWeight(UINT track, float newWeight, double startTime, double duration,
                                             D3DXTRANSITION_TYPE type)
{
    if (track >= TrackCount) return false;
    tracks[track].events.push_back(
        {Event::Kind::Weight, startTime, std::max(0.0, duration), newWeight, 0.0f, false, type});
    return true;
}

bool D3DXAnimationController::UnkeyAllTrackEvents(UINT track)
{
    if (track >= TrackCount) return false;
    // A transition cut off here leaves the speed or weight at the value it had reached.
    tracks[track].events.clear();
    return true;
}

void D3DXAnimationController::ResetTime()
{
    // At time 10 an event due at 12 becomes due at 2 on the reset clock, still two seconds away. A
    // running transition gets a negative start and carries on unbroken.
    for (Track& track : tracks)
        for (Event& event : track.events)
            event.start -= globalTime;
    globalTime = 0.0;
}

void D3DXAnimationController::RunEvents(Track& track)
{
    // The index moves on only when an event stays, since erasing shifts the next one into its
    // place. Events run in the order they were keyed, so of two changing the same value the later
    // keyed one wins.
    for (std::size_t i = 0; i < track.events.size();)
    {
        Event& event = track.events[i];
        if (globalTime < event.start)
        {
            ++i;
            continue;
        }
        bool done = true;
        if (event.kind == Event::Kind::Enable)
            track.desc.Enable = event.target != 0.0f ? TRUE : FALSE;
        else
        {
            float& value = event.kind == Event::Kind::Speed ? track.desc.Speed : track.desc.Weight;
            // The starting value is read when the event first falls due, not when it was keyed, so
            // earlier changes are taken into account.
            if (!event.begun)
            {
                event.from = value;
                event.begun = true;
            }
            float s = 1.0f;
            if (event.duration > 0.0 && globalTime < event.start + event.duration)
            {
                s = static_cast<float>((globalTime - event.start) / event.duration);
                done = false;
            }
            // The curve keeps 0 and 1 fixed, so the target is still met exactly in time. A quarter
            // of the way through, s = 0.25 becomes 0.15625.
            if (event.type == D3DXTRANSITION_EASEINEASEOUT) s = s * s * (3.0f - 2.0f * s);
            value = event.from + (event.target - event.from) * s;
        }
        if (done)
            track.events.erase(track.events.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

void D3DXAnimationController::AdvanceTime(double seconds)
{
    globalTime += seconds;
    for (Track& track : tracks)
    {
        // Events run before the position moves, so a track enabled in this step advances by the
        // whole step and one disabled in it does not advance.
        RunEvents(track);
        if (track.desc.Enable) track.desc.Position += seconds * track.desc.Speed;
    }
    WritePose();
}

void D3DXAnimationController::WritePose()
{
    // Zero marks an output no track has touched yet in this pass.
    for (Blend& blend : blends)
        blend.weight = 0.0f;
    for (const Track& track : tracks)
    {
        // Letting only positive weights through also keeps the divisor of share above zero.
        if (!track.desc.Enable || track.set < 0 || track.desc.Weight <= 0.0f) continue;
        const D3DXAnimationSet& set = sets[track.set];
        const double t = set.GetPeriodicPosition(track.desc.Position);
        for (UINT c = 0; c < set.GetNumAnimations(); ++c)
        {
            const int output = channelOutput[track.set][c];
            if (output < 0) continue;
            D3DXVECTOR3 scale, translation;
            D3DXQUATERNION rotation;
            set.GetSRT(c, t, &scale, &rotation, &translation);
            Blend& blend = blends[output];
            // Running weighted average: with weights 1 and 3 the second track gets 3 / (1 + 3) =
            // 0.75, leaving a quarter for the first. Only the ratio counts; weights need not add
            // up to 1.
            const float share = track.desc.Weight / (blend.weight + track.desc.Weight);
            // The first track is copied, because the stored values are left over from the previous
            // pass.
            if (blend.weight == 0.0f)
            {
                blend.scale = scale;
                blend.rotation = rotation;
                blend.translation = translation;
            }
            else
            {
                D3DXVec3Lerp(&blend.scale, &blend.scale, &scale, share);
                D3DXVec3Lerp(&blend.translation, &blend.translation, &translation, share);
                D3DXQuaternionSlerp(&blend.rotation, &blend.rotation, &rotation, share);
            }
            blend.weight += track.desc.Weight;
        }
    }
    // Frames no enabled track animates keep their last pose.
    for (std::size_t o = 0; o < outputs.size(); ++o)
    {
        const Blend& blend = blends[o];
        if (blend.weight == 0.0f) continue;
        D3DXMATRIX& m = *outputs[o];
        // This fills the whole matrix, so it comes before scale and translation. Vectors are rows
        // here: scaling the rows of the rotation applies scale first, then rotation, and the
        // fourth row moves the result.
        D3DXMatrixRotationQuaternion(&m, &blend.rotation);
        for (int column = 0; column < 3; ++column)
        {
            m.m[0][column] *= blend.scale.x;
            m.m[1][column] *= blend.scale.y;
            m.m[2][column] *= blend.scale.z;
        }
        m._41 = blend.translation.x;
        m._42 = blend.translation.y;
        m._43 = blend.translation.z;
    }
}
