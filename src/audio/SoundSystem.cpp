/*
 * Plays the game's effects and music through one FMOD system, with its data in a single file-local
 * state. InitSound opens the device and parses the sound list into two maps keyed by name, one for
 * effects and one for music. PlayEffect and PlayMusic look names up there, and UpdateSound has to
 * run every pass to count the cool-downs down and let FMOD do its work. A sound that cannot be
 * opened keeps its entry with a null pointer. ShutdownSound releases the system and empties both
 * maps.
 */
#include "audio/SoundSystem.h"

#include "core/StateDump.h"
#include "platform/os/Paths.h"
#include "platform/os/Platform.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
struct SoundState
{
    FMOD::System* system = nullptr;
    FMOD::ChannelGroup* masterGroup = nullptr;
    unsigned version = 0;
    int driverCount = 0;
    FMOD_CAPS driverCaps = 0;
    FMOD_SPEAKERMODE speakerMode = FMOD_SPEAKERMODE_STEREO;
    std::map<std::string, SoundEffect> effects;
    std::map<std::string, MusicTrack> music;
    float effectsVolume = 0.8f;
    float musicVolume = 0.8f;
    unsigned lastTicks = 0;
    FMOD_VECTOR listenerPosition{0, 0, 0};
};

SoundState state;

constexpr const char* kSoundList = "Sound Assets/SoundList.xml";
constexpr FMOD_MODE kMusicMode = FMOD_LOOP_NORMAL | FMOD_2D | FMOD_SOFTWARE | FMOD_CREATESTREAM; // 0xCA
constexpr FMOD_MODE kEffectMode = FMOD_LOOP_NORMAL | FMOD_3D | FMOD_SOFTWARE;                    // 0x52

// NaN fails the first comparison and gives 0.
float Clamp01(float value)
{
    return value > 0.0f ? (value > 1.0f ? 1.0f : value) : 0.0f;
}

// Sets FMOD up in the order it demands: output, speaker mode, buffer and format are chosen before
// init. state.system is stored before the later checks, so after a failure part way ShutdownSound
// still has the system to release.
bool OpenDevice()
{
    FMOD::System* system = nullptr;
    if (FMOD_System_Create(&system) != FMOD_OK) return false;
    state.system = system;
    if (system->getVersion(&state.version) != FMOD_OK || state.version < 0x00044003) return false;
    if (system->getNumDrivers(&state.driverCount) != FMOD_OK) return false;
    if (state.driverCount == 0)
    {
        // Without a driver the no-sound output still lets init go ahead, so the list can load and
        // the rest of the code runs as usual.
        if (system->setOutput(FMOD_OUTPUTTYPE_NOSOUND) != FMOD_OK) return false;
    }
    else
    {
        if (system->getDriverCaps(0, &state.driverCaps, nullptr, &state.speakerMode) != FMOD_OK) return false;
        if (system->setSpeakerMode(state.speakerMode) != FMOD_OK) return false;
        // Emulated hardware gets a longer mixing buffer, ten blocks of 1024 samples, which costs
        // latency but guards against stutter.
        if ((state.driverCaps & FMOD_CAPS_HARDWARE_EMULATED) && system->setDSPBufferSize(1024, 10) != FMOD_OK)
            return false;
        char name[256] = {};
        system->getDriverInfo(0, name, sizeof name, nullptr);
        if (std::strstr(name, "SigmaTel") &&
            system->setSoftwareFormat(48000, FMOD_SOUND_FORMAT_PCMFLOAT, 0, 0, FMOD_DSP_RESAMPLER_LINEAR) !=
                FMOD_OK)
            return false;
    }
    if (system->init(128, FMOD_INIT_NORMAL, nullptr) != FMOD_OK) return false;
    return system->getMasterChannelGroup(&state.masterGroup) == FMOD_OK;
}

