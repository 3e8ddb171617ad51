// Writes the design shipped as "default.spk" to the file named on the command line.

#include <QString>
#include <cstdio>

#include "document/default_design.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: write_default_design FILE\n", stderr);
        return 2;
    }
    if (WriteDefaultDesignFile(QString::fromLocal8Bit(argv[1])) != DesignWriteStatus::Ok) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
