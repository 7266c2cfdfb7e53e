/*
 * Drives the GameStateManager with fake states and compares everything printed, by the manager and
 * by the states, with an expected transcript. Push, pop, change and restart only file requests; a
 * later Update carries them out in order and then updates the stacked states. The fixture enters
 * state A first and captures standard output from then on, so each test sees only the lines its
 * own requests cause. Manager time advances by the global frameTime, which the fixture sets to
 * 0.25 per update.
 */
#include "core/GameStateManager.h"
#include "core/Globals.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <sstream>

namespace
{
// Off by default, so that transcripts hold only notifications; a test that cares about the order
// of updates turns it on.
bool logUpdates = false;
int statesDeleted = 0;

// Prints every notification it gets, so the captured output is one ordered transcript of the
// manager's lines and the states' calls. A hook lets a test file requests from inside a call.
template <char Id> class Fake : public IGameState
{
  public:
    // Each Id makes its own class and so its own hook. It is static because the manager creates
    // the states itself from their type, and a test has no object to attach it to.
    static inline std::function<void(const std::string& call)> hook;

    ~Fake() override { ++statesDeleted; }
    void OnEnter(const std::string& other) override { Log("OnEnter", other); }
    void Update() override
    {
        if (logUpdates) std::printf("%c.Update\n", Id);
        // The hook runs even when update logging is off.
        if (hook) hook("Update");
    }
    void OnExit(const std::string& other) override { Log("OnExit", other); }
    void OnOverride(const std::string& other) override { Log("OnOverride", other); }
    void OnResume(const std::string& other) override { Log("OnResume", other); }

  private:
    void Log(const char* call, const std::string& other)
    {
        // The line is printed before the hook runs, so whatever the hook causes appears after the
        // call that caused it.
        std::printf("%c.%s(%s)\n", Id, call, other.c_str());
        if (hook) hook(call);
    }
};
using A = Fake<'A'>;
using B = Fake<'B'>;
using C = Fake<'C'>;
using D = Fake<'D'>;

std::string Line(const std::string& text)
{
    return "StateManager - " + text;
}

class GameStateManagerTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // A quarter is exact in binary, so the sums of frame times in the delay test are exact
        // too.
        frameTime = 0.25;
        logUpdates = false;
        statesDeleted = 0;
        states = GameStateManager::Instance();
        states->Initialize();
        ASSERT_TRUE(states->RegisterState<A>("A"));
        ASSERT_TRUE(states->RegisterState<B>("B"));
        ASSERT_TRUE(states->RegisterState<C>("C"));
        ASSERT_TRUE(states->RegisterState<D>("D"));
        // This runs before the capture starts, so the lines for entering A never reach a test's
        // transcript.
        states->Update(); // enters A
        ::testing::internal::CaptureStdout();
        // Set last, because a failed assertion above leaves SetUp early while TearDown still runs;
        // the flag tells it whether there is a capture to end.
        capturing = true;
    }

    void TearDown() override
    {
        if (capturing) ::testing::internal::GetCapturedStdout();
        // Hooks are static and would outlive the test. One of them refers to a local variable of
        // its test, so it must not be called once that test has returned.
        A::hook = B::hook = C::hook = D::hook = nullptr;
        GameStateManager::Destroy();
        frameTime = 0.0;
        logUpdates = false;
    }

    // Everything printed since the last call, one entry per line.
    std::vector<std::string> Transcript()
    {
        // Reading the capture also ends it, so a new one is started at once. Calling Transcript
        // and ignoring the result therefore discards the lines of the preparation steps.
        std::istringstream text(::testing::internal::GetCapturedStdout());
        ::testing::internal::CaptureStdout();
        std::vector<std::string> lines;
        for (std::string line; std::getline(text, line);)
            lines.push_back(line);
        return lines;
    }

    using Names = std::vector<std::string>;
    GameStateManager* states = nullptr;
    bool capturing = false;
};
} // namespace