// One list entry by its five attributes. Without a name or a file it is skipped; a missing
// number reads as volume 1, cool-down 0, not streamed.
void ReadEntry(const tinyxml2::XMLElement* entry, const std::string& path)
{
    const char* filename = entry->Attribute("filename");
    const char* name = entry->Attribute("name");
    if (!filename || !name)
    {
        std::printf("%s: line %d: a sound without \"%s\" is skipped\n", path.c_str(), entry->GetLineNum(),
                    filename ? "name" : "filename");
        return;
    }
    const char* volumeText = entry->Attribute("volume");
    const char* cooldownText = entry->Attribute("cooldown");
    const char* streamText = entry->Attribute("stream");
    // NaN and infinity are no volume or time: they read as the defaults.
    const auto finiteOr = [](const char* text, double fallback) {
        // atof gives 0 for text that is no number, so volume="loud" reads as 0, while a missing
        // volume reads as 1.
        const double value = text ? std::atof(text) : fallback;
        return std::isfinite(value) ? value : fallback;
    };
    const float volume = Clamp01(static_cast<float>(finiteOr(volumeText, 1.0)));
    const float cooldown = static_cast<float>(std::clamp(finiteOr(cooldownText, 0.0), 0.0, 3600.0));
    const bool stream = std::atoi(streamText ? streamText : "0") != 0;

    FMOD::Sound* sound = nullptr;
    if (stream)
    {
        if (state.music.count(name)) return; // the first entry of a name wins
        // On failure, or with no system, sound stays null and the track is registered all the
        // same, so its name is known and a later duplicate is still ignored.
        if (state.system && state.system->createSound(filename, kMusicMode, nullptr, &sound) != FMOD_OK)
            std::printf("%s: line %d: music \"%s\" could not be opened from %s, it stays silent\n", path.c_str(),
                        entry->GetLineNum(), name, filename);
        state.music.emplace(name, MusicTrack{name, filename, volume, sound, nullptr});
    }
    else
    {
        if (state.effects.count(name)) return;
        if (state.system && state.system->createSound(filename, kEffectMode, nullptr, &sound) != FMOD_OK)
            std::printf("%s: line %d: sound \"%s\" could not be loaded from %s, it stays silent\n", path.c_str(),
                        entry->GetLineNum(), name, filename);
        state.effects.emplace(name, SoundEffect{name, filename, volume, sound, cooldown, 0.0f});
    }
}

// Clearing the channel matters as much as the stop: PlayMusic, SetMusicVolume and DumpSound take a
// non-null channel as the sign of a started track.
void StopTrack(MusicTrack& track)
{
    if (!track.channel) return;
    track.channel->stop();
    track.channel = nullptr;
}
} // namespace

bool LoadSoundList(const std::string& path)
{
    std::string text, why;
    if (!os::FileExists(path))
    {
        std::printf("Sound list %s not found: the game runs without sound\n", path.c_str());
        return false;
    }
    if (!os::ReadRegularFile(os::ResolvePath(path), text, why))
    {
        std::printf("Sound list %s %s: the game runs without sound\n", path.c_str(), why.c_str());
        return false;
    }
    return LoadSoundListText(text, path);
}

bool LoadSoundListText(const std::string& text, const std::string& path)
{
    tinyxml2::XMLDocument document;
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS)
    {
        std::printf("Sound list %s could not be read: %s\n", path.c_str(), document.ErrorStr());
        return false;
    }
    const tinyxml2::XMLElement* root = document.RootElement();
    if (!root) return false;
    // Starts at the first Sound child and then takes every later sibling element, whatever its
    // tag. A list without a Sound child still counts as read and leaves the maps as they were.
    const tinyxml2::XMLElement* first = root->FirstChildElement("Sound");
    for (const tinyxml2::XMLElement* entry = first; entry; entry = entry->NextSiblingElement())
        ReadEntry(entry, path);
    return true;
}

bool InitSound()
{
    const bool opened = OpenDevice();
    // Headless runs have no sound by design; elsewhere a missing device is worth one line.
    FMOD_OUTPUTTYPE output = FMOD_OUTPUTTYPE_NOSOUND;
    // opened is tested first because state.system may be null when OpenDevice failed.
    if (!os::IsHeadless() && (!opened || state.system->getOutput(&output) != FMOD_OK ||
                              output == FMOD_OUTPUTTYPE_NOSOUND))
        std::printf("Sound: no sound device found, the game runs without sound\n");
    if (!opened) return false;
    return LoadSoundList(kSoundList);
}

void UpdateSound()
{
    const unsigned now = os::GetTicks();
    // Unsigned subtraction stays right when the tick counter wraps: from 4294967290 to 4 gives 10
    // ticks, or 0.01 s.
    const float elapsed = static_cast<float>(now - state.lastTicks) * 0.001f;
    state.lastTicks = now;
    // Runs even without a system, so cool-downs pass the same way in silence. With 0.5 s set, a
    // 0.3 s pass leaves 0.2 and PlayEffect still refuses; the next one leaves -0.1 and the effect
    // may play.
    for (auto& [name, effect] : state.effects)
        effect.cooldownRemaining -= elapsed;
    if (!state.system) return;
    const FMOD_VECTOR forward{0, 0, 1};
    const FMOD_VECTOR up{0, 1, 0};
    state.system->set3DListenerAttributes(0, &state.listenerPosition, nullptr, &forward, &up);
    state.system->update();
}

