// The dwarf yard played headless: Ridaz runs up to Bramble, who holds it through his two pages
// (E, E); his vine gate fades and Ridaz runs on, past the gate, to a second dwarf with no gate,
// whose dialogue lets it go by itself. Then the rabbit (M) walks the same way, unheld.
#include "TestYard.h"

#include <gtest/gtest.h>

namespace
{
const char* const kRidaz = "SkinModel_Player_Ridaz";
const char* const kRabbit = "SkinModel_Player_Rabbit";
constexpr float kGateX = 150.0f;

std::string Page(const Dump& dump, const char* dwarf)
{
    const nlohmann::json& page = Field(dump[dwarf], "Dialog", "page");
    return page.is_string() ? page.get<std::string>() : "";
}
} // namespace

TEST(DwarfYard, TwoPagesOpenTheGateAndTheCharactersWalkOn)
{
    // D is held throughout: a held character ignores it, a released one runs on at once.
    const char* script = "30 key D down\n240 key E down\n242 key E up\n300 key E down\n302 key E up\n"
                         "660 key E down\n662 key E up\n720 key E down\n722 key E up\n800 key D up\n"
                         "820 key M down\n826 key M up\n840 key D down\n1000 key D up\n";
    const YardRun run = PlayYard("dwarf_yard", "dwarf_walk", script,
                                 {150, 239, 270, 320, 450, 640, 700, 745, 800, 1000}, 1001);
    ASSERT_EQ(run.game.exitCode, 0) << run.game.output << run.game.errors;

    // Touched: he talks, the first page is up and Ridaz stands still with D down.
    const Dump touched(run.dumps.at(150)), waiting(run.dumps.at(239));
    EXPECT_EQ(Field(touched["Bramble"], "Dwarf", "talking"), 1);
    EXPECT_EQ(Field(touched["Bramble"], "Renderable", "animation"), "Dwarf_talk");
    EXPECT_TRUE(Flag(touched["Bramble"], "Dialog", "running"));
    EXPECT_EQ(Page(touched, "Bramble"), "no0");
    EXPECT_EQ(Page(waiting, "Bramble"), "no0") << "until E";
    EXPECT_NEAR(X(waiting[kRidaz]), X(touched[kRidaz]), 0.01f);
    EXPECT_LT(X(waiting[kRidaz]), 110.0f);

    // E: the second page; E again: finished, the gate fades while Ridaz still waits.
    const Dump second(run.dumps.at(270)), fading(run.dumps.at(320)), open(run.dumps.at(450));
    EXPECT_EQ(Page(second, "Bramble"), "no1");
    EXPECT_EQ(Page(fading, "Bramble"), "");
    EXPECT_TRUE(Flag(fading["Bramble"], "Dialog", "finished"));
    EXPECT_TRUE(Flag(fading["Bramble"], "Dialog", "doorUnlocked"));
    EXPECT_TRUE(Flag(fading["Bramble"], "Dwarf", "done"));
    EXPECT_EQ(Field(fading["Bramble"], "Renderable", "animation"), "Dwarf_idle") << "he idles again";
    EXPECT_EQ(Field(touched["Hollow"], "Renderable", "animation"), "Dwarf_idle") << "the other one idles";
    EXPECT_LT(Alpha(fading["BrambleGate"]), 1.0f);
    EXPECT_TRUE(Flag(fading["Bramble"], "Dialog", "running")) << "held till the gate is gone";
    EXPECT_NEAR(X(fading[kRidaz]), X(touched[kRidaz]), 0.01f);
    EXPECT_LT(Alpha(open["BrambleGate"]), 0.01f);
    EXPECT_TRUE(Flag(open["BrambleGate"], "UnlockableDoor", "open"));
    EXPECT_FALSE(Flag(open["Bramble"], "Dialog", "running"));

    // On past the gate to the second dwarf, who holds Ridaz through his pages and lets it go.
    const Dump hollow(run.dumps.at(640)), hollowSecond(run.dumps.at(700)), past(run.dumps.at(800));
    EXPECT_GT(X(hollow[kRidaz]), kGateX);
    EXPECT_EQ(Page(hollow, "Hollow"), "no0");
    EXPECT_EQ(Page(hollowSecond, "Hollow"), "no1");
    const Dump ended(run.dumps.at(745));
    EXPECT_TRUE(Flag(ended["Hollow"], "Dialog", "finished"));
    EXPECT_FALSE(Flag(ended["Hollow"], "Dialog", "running")) << "no gate below: it lets go itself";
    EXPECT_GT(X(past[kRidaz]), X(hollow[kRidaz]) + 30.0f) << "Ridaz runs on";

    // The rabbit walks through both, and nobody talks again.
    const Dump end(run.dumps.at(1000));
    EXPECT_GT(X(end[kRabbit]), kGateX);
    EXPECT_FALSE(Flag(end["Bramble"], "Dialog", "running"));
    EXPECT_EQ(Page(end, "Bramble"), "");
}
