// The two characters played headless in the test yard (a flat meadow, Ridaz at x = 10, the rabbit
// 24 to its left) with input scripts, read back from state dumps.
#include "TestYard.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{
const char* const kRidaz = "SkinModel_Player_Ridaz";
const char* const kRabbit = "SkinModel_Player_Rabbit";

// Fixes the yard for the tests that need only a script; the keys test calls PlayYard itself
// because it also supplies a file.
YardRun Play(const std::string& name, const std::string& script, const std::vector<int>& dumpPasses,
             int frames)
{
    return PlayYard("character_yard", name, script, dumpPasses, frames);
}

// One character as a dump shows it.
struct Character
{
    // True only when position, angles and scale were all read; the numbers below mean something
    // only then.
    bool found = false;
    float x = 0.0f, y = 0.0f;
    float angleY = 0.0f;
    float scaleY = 0.0f;
    bool grounded = false;
    bool active = false; // its keyboard input has control
};

// Searches the text instead of parsing it, so it relies on the dump having no spaces around its
// colons and brackets. The first match in the entry wins.
bool ReadVector(const std::string& entry, const std::string& key, float out[3])
{
    const std::size_t at = entry.find("\"" + key + "\":[");
    // The 4 skips the two quotes, the colon and the bracket: for "scale" the numbers start 5 + 4 =
    // 9 characters after the match.
    return at != std::string::npos &&
           std::sscanf(entry.c_str() + at + key.size() + 4, "%f,%f,%f", &out[0], &out[1], &out[2]) == 3;
}

// The flag counts only if its "true" comes before the first closing brace after the object's name,
// so a flag of the same name in a later object is not taken for this one. A false flag, a missing
// flag and a missing object all give false. An object nested ahead of the flag would end the
// search early.
bool ReadFlag(const std::string& entry, const std::string& object, const std::string& key)
{
    const std::size_t at = entry.find("\"" + object + "\":{");
    return at != std::string::npos && entry.find("\"" + key + "\":true", at) < entry.find('}', at);
}

Character Find(const std::string& dump, const std::string& name)
{
    Character character;
    // The closing quote is part of the pattern, so a longer name that merely begins with this one
    // does not match.
    const std::size_t start = dump.find("{\"name\":\"" + name + "\"");
    if (start == std::string::npos) return character;
    // The entry runs up to the next object's name. Searching from start + 1 keeps it from finding
    // itself, which would give an empty entry; for the last object the search fails and substr
    // stops at the end of the dump.
    const std::string entry = dump.substr(start, dump.find("{\"name\":\"", start + 1) - start);
    float position[3], angles[3], scale[3];
    character.found = ReadVector(entry, "position", position) && ReadVector(entry, "angles", angles) &&
                      ReadVector(entry, "scale", scale);
    character.x = position[0];
    character.y = position[1];
    character.angleY = angles[1];
    character.scaleY = scale[1];
    character.grounded = ReadFlag(entry, "Jump", "grounded");
    character.active = ReadFlag(entry, "PlayerInput", "active");
    return character;
}
} // namespace

TEST(CharacterMoves, RunningRightForASecondMovesRightAndTurnsToFaceRight)
{
    // A tapped turns Ridaz to face left, then D is held for one second.
    const YardRun run =
        Play("chars_run", "20 key A down\n23 key A up\n45 key D down\n105 key D up\n", {44, 105}, 106);
    ASSERT_EQ(run.game.exitCode, 0) << run.game.output << run.game.errors;
    // Pass 44 is the last before D goes down, when the turn to the left from the tap on A must be
    // complete.
    const Character before = Find(run.dumps.at(44), kRidaz);
    const Character after = Find(run.dumps.at(105), kRidaz);
    ASSERT_TRUE(before.found && after.found) << run.dumps.at(105);
    EXPECT_FLOAT_EQ(before.angleY, 90.0f) << "facing left";
    EXPECT_FLOAT_EQ(after.angleY, 270.0f) << "facing right";
    EXPECT_GT(after.x, before.x + 40.0f);
    EXPECT_TRUE(after.grounded);
    // Ridaz starts at 10 and the rabbit 24 to its left, so 10 - 24 = -14.
    EXPECT_NEAR(Find(run.dumps.at(105), kRabbit).x, -14.0f, 0.5f) << "the other character stays where it is";
}

