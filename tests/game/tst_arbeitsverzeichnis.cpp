/*
 * Checks how waehleArbeitsverzeichnis picks a working folder from a data, a program and a
 * temporary folder, and that istSchreibbar judges a folder without harming what lies in it. Qt
 * Test calls init before each test function and each data row, so every case starts with fresh
 * folders and no ini files. wahl then places the ini files its row asks for and compares the
 * chosen path. The other tests work with fKaputt, a path where no folder can exist, or probe the
 * data folder directly.
 */
#include "arbeitsverzeichnis.h"

#include <QtTest>

namespace {
QString kormeta(const QString& basis) {
    return QDir::toNativeSeparators(QDir(basis).filePath(QStringLiteral("Kormeta"))) +
           QDir::separator();
}
// The ini file stays empty: its presence alone steers the choice in these tests. QFile closes it
// when f leaves scope.
void legeIniAn(const QString& basis) {
    QDir().mkpath(QDir(basis).filePath(QStringLiteral("Kormeta")));
    QFile f(QDir(basis).filePath(QStringLiteral("Kormeta/Kormeta.ini")));
    QVERIFY(f.open(QIODevice::WriteOnly));
}
} // namespace

class TestArbeitsverzeichnis : public QObject {
    Q_OBJECT
private slots:
    void init();
    void wahl_data();
    void wahl();
    void nichtsSchreibbar();
    void probeLaesstDateiStehen();
    void probeLeer();

private:
    QScopedPointer<QTemporaryDir> fTmp;
    QString fDaten, fProgramm, fTemp, fKaputt;
};

void TestArbeitsverzeichnis::init() {
    // Replacing the pointer deletes the previous QTemporaryDir with its folder tree, so an ini
    // file from one row cannot sway the next.
    fTmp.reset(new QTemporaryDir);
    QVERIFY(fTmp->isValid());
    const QDir d(fTmp->path());
    fDaten = d.filePath(QStringLiteral("daten"));
    fProgramm = d.filePath(QStringLiteral("programm"));
    fTemp = d.filePath(QStringLiteral("temp"));
    for (const QString& p : {fDaten, fProgramm, fTemp}) QVERIFY(QDir().mkpath(p));
    // a folder below a plain file can never be created, even as root
    QFile datei(d.filePath(QStringLiteral("datei")));
    QVERIFY(datei.open(QIODevice::WriteOnly));
    fKaputt = d.filePath(QStringLiteral("datei/unter"));
}

void TestArbeitsverzeichnis::wahl_data() {
    QTest::addColumn<bool>("portable");
    QTest::addColumn<bool>("iniDaten");
    QTest::addColumn<bool>("iniProgramm");
    QTest::addColumn<bool>("datenKaputt");
    QTest::addColumn<QString>("erwartet");
    QTest::newRow("normal start") << false << false << false << false << "daten";
    QTest::newRow("normal start ignores program ini") << false << false << true << false << "daten";
    QTest::newRow("portable, no ini anywhere") << true << false << false << false << "programm";
    QTest::newRow("portable, ini only in data folder") << true << true << false << false << "daten";
    // With an ini in both places the program folder wins; the row above shows that the data folder
    // is taken only when it alone has one.
    QTest::newRow("portable, ini in both") << true << true << true << false << "programm";
    QTest::newRow("data folder unusable: temporary folder")
        << false << false << false << true << "temp";
}
void TestArbeitsverzeichnis::wahl() {
    QFETCH(bool, portable);
    QFETCH(bool, iniDaten);
    QFETCH(bool, iniProgramm);
    QFETCH(bool, datenKaputt);
    QFETCH(QString, erwartet);
    if (iniDaten) legeIniAn(fDaten);
    if (iniProgramm) legeIniAn(fProgramm);
    const QString daten = datenKaputt ? fKaputt : fDaten;
    const Verzeichniswahl w = waehleArbeitsverzeichnis(daten, fProgramm, fTemp, portable);
    const QString basis = QDir(fTmp->path()).filePath(erwartet);
    QCOMPARE(w.arbeitsverzeichnis, kormeta(basis));
    // init makes no Kormeta folder, so in rows without ini files it exists only because the call
    // created it.
    QVERIFY(QFileInfo(w.arbeitsverzeichnis).isDir());
    QVERIFY(w.arbeitsverzeichnis.endsWith(QDir::separator()));
}

void TestArbeitsverzeichnis::nichtsSchreibbar() {
    // The suffixes give datei/unter2 and datei/unter3, which lie below the same plain file, so all
    // three candidates fail yet can be told apart in versuchte.
    const Verzeichniswahl w = waehleArbeitsverzeichnis(fKaputt, fKaputt + QStringLiteral("2"),
                                                       fKaputt + QStringLiteral("3"), false);
    QVERIFY(w.arbeitsverzeichnis.isEmpty());
    // the tried folders in their order: data, temporary, program
    QCOMPARE(w.versuchte.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             QStringList({fKaputt, fKaputt + QStringLiteral("3"), fKaputt + QStringLiteral("2")}));
}

void TestArbeitsverzeichnis::probeLaesstDateiStehen() {
    const QString alt = QDir(fDaten).filePath(QStringLiteral("DasIstEineTemporaereDummyDatei.txt"));
    QFile f(alt);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("meins");
    f.close();
    QVERIFY(istSchreibbar(fDaten));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("meins"));
    // Still one entry: the probe left no file of its own behind.
    QCOMPARE(QDir(fDaten).entryList(QDir::Files).size(), 1);
}

void TestArbeitsverzeichnis::probeLeer() {
    QVERIFY(!istSchreibbar(QString()));
    QVERIFY(!istSchreibbar(fKaputt));
}

QTEST_GUILESS_MAIN(TestArbeitsverzeichnis)
#include "tst_arbeitsverzeichnis.moc"
