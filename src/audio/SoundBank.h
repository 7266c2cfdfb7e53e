// The small second sound system, created, updated and released by the system manager: it keeps
// sounds loaded under their file paths, loads each path once, and reports every result on
// standard output as "FMOD <what> ok!" or "FMOD <what> failed!". Nothing plays through it.
#pragma once

#include "platform/sound/Fmod.h"

#include <memory>
#include <string>
#include <vector>

struct SoundBankEntry
{
    std::string name; // the path it was loaded from
    FMOD::Sound* sound = nullptr;
    FMOD::Channel* channel = nullptr; // never filled by the bank
    bool playing = false;
    int kind = 1; // 1 = sample, 0 = stream
    float volume = 0.0f;
};

class SoundBank
{
  public:
    static constexpr int kSample = 1;
    static constexpr int kStream = 0;

    SoundBank() = default;
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;
    ~SoundBank();

    void Create();
    void Update();
    void Load(const std::string& path, FMOD_MODE mode, int kind, float volume);
    void Stop(const std::string& path);
    void Release();

    bool Initialised() const { return initialised; }
    const std::vector<std::unique_ptr<SoundBankEntry>>& Entries() const { return entries; }
    const SoundBankEntry* Find(const std::string& path) const;

    float lastSampleVolume = 0.0f;
    float lastStreamVolume = 0.0f;

  private:
    FMOD::System* system = nullptr;
    std::vector<std::unique_ptr<SoundBankEntry>> entries;
    bool initialised = false;
};

extern SoundBank soundBank;
