/*
 * Checks parseEcoText with small hand-written opening lists. Each test passes a text and compares
 * the two results: a byte string holding a from byte and a to byte per move, with '|' closing an
 * opening, and a hash from the opening's number to its title line. Besides well-formed lists, the
 * cases cover missing and malformed moves, which must not shift the numbers of later openings.
 */
#include "ecoliste.h"

#include <QtTest>

namespace {
const char* kKopf = "Chess ECO Codes 2\n\n--- A00 ---\n\n";
// Squares are (10 - rank) * 10 + file, where file a is 2 and h is 9: b2 is 80 + 3 = 83, h6 is 40 +
// 9 = 49. The largest, h1 = 99, stays below '|' (124), so the separator cannot be taken for a
// square.
QByteArray paare(std::initializer_list<int> felder) {
    QByteArray b;
    for (int f : felder) b.append(char(f));
    return b;
}
} // namespace

class TestEcoListe : public QObject {
    Q_OBJECT
private slots:
    void beispiel();
    void nameMitBlanks();
    void zeileOhneZug();
    void schlechtesZweitesFeld();
    void klammerAmEnde();
};

void TestEcoListe::beispiel() {
    const QString text = QString::fromLatin1(kKopf) +
                         QStringLiteral("A00 Polish (Sokolsky) opening\n1.b2b4\n"
                                        "   A00 Polish: Tuebingen variation\n   1.b2b4 g8h6\n"
                                        "   A00 Polish: Outflank variation\n   1.b2b4 c7c6\n"
                                        "A00 Benko's opening\n1.g2g3\n   ");
    QByteArray z;
    QHash<int, QString> n;
    parseEcoText(text, z, n);
    QCOMPARE(n.size(), 4);
    QCOMPARE(n.value(0), QStringLiteral("A00 Polish (Sokolsky) opening"));
    QCOMPARE(n.value(2), QStringLiteral("A00 Polish: Outflank variation"));
    QCOMPARE(n.value(3), QStringLiteral("A00 Benko's opening"));
    const QByteArray erwartet = paare({83, 63}) + "|" + paare({83, 63, 28, 49}) + "|" +
                                paare({83, 63, 34, 44}) + "|" + paare({88, 78}) + "|";
    QCOMPARE(z, erwartet);
}

void TestEcoListe::nameMitBlanks() {
    QByteArray z;
    QHash<int, QString> n;
    parseEcoText(QString::fromLatin1(kKopf) +
                     QStringLiteral("B00 Name mit Blanks  \n1.e2e4 e7e5\n   "),
                 z, n);
    // Trailing blanks belong to the title and are kept.
    QCOMPARE(n.value(0), QStringLiteral("B00 Name mit Blanks  "));
    QCOMPARE(z, paare({86, 66, 36, 56}) + "|");
}

void TestEcoListe::zeileOhneZug() {
    // Must be announced before the call; the test also fails if the message never comes. The
    // opening without moves still takes number 0, so C01 remains number 1.
    QTest::ignoreMessage(QtDebugMsg, "Fehler3 EcoTextDateiParsen  0 ; _ecoText=  \"C00 Leer\"");
    QByteArray z;
    QHash<int, QString> n;
    parseEcoText(QString::fromLatin1(kKopf) + QStringLiteral("C00 Leer\n1.\nC01 Voll\n1.d2d4\n   "),
                 z, n);
    QCOMPARE(z, QByteArray("|") + paare({85, 65}) + "|");
    QCOMPARE(n.value(1), QStringLiteral("C01 Voll"));
}

void TestEcoListe::schlechtesZweitesFeld() {
    QTest::ignoreMessage(QtDebugMsg, "Fehler2 EcoTextDateiParsen  0 ; _ecoText=  \"D00 Kaputt\"");
    QByteArray z;
    QHash<int, QString> n;
    parseEcoText(QString::fromLatin1(kKopf) +
                     QStringLiteral("D00 Kaputt\n1.d2d4 d7d5 c2zz\nD01 X\n1.c2c4\n   "),
                 z, n);
    // "c2zz" is dropped whole, including its good first square; the two moves before it stay.
    QCOMPARE(z, paare({85, 65, 35, 55}) + "|" + paare({84, 64}) + "|");
}

void TestEcoListe::klammerAmEnde() {
    // anything after a token that is no square is ignored
    QByteArray z;
    QHash<int, QString> n;
    parseEcoText(QString::fromLatin1(kKopf) +
                     QStringLiteral("E00 K\n1.d2d4 g8f6 c1e3)\nE01 L\n1.d2d4 d7d5 4e5\n   "),
                 z, n);
    // the second opening ends at "4e5", so the closing '|' of the list follows its own
    QCOMPARE(z, paare({85, 65, 28, 47, 94, 76}) + "|" + paare({85, 65, 35, 55}) + "||");
}

QTEST_GUILESS_MAIN(TestEcoListe)
#include "tst_ecoliste.moc"