TEST(CharacterMoves, AJumpRisesAboveTwoCharacterHeightsAndLands)
{
    // The dumps are one pass before the press, 28 passes after it near the top of the jump, and 80
    // after it, when Ridaz is down again.
    const YardRun run = Play("chars_jump", "30 key SPACE down\n32 key SPACE up\n", {29, 58, 110}, 111);
    ASSERT_EQ(run.game.exitCode, 0) << run.game.output << run.game.errors;
    const Character standing = Find(run.dumps.at(29), kRidaz);
    const Character top = Find(run.dumps.at(58), kRidaz);
    const Character landed = Find(run.dumps.at(110), kRidaz);
    ASSERT_TRUE(standing.found && top.found && landed.found);
    EXPECT_TRUE(standing.grounded);
    // A jump rises about 37, so pass 58 has to lie within some 5 units of the peak; a change to
    // gravity or jump speed can move the peak away from it.
    EXPECT_GT(top.y, standing.y + 32.0f);
    EXPECT_FALSE(top.grounded);
    EXPECT_NEAR(landed.y, standing.y, 0.5f);
    EXPECT_TRUE(landed.grounded);
}

TEST(CharacterMoves, AfterMTheOtherCharacterRespondsAndTheFirstStandsStill)
{
    // The rabbit runs away from Ridaz, to the left.
    const YardRun run =
        Play("chars_switch", "20 key M down\n22 key M up\n40 key A down\n100 key A up\n", {39, 100}, 101);
    ASSERT_EQ(run.game.exitCode, 0) << run.game.output << run.game.errors;
    // Pass 39 lies between the two keys: control has already changed hands, but A is not yet down.
    const Character ridazBefore = Find(run.dumps.at(39), kRidaz);
    const Character ridazAfter = Find(run.dumps.at(100), kRidaz);
    const Character rabbitBefore = Find(run.dumps.at(39), kRabbit);
    const Character rabbitAfter = Find(run.dumps.at(100), kRabbit);
    ASSERT_TRUE(ridazAfter.found && rabbitAfter.found);
    EXPECT_FALSE(ridazBefore.active);
    EXPECT_TRUE(rabbitBefore.active);
    // A is held for 60 passes here, which would carry Ridaz well to the left if it still listened
    // to the keyboard.
    EXPECT_NEAR(ridazAfter.x, ridazBefore.x, 0.5f) << "Ridaz has handed control away";
    EXPECT_LT(rabbitAfter.x, rabbitBefore.x - 40.0f) << "the rabbit runs";
    EXPECT_FLOAT_EQ(rabbitAfter.angleY, 90.0f);
}

TEST(CharacterMoves, RidazLandingOnTheRabbitIsSprungHigherThanAnyJump)
{
    // A jump with a short push left carries Ridaz onto the rabbit's head.
    std::vector<int> passes;
    // The height of the bounce and the squash are brief and their exact passes are not fixed, so
    // the test samples every second pass and keeps the extremes. The last sample, 130, also serves
    // as the settled state.
    for (int pass = 60; pass <= 130; pass += 2)
        passes.push_back(pass);
    const YardRun run =
        Play("chars_spring", "30 key SPACE down\n31 key SPACE up\n33 key A down\n36 key A up\n", passes, 131);
    ASSERT_EQ(run.game.exitCode, 0) << run.game.output << run.game.errors;
    // 1 is the rabbit's full height, so if it is never squashed the value stays at 1 and the check
    // below fails.
    float highest = 0.0f, flattest = 1.0f;
    for (const auto& [pass, dump] : run.dumps)
    {
        highest = std::max(highest, Find(dump, kRidaz).y);
        flattest = std::min(flattest, Find(dump, kRabbit).scaleY);
    }
    EXPECT_GT(highest, 90.0f) << "a jump alone rises 37, a double jump about 70";
    EXPECT_LT(flattest, 0.7f) << "the spring squashes";
    EXPECT_FLOAT_EQ(Find(run.dumps.at(130), kRabbit).scaleY, 1.0f) << "and stands up again";
    // Being landed on must not shove the rabbit sideways from its start.
    EXPECT_NEAR(Find(run.dumps.at(130), kRabbit).x, -14.0f, 0.5f);
}

