// The two flags a dialogue shares with the door it unlocks: the dialogue holds the characters
// while `running`, and sets `doorUnlocked` once it has been shown to its end. The door clears
// `running` when it has faded away, which lets the characters go.
#pragma once

class DialogFlags
{
  public:
    virtual ~DialogFlags() = default;

    bool running = false;
    bool doorUnlocked = false;
};
