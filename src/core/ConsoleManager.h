// The developer console's manager. It exists from system start-up to shutdown.
#pragma once

#include "core/Singleton.h"

class ConsoleManager : public Singleton<ConsoleManager>
{
};
