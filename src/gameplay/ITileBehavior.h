// The base of the floor tiles that do something to whoever touches them; it adds nothing to a
// behaviour, so the tiles can be told apart from other behaviours by their class.
#pragma once

#include "objects/MonoBehaviour.h"

class ITileBehavior : public MonoBehaviour
{
};
