// The sun of a level casts a shadow: a crate on the ground, lit from the front left, seen through
// the level's camera, with and without the crate, at both graphics qualities.
#include "GameRunner.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <string>
#include <vector>

namespace
{
// The settings hold one level: its name matches the yard.xml that Yard writes, and its order is
// the 1 passed to --level.
const char* const kLevelSettings = "<Levels>\n  <Level name=\"yard\" order=\"1\" globalAmbient=\"0.35\" "
                                   "bgMusic=\"Level1BGM\"/>\n</Levels>\n";

// The light falls 0.8 for each 1 it moves along x and 0.5 along z, so a point at height 8 throws
// its shadow 10 to +x and 5 to +z on the ground at y 0.
const char* const kCameraAndSun = R"(
  <GameObject name="Camera">
    <Component type="Transform"><Position x="0" y="80" z="-120"/><Rotate x="0.22" y="0" z="0"/></Component>
    <Component type="CameraBase"><Camera type="3"/><CameraProjection type="1"/><FOV value="45"/>
      <NearPlane value="1"/><FarPlane value="1000"/></Component>
  </GameObject>
  <GameObject name="Sun">
    <Component type="Transform"><Position x="0" y="0" z="0"/></Component>
    <Component type="DirectLight"><Direction x="1" y="-0.8" z="0.5"/><Color r="1" g="0.95" b="0.85" a="1"/></Component>
  </GameObject>
  <GameObject name="Ground">
    <Component type="Transform"><Position x="0" y="0" z="0"/></Component>
    <Component type="Renderable"><Mesh name="static_ground_large.x"/><DrawLayer drawLayer="World"/></Component>
  </GameObject>
)";

const char* const kCrate = R"(
  <GameObject name="Crate">
    <Component type="Transform"><Position x="-15" y="0" z="-10"/></Component>
    <Component type="Renderable"><Mesh name="static_crate.x"/><DrawLayer drawLayer="World"/></Component>
  </GameObject>
)";

// One screenshot as rows of four-byte RGBA pixels; width stays 0 when its file was never written.
struct Picture
{
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    // x and y must lie inside the picture. In one 800 wide, At(2, 1) points to byte (800 + 2) * 4
    // = 3208, and the pointer lasts only as long as rgba is unchanged.
    const unsigned char* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// The frame of pass 10 of the yard, with or without the crate, at a quality.
Picture Yard(bool withCrate, const std::string& quality)
{
    // Crate and quality are both in the name, so the four runs share neither a game folder nor a
    // screenshot.
    const std::string name = std::string(withCrate ? "yard_crate_" : "yard_empty_") + quality;
    const std::string folder = ScratchGameFolder(name);
    WriteFile(folder + "/Data/Settings/LevelSetting.xml", kLevelSettings);
    WriteFile(folder + "/Data/yard.xml",
              std::string("<Level>") + kCameraAndSun + (withCrate ? kCrate : "") + "</Level>\n");
    const std::string shot = TestFolder("lighting") + "/" + name + ".png";
    const GameRun run = RunGame({"--data", folder, "--level", "1", "--fixed-step", "0.02", "--no-draw",
                                 "--frames", "12", "--screenshot-at", "10:" + shot, "--quality", quality});
    // This can't be an ASSERT, which needs a function returning void; the output is reported and
    // the picture is still tried.
    EXPECT_EQ(run.exitCode, 0) << run.output << run.errors;
    Picture picture;
    int channels = 0;
    // The last 4 asks for RGBA whatever the file holds, so the size copied below is width * height
    // * 4; channels gets the file's own count and goes unused.
    unsigned char* pixels = stbi_load(shot.c_str(), &picture.width, &picture.height, &channels, 4);
    if (!pixels) return picture;
    picture.rgba.assign(pixels, pixels + static_cast<size_t>(picture.width) * picture.height * 4);
    stbi_image_free(pixels);
    return picture;
}

// Green must beat both red and blue and pass 40, so greys and near-black pixels don't count as
// ground.
bool Green(const unsigned char* p)
{
    return p[1] > p[0] && p[1] > p[2] && p[1] > 40;
}
} // namespace

TEST(Lighting, TheSunCastsTheCratesShadowOnTheGroundAwayFromItselfAtEitherQuality)
{
    for (const char* quality : {"low", "high"})
    {
        SCOPED_TRACE(quality);
        const Picture crate = Yard(true, quality);
        const Picture empty = Yard(false, quality);
        ASSERT_EQ(crate.width, 800);
        ASSERT_EQ(empty.width, 800);

        // Shadow: ground that stays green but darker. Crate: ground turned brown.
        int shadowCount = 0, crateCount = 0;
        double shadowX = 0, crateX = 0;
        for (int y = 0; y < crate.height; ++y)
            for (int x = 0; x < crate.width; ++x)
            {
                const unsigned char* with = crate.At(x, y);
                const unsigned char* without = empty.At(x, y);
                // Only pixels that show ground in the empty yard are compared.
                if (!Green(without)) continue;
                // Ground of green 120 counts as shadowed when it drops below 90 but stays above
                // 24.
                if (Green(with) && with[1] < 0.75 * without[1] && with[1] > 0.2 * without[1])
                {
                    ++shadowCount;
                    shadowX += x;
                }
                else if (with[0] > with[1])
                {
                    ++crateCount;
                    crateX += x;
                }
            }
        // Stopping here keeps the crate's mean x from dividing by zero. With no shadow pixels the
        // other mean is NaN, and the last comparison fails too.
        ASSERT_GT(crateCount, 2000) << "the crate is in view";
        EXPECT_GT(shadowCount, 2000) << "its shadow darkens the ground";
        // The light comes from the left (-x), so the shadow lies to the crate's right.
        EXPECT_GT(shadowX / shadowCount, crateX / crateCount + 20.0);
    }
}
