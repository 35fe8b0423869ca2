// The main window with hostile settings and update servers: window geometry from a hand-edited
// file, and the update check against local servers that never answer or never stop sending.
#include "fensterpruefstand.h"
#include "mainwindow.h"
#include "meldedialog.h"

#include <QAction>
#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>

// Writes a settings file for each data row, builds a MainWindow on it and checks what the user
// would get: a window on some screen, or an update check that gives up with one message. The
// geometry rows feed positions and sizes, some at the limits of int, and compare the shown window
// with the expected rectangle. The update rows start a local server, put its port into the
// settings and trigger the update action. Both tests write the settings before they construct the
// window and read messages from fMeldungen, which they clear just before the step under test.
class TestHauptfensterEinstellungen : public FensterPruefstand {
    Q_OBJECT

private:
    // The shared settings in English, and the lines as edited by hand. Each file gets a time
    // of its own, since Qt reads a settings file again only when its size or time changed.
    void schreibeIni(const QByteArray& vonHand) {
        // Static, so the count runs on through all rows of both tests, which rewrite the same
        // path.
        static qint64 schritt = 0;
        // The hand-edited lines come last and must open with their own section header, or their
        // keys would fall into whichever section precedes them.
        setzeDatenordner(
            fOrdner.path(),
            einstellungen({{QStringLiteral("Allgemein/Sprache"), QStringLiteral("1")}}) + vonHand);
        QFile f(fOrdner.path() + QStringLiteral("/Kormeta/Kormeta.ini"));
        // setFileTime() needs an open file, and Append opens it without truncating what was just
        // written.
        QVERIFY(f.open(QIODevice::Append));
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600 - ++schritt),
                              QFileDevice::FileModificationTime));
    }

