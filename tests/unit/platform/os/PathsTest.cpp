#include "platform/os/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

class PathResolver : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        root = fs::temp_directory_path() / ("qw_paths_" + std::to_string(::getpid()));
        fs::create_directories(root / "Art Assets" / "Textures" / "GOLD GUI ASSETS HERE");
        std::ofstream(root / "Art Assets" / "Textures" / "GOLD GUI ASSETS HERE" / "NextBtn.png") << "x";
    }
    void TearDown() override { fs::remove_all(root); }
    std::string Root() const { return root.string(); }
    fs::path root;
};

TEST_F(PathResolver, BackslashesBecomeSlashes)
{
    const std::string path = Root() + "\\Art Assets\\Textures\\GOLD GUI ASSETS HERE\\NextBtn.png";
    EXPECT_EQ(os::ResolvePath(path), Root() + "/Art Assets/Textures/GOLD GUI ASSETS HERE/NextBtn.png");
}

TEST_F(PathResolver, EachComponentFallsBackToCaseInsensitiveMatch)
{
    const std::string expected = Root() + "/Art Assets/Textures/GOLD GUI ASSETS HERE/NextBtn.png";
    EXPECT_EQ(os::ResolvePath(Root() + "\\art assets\\TEXTURES\\gold gui assets here\\NextBtn.PNG"), expected);
    EXPECT_TRUE(os::FileExists(Root() + "/ART ASSETS/textures/Gold Gui Assets Here/nextbtn.png"));
    FILE* file = os::OpenFile(Root() + "\\Art Assets\\textures\\GOLD GUI ASSETS HERE\\NEXTBTN.png", "rb");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
}

TEST_F(PathResolver, MissingFileKeepsFixedSeparatorsAndFailsToOpen)
{
    const std::string path = Root() + "\\Art Assets\\Missing\\Nothing.png";
    EXPECT_EQ(os::ResolvePath(path), Root() + "/Art Assets/Missing/Nothing.png");
    EXPECT_FALSE(os::FileExists(path));
    EXPECT_EQ(os::OpenFile(path, "rb"), nullptr);
}
