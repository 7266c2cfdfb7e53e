/*
 * Owns a separate FMOD system and the sounds loaded into it, each held in an entry keyed by its
 * path. Create must succeed before Load does anything; Update then ticks FMOD, and Release takes
 * it all down, sounds before system. The system pointer and the initialised flag carry the state
 * between these calls.
 */
#include "audio/SoundBank.h"

#include <cstdio>

namespace
{
FMOD_RESULT Log(FMOD_RESULT result, const char* what)
{
    std::printf("FMOD %s %s\n", what, result == FMOD_OK ? "ok!" : "failed!");
    return result;
}
} // namespace

SoundBank soundBank;

SoundBank::~SoundBank()
{
    // Released by the system manager's Free; this covers a bank that was never released.
    if (system) system->release();
}

void SoundBank::Create()
{
    if (system) return;
    Log(FMOD_System_Create(&system), "system creation");
    // Without a system, init is reported as failed too. When only init fails, system stays set but
    // initialised is false, so Load does nothing and a second Create returns at once.
    const FMOD_RESULT result = system ? system->init(32, FMOD_INIT_NORMAL, nullptr) : FMOD_ERR_UNINITIALIZED;
    initialised = Log(result, "system initialization") == FMOD_OK;
}

void SoundBank::Update()
{
    if (system) system->update();
}

const SoundBankEntry* SoundBank::Find(const std::string& path) const
{
    for (const std::unique_ptr<SoundBankEntry>& entry : entries)
        if (entry->name == path) return entry.get();
    return nullptr;
}

void SoundBank::Load(const std::string& path, FMOD_MODE mode, int kind, float volume)
{
    if (!initialised || Find(path)) return;
    auto entry = std::make_unique<SoundBankEntry>();
    entry->name = path;
    entry->kind = kind;
    entry->volume = volume;
    FMOD_RESULT result;
    if (kind == kSample)
    {
        result = Log(system->createSound(path.c_str(), mode, nullptr, &entry->sound), "create sound");
        lastSampleVolume = volume;
    }
    else
    {
        // Streams are opened looping; mode counts for samples only.
        result = Log(system->createStream(path.c_str(), FMOD_LOOP_NORMAL, nullptr, &entry->sound),
                     "create stream");
        lastStreamVolume = volume;
    }
    // Only successful loads are kept, so Release can rely on a non-null sound in each entry.
    if (result == FMOD_OK) entries.push_back(std::move(entry));
}

void SoundBank::Stop(const std::string& path)
{
    for (const std::unique_ptr<SoundBankEntry>& entry : entries)
        if (entry->name == path)
        {
            if (entry->channel) entry->channel->stop();
            return;
        }
}

void SoundBank::Release()
{
    while (!entries.empty())
    {
        const FMOD_RESULT result = entries.back()->sound->release();
        if (result != FMOD_OK)
        {
            std::printf("FMOD Error: %d Could not release %s\n", static_cast<int>(result),
                        entries.back()->name.c_str());
            // Stops at the first failure with that entry and the system still in place, so a later
            // Release carries on from there.
            return;
        }
        entries.pop_back();
    }
    if (!system) return;
    FMOD_RESULT result = system->close();
    if (result != FMOD_OK)
    {
        std::printf("FMOD Error: %d Could not close FMOD system\n", static_cast<int>(result));
        return;
    }
    result = system->release();
    system = nullptr;
    initialised = false;
    if (result != FMOD_OK)
        std::printf("FMOD Error: %d Could not release FMOD system\n", static_cast<int>(result));
}
