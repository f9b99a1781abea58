/*
 * Process entry: hands the arguments to AppMain and returns its status.
 */
#include "app/AppMain.h"

int main(int argc, char** argv) {
    return Quenbrook::AppMain(argc, argv);
}
