// Runs the tests on the main thread of a running runtime, headless unless a display is chosen.

#include "app/InitPluginEntrypoints.h"
#include "framework/Runtime.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Quorvane::RuntimeInit();
    Quorvane::_InitPluginEntrypoints();
    int result = RUN_ALL_TESTS();
    Quorvane::__plugin_entrypoints.Clear();
    Quorvane::RuntimeExit();
    // CI sets QUORVANE_NO_SKIPS: there every case must run, so one that skips itself fails the
    // program as a failed case would.
    const int skipped = ::testing::UnitTest::GetInstance()->skipped_test_count();
    const char* noSkips = std::getenv("QUORVANE_NO_SKIPS");
    if (skipped > 0 && noSkips && *noSkips) {
        std::fprintf(stderr, "%d test(s) skipped themselves, and QUORVANE_NO_SKIPS allows none\n",
                     skipped);
        result = 1;
    }
    return result;
}
