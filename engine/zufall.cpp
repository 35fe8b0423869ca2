#include "zufall.h"

#include <QDateTime>
#include <functional>
#include <random>
#include <thread>

namespace {
std::mt19937& threadGenerator() {
    // Seeded once per thread from the clock and the thread, so neither two runs
    // nor two threads repeat the same sequence of choices.
    thread_local std::mt19937 gen([] {
        std::seed_seq seq{quint32(QDateTime::currentMSecsSinceEpoch()),
                          quint32(QDateTime::currentMSecsSinceEpoch() >> 32),
                          quint32(std::hash<std::thread::id>()(std::this_thread::get_id())),
                          std::random_device{}()};
        return std::mt19937(seq);
    }());
    return gen;
}
} // namespace

void setzeZufallsSaat(quint32 saat) {
    threadGenerator().seed(saat);
}

int zufallsZahl(int min, int max) {
    if (max <= min) return min;
    const quint32 r = threadGenerator()();
    const qint64 spanne = qint64(max) - qint64(min) + 1;
    return int(min + qint64(r % quint64(spanne)));
}
