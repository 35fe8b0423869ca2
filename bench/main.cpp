// kormeta-bench: console figures for the engines; no GUI.
#include "befehle.h"

#include <QCoreApplication>
#include <cstdio>
#include <map>
#include <string>

namespace {
std::map<std::string, BefehlFunktion>& befehle() {
    static std::map<std::string, BefehlFunktion> m;
    return m;
}
} // namespace

BefehlAnmeldung::BefehlAnmeldung(const char* name, BefehlFunktion lauf) { befehle()[name] = lauf; }

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (!args.isEmpty()) {
        const auto it = befehle().find(args.takeFirst().toStdString());
        if (it != befehle().end()) return it->second(args);
    }
    std::fprintf(stderr, "usage: kormeta-bench <command> ...\ncommands:");
    for (const auto& b : befehle()) std::fprintf(stderr, " %s", b.first.c_str());
    std::fprintf(stderr, "\n");
    return 2;
}
