// The showcase command (tools/showcase/showcase.py) shoots the characters and the first level's
// world through the game's own renderer; its pictures must show them, not an empty or black frame.
#include "GameRunner.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

namespace
{
struct Picture
{
    int width = 0;
    int height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};

    const unsigned char* At(int x, int y) const { return pixels.get() + (size_t(y) * width + x) * 3; }
};

Picture Load(const std::string& path)
{
    Picture picture;
    int channels = 0;
    picture.pixels.reset(stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 3));
    return picture;
}

// The box of the pixels a test picks in the columns [x0, x1) and rows [y0, y1).
struct Found
{
    int count = 0;
    int left = 1 << 30, right = -1;
    int Width() const { return right - left + 1; }
};

template <typename Pick> Found Find(const Picture& picture, int x0, int x1, int y0, int y1, Pick pick)
{
    Found found;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            const unsigned char* p = picture.At(x, y);
            if (!pick(int(p[0]), int(p[1]), int(p[2]))) continue;
            ++found.count;
            found.left = std::min(found.left, x);
            found.right = std::max(found.right, x);
        }
    return found;
}

// Ridaz's fur: a blue nothing else in the scenes has.
bool RidazBlue(int r, int g, int b)
{
    return b > r + 50 && b > g + 50;
}

// The rabbit's warm white fur.
bool RabbitWhite(int r, int g, int b)
{
    return r > 185 && g > 165 && b > 145 && r >= g && g >= b - 4 && r - b < 70;
}

// Columns of the three poses of a line-up, left to right.
const int Thirds[4] = {0, 281, 519, 800};
} // namespace

TEST(Showcase, ThePicturesShowTheCharactersPosedAndTheLevelsWorld)
{
    const std::string out = TestFolder("showcase");
    const std::string command = "PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 '" + std::string(QW_SOURCE_DIR) +
                                "/tools/showcase/showcase.py' --game '" + QW_GAME_EXE +
                                "' --only ridaz --only rabbit --only scenery '" + out + "' >'" + out +
                                "/log.txt' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadFile(out + "/log.txt");

    for (const char* name : {"ridaz", "rabbit", "scenery"})
    {
        const Picture picture = Load(out + "/" + name + ".png");
        ASSERT_TRUE(picture.pixels) << name;
        ASSERT_EQ(picture.width, 800) << name;
        ASSERT_EQ(picture.height, 600) << name;
        // A sky and lit models everywhere: hardly a black pixel, and many colours.
        int black = 0;
        std::set<int> colours;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
            {
                const unsigned char* p = picture.At(x, y);
                if (std::max({p[0], p[1], p[2]}) < 20) ++black;
                colours.insert((p[0] / 32) * 64 + (p[1] / 32) * 8 + p[2] / 32);
            }
        EXPECT_LT(black, picture.width * picture.height / 200) << name << " has black holes";
        EXPECT_GT(colours.size(), 60u) << name << " is nearly flat";
    }

    const Picture ridaz = Load(out + "/ridaz.png");
    const Picture rabbit = Load(out + "/rabbit.png");
    ASSERT_TRUE(ridaz.pixels && rabbit.pixels);
    Found ridazPoses[3];
    for (int i = 0; i < 3; ++i)
    {
        ridazPoses[i] = Find(ridaz, Thirds[i], Thirds[i + 1], 0, 600, RidazBlue);
        EXPECT_GT(ridazPoses[i].count, 2000) << "Ridaz pose " << i << " is missing";
        // the rabbit stands on the grass below the trees
        EXPECT_GT(Find(rabbit, Thirds[i], Thirds[i + 1], 380, 480, RabbitWhite).count, 450)
            << "rabbit pose " << i << " is missing";
    }
    // floating, Ridaz beats his ears out to the sides; at rest they hang
    EXPECT_GT(ridazPoses[2].Width(), ridazPoses[0].Width() * 13 / 10);
}
