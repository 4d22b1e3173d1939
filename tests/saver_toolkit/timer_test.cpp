#include "toolkit/timer.h"

#include <gtest/gtest.h>

#include "toolkit/win32.h"

namespace
{

// Runs the thread's messages until the condition holds or the rounds of message waits are used up.
template <class Condition>
bool PumpUntil(Condition done, int rounds = 400)
{
    for (int i = 0; i < rounds && !done(); ++i)
    {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }
    return done();
}

TEST(Timer, TicksThroughTheMessageLoopOnlyWhileEnabled)
{
    tk::Timer timer;
    int ticks = 0;
    timer.OnTimer = [&ticks] { ++ticks; };
    timer.SetInterval(1);
    EXPECT_FALSE(timer.Enabled());
    EXPECT_FALSE(PumpUntil([&] { return ticks > 0; }, 20));

    timer.SetEnabled(true);
    EXPECT_TRUE(PumpUntil([&] { return ticks >= 3; }));

    timer.SetEnabled(false);
    const int before = ticks;
    PumpUntil([] { return false; }, 20);
    EXPECT_EQ(ticks, before);
    timer.Tick(); // a disabled timer does not fire, even when asked
    EXPECT_EQ(ticks, before);
}

TEST(Timer, ATimerDestroyedWhileRunningFiresNoMore)
{
    int ticks = 0;
    {
        tk::Timer timer;
        timer.OnTimer = [&ticks] { ++ticks; };
        timer.SetInterval(1);
        timer.SetEnabled(true);
        EXPECT_TRUE(PumpUntil([&] { return ticks > 0; }));
    }
    const int before = ticks;
    PumpUntil([] { return false; }, 20);
    EXPECT_EQ(ticks, before);
}

} // namespace
