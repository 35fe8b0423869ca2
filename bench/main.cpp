// kormeta-bench: console figures for the engines; no GUI.
#include "befehle.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstring>

namespace {
struct Befehl {
    const char* name;
    int (*lauf)(const QStringList&);
};
const Befehl kBefehle[] = {
    {"fen", fenBefehl},
};
} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (!args.isEmpty()) {
        const QByteArray name = args.takeFirst().toUtf8();
        for (const Befehl& b : kBefehle)
            if (name == b.name) return b.lauf(args);
    }
    std::fprintf(stderr, "usage: kormeta-bench <command> ...\ncommands:");
    for (const Befehl& b : kBefehle) std::fprintf(stderr, " %s", b.name);
    std::fprintf(stderr, "\n");
    return 2;
}