TEST(GameStateManagerStartTest, FirstRegisteredStateIsStackedAndEnteredAtTheFirstUpdate)
{
    logUpdates = false; // a test of the fixture may have left it on
    // This test does not use the fixture, so it removes any manager that is left to begin with one
    // that has not been initialised.
    GameStateManager::Destroy();
    GameStateManager* states = GameStateManager::Instance();
    EXPECT_FALSE(states->RegisterState<A>("A")) << "registration before Initialize";
    states->Initialize();
    EXPECT_TRUE(states->RegisterState<A>("A"));
    EXPECT_TRUE(states->RegisterState<B>("B"));
    EXPECT_FALSE(states->RegisterState<C>("A")) << "a name already taken";
    // The first state is already on the stack here, but its OnEnter waits for the first Update.
    EXPECT_EQ(states->Stack(), std::vector<std::string>{"A"});

    ::testing::internal::CaptureStdout();
    states->Update();
    states->Update();
    // Two updates give only one OnEnter, and its name is empty because no state came before.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), Line("on enter state: A\n") + "A.OnEnter()\n");

    ::testing::internal::CaptureStdout();
    states->Free();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "A.OnExit()\n");
    EXPECT_FALSE(GameStateManager::Exists()) << "Free destroys the manager itself";
    // Calling Instance after Free makes a fresh manager, which refuses states until Initialize, as
    // at the start. It has to be destroyed again below.
    EXPECT_FALSE(GameStateManager::Instance()->RegisterState<A>("A")) << "registration after Free";
    GameStateManager::Destroy();
}

TEST_F(GameStateManagerTest, TwoPushesOfOneFrameAreCarriedOutInFilingOrder)
{
    states->PushState("B", 0);
    states->PushState("C", 0);
    EXPECT_EQ(states->CurrentState(), "A") << "nothing happens before the next update";
    states->Update();
    // The second push already sees the result of the first: C overrides B, not A.
    EXPECT_EQ(Transcript(), (Names{Line("on override state: A"), "A.OnOverride(B)", Line("on enter state: B"),
                                   "B.OnEnter(A)", Line("on override state: B"), "B.OnOverride(C)",
                                   Line("on enter state: C"), "C.OnEnter(B)"}));
    EXPECT_EQ(states->Stack(), (Names{"A", "B", "C"}));
}

TEST_F(GameStateManagerTest, RequestFiledDuringTheStatesUpdateTakesEffectAtTheNextPassBeforeItsUpdates)
{
    logUpdates = true;
    bool filed = false;
    A::hook = [&](const std::string& call)
    {
        // Without the flag, A would file another push at every update.
        if (call == "Update" && !filed)
        {
            filed = true;
            GameStateManager::Instance()->PushState("B", 0);
        }
    };
    states->Update();
    // The push was filed while the states were being updated, after this pass had handled its
    // requests, so no trace of B appears yet.
    EXPECT_EQ(Transcript(), Names{"A.Update"});
    states->Update();
    // Every stacked state is updated, the top first.
    EXPECT_EQ(Transcript(), (Names{Line("on override state: A"), "A.OnOverride(B)", Line("on enter state: B"),
                                   "B.OnEnter(A)", "B.Update", "A.Update"}));
}

TEST_F(GameStateManagerTest, RequestsFiledInsideANotificationAreCarriedOutInTheSamePass)
{
    B::hook = [](const std::string& call)
    {
        if (call == "OnEnter") GameStateManager::Instance()->PushState("C", 0);
    };
    states->PushState("B", 0);
    states->Update();
    EXPECT_EQ(states->Stack(), (Names{"A", "B", "C"}));
}

TEST_F(GameStateManagerTest, ClearingChangeFiledInsideANotificationDiscardsTheRestButRunsItself)
{
    B::hook = [](const std::string& call)
    {
        // At this moment B is on top and the push of D is still waiting. The clearing change drops
        // D and then replaces B, which leaves A and C.
        if (call == "OnEnter") GameStateManager::Instance()->ChangeState("C", 0, true);
    };
    states->PushState("B", 0);
    states->PushState("D", 0);
    states->Update();
    EXPECT_EQ(states->Stack(), (Names{"A", "C"}));
}

TEST_F(GameStateManagerTest, PopAndPopAllKeepTheBottomState)
{
    struct Case
    {
        const char* what;
        Names pushes;
        int kind; // 2 pop, 3 pop all
        Names lines;
        Names stack;
    };
    const Case cases[] = {
        {"pop of the last state: two lines, no notification",
         {},
         2,
         {Line("on exit state: A"), Line("cannot pop the last state: A")},
         {"A"}},
        {"pop from two",
         {"B"},
         2,
         {Line("on exit state: B"), "B.OnExit(A)", Line("on resume state: A"), "A.OnResume(B)"},
         {"A"}},
        {"pop all from one", {}, 3, {Line("on exit state: A")}, {"A"}},
        {"pop all from three: every state in between resumed and exited again",
         {"B", "C"},
         3,
         {Line("on exit state: C"), "C.OnExit(B)", Line("on resume state: B"), "B.OnResume(C)", "B.OnExit(A)",
          Line("on resume state: A"), "A.OnResume(B)"},
         {"A"}},
    };
    // Every case ends with only A on the stack, which is where the next one starts, so one manager
    // serves them all.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (const std::string& name : c.pushes)
            states->PushState(name, 0);
        states->Update();
        // Drops the lines of the pushes, leaving only those of the pop to compare. In the case of
        // three states, B gets OnExit without an "on exit state" line of its own, since the
        // manager prints that line only for the top state.
        Transcript();
        c.kind == 2 ? states->PopState(0) : states->PopAllStates(0);
        states->Update();
        EXPECT_EQ(Transcript(), c.lines);
        EXPECT_EQ(states->Stack(), c.stack);
    }
}

