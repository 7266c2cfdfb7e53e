/*
 * Feeds scripted pad and mouse events to undrawn runs of the game and checks the input state found
 * in its JSON dumps. DumpsOf starts one run and returns one dump per requested pass; Member and
 * Mouse then cut single members out of that text. The cursor test starts its two runs itself,
 * since it compares the menu with a level. Most expectations compare the dump's text exactly, so
 * member order and number format count as well as the values.
 */
#include "GameRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Runs the script with a dump after each of the passes; returns the dumps in pass order.
std::vector<std::string> DumpsOf(const std::string& name, const std::string& script,
                                 const std::vector<int>& passes)
{
    const std::string folder = TestFolder(name);
    // The passes must be ascending and not empty: the last one sets the length of the run. Passes
    // count from 0, so a dump at pass 5 needs 6 frames.
    std::vector<std::string> args = {"--fixed-step",
                                     "0.02",
                                     "--no-draw",
                                     "--input",
                                     WriteFile(folder + "/script.txt", script),
                                     "--frames",
                                     std::to_string(passes.back() + 1)};
    for (const int pass : passes)
    {
        args.push_back("--dump-at");
        args.push_back(std::to_string(pass) + ":" + folder + "/" + std::to_string(pass) + ".json");
    }
    const GameRun run = RunGame(args);
    // EXPECT rather than ASSERT, because a fatal gtest assertion can only stand in a function that
    // returns void.
    EXPECT_EQ(run.exitCode, 0) << run.output << run.errors;
    std::vector<std::string> dumps;
    for (const int pass : passes)
        dumps.push_back(ReadFile(folder + "/" + std::to_string(pass) + ".json"));
    return dumps;
}

// The text of "key":value, the first member of that name in the dump.
std::string Member(const std::string& dump, const std::string& key)
{
    const std::string quoted = "\"" + key + "\":";
    const size_t at = dump.find(quoted);
    if (at == std::string::npos) return {};
    size_t end = at + quoted.size();
    // Depth counts the brackets opened inside the value. In "left":{"down":true,"word":1},"right"
    // the inner comma is at depth 1 and skipped; the one after the closing brace is at depth 0 and
    // ends the member. A closing bracket at depth 0 belongs to the enclosing object and ends it
    // too. Quotes are not tracked, so the value's strings must hold no brackets or commas.
    for (int depth = 0; end < dump.size(); ++end)
    {
        const char c = dump[end];
        if (c == '{' || c == '[')
            ++depth;
        else if ((c == '}' || c == ']') && depth-- == 0)
            break;
        else if (c == ',' && depth == 0)
            break;
    }
    return dump.substr(at, end - at);
}

// Narrows to the mouse member first, because names such as "position" occur elsewhere in the dump.
// The key must be the first of its name inside that member.
std::string Mouse(const std::string& dump, const std::string& key)
{
    return Member(Member(dump, "mouse"), key);
}
} // namespace

TEST(Input, ScriptedPadButtonReadsPressedInItsPassThenHeld)
{
    // The button is down in passes 2 and 3. Pass 2 has it in buttons but not yet in
    // previousButtons, which makes it pressed; pass 3 has it in both, which makes it held; pass 4
    // has it only in previousButtons, so neither list names it.
    const std::vector<std::string> dumps = DumpsOf("pad",
                                                   "2 pad A down\n"
                                                   "4 pad A up\n",
                                                   {1, 2, 3, 4, 5});
    const char* const expected[] = {
        "\"pad\":{\"connected\":true,\"buttons\":0,\"previousButtons\":0,\"pressed\":[],\"held\":[]}",
        "\"pad\":{\"connected\":true,\"buttons\":4096,\"previousButtons\":0,\"pressed\":[\"A\"],\"held\":[]}",
        "\"pad\":{\"connected\":true,\"buttons\":4096,\"previousButtons\":4096,\"pressed\":[],\"held\":["
        "\"A\"]}",
        "\"pad\":{\"connected\":true,\"buttons\":0,\"previousButtons\":4096,\"pressed\":[],\"held\":[]}",
        "\"pad\":{\"connected\":true,\"buttons\":0,\"previousButtons\":0,\"pressed\":[],\"held\":[]}",
    };
    for (size_t i = 0; i < dumps.size(); ++i)
        EXPECT_EQ(Member(dumps[i], "pad"), expected[i]) << dumps[i];
}

TEST(Input, ScriptedMouseMovesClicksAndWheelReachTheMouseState)
{
    const std::vector<std::string> dumps = DumpsOf("mouse",
                                                   "1 mouse move 200 150\n"
                                                   "2 mouse down left\n"
                                                   "3 mouse down right\n"
                                                   "3 wheel 120\n"
                                                   "4 mouse up left\n",
                                                   {1, 2, 3, 4});
    EXPECT_EQ(Mouse(dumps[0], "position"), "\"position\":[200,150]") << dumps[0];
    // The first pass of the click: down is already set while wasDown still shows the pass before.
    EXPECT_EQ(Mouse(dumps[1], "left"), "\"left\":{\"down\":true,\"wasDown\":false,\"word\":1}") << dumps[1];
    // The right button went down while the left one was held: never registered.
    EXPECT_EQ(Mouse(dumps[2], "left"), "\"left\":{\"down\":true,\"wasDown\":true,\"word\":15}") << dumps[2];
    EXPECT_EQ(Mouse(dumps[2], "right"), "\"right\":{\"down\":false,\"wasDown\":false,\"word\":0}")
        << dumps[2];
    EXPECT_EQ(Mouse(dumps[2], "wheelTotal"), "\"wheelTotal\":120") << dumps[2];
    EXPECT_EQ(Mouse(dumps[3], "left"), "\"left\":{\"down\":false,\"wasDown\":true,\"word\":6}") << dumps[3];
}

TEST(Input, TheGamesCursorShowsInTheMenuAndHidesInLevelPlay)
{
    const std::string folder = TestFolder("cursor");
    // Three frames are passes 0 to 2, so the dump comes from the last pass, one after the move.
    const GameRun menu = RunGame({"--fixed-step", "0.02", "--no-draw", "--frames", "3", "--input",
                                  WriteFile(folder + "/move.txt", "1 mouse move 320 200\n"), "--dump-at",
                                  "2:" + folder + "/menu.json"});
    ASSERT_EQ(menu.exitCode, 0) << menu.output << menu.errors;
    const GameRun level = RunGame({"--fixed-step", "0.02", "--no-draw", "--frames", "3", "--level", "1",
                                   "--dump-at", "2:" + folder + "/level.json"});
    ASSERT_EQ(level.exitCode, 0) << level.output << level.errors;

    const std::string inMenu = ReadFile(folder + "/menu.json");
    EXPECT_EQ(Mouse(inMenu, "cursor"), "\"cursor\":{\"position\":[320,200,-1],\"visible\":true}") << inMenu;
    const std::string inLevel = ReadFile(folder + "/level.json");
    // Settles that the level is really running; a hidden cursor in some other state would prove
    // nothing.
    ASSERT_NE(inLevel.find("\"states\":[\"GSLevel\"]"), std::string::npos) << inLevel;
    EXPECT_NE(Mouse(inLevel, "cursor").find("\"visible\":false"), std::string::npos) << inLevel;
}
