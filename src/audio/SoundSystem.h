// All of the game's sound: the effects and music tracks of the sound list, played by name.
// Effects play once, at their list volume times the effects volume, and rest for their
// cool-down before they may play again; music tracks loop until stopped. Unknown names are
// ignored by every operation that takes one.
#pragma once

#include "platform/sound/Fmod.h"

#include <map>
#include <string>

struct SoundEffect
{
    std::string name;
    std::string filename;
    float volume = 1.0f;
    FMOD::Sound* sound = nullptr; // null when the file could not be opened
    float cooldown = 0.0f;
    float cooldownRemaining = 0.0f; // seconds; may go below 0
};

struct MusicTrack
{
    std::string name;
    std::string filename;
    float volume = 1.0f;
    FMOD::Sound* sound = nullptr;
    FMOD::Channel* channel = nullptr; // null while the track is not playing
};

// Opens the audio device (the no-sound output without one) and loads "Sound Assets/SoundList.xml".
// True when both worked; without them the game runs on silently.
bool InitSound();
void UpdateSound();
void ShutdownSound();

void PlayEffect(const std::string& name);
void PlayMusic(const std::string& name);
void StopMusic(const std::string& name);
void StopAllMusic();

// Both clamp to 0..1. Music already playing changes loudness at once; effects already playing keep theirs.
void SetEffectsVolume(float volume);
void SetMusicVolume(float volume);
float GetEffectsVolume();
float GetMusicVolume();

// Reads a sound list into the maps (InitSound calls it with the game's list); false when the
// file cannot be read.
bool LoadSoundList(const std::string& path);
// As LoadSoundList, from the list's text; path names it in messages.
bool LoadSoundListText(const std::string& text, const std::string& path);
const std::map<std::string, SoundEffect>& SoundEffects();
const std::map<std::string, MusicTrack>& MusicTracks();
FMOD::System* SoundSystemHandle();

class JsonWriter;
// The state dump's sound members: "musicVolume", "effectsVolume" and "musicPlaying" (the
// names of the tracks that have a channel).
void DumpSound(JsonWriter& json);