TEST_F(GameStateManagerTest, RestartExitsAndEntersTheSameStateWithItsOwnName)
{
    states->PushState("B", 0);
    states->Update();
    Transcript();
    states->RestartState(0);
    states->Update();
    // Restart passes the state's own name as the other state, and A below it is not notified.
    EXPECT_EQ(Transcript(),
              (Names{Line("on exit state: B"), "B.OnExit(B)", Line("on enter state: B"), "B.OnEnter(B)"}));
    EXPECT_EQ(states->Stack(), (Names{"A", "B"}));
}

TEST_F(GameStateManagerTest, ChangeReplacesTheTopAndClearingDiscardsEarlierRequests)
{
    states->PushState("B", 0);
    states->PushState("C", 0);
    // The clearing flag throws away both pushes before they run, so A is still on top when D
    // replaces it.
    states->ChangeState("D", 0, true);
    states->Update();
    EXPECT_EQ(Transcript(),
              (Names{Line("on exit state: A"), "A.OnExit(D)", Line("on enter state: D"), "D.OnEnter(A)"}));
    EXPECT_EQ(states->Stack(), Names{"D"});

    states->PushState("B", 0);
    // Without the flag, B is pushed onto D first and the change then replaces B with C, so D
    // stays.
    states->ChangeState("C", 0, false);
    states->Update();
    EXPECT_EQ(states->Stack(), (Names{"D", "C"})) << "without clearing the push still happens first";
}

TEST_F(GameStateManagerTest, RequestNotYetDueHoldsBackTheRequestsBehindIt)
{
    states->PushState("B", 0.75f); // due at 0.25 + 0.75 = 1.0
    states->PushState("C", 0);
    states->Update(); // 0.5
    states->Update(); // 0.75
    EXPECT_EQ(states->Stack(), Names{"A"}) << "C is behind B and waits with it";
    EXPECT_TRUE(Transcript().empty());
    // The clock now equals the due time exactly, and that counts as due. C follows in the same
    // pass.
    states->Update(); // 1.0
    EXPECT_EQ(states->Stack(), (Names{"A", "B", "C"}));
}

TEST_F(GameStateManagerTest, DuplicateAndUnknownStatesAreRefusedAndTheRequestConsumed)
{
    // All four requests are refused in one pass, each with its own line, so a refused request does
    // not block those behind it.
    states->PushState("A", 0);
    states->ChangeState("A", 0, false);
    states->PushState("Nowhere", 0);
    states->ChangeState("Nowhere", 0, false);
    states->Update();
    EXPECT_EQ(Transcript(),
              (Names{Line("cannot push duplicate state: A"), Line("cannot switch to duplicate state: A"),
                     Line("cannot find state: Nowhere"), Line("cannot find state: Nowhere")}));
    EXPECT_EQ(states->Stack(), Names{"A"});

    // Only the current state counts as a duplicate.
    states->PushState("B", 0);
    // A is already at the bottom, but B is current when this request runs, so A is stacked a
    // second time.
    states->PushState("A", 0);
    states->Update();
    EXPECT_EQ(states->Stack(), (Names{"A", "B", "A"}));
}

TEST_F(GameStateManagerTest, FreeExitsEveryStackedStateTopFirstAndDeletesAllStates)
{
    states->PushState("B", 0);
    states->PushState("C", 0);
    states->Update();
    Transcript();
    states->Free();
    // The names are empty because no state takes over, and the states below are not resumed on the
    // way.
    EXPECT_EQ(Transcript(), (Names{"C.OnExit()", "B.OnExit()", "A.OnExit()"}));
    // All four registered states are deleted, including D, which was never on the stack.
    EXPECT_EQ(statesDeleted, 4);
    EXPECT_FALSE(GameStateManager::Exists());
}
