// The committed levels and loading pictures: the level builder must reproduce them byte for
// byte from their sources, and the loading picture is drawn at the size it is fitted from.
#include "platform/os/Paths.h"
#include "states/LoadingPicture.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace
{
// Binary mode keeps line endings untouched, so the comparison is of exact bytes. A file that
// cannot be opened reads as an empty string, so a missing committed file shows up as a difference
// from any non-empty rebuilt one.
std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
} // namespace

TEST(LevelContent, TheLevelBuilderReproducesTheCommittedLevelsAndTheirList)
{
    // The process id keeps test processes running at the same time out of each other's folder.
    // Clearing it first matters because the loop below compares every file it finds there,
    // leftovers included.
    const fs::path out = fs::temp_directory_path() / ("qw_levels_rebuild_" + std::to_string(::getpid()));
    fs::remove_all(out);
    // The variable stops Python from leaving bytecode caches in the source tree, and the quotes
    // let the paths contain spaces.
    const std::string command = "PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 \"" + std::string(QW_SOURCE_DIR) +
                                "/tools/levels/build_levels.py\" \"" + out.string() + "\" --fixtures \"" +
                                (out / "fixtures").string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(out))
    {
        if (!entry.is_regular_file()) continue;
        ++files;
        const fs::path relative = fs::relative(entry.path(), out);
        // Output under "fixtures" gains a "levels" folder before the file name: "fixtures/a.xml"
        // is compared with "tests/fixtures/levels/a.xml". Other output keeps its relative path
        // inside the game folder.
        const fs::path committed = *relative.begin() == "fixtures"
                                       ? fs::path(QW_SOURCE_DIR) / "tests" / relative.parent_path() / "levels" /
                                             relative.filename()
                                       : fs::path(QW_GAME_DIR) / relative;
        // Comparing inside EXPECT_TRUE keeps whole file contents out of the failure message.
        EXPECT_TRUE(Read(entry.path()) == Read(committed)) << committed << " differs from its source; run tools/build-assets";
    }
    // Without a minimum count, a builder that wrote nothing would pass, since the loop would
    // compare nothing.
    EXPECT_GE(files, 3); // two levels and the list
    fs::remove_all(out);
}

TEST(LevelContent, TheLoadingPicturesAreDrawnForTheSizeTheyAreFittedFrom)
{
    for (const char* path : {LoadScreenTexture, LevelTransitTexture})
    {
        int width = 0, height = 0, channels = 0;
        const std::string file = os::ResolvePath(std::string(QW_GAME_DIR) + "/" + path);
        // stbi_info reads the dimensions without decoding the pixels.
        ASSERT_TRUE(stbi_info(file.c_str(), &width, &height, &channels)) << file;
        EXPECT_EQ(width, 1280) << file;
        EXPECT_EQ(height, 720) << file;
    }
}
