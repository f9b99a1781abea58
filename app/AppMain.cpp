/*
 * Turns the command line into an exit status: 2 for wrong arguments, 0 after printing help,
 * otherwise whatever the driver or window run returns.
 */
#include "app/AppMain.h"

#include <cstdio>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/DriverRunner.h"
#include "app/WindowRunner.h"
#include "engine/core/Log.h"
#include "engine/core/LogBacklog.h"

namespace Quenbrook {

int AppMain(int argc, char** argv) {
    std::string error;
    auto line = ParseCommandLine(argc, argv, error);
    if (!line) {
        std::fprintf(stderr, "quenbrook: %s\n%s", error.c_str(), CommandLineUsage());
        return 2;
    }
    if (line->help) {
        std::fputs(CommandLineUsage(), stdout);
        return 0;
    }
    if (line->driver) {
        // Declared before the app so that it exists while the app's constructor logs.
        LogBacklog startup;
        App app(*line, App::Mode::Driver);
        return RunDriver(app, line->fps, startup);
    }
    return RunWindow(*line);
}

} // namespace Quenbrook
