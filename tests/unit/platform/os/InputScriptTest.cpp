/*
 * Checks the reader of input scripts, text in which each line names a pass and an input event to
 * play at it. ParseInputScript turns text into a list of events ordered by pass or reports the
 * first bad line by number, and LoadInputScript does the reading from a path and refuses what is
 * no regular file. Both return false on failure and put the reason into the error string.
 */
#include "platform/os/InputScript.h"

#include "platform/pad/XInput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using os::ScriptEvent;

TEST(InputScript, ParsesEveryEventKindAndSkipsComments)
{
    // Covers each kind of line once, together with a comment on its own line, an empty line and a
    // comment after an event. None of those three may add to the 8 events.
    const char* text = "# a replay\n"
                       "\n"
                       "3 key SPACE down   # jump\n"
                       "5 key SPACE up\n"
                       "7 mouse move 120 -4\n"
                       "8 mouse down right\n"
                       "9 mouse up middle\n"
                       "10 wheel -240\n"
                       "11 pad DPAD_LEFT down\n"
                       "12 quit\n";
    os::InputScript script;
    std::string error;
    ASSERT_TRUE(os::ParseInputScript(text, script, error)) << error;
    ASSERT_EQ(script.events.size(), 8u);
    // Set because of the one pad line, so a caller can learn that a script needs a pad without
    // going through the events.
    EXPECT_TRUE(script.usesPad);

    const ScriptEvent& key = script.events[0];
    EXPECT_EQ(key.kind, ScriptEvent::Kind::Key);
    EXPECT_EQ(key.pass, 3);
    EXPECT_EQ(key.code, VK_SPACE);
    EXPECT_TRUE(key.down);
    EXPECT_FALSE(script.events[1].down);

    EXPECT_EQ(script.events[2].kind, ScriptEvent::Kind::MouseMove);
    EXPECT_EQ(script.events[2].x, 120);
    EXPECT_EQ(script.events[2].y, -4);
    EXPECT_EQ(script.events[3].kind, ScriptEvent::Kind::MouseButton);
    // The buttons are numbered, with right as 1 and middle as 2.
    EXPECT_EQ(script.events[3].button, 1);
    EXPECT_TRUE(script.events[3].down);
    EXPECT_EQ(script.events[4].button, 2);
    EXPECT_FALSE(script.events[4].down);
    EXPECT_EQ(script.events[5].kind, ScriptEvent::Kind::Wheel);
    EXPECT_EQ(script.events[5].delta, -240);
    EXPECT_EQ(script.events[6].kind, ScriptEvent::Kind::Pad);
    EXPECT_EQ(script.events[6].code, XINPUT_GAMEPAD_DPAD_LEFT);
    EXPECT_EQ(script.events[7].kind, ScriptEvent::Kind::Quit);
    EXPECT_EQ(script.events[7].pass, 12);
}

TEST(InputScript, EventsOfOnePassKeepFileOrder)
{
    os::InputScript script;
    std::string error;
    ASSERT_TRUE(os::ParseInputScript("5 key A down\n2 key B down\n5 key A up\n", script, error));
    ASSERT_EQ(script.events.size(), 3u);
    // The event of pass 2 moves ahead of those of pass 5 though it is written later. The two of
    // pass 5 must keep their order, or the key would be released before it is pressed and then
    // stay down.
    EXPECT_EQ(script.events[0].code, 'B');
    EXPECT_TRUE(script.events[1].down);
    EXPECT_FALSE(script.events[2].down);
}

TEST(InputScript, MalformedLinesAreRejectedWithTheirNumber)
{
    struct Case
    {
        const char* text;
        const char* expectedStart;
    };
    const Case cases[] = {
        {"1 key A down\nx key A down\n", "line 2:"},
        {"1 key SHIFT down\n", "line 1:"},
        {"# c\n\n4 key A sideways\n", "line 3:"},
        {"1 mouse move 3\n", "line 1:"},
        {"1 mouse down thumb\n", "line 1:"},
        {"1 wheel\n", "line 1:"},
        {"1 pad Z down\n", "line 1:"},
        {"1 quit now\n", "line 1:"},
        {"1 jump\n", "line 1:"},
        {"-1 quit\n", "line 1:"},
        {"7\n", "line 1:"},
    };
    for (const Case& c : cases)
    {
        os::InputScript script;
        std::string error;
        EXPECT_FALSE(os::ParseInputScript(c.text, script, error)) << c.text;
        // rfind with position 0 can match only at the very start of the string, so this is a test
        // for a prefix.
        EXPECT_EQ(error.rfind(c.expectedStart, 0), 0u) << c.text << " -> " << error;
    }
}

// What is no regular file is refused before it is opened: a pipe would block the start-up,
// /dev/zero would grow without end and a folder would play nothing without a word.
TEST(InputScript, ScriptThatIsNoRegularFileIsRefusedNamingIt)
{
    const std::string folder = testing::TempDir() + "qw_script_" + std::to_string(::getpid());
    std::filesystem::create_directories(folder);
    const std::string pipe = folder + "/pipe.txt";
    // Nothing ever writes to this pipe, so a loader that opened it for reading would hang the test
    // instead of failing it.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const struct
    {
        std::string path;
        const char* says;
    } cases[] = {{pipe, "is a pipe, not a file"},
                 {"/dev/zero", "is a device, not a file"},
                 {folder, "is a folder, not a file"},
                 {folder + "/missing.txt", "not found"}};
    for (const auto& c : cases)
    {
        os::InputScript script;
        std::string error;
        EXPECT_FALSE(os::LoadInputScript(c.path, script, error)) << c.path;
        // Compared in full, unlike the parse errors above: the message has to give the path as the
        // caller wrote it, then the reason.
        EXPECT_EQ(error, "cannot read " + c.path + ": " + c.says);
        // A refused script must leave no events that a caller could go on to play.
        EXPECT_TRUE(script.events.empty());
    }
    std::filesystem::remove_all(folder);
}
