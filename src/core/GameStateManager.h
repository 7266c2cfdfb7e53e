// The stack of named game states. Game code files requests; the manager carries them out in
// filing order at the start of its next update, then updates every stacked state, top first.
#pragma once

#include "core/IGameState.h"
#include "core/IManager.h"
#include "core/Singleton.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

class JsonWriter;

struct StateRequest
{
    enum Kind
    {
        Push = 0,
        Change = 1,
        Pop = 2,
        PopAll = 3,
        Restart = 4
    };
    int kind = Push;
    std::string name; // empty for pop, pop all and restart
    double dueTime = 0.0;
};

class GameStateManager : public Singleton<GameStateManager>, public IManager
{
  public:
    void Initialize() override;
    void Update() override;
    // Exits every stacked state, deletes every state and destroys this manager.
    void Free() override;

    // False before Initialize or for a name already taken. The first state registered
    // becomes the initial state.
    template <typename State> bool RegisterState(const std::string& name)
    {
        if (!started || states.count(name)) return false;
        AddState(name, std::make_unique<State>());
        return true;
    }

    void PushState(const std::string& name, float delay);
    // clearPending discards every request still queued before this one is filed.
    void ChangeState(const std::string& name, float delay, bool clearPending);
    void PopState(float delay);
    void PopAllStates(float delay);
    void RestartState(float delay);

    // Name of the top state; empty when nothing is stacked.
    const std::string& CurrentState() const;
    // Stacked names, bottom first.
    const std::vector<std::string>& Stack() const { return stack; }
    // The named state, or nullptr when no state has that name.
    IGameState* FindState(const std::string& name) const;

  private:
    void AddState(const std::string& name, std::unique_ptr<IGameState> state);
    void File(int kind, const std::string& name, float delay);
    void CarryOut(const StateRequest& request);

    std::vector<std::string> stack;
    std::map<std::string, std::unique_ptr<IGameState>> states;
    std::deque<StateRequest> requests;
    bool enterPending = false;
    bool started = false;
    double clock = 0.0; // seconds of frameTime summed over updates
};

// The "states" member of the state dump: stacked names, bottom first.
void WriteStatesDump(JsonWriter& json);
