// kormeta-bench: console figures for the engines; no GUI.
#include "befehle.h"

#include <QCoreApplication>
#include <cstdio>
#include <map>
#include <string>

namespace {
// The map is built on first use because the static BefehlAnmeldung objects of other source files
// fill it before main(), in no fixed order between files.
std::map<std::string, BefehlFunktion>& befehle() {
    static std::map<std::string, BefehlFunktion> m;
    return m;
}
} // namespace

// A second registration under the same name replaces the first.
BefehlAnmeldung::BefehlAnmeldung(const char* name, BefehlFunktion lauf) {
    befehle()[name] = lauf;
}

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (!args.isEmpty()) {
        std::string name = args.takeFirst().toStdString();
        // "--engine X" picks the variant registered as "name:X".
        const int e = args.indexOf(QStringLiteral("--engine"));
        // "perft --engine quandel F 3" looks up "perft:quandel" and passes on F and 3. An --engine
        // without a value stays among the arguments.
        if (e >= 0 && e + 1 < args.size()) {
            name += ":" + args.at(e + 1).toStdString();
            args.erase(args.begin() + e, args.begin() + e + 2);
        }
        const auto it = befehle().find(name);
        // An unknown name falls through to the usage text, which lists what is registered.
        if (it != befehle().end()) return it->second(args);
    }
    std::fprintf(stderr, "usage: kormeta-bench <command> ...\ncommands:");
    for (const auto& b : befehle()) std::fprintf(stderr, " %s", b.first.c_str());
    std::fprintf(stderr, "\n");
    return 2;
}