// The maps must be emptied: a later InitSound would otherwise find the old names taken and keep
// pointers into the released system. The two volumes survive.
void ShutdownSound()
{
    if (state.system) state.system->release();
    state.system = nullptr;
    state.masterGroup = nullptr;
    // The released system took every sound and channel with it.
    state.effects.clear();
    state.music.clear();
}

void PlayEffect(const std::string& name)
{
    const auto found = state.effects.find(name);
    if (found == state.effects.end()) return;
    SoundEffect& effect = found->second;
    if (effect.cooldownRemaining > 0.0f) return;
    FMOD::Channel* channel = nullptr;
    // Starts paused so that volume and loop count are in place before anything is heard. A list
    // volume of 0.5 at effects volume 0.8 plays at 0.4.
    if (state.system && state.system->playSound(FMOD_CHANNEL_FREE, effect.sound, true, &channel) == FMOD_OK)
    {
        channel->setVolume(effect.volume * state.effectsVolume);
        // The sound was created with FMOD_LOOP_NORMAL; a loop count of 0 makes it play just once.
        channel->setLoopCount(0);
        channel->setPaused(false);
    }
    // Set even when nothing could be played, so the timing does not depend on a device.
    effect.cooldownRemaining = effect.cooldown;
}

void PlayMusic(const std::string& name)
{
    const auto found = state.music.find(name);
    if (found == state.music.end()) return;
    MusicTrack& track = found->second;
    if (track.channel)
    {
        bool paused = false;
        // A channel that still answers means the track is already on: it is resumed if paused, but
        // not restarted.
        if (track.channel->getPaused(&paused) == FMOD_OK)
        {
            if (paused) track.channel->setPaused(false);
            return;
        }
        track.channel = nullptr; // the channel is gone (the stream broke): start again
    }
    FMOD::Channel* channel = nullptr;
    if (!state.system || state.system->playSound(FMOD_CHANNEL_FREE, track.sound, true, &channel) != FMOD_OK)
        return;
    track.channel = channel;
    channel->setVolume(track.volume * state.musicVolume);
    channel->setPosition(0, FMOD_TIMEUNIT_PCMBYTES);
    channel->setLoopCount(-1);
    channel->setPaused(false);
}

void StopMusic(const std::string& name)
{
    const auto found = state.music.find(name);
    if (found != state.music.end()) StopTrack(found->second);
}

void StopAllMusic()
{
    for (auto& [name, track] : state.music)
        StopTrack(track);
}

void SetEffectsVolume(float volume)
{
    state.effectsVolume = Clamp01(volume);
}

void SetMusicVolume(float volume)
{
    state.musicVolume = Clamp01(volume);
    for (auto& [name, track] : state.music)
    {
        bool paused = false;
        // getPaused also tells whether the channel still lives; a dead one is left alone here and
        // replaced by the next PlayMusic.
        if (track.channel && track.channel->getPaused(&paused) == FMOD_OK && !paused)
            track.channel->setVolume(track.volume * state.musicVolume);
    }
}

float GetEffectsVolume()
{
    return state.effectsVolume;
}
float GetMusicVolume()
{
    return state.musicVolume;
}

const std::map<std::string, SoundEffect>& SoundEffects()
{
    return state.effects;
}
const std::map<std::string, MusicTrack>& MusicTracks()
{
    return state.music;
}
// Null until OpenDevice has made a system and again after ShutdownSound, which does the releasing;
// callers must not use the pointer beyond that.
FMOD::System* SoundSystemHandle()
{
    return state.system;
}

void DumpSound(JsonWriter& json)
{
    // Volumes move in tenths: six decimals print 0.8 rather than the float's 0.800000012.
    auto rounded = [](float value) { return std::round(static_cast<double>(value) * 1e6) / 1e6; };
    json.Field("musicVolume", rounded(state.musicVolume));
    json.Field("effectsVolume", rounded(state.effectsVolume));
    json.BeginArray("musicPlaying");
    // A std::map iterates in key order, so the names come out sorted however the tracks were
    // started.
    for (const auto& [name, track] : state.music)
        if (track.channel) json.Value(name);
    json.EndArray();
}
