/*
 * Runs a stack of named states through a queue of timed requests. The public calls only file a
 * request; Update moves the clock on, enters the initial state once, carries out the requests that
 * are due and then updates the stacked states. The stack holds names only, and FindState turns a
 * name into the object the map owns. Initialize has to come before registration, and the first
 * state added goes straight onto the stack.
 */
#include "core/GameStateManager.h"

#include "core/Globals.h"
#include "core/StateDump.h"

#include <cstdio>

namespace
{
// One line per transition on standard output: the text followed by the state's name.
void Say(const char* text, const std::string& name)
{
    std::printf("StateManager - %s%s\n", text, name.c_str());
}
} // namespace

void GameStateManager::Initialize()
{
    // No state can be registered before this call, so the initial OnEnter is left to the first
    // Update that finds a stacked state.
    enterPending = true;
    started = true;
}

void GameStateManager::AddState(const std::string& name, std::unique_ptr<IGameState> state)
{
    states[name] = std::move(state);
    if (states.size() == 1) stack.push_back(name);
}

IGameState* GameStateManager::FindState(const std::string& name) const
{
    const auto found = states.find(name);
    return found == states.end() ? nullptr : found->second.get();
}

const std::string& GameStateManager::CurrentState() const
{
    static const std::string none;
    return stack.empty() ? none : stack.back();
}

void GameStateManager::File(int kind, const std::string& name, float delay)
{
    // Kept in filing order, not sorted by due time. Filed at clock 10 with delay 2, a request is
    // due at 12, and one filed behind it with delay 0 also waits until 12.
    requests.push_back(StateRequest{kind, name, clock + delay});
}

void GameStateManager::PushState(const std::string& name, float delay)
{
    File(StateRequest::Push, name, delay);
}

void GameStateManager::ChangeState(const std::string& name, float delay, bool clearPending)
{
    if (clearPending) requests.clear();
    File(StateRequest::Change, name, delay);
}

void GameStateManager::PopState(float delay)
{
    File(StateRequest::Pop, {}, delay);
}
void GameStateManager::PopAllStates(float delay)
{
    File(StateRequest::PopAll, {}, delay);
}
void GameStateManager::RestartState(float delay)
{
    File(StateRequest::Restart, {}, delay);
}

void GameStateManager::Update()
{
    clock += frameTime;

    if (enterPending && !stack.empty())
    {
        Say("on enter state: ", CurrentState());
        enterPending = false;
        FindState(CurrentState())->OnEnter({});
    }

    // A request not yet due holds back every request behind it. The request leaves the queue
    // before it is carried out, so a notification may file new ones or clear the queue.
    while (!requests.empty() && requests.front().dueTime <= clock)
    {
        const StateRequest request = std::move(requests.front());
        requests.pop_front();
        CarryOut(request);
    }

    // A state that asks for a transition here only files it, which leaves the stack alone during
    // this loop; the change comes in the next update at the earliest.
    for (size_t i = stack.size(); i-- > 0;)
        FindState(stack[i])->Update();
}

void GameStateManager::CarryOut(const StateRequest& request)
{
    if (stack.empty()) return; // nothing registered
    // A copy, because CurrentState refers into the stack and the pushes and pops below could leave
    // that reference dangling.
    const std::string old = CurrentState();
    const std::string& name = request.name;

    // The name is looked up now rather than at filing, so a state may still be registered while
    // its request waits.
    if ((request.kind == StateRequest::Push || request.kind == StateRequest::Change) && !FindState(name))
    {
        Say("cannot find state: ", name);
        return;
    }

    switch (request.kind)
    {
    case StateRequest::Push:
        if (name == old)
        {
            Say("cannot push duplicate state: ", name);
            return;
        }
        Say("on override state: ", old);
        // The old state is told while it is still the top, then the stack changes, so OnEnter
        // finds the new state as CurrentState. Each case that alters the stack keeps this order.
        FindState(old)->OnOverride(name);
        stack.push_back(name);
        Say("on enter state: ", name);
        FindState(name)->OnEnter(old);
        break;

    case StateRequest::Change:
        if (name == old)
        {
            Say("cannot switch to duplicate state: ", name);
            return;
        }
        Say("on exit state: ", old);
        FindState(old)->OnExit(name);
        stack.pop_back();
        stack.push_back(name);
        Say("on enter state: ", name);
        FindState(name)->OnEnter(old);
        break;

    case StateRequest::Pop:
    {
        Say("on exit state: ", old);
        // The bottom state can be changed but not popped, so the stack does not run empty once a
        // state is registered.
        if (stack.size() < 2)
        {
            Say("cannot pop the last state: ", old);
            return;
        }
        const std::string below = stack[stack.size() - 2];
        FindState(old)->OnExit(below);
        stack.pop_back();
        Say("on resume state: ", below);
        FindState(below)->OnResume(old);
        break;
    }

    case StateRequest::PopAll:
        Say("on exit state: ", old);
        // Every state in between is resumed and at once exited again.
        while (stack.size() > 1)
        {
            // With menu, level and pause stacked, pause exits to level, level resumes from pause,
            // level exits to menu and menu resumes from level.
            const std::string top = stack.back();
            const std::string below = stack[stack.size() - 2];
            FindState(top)->OnExit(below);
            stack.pop_back();
            Say("on resume state: ", below);
            FindState(below)->OnResume(top);
        }
        break;

    case StateRequest::Restart:
        Say("on exit state: ", old);
        FindState(old)->OnExit(old);
        Say("on enter state: ", old);
        FindState(old)->OnEnter(old);
        break;

    default:
        break;
    }
}

void GameStateManager::Free()
{
    if (!started) return;
    for (size_t i = stack.size(); i-- > 0;)
        FindState(stack[i])->OnExit({});
    states.clear();
    // Program end: the manager goes with its states. Nothing of this object is touched after.
    Destroy();
}

void WriteStatesDump(JsonWriter& json)
{
    json.BeginArray("states");
    // Instance would create a manager just for the dump, hence the Exists test; without a manager
    // the array is written empty.
    if (GameStateManager::Exists())
        for (const std::string& name : GameStateManager::Instance()->Stack())
            json.Value(name);
    json.EndArray();
}