private slots:
    void initTestCase() {
        QVERIFY(fOrdner.isValid());
        sammleMeldungen();
    }
    // The hook is static and would outlive this test object.
    void cleanupTestCase() { MeldeDialog::sTestAntwort = nullptr; }

    void geometrie_data() {
        QTest::addColumn<QByteArray>("werte");
        QTest::addColumn<QRect>("erwartet"); // empty: not restored, only on the screen
        QTest::newRow("gewoehnlich")
            << QByteArray("[AppInfos]\nHauptfensterPositionX=10\nHauptfensterPositionY=20\n"
                          "HauptfensterBreite=600\nHauptfensterHoehe=550\n")
            << QRect(10, 20, 600, 550);
        // 2147483647 plus the height of 550 no longer fits an int. The row expects y alone to be
        // replaced, by 50, while x and the size stay as written.
        QTest::newRow("y am int-Rand")
            << QByteArray("[AppInfos]\nHauptfensterPositionX=10\nHauptfensterPositionY=2147483647\n"
                          "HauptfensterBreite=600\nHauptfensterHoehe=550\n")
            << QRect(10, 50, 600, 550);
        QTest::newRow("y weit unterhalb")
            << QByteArray("[AppInfos]\nHauptfensterPositionX=10\nHauptfensterPositionY=16777215\n"
                          "HauptfensterBreite=600\nHauptfensterHoehe=550\n")
            << QRect();
        QTest::newRow("y weit oberhalb")
            << QByteArray("[AppInfos]\nHauptfensterPositionX=10\nHauptfensterPositionY=-16777215\n"
                          "HauptfensterBreite=600\nHauptfensterHoehe=550\n")
            << QRect();
        // The same at the other end: x becomes 20 and the other three values are kept.
        QTest::newRow("x am unteren int-Rand")
            << QByteArray("[AppInfos]\nHauptfensterPositionX=-2147483648\n"
                          "HauptfensterPositionY=20\nHauptfensterBreite=600\n"
                          "HauptfensterHoehe=550\n")
            << QRect(20, 20, 600, 550);
        QTest::newRow("alles am int-Rand")
            << QByteArray("[AppInfos]\nHauptfensterPositionX=2147483647\n"
                          "HauptfensterPositionY=2147483647\nHauptfensterBreite=2147483647\n"
                          "HauptfensterHoehe=2147483647\n")
            << QRect();
        // The position is fine here; the width alone reaches far past a screen.
        QTest::newRow("Breite riesig")
            << QByteArray("[AppInfos]\nHauptfensterPositionX=10\nHauptfensterPositionY=20\n"
                          "HauptfensterBreite=16777215\nHauptfensterHoehe=550\n")
            << QRect();
    }
    void geometrie() {
        QFETCH(QByteArray, werte);
        QFETCH(QRect, erwartet);
        schreibeIni(werte);
        fMeldungen.clear();
        MainWindow fenster;
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        // The list was cleared before construction, so a message from the constructor or from
        // showing the window fails the row too.
        QCOMPARE(fMeldungen, QStringList());
        if (!erwartet.isNull()) QCOMPARE(fenster.geometry(), erwartet);
        bool sichtbar = false;
        // One shared pixel with one screen is enough.
        for (const QScreen* s : QGuiApplication::screens())
            sichtbar = sichtbar || s->geometry().intersects(fenster.geometry());
        QVERIFY2(sichtbar, qPrintable(QStringLiteral("%1,%2 %3x%4")
                                          .arg(fenster.x())
                                          .arg(fenster.y())
                                          .arg(fenster.width())
                                          .arg(fenster.height())));
        fenster.hide();
    }

    void updateServer_data() {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("antwortet nie") << "stumm"
                                       << "did not answer within 0.5 seconds";
        QTest::newRow("sendet ohne Ende") << "flut"
                                          << "longer than 64 KB";
        // Few bytes follow the announced 1000000000, so the length message can come only from
        // judging the header; waiting for the body would end in the timeout message.
        QTest::newRow("kuendigt zu viel an") << "angekuendigt"
                                             << "longer than 64 KB";
        // At one byte every 50 ms, about ten arrive within the 500 ms limit. A timeout restarted
        // by each byte would not fire, so the limit has to cover the whole request.
        QTest::newRow("troepfelt") << "tropfen"
                                   << "did not answer within 0.5 seconds";
    }
    void updateServer() {
        QFETCH(QString, art);
        QFETCH(QString, meldung);
        QTcpServer server;
        // Without a port argument the system picks a free one, which serverPort() reports below.
        QVERIFY(server.listen(QHostAddress::LocalHost));
        QList<QTcpSocket*> verbindungen;
        QTimer sender;
        // The server and the timer run in the test's own thread, so their handlers are called only
        // while the QTRY macros below spin the event loop. The sockets belong to the server and
        // are deleted with it.
        connect(&server, &QTcpServer::newConnection, this, [&]() {
            QTcpSocket* s = server.nextPendingConnection();
            verbindungen.append(s);
            // The connection is accepted and kept open, but gets no reply.
            if (art == QLatin1String("stumm")) return;
            if (art == QLatin1String("angekuendigt"))
                s->write("HTTP/1.1 200 OK\r\nContent-Length: 1000000000\r\n\r\n_currentVersion:||");
            else
                s->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n"
                         "_currentVersion:||2.40||");
        });
        // The endless server keeps the socket's queue full; the dripping one sends a byte now
        // and then, never long silent.
        connect(&sender, &QTimer::timeout, this, [&]() {
            for (QTcpSocket* s : verbindungen) {
                // A closed socket stays in the list, because the checks at the end count the
                // connections and look at the first one's state.
                if (s->state() != QAbstractSocket::ConnectedState) continue;
                // Topping up below 1 MiB in 64 KiB blocks keeps the queue under 1 MiB plus one
                // block, even when the window stops reading.
                if (art == QLatin1String("flut") && s->bytesToWrite() < (1 << 20)) {
                    s->write(QByteArray(1 << 16, 'x'));
                } else if (art == QLatin1String("tropfen")) {
                    s->write("x");
                }
            }
        });
        sender.start(art == QLatin1String("tropfen") ? 50 : 1);
        // Must follow listen(), which fixes the port, and precede the window that uses the
        // setting.
        schreibeIni("[Update]\nServer=http://127.0.0.1:" + QByteArray::number(server.serverPort()) +
                    "\n");

        // Static, so it holds beyond this window and is set to 15000 again at the end. The 500 ms
        // appear in the expected text as 0.5 seconds.
        MainWindow::setzeUpdateZeitlimit(500);
        MainWindow fenster;
        QAction* update = fenster.findChild<QAction*>(QStringLiteral("actionUpdate"));
        QVERIFY(update != nullptr);
        fMeldungen.clear();
        update->trigger();
        // The action must be disabled as soon as trigger() returns, which also keeps a second
        // trigger from starting another check.
        QVERIFY(!update->isEnabled());
        // Given up either way, said so, and the entry works again.
        QTRY_VERIFY_WITH_TIMEOUT(update->isEnabled(), 20000);
        // Giving up must be reported once: neither silently nor again for the aborted transfer.
        QCOMPARE(fMeldungen.size(), 1);
        QVERIFY2(fMeldungen.first().contains(meldung), qPrintable(fMeldungen.first()));
        // A second connection would mean that the check had tried again.
        QCOMPARE(verbindungen.size(), 1);
        // The program has hung up: the server's end of the connection closes.
        QTRY_VERIFY_WITH_TIMEOUT(verbindungen.first()->state() != QAbstractSocket::ConnectedState,
                                 10000);
        sender.stop();
        MainWindow::setzeUpdateZeitlimit(15000);
    }
};

QTEST_MAIN(TestHauptfensterEinstellungen)
#include "tst_hauptfenster_einstellungen.moc"
