/*
 * Opens a sound file with libsndfile, checks what its header claims, and decodes it to 16-bit
 * samples. Open has to succeed first; until then Read returns 0. ReadAll is a single Read over the
 * whole file, while a stream reads piece by piece, and cursor spares a seek when pieces follow one
 * another.
 */
#include "platform/sound/SoundFile.h"

#include "platform/os/Paths.h"

#include <sys/stat.h>

#include <cstdio>

#include <sndfile.h>

#include <limits>

namespace FMOD::detail
{
SoundFile::~SoundFile()
{
    if (file) sf_close(static_cast<SNDFILE*>(file));
}

FMOD_RESULT SoundFile::Open(const std::string& path)
{
    const std::string resolved = os::ResolvePath(path);
    if (!os::FileExists(resolved)) return FMOD_ERR_FILE_NOTFOUND;
    std::string why;
    if (!os::IsRegularFile(resolved, why))
    {
        std::printf("%s %s: not opened\n", path.c_str(), why.c_str());
        return FMOD_ERR_FILE_BAD;
    }
    struct stat status;
    const long long bytes = ::stat(resolved.c_str(), &status) == 0 ? static_cast<long long>(status.st_size) : 0;
    SF_INFO info{};
    SNDFILE* opened = sf_open(resolved.c_str(), SFM_READ, &info);
    if (!opened) return FMOD_ERR_FORMAT;
    // A file of 100000 bytes may claim (100000 + 4096) * 64 = 6662144 samples, or 3331072 stereo
    // frames. The int limit is tested first, so the product cannot overflow and the frame count
    // fits in unsigned.
    if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0 || info.frames < 0 ||
        info.frames > std::numeric_limits<int>::max() ||
        // A header may claim any length; even OGG Vorbis does not pack 64 samples into one byte,
        // so a longer claim is a broken file, not a reason to allocate gigabytes.
        info.frames * info.channels > (bytes + 4096) * 64)
    {
        std::printf("%s: its header claims %lld frames in %lld bytes, not read\n", path.c_str(),
                    static_cast<long long>(info.frames), bytes);
        sf_close(opened);
        return FMOD_ERR_FORMAT;
    }
    file = opened;
    channels = info.channels;
    sampleRate = info.samplerate;
    frames = static_cast<unsigned>(info.frames);
    cursor = 0;
    return FMOD_OK;
}

FMOD_RESULT SoundFile::ReadAll(std::vector<int16_t>& samples)
{
    samples.assign(static_cast<size_t>(frames) * channels, 0);
    const unsigned got = Read(0, frames, samples.data());
    // On a short read the vector and frames shrink to what was decoded, so the two still agree
    // when the error is returned.
    if (got < frames)
    {
        samples.resize(static_cast<size_t>(got) * channels);
        frames = got;
        return FMOD_ERR_FILE_BAD;
    }
    return FMOD_OK;
}

unsigned SoundFile::Read(unsigned start, unsigned count, int16_t* out)
{
    if (!file || start >= frames) return 0;
    SNDFILE* handle = static_cast<SNDFILE*>(file);
    if (start != cursor)
    {
        if (sf_seek(handle, start, SEEK_SET) < 0) return 0;
        cursor = start;
    }
    // Written as a subtraction so it cannot overflow, start being below frames: with 1000 frames,
    // start 900 and count 500, 100 are read.
    if (count > frames - start) count = frames - start;
    const sf_count_t got = sf_readf_short(handle, out, count);
    if (got <= 0) return 0;
    cursor += static_cast<unsigned>(got);
    return static_cast<unsigned>(got);
}
} // namespace FMOD::detail
