/*
 * Passes the command line to RunVantora and returns its exit code.
 */
#include "shell/VantoraMain.h"

int main(int argc, char** argv) {
    return RunVantora(argc, argv);
}
