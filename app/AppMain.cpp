#include "app/AppMain.h"

namespace Quenbrook {

int AppMain(int, char**) {
    return 0;
}

} // namespace Quenbrook
