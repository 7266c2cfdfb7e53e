// The snowy peaks, levels 7 to 9, played from their start through the exit door by their replays
// (tests/replays/levelN.txt, made by tools/levels/make_replay.py from tools/levels/replays/), in a
// scratch copy of the game folder. Each replay must use what its level teaches: in level 7 both
// characters slide on along the first ice after letting go of the run and both come down on the
// hedgehog, which lies stunned; every coin of the level is collected on the way, and the door
// leads on to the next level.
#include "LevelReplay.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace levelreplay;

namespace
{


std::string FieldText(const nlohmann::json& object, const char* component, const char* field)
{
    const nlohmann::json& fields = object.value("fields", nlohmann::json::object());
    if (!fields.contains(component) || !fields[component].contains(field)) return "";
    const nlohmann::json& value = fields[component][field];
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// (coins collected, coins in the level, the pair's coin total with its bonuses)
struct Coins
{
    int collected = 0, placed = 0, total = 0;
};

Coins CoinsOf(const nlohmann::json& dump)
{
    Coins coins;
    for (const nlohmann::json& object : dump["objects"])
    {
        if (FieldText(object, "Pickable", "collected").empty()) continue;
        ++coins.placed;
        if (FieldText(object, "Pickable", "collected") == "true") ++coins.collected;
    }
    const std::string total = FieldText(ObjectNamed(dump, "Players"), "CoinUI", "total");
    coins.total = total.empty() ? 0 : std::stoi(total);
    return coins;
}
} // namespace

// Level 7 (tools/levels/level7.level): the first ice from x = 100 to 300, the hedgehog on the
// snow beyond it, patrolling about x = 520.
TEST(Level7Replay, BothSlideOnTheIceStompTheHedgehogAndCollectEveryCoin)
{
    const Replay replay(7);
    ASSERT_GT(replay.lastPass, 0);
    ASSERT_FALSE(replay.spacePresses.empty());
    // Each character's run (D) is let go of on the first ice and pressed again a little later,
    // and let go of at the door; the first Space after the second press is the hop onto the
    // hedgehog.
    const std::vector<int> letGo = PassesOf(replay.text, "key D up");
    const std::vector<int> pressed = PassesOf(replay.text, "key D down");
    ASSERT_GE(letGo.size(), 3u);
    ASSERT_GE(pressed.size(), 4u);
    const int ridazHop = replay.spacePresses.at(0);
    int rabbitHop = 0;
    for (int press : replay.spacePresses)
        if (press > pressed.at(3) && !rabbitHop) rabbitHop = press;
    ASSERT_NE(rabbitHop, 0);
    const int door = replay.spacePresses.back();
    struct Slide
    {
        const char* character;
        int from, to; // the passes just after letting go and just before pressing D again
    };
    const std::vector<Slide> slides = {{kRidaz, letGo[0] + 2, pressed[1] - 1},
                                       {kRabbit, letGo[2] + 2, pressed[3] - 1}};
    std::vector<int> passes = {ridazHop + 60, rabbitHop + 60, door - 1};
    for (const Slide& s : slides)
        passes.insert(passes.end(), {s.from, s.to});
    const std::map<int, std::string> dumps = Play("level7_replay", replay.text, passes, 7);

    for (const Slide& s : slides)
    {
        const nlohmann::json end = nlohmann::json::parse(dumps.at(s.to));
        const Place a = PositionOf(dumps.at(s.from), s.character), b = PositionOf(dumps.at(s.to), s.character);
        EXPECT_EQ(FieldText(ObjectNamed(end, s.character), "Run", "moveRight"), "false") << s.character;
        EXPECT_GT(a.x, 100.0f) << s.character << " lets go on the ice";
        EXPECT_LT(b.x, 302.0f) << s.character;
        // Let go at full speed on snow, a character stops 9 units on; on the ice it glides on.
        EXPECT_GT(b.x - a.x, 30.0f) << s.character << " slides from " << a.x << " to " << b.x;
    }
    for (int hop : {ridazHop, rabbitHop})
        EXPECT_EQ(FieldText(ObjectNamed(nlohmann::json::parse(dumps.at(hop + 60)), "Hedgehog"), "EnemyPatrol", "state"),
                  "stunned")
            << "after the hop at pass " << hop;

    const Coins coins = CoinsOf(nlohmann::json::parse(dumps.at(door - 1)));
    EXPECT_EQ(coins.placed, 30);
    EXPECT_EQ(coins.collected, coins.placed);
    EXPECT_GT(coins.total, coins.collected) << "the combo rows pay a bonus";
    EXPECT_EQ(HitPointsOf(dumps.at(door - 1)), 5) << "a clean run";
}

// Level 8 (tools/levels/level8.level): a rock before each card turret catches its arrows (the
// first turret at x = 575 behind a rock at 440, the second at 1110 behind a rock at 975 on the
// long ice from 640 to 1040). Ridaz waits behind each rock for a shot to break on it, hops the
// rock and comes down on the turret; on the long ice it lets go early and glides to a stop. The
// camera looks ahead of the characters, so while a shot flies at the one waiting behind a rock
// the turret that fired it is on screen.
TEST(Level8Replay, RidazStompsBothTurretsBetweenTheirShotsAndGlidesOnTheIce)
{
    const Replay replay(8);
    ASSERT_GT(replay.lastPass, 0);
    ASSERT_GE(replay.spacePresses.size(), 3u);
    // D: pressed at the start, let go behind the first rock, pressed once the shot has broken,
    // let go on the long ice, pressed again behind the second rock, let go at the door.
    const std::vector<int> letGo = PassesOf(replay.text, "key D up");
    const std::vector<int> pressed = PassesOf(replay.text, "key D down");
    ASSERT_GE(letGo.size(), 3u);
    ASSERT_GE(pressed.size(), 3u);
    const int hedgehogHop = replay.spacePresses.at(0);
    const int door = replay.spacePresses.back();
    const int waitFrom = letGo[0] + 2, waitTo = pressed[1] - 1;
    const int glideFrom = letGo[1] + 2, glideTo = pressed[2] - 1;
    std::vector<int> passes = {hedgehogHop + 60, glideFrom, glideTo, waitTo, door - 1};
    for (int pass = waitFrom; pass <= waitTo; pass += 5)
        passes.push_back(pass);
    const int secondWaitFrom = glideTo - 60; // the last second of the glide, behind the second rock
    for (int pass = secondWaitFrom; pass <= glideTo; pass += 10)
        passes.push_back(pass);
    const std::map<int, std::string> dumps = Play("level8_replay", replay.text, passes, 8);

    EXPECT_EQ(FieldText(ObjectNamed(nlohmann::json::parse(dumps.at(hedgehogHop + 60)), "Hedgehog"), "EnemyPatrol",
                        "state"),
              "stunned");
    // Behind the first rock the turret's shot flies and breaks on the rock; Ridaz stays unhurt.
    bool flew = false;
    for (int pass = waitFrom; pass <= waitTo; pass += 5)
    {
        const nlohmann::json dump = nlohmann::json::parse(dumps.at(pass));
        flew = flew || FieldText(ObjectNamed(dump, "CardTurret"), "EnemyTurret", "arrowFlying") == "true";
        EXPECT_LT(PositionOf(dumps.at(pass), kRidaz).x, 420.0f) << "pass " << pass;
        EXPECT_EQ(HitPointsOf(dumps.at(pass)), 5) << "pass " << pass;
        EXPECT_GT(SidewaysMarginOf(dumps.at(pass), "CardTurret"), 10.0f) << "the turret on screen, pass " << pass;
    }
    for (int pass = secondWaitFrom; pass <= glideTo; pass += 10)
        EXPECT_GT(SidewaysMarginOf(dumps.at(pass), "CardTurret2"), 10.0f) << "the turret on screen, pass " << pass;
    EXPECT_TRUE(flew) << "a shot while Ridaz waits";
    EXPECT_EQ(FieldText(ObjectNamed(nlohmann::json::parse(dumps.at(waitTo)), "CardTurret"), "EnemyTurret", "arrowFlying"),
              "false")
        << "the shot has broken on the rock";
    // On the long ice Ridaz glides on after letting go.
    const Place a = PositionOf(dumps.at(glideFrom), kRidaz), b = PositionOf(dumps.at(glideTo), kRidaz);
    EXPECT_GT(a.x, 640.0f);
    EXPECT_GT(b.x - a.x, 30.0f) << "glides from " << a.x << " to " << b.x;
    EXPECT_LT(b.x, 960.0f) << "and stops before the second rock";

    const nlohmann::json end = nlohmann::json::parse(dumps.at(door - 1));
    for (const char* turret : {"CardTurret", "CardTurret2"})
    {
        EXPECT_EQ(FieldText(ObjectNamed(end, turret), "EnemyTurret", "state"), "defeated") << turret;
        EXPECT_EQ(FieldText(ObjectNamed(end, turret), "EnemyTurret", "target"), kRabbit)
            << turret << " saw the rabbit pass after it fell";
    }
    const Coins coins = CoinsOf(end);
    EXPECT_EQ(coins.placed, 34);
    EXPECT_EQ(coins.collected, coins.placed);
    EXPECT_GT(coins.total, coins.collected) << "the combo rows pay a bonus";
    EXPECT_EQ(HitPointsOf(dumps.at(door - 1)), 5) << "a clean run";
}

// Level 9 (tools/levels/level9.level), the finale, asks for all of the game on the way up: level
// 7's first ice (x = 100 to 300), the hedgehog (about x = 520), the gap, the high ice and its pit;
// level 8's turret (x = 1600) behind its rock (1470), with the camera drawn back so the turret is
// on screen while it shoots; the crate carried into the foot of the bank (about x = 1930) as a
// step; the rabbit thrown up to the ledge's switch (2176, 124), which sets the raft going over the
// ravine (2230 to 2470); the squirrel on the far side stomped, lifted and thrown into the gorge
// (2770 to 3040), crossed on crystal slabs (2835 and 2985); the stone block pushed against the
// step (its face at 3240) and climbed; and the last shelf (from 3440, 48 up, beyond Ridaz's jump)
// reached by Ridaz off the rabbit's spring. The replay is followed in dumps every few passes.
namespace
{
// Whether the object stands within the picture's width around the camera (a little inside it).
bool OnCamera(const nlohmann::json& dump, const std::string& name)
{
    return SidewaysMarginOf(dump, name) > 15.0f;
}

float X(const nlohmann::json& dump, const std::string& name)
{
    const nlohmann::json& object = ObjectNamed(dump, name);
    return object.contains("position") ? object["position"][0].get<float>() : NAN;
}

float Y(const nlohmann::json& dump, const std::string& name)
{
    const nlohmann::json& object = ObjectNamed(dump, name);
    return object.contains("position") ? object["position"][1].get<float>() : NAN;
}
} // namespace

TEST(Level9Replay, EveryMoveOfTheGameLeadsUpToTheEnding)
{
    const Replay replay(9);
    ASSERT_GT(replay.lastPass, 0);
    ASSERT_GE(replay.spacePresses.size(), 3u);
    // D: pressed at the start, let go on the first ice, pressed again.
    const std::vector<int> letGo = PassesOf(replay.text, "key D up");
    const std::vector<int> pressed = PassesOf(replay.text, "key D down");
    ASSERT_GE(letGo.size(), 2u);
    ASSERT_GE(pressed.size(), 3u);
    const int door = replay.spacePresses.back();
    const int slideFrom = letGo[0] + 2, slideTo = pressed[1] - 1;
    std::vector<int> passes = {slideFrom, slideTo, door - 1};
    constexpr int kEvery = 8;
    for (int pass = kEvery; pass < door; pass += kEvery)
        passes.push_back(pass);
    const std::map<int, std::string> text = Play("level9_replay", replay.text, passes, 9);
    std::map<int, nlohmann::json> dumps;
    for (const auto& [pass, dump] : text)
        dumps[pass] = nlohmann::json::parse(dump);
    const auto field = [&](int pass, const std::string& name, const char* component, const char* what) {
        return FieldText(ObjectNamed(dumps.at(pass), name), component, what);
    };
    const auto grounded = [&](int pass, const std::string& who) { return field(pass, who, "Jump", "grounded") == "true"; };

    // The ice: let go on it, Ridaz glides on.
    const Place a = PositionOf(text.at(slideFrom), kRidaz), b = PositionOf(text.at(slideTo), kRidaz);
    EXPECT_GT(a.x, 100.0f) << "lets go on the ice";
    EXPECT_GT(b.x - a.x, 30.0f) << "slides from " << a.x << " to " << b.x;

    bool hedgehog = false, shotWhileWaiting = false, crate = false, rabbitThrown = false, rabbitOnLedge = false;
    bool squirrelStunned = false, squirrelCarried = false, squirrelThrown = false, pushed = false, sprung = false;
    std::map<std::string, bool> rodeRaft, onCrystal;
    for (int pass = kEvery; pass < door; pass += kEvery)
    {
        const nlohmann::json& dump = dumps.at(pass);
        hedgehog = hedgehog || field(pass, "Hedgehog", "EnemyPatrol", "state") == "stunned";
        // The turret's shot flies at Ridaz waiting behind the rock: it stays unhurt, and the
        // turret and its arrow are on screen.
        const float ridaz = X(dump, kRidaz);
        if (field(pass, "CardTurret", "EnemyTurret", "arrowFlying") == "true" &&
            field(pass, "CardTurret", "EnemyTurret", "state") != "defeated" && grounded(pass, kRidaz) &&
            ridaz > 1420.0f && ridaz < 1460.0f)
        {
            shotWhileWaiting = true;
            EXPECT_TRUE(OnCamera(dump, "CardTurret")) << "the turret is off camera at pass " << pass;
            EXPECT_TRUE(OnCamera(dump, "CardTurretArrow")) << "its arrow is off camera at pass " << pass;
            EXPECT_EQ(HitPointsOf(text.at(pass)), 5) << "pass " << pass;
        }
        const std::string carried = field(pass, kRidaz, "Throw", "carriedObject");
        crate = crate || carried == "Crate";
        squirrelCarried = squirrelCarried || carried == "Squirrel";
        rabbitThrown = rabbitThrown || field(pass, kRabbit, "AbleToPickUp", "thrown") == "true";
        rabbitOnLedge = rabbitOnLedge || (rabbitThrown && Y(dump, kRabbit) > 120.0f && grounded(pass, kRabbit));
        squirrelStunned = squirrelStunned || field(pass, "Squirrel", "EnemySquirrel", "state") == "stunned";
        squirrelThrown = squirrelThrown || field(pass, "Squirrel", "AbleToPickUp", "thrown") == "true";
        pushed = pushed || field(pass, kRidaz, "Run", "pushing") == "true";
        for (const char* who : {kRidaz, kRabbit})
        {
            // Standing on the raft over the ravine; on (or hopping off) a crystal slab over the
            // gorge while it is there.
            const float x = X(dump, who), y = Y(dump, who);
            const float raft = X(dump, "SummitRaft");
            if (grounded(pass, who) && std::fabs(x - raft) < 30.0f && x > 2270.0f && x < 2450.0f && y > 40.0f)
                rodeRaft[who] = true;
            for (const char* slab : {"GorgeCrystal", "GorgeCrystal_2"})
                if (std::fabs(x - X(dump, slab)) < 25.0f && y > 38.0f && y < 75.0f &&
                    field(pass, slab, "VanishingPlatform", "visible") == "true")
                    onCrystal[who] = true;
        }
        // Ridaz up on the last shelf while the rabbit is still below it: only the spring gets it
        // there.
        sprung = sprung || (Y(dump, kRidaz) > 128.0f && X(dump, kRidaz) > 3440.0f && Y(dump, kRabbit) < 100.0f);
    }
    EXPECT_TRUE(hedgehog) << "the hedgehog is stomped";
    EXPECT_TRUE(shotWhileWaiting) << "a shot while Ridaz waits behind the rock";
    EXPECT_TRUE(crate) << "Ridaz carries the crate";
    EXPECT_TRUE(rabbitThrown && rabbitOnLedge) << "the rabbit is thrown up onto the ledge";
    EXPECT_TRUE(squirrelStunned && squirrelCarried && squirrelThrown) << "the squirrel is stomped, lifted and thrown";
    EXPECT_TRUE(pushed) << "Ridaz pushes the block";
    EXPECT_TRUE(sprung) << "Ridaz is sprung up onto the last shelf";
    for (const char* who : {kRidaz, kRabbit})
    {
        EXPECT_TRUE(rodeRaft[who]) << who << " rides the raft";
        EXPECT_TRUE(onCrystal[who]) << who << " stands on a crystal slab";
    }

    const nlohmann::json& end = dumps.at(door - 1);
    EXPECT_EQ(FieldText(ObjectNamed(end, "CardTurret"), "EnemyTurret", "state"), "defeated");
    EXPECT_GT(X(end, "Crate"), 1860.0f) << "the crate was carried to the bank's foot";
    EXPECT_EQ(FieldText(ObjectNamed(end, "LedgeSwitch"), "Switch", "activated"), "true");
    EXPECT_EQ(FieldText(ObjectNamed(end, "SummitRaft"), "MovingPlatform", "moving"), "true");
    EXPECT_FALSE(Y(end, "Squirrel") > -100.0f) << "the squirrel fell into the gorge";
    EXPECT_GT(X(end, "StoneBlock"), 3220.0f) << "the block was pushed against the step";
    const Coins coins = CoinsOf(end);
    EXPECT_EQ(coins.placed, 71);
    // All but the last coin over the hedgehog, which the hop that comes down on it passes under.
    EXPECT_EQ(coins.collected, coins.placed - 1);
    EXPECT_GT(coins.total, coins.collected) << "the combo rows pay a bonus";
    EXPECT_EQ(HitPointsOf(text.at(door - 1)), 5) << "a clean run";
}
