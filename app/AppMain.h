#pragma once

namespace Quenbrook {

// Parses the command line and runs the game in a window or as the driver.
int AppMain(int argc, char** argv);

} // namespace Quenbrook
