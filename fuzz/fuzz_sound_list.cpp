// The sound list "Sound Assets/SoundList.xml", without a sound device (as a headless run).
#include "FuzzQuiet.h"
#include "audio/SoundSystem.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzQuiet();
    LoadSoundListText(std::string(reinterpret_cast<const char*>(data), size), "SoundList.xml");
    ShutdownSound();
    return 0;
}
