/*
 * Feeds text to the key bindings parser and checks both results: the table of keys and the list of
 * problems. The formatter is then checked by parsing what it wrote and by comparing the default
 * table with its exact text. A bad line costs only itself, as the lines after it are still read.
 */
#include "input/KeyBindings.h"

#include "platform/os/Win32.h"

#include <gtest/gtest.h>

namespace
{
TEST(KeyBindings, EachGoodLineBindsItsActionAndEachBadLineIsReportedAndKeepsTheDefault)
{
    std::vector<std::string> problems;
    const KeyBindings keys = ParseKeyBindings("# mine\n"
                                              "runRight RIGHT\r\n"
                                              "runLeft LEFT\n"
                                              "\n"
                                              "jump\n"
                                              "lift NOSUCHKEY\n"
                                              "fly F\n"
                                              "runRight L\n"
                                              "switch M N\n"
                                              "talk f13\n"
                                              "pause F12\n"
                                              "\x01\xfe 1\n",
                                              problems);
    // The later line giving runRight the key L is refused, so the first binding wins and no
    // default comes back.
    EXPECT_EQ(keys.Key(PlayerAction::RunRight), VK_RIGHT);
    EXPECT_EQ(keys.Key(PlayerAction::RunLeft), VK_LEFT);
    EXPECT_EQ(keys.Key(PlayerAction::Pause), VK_F12);
    EXPECT_EQ(keys.Key(PlayerAction::Jump), VK_SPACE);
    EXPECT_EQ(keys.Key(PlayerAction::Lift), 'N');
    EXPECT_EQ(keys.Key(PlayerAction::Switch), 'M');
    EXPECT_EQ(keys.Key(PlayerAction::Talk), 'E');
    EXPECT_EQ(problems, (std::vector<std::string>{"line 5: jump wants one key", "line 6: lift has no key called NOSUCHKEY",
                                                  "line 7: fly is no action", "line 8: runRight is given twice",
                                                  "line 9: switch wants one key", "line 10: talk has no key called f13",
                                                  "line 12: ?? is no action"}));
}

TEST(KeyBindings, WrittenBindingsReadBackTheSameAndTheDefaultsAreTheControlsTable)
{
    KeyBindings changed;
    // The keys array is indexed by the action's number. The two changes cover a key written by
    // name and one written as a single character.
    changed.keys[static_cast<int>(PlayerAction::Jump)] = VK_UP;
    changed.keys[static_cast<int>(PlayerAction::CameraTracking)] = '7';
    for (const KeyBindings& written : {KeyBindings(), changed})
    {
        std::vector<std::string> problems;
        EXPECT_EQ(ParseKeyBindings(FormatKeyBindings(written), problems).keys, written.keys);
        EXPECT_TRUE(problems.empty());
    }
    // Pins the order of the actions as well as their keys, one line for each.
    EXPECT_EQ(FormatKeyBindings(KeyBindings()), "runLeft A\nrunRight D\njump SPACE\nlift N\ntalk E\nswitch M\n"
                                                "cameraUp W\ncameraDown S\ncameraTracking F9\npause ESCAPE\n");
}
} // namespace
