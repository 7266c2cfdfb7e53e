#include "platform/os/KeyCodes.h"

#include <gtest/gtest.h>

TEST(KeyCodes, EveryScriptKeyNameHasItsVirtualKey)
{
    struct Case
    {
        const char* name;
        int code;
    };
    const Case cases[] = {
        {"A", 0x41},      {"M", 0x4D},      {"Z", 0x5A},       {"0", 0x30},     {"9", 0x39},
        {"F1", 0x70},     {"F7", 0x76},     {"F11", 0x7A},     {"F12", 0x7B},   {"SPACE", 0x20},
        {"RETURN", 0x0D}, {"ESCAPE", 0x1B}, {"TAB", 0x09},     {"BACK", 0x08},  {"HOME", 0x24},
        {"END", 0x23},    {"INSERT", 0x2D}, {"DELETE", 0x2E},  {"PRIOR", 0x21}, {"NEXT", 0x22},
        {"LEFT", 0x25},   {"RIGHT", 0x27},  {"UP", 0x26},      {"DOWN", 0x28},  {"ADD", 0x6B},
    };
    for (const Case& c : cases)
        EXPECT_EQ(os::VirtualKeyFromName(c.name), c.code) << c.name;
    for (int letter = 'A'; letter <= 'Z'; ++letter)
        EXPECT_EQ(os::VirtualKeyFromName(std::string(1, static_cast<char>(letter))), letter);
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ(os::VirtualKeyFromName("F" + std::to_string(n)), 0x6F + n);
}

TEST(KeyCodes, UnknownNamesAreRejected)
{
    for (const char* name : {"", "a", "F0", "F13", "F01", "SHIFT", "space", "AB", "?"})
        EXPECT_EQ(os::VirtualKeyFromName(name), -1) << name;
}

TEST(MessageEncoding, LParamPacksClientCoordinates)
{
    const LPARAM lp = MAKELPARAM(640, 360);
    EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(lp)), 640);
    EXPECT_EQ(HIWORD(static_cast<std::uintptr_t>(lp)), 360);
    EXPECT_EQ(GET_X_LPARAM(MAKELPARAM(-5, 7)), -5);
    EXPECT_EQ(GET_Y_LPARAM(MAKELPARAM(3, -9)), -9);
}

TEST(MessageEncoding, MouseFlagWordForEachButtonAndModifier)
{
    struct Case
    {
        bool l, r, m, shift, ctrl;
        WPARAM expected;
    };
    const Case cases[] = {
        {true, false, false, false, false, 0x01},  {false, true, false, false, false, 0x02},
        {false, false, true, false, false, 0x10},  {true, false, false, true, false, 0x05},
        {false, true, false, false, true, 0x0A},   {false, false, true, true, true, 0x1C},
        {false, false, false, true, false, 0x04},  {false, false, false, false, false, 0x00},
    };
    for (const Case& c : cases)
        EXPECT_EQ(os::MouseFlags(c.l, c.r, c.m, c.shift, c.ctrl), c.expected);
}

TEST(MessageEncoding, WheelDeltaIsSignedInTheHighWord)
{
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(os::WheelWParam(120, 0)), 120);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(os::WheelWParam(-120, MK_SHIFT)), -120);
    EXPECT_EQ(GET_KEYSTATE_WPARAM(os::WheelWParam(-240, MK_SHIFT | MK_LBUTTON)), MK_SHIFT | MK_LBUTTON);
}