TEST(CharacterMoves, TheKeysFileRemapsRunningRightAndABadLineKeepsItsDefault)
{
    // Run right on the right arrow; the bad jump line leaves Space jumping.
    const std::string keys = "runRight RIGHT\njump NOSUCHKEY\n";
    // D is pressed first to show that the old key is dead, then the right arrow and Space are
    // tried, each in its own stretch of passes.
    const YardRun run = PlayYard("character_yard", "chars_keys",
                                 "20 key D down\n50 key D up\n60 key RIGHT down\n90 key RIGHT up\n"
                                 "100 key SPACE down\n102 key SPACE up\n",
                                 {19, 50, 60, 90, 110}, 111, {}, {{"keys.txt", keys}});
    ASSERT_EQ(run.game.exitCode, 0) << run.game.output << run.game.errors;
    // The bad line is the second of the file, so this also pins that the message counts lines from
    // 1.
    EXPECT_NE(run.game.output.find("keys.txt line 2: jump has no key called NOSUCHKEY; its action keeps its key"),
              std::string::npos)
        << run.game.output;
    // One string covers both keys, so the dump must list jump directly after runRight.
    EXPECT_NE(run.dumps.at(19).find("\"runRight\":\"RIGHT\",\"jump\":\"SPACE\""), std::string::npos)
        << run.dumps.at(19);
    // Each stretch is read as a pair: 19 and 50 around D, 60 and 90 around the right arrow, and
    // 110, ten passes after Space, against the standing height at 90.
    const Character start = Find(run.dumps.at(19), kRidaz), afterD = Find(run.dumps.at(50), kRidaz),
                    beforeRight = Find(run.dumps.at(60), kRidaz), afterRight = Find(run.dumps.at(90), kRidaz),
                    jumping = Find(run.dumps.at(110), kRidaz);
    ASSERT_TRUE(start.found && afterRight.found && jumping.found);
    EXPECT_NEAR(afterD.x, start.x, 0.5f) << "D runs no more";
    EXPECT_GT(afterRight.x, beforeRight.x + 20.0f) << "the right arrow runs right";
    EXPECT_GT(jumping.y, afterRight.y + 10.0f) << "Space still jumps";
}

TEST(CharacterMoves, WithoutAKeysFileTheGameWritesOneWithItsOwnKeysAndReadsThePlayersGamepads)
{
    const std::string folder = ScratchGameFolder("chars_keys_written");
    // A controller SDL does not know, in its database's format.
    WriteFile(folder + "/Data/gamecontrollerdb.txt",
              "# my pad\n03000000aaaa0000bbbb000000010000,Quillwick Test Pad,a:b0,b:b1,x:b2,y:b3,back:b6,start:b7,"
              "dpleft:h0.8,dpright:h0.2,dpup:h0.1,dpdown:h0.4,platform:Linux,\n");
    // A single frame is enough, as both the mappings and the keys file are dealt with by the time
    // it ends.
    const GameRun run = RunGame({"--data", folder, "--frames", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    // The count is 1 although the file has two lines: the one starting with # is not a mapping.
    EXPECT_NE(run.output.find("Gamepads: 1 controller mapping from Data/gamecontrollerdb.txt"), std::string::npos)
        << run.output;
    // The test never wrote this file, so whatever is read here came from the game.
    const std::string keys = ReadFile(folder + "/Data/keys.txt");
    // The line break in each entry makes the key match to its end, so "runLeft A" is not satisfied
    // by a longer key name beginning with A. The order of the lines is left open.
    for (const char* line : {"runLeft A\n", "runRight D\n", "jump SPACE\n", "lift N\n", "talk E\n", "switch M\n",
                             "cameraUp W\n", "cameraDown S\n", "cameraTracking F9\n", "pause ESCAPE\n"})
        EXPECT_NE(keys.find(line), std::string::npos) << line << " in\n" << keys;
}
