// Linked into every test program. A program whose tests were skipped (for
// want of a right or a facility) must not count as a pass: it names the skip
// on a line of its own, which ctest reads to report the program as skipped.
// The line is written only when nothing failed, so a failure beside a skip
// still fails.
#include <gtest/gtest.h>

#include <cstdio>

namespace
{

class CSkipReport : public ::testing::EmptyTestEventListener
{
    void OnTestProgramEnd(const ::testing::UnitTest& unit) override
    {
        if (unit.skipped_test_count() > 0 && unit.failed_test_count() == 0 && unit.Passed())
            std::printf("[ SOME SKIPPED ] %d of %d tests did not run\n", unit.skipped_test_count(),
                unit.test_to_run_count());
        std::fflush(stdout);
    }
};

// Before main: the listener is in place whichever entry point the program has.
const bool g_skipReport = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new CSkipReport);
    return true;
}();

} // namespace
