/*
 * Feeds argument lists to ParseCommandLine and checks the GameOptions or the error text that comes
 * back. Accepted lists go through Parsed, which fails the test if the parser refuses them, while
 * the table of malformed lists calls the parser directly and looks at its message. Together the
 * tests fix the defaults, the field each option fills, the rule for repeated options and the
 * values that are refused.
 */
#include "core/CommandLine.h"

#include <gtest/gtest.h>

namespace
{
// Options start from their default values on each call, so nothing carries over between two parses
// in one test. A refusal is reported with the parser's error but does not stop the caller, which
// then compares whatever the options hold.
GameOptions Parsed(const std::vector<std::string>& args)
{
    GameOptions options;
    std::string error;
    EXPECT_TRUE(ParseCommandLine(args, options, error)) << error;
    return options;
}
} // namespace

TEST(CommandLine, NoOptionsIsTheGameAsItIs)
{
    const GameOptions options = Parsed({});
    // An unset optional keeps "not asked for" apart from an explicit --windowed, which stores
    // false.
    EXPECT_FALSE(options.fullscreen.has_value());
    EXPECT_FALSE(options.headless);
    // Here -1 stands for no frame count given; the command line itself cannot supply it, since
    // "--frames -1" is refused below.
    EXPECT_EQ(options.frames, -1);
    EXPECT_EQ(options.fixedStep, 0.0);
    EXPECT_FALSE(options.seed.has_value());
    EXPECT_EQ(options.level, -1);
    EXPECT_TRUE(options.screenshots.empty());
    EXPECT_TRUE(options.dumps.empty());
    EXPECT_TRUE(options.quality.empty());
}

TEST(CommandLine, EveryOptionReachesItsField)
{
    // Flags without a value are mixed with options that take one, so an option that consumed too
    // many or too few arguments would upset those after it. The two --screenshot-at entries have a
    // --dump-at between them and must still be collected in their own list, in the order given.
    const GameOptions options = Parsed({"--headless",
                                        "--fullscreen",
                                        "--frames",
                                        "40",
                                        "--fixed-step",
                                        "0.0166",
                                        "--seed",
                                        "7",
                                        "--input",
                                        "in.txt",
                                        "--screenshot-at",
                                        "3:a.png",
                                        "--dump-at",
                                        "9:b.json",
                                        "--screenshot-at",
                                        "12:c:d.png",
                                        "--level",
                                        "2",
                                        "--answer-cancel",
                                        "--no-draw",
                                        "--data",
                                        "elsewhere",
                                        "--trace-messages",
                                        "--state",
                                        "GSPhysicsBox",
                                        "--quality",
                                        "low"});
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.fullscreen, std::optional<bool>(true));
    EXPECT_EQ(options.frames, 40);
    EXPECT_DOUBLE_EQ(options.fixedStep, 0.0166);
    EXPECT_EQ(options.seed, std::optional<unsigned>(7));
    EXPECT_EQ(options.inputScript, "in.txt");
    // The size is asserted and not just expected, because the lines below index into the vector.
    ASSERT_EQ(options.screenshots.size(), 2u);
    EXPECT_EQ(options.screenshots[0].pass, 3);
    EXPECT_EQ(options.screenshots[0].path, "a.png");
    EXPECT_EQ(options.screenshots[1].pass, 12);
    EXPECT_EQ(options.screenshots[1].path, "c:d.png"); // only the first colon splits
    ASSERT_EQ(options.dumps.size(), 1u);
    EXPECT_EQ(options.dumps[0].pass, 9);
    EXPECT_EQ(options.dumps[0].path, "b.json");
    EXPECT_EQ(options.level, 2);
    EXPECT_TRUE(options.answerCancel);
    EXPECT_TRUE(options.noDraw);
    EXPECT_EQ(options.dataDir, "elsewhere");
    EXPECT_TRUE(options.traceMessages);
    EXPECT_EQ(options.startState, "GSPhysicsBox");
    EXPECT_EQ(options.quality, "low");
}

TEST(CommandLine, TheLastOfARepeatedOptionDecides)
{
    // Both orders are tried, so neither flag can win by a fixed precedence.
    EXPECT_EQ(Parsed({"--fullscreen", "--windowed"}).fullscreen, std::optional<bool>(false));
    EXPECT_EQ(Parsed({"--windowed", "--fullscreen"}).fullscreen, std::optional<bool>(true));
    EXPECT_EQ(Parsed({"--frames", "5", "--frames", "8"}).frames, 8);
}

TEST(CommandLine, MalformedOptionsAreRefusedNamingTheOption)
{
    // Each row pairs arguments with text the error must contain. 4294967297 is 2^32 + 1, so
    // cutting it to 32 bits would turn it into level 1. The seed is unsigned, and -3 must not
    // become a huge positive number. A pass with nothing after the colon, as in "4:", is refused
    // like a missing number, and quality names are matched by case.
    const struct
    {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"--frobnicate"}, "unknown option --frobnicate"},
        {{"--headless", "stray"}, "unknown option stray"},
        {{"--frames"}, "--frames"},
        {{"--frames", "many"}, "--frames"},
        {{"--frames", "-1"}, "--frames"},
        {{"--fixed-step", "0"}, "--fixed-step"},
        {{"--fixed-step", "fast"}, "--fixed-step"},
        {{"--seed", "-3"}, "--seed"},
        {{"--level", "two"}, "--level"},
        // A level number past int must not wrap into another level.
        {{"--level", "99999999999"}, "--level"},
        {{"--level", "4294967297"}, "--level"},
        {{"--level", "0"}, "--level"},
        {{"--level", "10000"}, "--level"},
        {{"--screenshot-at", "shot.png"}, "--screenshot-at"},
        {{"--dump-at", "x:a.json"}, "--dump-at"},
        {{"--dump-at", "4:"}, "--dump-at"},
        {{"--input"}, "--input"},
        {{"--quality", "medium"}, "--quality"},
        {{"--quality", "Low"}, "--quality"},
    };
    for (const auto& c : cases)
    {
        GameOptions options;
        std::string error;
        EXPECT_FALSE(ParseCommandLine(c.args, options, error)) << c.args.front();
        // Only a part of the message is compared, so its wording may change as long as the option
        // is still named.
        EXPECT_NE(error.find(c.says), std::string::npos) << c.args.front() << ": " << error;
    }
}
