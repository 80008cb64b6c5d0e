// Build tool: writes the first database file.
#include <QCoreApplication>
#include <cstdio>

#include "FirstDatabase.h"
#include "platform/dataset/DataError.h"

// Takes exactly one argument, the file to write. It exits with 2 on wrong usage, 1 with the
// message of a DataError raised while building the file, and 0 otherwise.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: tulve-make-db <file>\n");
        return 2;
    }
    try {
        CrearBaseInicial(QString::fromLocal8Bit(argv[1]));
    } catch (const DataError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
