/*
 * Checks the order of the game's start-up and shutdown steps from the stage table alone. The test
 * runs none of the steps: it reads which rows have an up step and which have a down step, collects
 * their names, and compares both lists with the ones written out here.
 */
#include "app/Game.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The game comes up and goes down in a fixed order: the graphics device before anything that
// draws, meshes and textures released while the window's context exists, the factories last.
TEST(GameStages, StartUpRunsTopDownAndShutdownBottomUpInTheGamesOrder)
{
    // The up names are taken in table order, while each down name goes in at the front, so the
    // last row with a down step comes first in the shutdown list.
    std::vector<std::string> up, down;
    for (const GameStage& stage : GameStages())
    {
        // A row may have only one of the two steps and then appears in one list only: "screen
        // size" has nothing to undo, and "component factory" is only ever taken down.
        if (stage.up) up.push_back(stage.what);
        if (stage.down) down.insert(down.begin(), stage.what);
    }
    // The same name may come from two rows. "window" starts before "frame drawing" and also ends
    // before it, which a single row for each could not give, because the reversal would put "frame
    // drawing" first.
    const std::vector<std::string> startUp = {"platform",
                                              "screen size",
                                              "sound",
                                              "window",
                                              "window procedure",
                                              "frame drawing",
                                              "debug keys and cursor ray",
                                              "system manager and graphics device",
                                              "game-state manager",
                                              "saved progress",
                                              "key bindings",
                                              "broad phase",
                                              "level list",
                                              "debug drawer",
                                              "particle quads",
                                              "timers",
                                              "UI manager",
                                              "component types",
                                              "level selection",
                                              "loading screen",
                                              "pause menu pictures",
                                              "game states",
                                              "state dump",
                                              "first state"};
    // Read from the bottom, this is the table order of the rows with a down step. The two
    // factories therefore stand above "platform" in the table, although they have no part in
    // start-up.
    const std::vector<std::string> shutdown = {"timers",
                                               "game states",
                                               "system manager release",
                                               "UI sprites",
                                               "overlay text",
                                               "level parser",
                                               "render manager",
                                               "object manager",
                                               "shader manager",
                                               "window",
                                               "system manager",
                                               "frame-rate controller",
                                               "collision manager",
                                               "console",
                                               "light manager",
                                               "UI",
                                               "UI manager",
                                               "debug drawer",
                                               "texture manager",
                                               "text manager",
                                               "meshes",
                                               "saved-progress manager",
                                               "pair manager",
                                               "level list manager",
                                               "particle quads",
                                               "system manager and graphics device",
                                               "debug keys and cursor ray",
                                               "frame drawing",
                                               "sound",
                                               "platform",
                                               "widget factory",
                                               "component factory"};
    // Whole lists are compared, so a stage that is added, renamed or moved fails here until the
    // expected order is changed with it.
    EXPECT_EQ(up, startUp);
    EXPECT_EQ(down, shutdown);
}
