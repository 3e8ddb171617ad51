// Lacetrove: spoke lengths and wheel design for wheel builders.

#include "program_main.h"

int main(int argc, char* argv[]) {
    return RunProgram(argc, argv);
}
