#include <gtest/gtest.h>

#include "tests/support/DriverProcess.h"

namespace {

// In the test binary a game that dies under a command fails the test that was driving it; that
// test runs on to its end and the others go on.
const bool kGameDeathFailsTheTest = [] {
    Quenbrook::Testing::DriverProcess::SetDeathReporter(
        [](const std::string& report) { ADD_FAILURE() << report; });
    return true;
}();

} // namespace
