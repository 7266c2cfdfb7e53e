/*
 * Applies volume, pause and stop to a tree of channel groups. Effective values are worked out on
 * demand by climbing the parent links, while setters store the group's own value and then ask the
 * system to refresh. Groups keep no list of channels: membership is found by scanning the system's
 * channels.
 */
#include "platform/sound/Fmod.h"

#include <algorithm>
#include <cstring>

namespace FMOD
{
ChannelGroup::ChannelGroup(System* owner, std::string groupName, ChannelGroup* parentGroup)
    : system(owner), name(std::move(groupName)), parent(parentGroup)
{
}

// Volumes multiply up to the root: 0.5 inside a parent at 0.8 gives 0.4.
float ChannelGroup::EffectiveVolume() const
{
    return volume * (parent ? parent->EffectiveVolume() : 1.0f);
}
bool ChannelGroup::EffectivePaused() const
{
    return paused || (parent && parent->EffectivePaused());
}

bool ChannelGroup::Within(const ChannelGroup* group) const
{
    return this == group || (parent && parent->Within(group));
}

FMOD_RESULT ChannelGroup::release()
{
    if (!parent) return FMOD_ERR_INVALID_PARAM; // the master group lives as long as its system
    system->ForgetGroup(this);                  // deletes this group
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::setVolume(float newVolume)
{
    // Clamps to 0..1; NaN fails the comparison and becomes 0.
    volume = newVolume > 0.0f ? std::min(newVolume, 1.0f) : 0.0f;
    system->RefreshGroup(this);
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::getVolume(float* out)
{
    if (!out) return FMOD_ERR_INVALID_PARAM;
    *out = volume;
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::setPaused(bool newPaused)
{
    paused = newPaused;
    system->RefreshGroup(this);
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::getPaused(bool* out)
{
    if (!out) return FMOD_ERR_INVALID_PARAM;
    *out = paused;
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::stop()
{
    // Channels in nested groups stop too. Active must be tested first because a free channel has a
    // null group. Release leaves the vector itself unchanged, so the loop can continue.
    for (const std::unique_ptr<Channel>& channel : system->channels)
        if (channel->Active() && channel->group->Within(this)) channel->Release();
    return FMOD_OK;
}

// Counts direct members only, unlike stop, which includes nested groups.
FMOD_RESULT ChannelGroup::getNumChannels(int* count)
{
    if (!count) return FMOD_ERR_INVALID_PARAM;
    *count = static_cast<int>(std::count_if(system->channels.begin(), system->channels.end(),
                                            [this](const std::unique_ptr<Channel>& c)
                                            { return c->Active() && c->group == this; }));
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::getName(char* out, int length)
{
    if (!out || length <= 0) return FMOD_ERR_INVALID_PARAM;
    const size_t n = std::min(name.size(), static_cast<size_t>(length - 1));
    std::memcpy(out, name.data(), n);
    out[n] = '\0';
    return FMOD_OK;
}
} // namespace FMOD
