/*
 * Owns the stopwatches and adds frameTime to the running ones at each manager update.
 */
#include "core/TinyTimeManager.h"

#include "core/Globals.h"

void TinyTime::Update()
{
    if (running) elapsed += static_cast<float>(frameTime);
}

TinyTime* TinyTimeManager::CreateTimer()
{
    // Each timer is a separate heap object, so the returned pointer survives growth of the vector,
    // but not Free.
    timers.push_back(std::make_unique<TinyTime>());
    return timers.back().get();
}

void TinyTimeManager::Update()
{
    for (const std::unique_ptr<TinyTime>& timer : timers)
        timer->Update();
}

void TinyTimeManager::Free()
{
    timers.clear();
}
