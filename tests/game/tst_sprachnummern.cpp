// Every language file holds the same numbers, and every number the program asks for.

#include "languages.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QtTest>

class TestSprachnummern : public QObject {
    Q_OBJECT
private slots:
    void gleicheNummernInAllenDateien();
    void dieVollstaendigeTabelle();
    void jedeVerwendeteNummerExistiert();
};

namespace {
// ladeSprache() returns an empty string on success, so a file that fails to load comes back from
// here as an empty set. The set also drops order and duplicates, which is why
// dieVollstaendigeTabelle() compares the list itself.
QSet<int> nummernVon(int sprache) {
    Languages l;
    if (!l.ladeSprache(sprache).isEmpty()) return {};
    const QList<int> n = l.nummern();
    return QSet<int>(n.begin(), n.end());
}
} // namespace

void TestSprachnummern::gleicheNummernInAllenDateien() {
    const QSet<int> deutsch = nummernVon(0);
    // Without this check, four files that all fail to load would compare equal as empty sets.
    QVERIFY(!deutsch.isEmpty());
    for (int sprache = 1; sprache < 4; ++sprache) QCOMPARE(nummernVon(sprache), deutsch);
}

void TestSprachnummern::dieVollstaendigeTabelle() {
    const QList<int> tabelle{
        50,   53,   54,   56,   58,   59,   70,   71,   74,   75,   76,   78,   80,   90,   92,
        94,   95,   96,   97,   98,   99,   100,  102,  103,  105,  106,  110,  115,  120,  122,
        130,  190,  191,  200,  201,  202,  203,  205,  207,  208,  209,  211,  215,  216,  220,
        300,  313,  314,  315,  316,  317,  318,  319,  320,  321,  322,  323,  324,  325,  326,
        328,  330,  332,  335,  336,  337,  340,  341,  346,  347,  355,  357,  368,  369,  380,
        381,  384,  385,  386,  387,  388,  389,  390,  391,  393,  394,  395,  396,  410,  415,
        450,  452,  454,  456,  457,  458,  459,  460,  461,  462,  463,  464,  465,  514,  521,
        532,  541,  543,  544,  565,  570,  571,  572,  574,  575,  590,  609,  610,  611,  620,
        621,  622,  623,  627,  628,  645,  646,  647,  650,  651,  654,  661,  662,  663,  664,
        670,  671,  680,  690,  692,  700,  1000, 1005, 1010, 1011, 1012, 1013, 1014, 1015, 1100,
        1101, 1310, 1311, 1312, 1313, 1314, 1400, 1403, 1404, 1500, 1510, 1515, 1516, 1517, 1518,
        1520, 1521, 1523, 1525, 1527, 1530, 1540, 1542, 1544, 1600, 1605, 1610, 1650, 1655, 2005,
        2006, 2010, 2011, 2012, 2013, 2015, 2020, 2100, 2101, 2110, 2111, 2300, 2302, 2310, 2320,
        2330, 9021, 9022, 9025, 9040, 9041, 9042, 9043, 9044, 9045, 9400, 9405, 9410, 9415, 9420,
        9430, 9500, 9501, 9502, 9503, 9510, 9511, 9512, 9513, 9514, 9516, 9520, 9531, 9532, 9540,
        9545, 9600, 9605, 9710, 9711, 9712};
    // Checks the table typed above, not the program: 15 full rows of 15 plus 6 make 231, so a
    // number lost or doubled while editing shows up here. Adding a number means raising this count
    // too.
    QCOMPARE(tabelle.size(), 231);
    Languages l;
    QCOMPARE(l.ladeSprache(0), QString());
    // Lists compare element by element, so nummern() has to deliver ascending order without
    // duplicates, as the table stands.
    QCOMPARE(l.nummern(), tabelle);
}

// Scans the sources as they are when the test runs, so calls added later are checked too.
// A call is recognised by a number literal followed by the German default: text(391, "...").
void TestSprachnummern::jedeVerwendeteNummerExistiert() {
    const QSet<int> vorhanden = nummernVon(0);
    // \b keeps longer names that end in "text" from matching, and \s* also spans line breaks
    // because each file is searched as one string. A call that passes a variable or named constant
    // as its number is not seen here.
    const QRegularExpression aufruf(QStringLiteral(R"(\btext\s*\(\s*(\d+)\s*,)"));
    const QString wurzel = QStringLiteral(KORMETA_QUELLEN);
    int aufrufe = 0;
    QStringList fehlend;
    for (const char* bereich : {"engine", "game", "dialogs", "mainwindow", "quandel", "tools"}) {
        QDirIterator it(wurzel + QLatin1Char('/') + QLatin1String(bereich), {"*.cpp", "*.h"},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile datei(it.next());
            QVERIFY(datei.open(QIODevice::ReadOnly));
            const QString inhalt = QString::fromUtf8(datei.readAll());
            auto treffer = aufruf.globalMatch(inhalt);
            while (treffer.hasNext()) {
                // A literal too large for int gives 0; the table above has no 0, so it is reported
                // as missing rather than passed over.
                const int nummer = treffer.next().captured(1).toInt();
                ++aufrufe;
                if (!vorhanden.contains(nummer))
                    fehlend << QStringLiteral("%1 in %2").arg(nummer).arg(datei.fileName());
            }
        }
    }
    // Missing numbers are gathered over the whole scan, so one run names each such call with its
    // file.
    QVERIFY2(fehlend.isEmpty(), qPrintable(fehlend.join(QStringLiteral("; "))));
    // The level names alone are six calls; finding fewer means the scan is broken.
    QVERIFY(aufrufe >= 6);
}

QTEST_GUILESS_MAIN(TestSprachnummern)
#include "tst_sprachnummern.moc"
