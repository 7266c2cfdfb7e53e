#include "platform/os/Platform.h"

#include <gtest/gtest.h>

#include <chrono>

TEST(MessageBox, HeadlessAnswersAtOnceWithTheChosenAnswer)
{
    os::PlatformConfig config;
    config.headless = true;
    os::Configure(config);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(MessageBoxA(nullptr, "Save the level?", "Editor", MB_OKCANCEL), IDOK);
    EXPECT_EQ(MessageBoxA(nullptr, "Something failed", "Graphics Error", MB_OK), IDOK);

    config.answerCancel = true;
    os::Configure(config);
    EXPECT_EQ(MessageBoxA(nullptr, "Save the level?", "Editor", MB_OKCANCEL), IDCANCEL);
    // A plain OK box has nothing else to answer.
    EXPECT_EQ(MessageBoxA(nullptr, "Something failed", "Graphics Error", MB_OK), IDOK);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    os::Configure(os::PlatformConfig{});
}
