// The check for a newer version on an update server.
//
// The server and the shared key are read from the group "Update" of the settings file
// ("Server", "Schluessel") and never written back. Without a server the check says so.
#include "mainwindow.h"

#include "controller.h"
#include "einstellungen.h"
#include "globals.h"
#include "languages.h"
#include "meldedialog.h"
#include "ui_mainwindow.h"
#include "verschluesselung.h"

#include <QCoreApplication>
#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace {

const QString kVersion = QStringLiteral("2.40");

// A real reply is a few hundred bytes; the cap keeps an endless one from filling the memory.
constexpr qint64 kUpdateHoechstmenge = 64 * 1024;
int sUpdateZeitlimit = 15000;
// Why the program itself cut a reply short, kept on the reply.
const char* const kAbbruchGrund = "kormetaAbbruch";

// The abort is queued: the reply's signals are still being delivered, and finishing it
// opens a modal dialog.
void brichAb(QNetworkReply* antwort, const char* grund) {
    if (antwort->property(kAbbruchGrund).isValid() || antwort->isFinished()) return;
    antwort->setProperty(kAbbruchGrund, QByteArray(grund));
    QTimer::singleShot(0, antwort, [antwort]() { antwort->abort(); });
}

void begrenzeAntwort(QNetworkReply* antwort) {
    // A full buffer makes Qt stop reading from the socket; one byte beyond the cap shows
    // that the reply is too long.
    antwort->setReadBufferSize(kUpdateHoechstmenge + 1);
    // Qt reports progress at most every so often, so the buffer and the announced length
    // are looked at whenever something arrives.
    const auto pruefe = [antwort]() {
        const qint64 angekuendigt =
            antwort->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (antwort->bytesAvailable() > kUpdateHoechstmenge || angekuendigt > kUpdateHoechstmenge)
            brichAb(antwort, "gross");
    };
    QObject::connect(antwort, &QNetworkReply::metaDataChanged, antwort, pruefe);
    QObject::connect(antwort, &QNetworkReply::readyRead, antwort, pruefe);
    // The whole exchange, not only a silence, is limited: a server sending a byte now and
    // then would keep it open for good.
    auto* uhr = new QTimer(antwort);
    uhr->setSingleShot(true);
    QObject::connect(uhr, &QTimer::timeout, antwort, [antwort]() { brichAb(antwort, "zeit"); });
    uhr->start(sUpdateZeitlimit);
}

// The update check's own texts are not in the language files; this picks the one of the
// interface language.
QString nachSprache(const QString& de, const QString& en, const QString& fr, const QString& tr) {
    switch (gEinstellungen.Sprache) {
    case 1:
        return en;
    case 2:
        return fr;
    case 3:
        return tr;
    default:
        return de;
    }
}

QString abbruchText(const QByteArray& grund) {
    const QString sekunden = QString::number(sUpdateZeitlimit / 1000.0);
    const QString kb = QString::number(kUpdateHoechstmenge / 1024);
    if (grund == "zeit")
        return nachSprache(
                   QStringLiteral("Der Update-Server hat nicht innerhalb von %1 Sekunden "
                                  "geantwortet."),
                   QStringLiteral("The update server did not answer within %1 seconds."),
                   QStringLiteral("Le serveur de mise à jour n'a pas répondu en %1 secondes."),
                   QStringLiteral("Güncelleme sunucusu %1 saniye içinde yanıt vermedi."))
            .arg(sekunden);
    return nachSprache(QStringLiteral("Die Antwort des Update-Servers ist länger als %1 KB und "
                                      "wurde verworfen."),
                       QStringLiteral("The update server's reply is longer than %1 KB and was "
                                      "dropped."),
                       QStringLiteral("La réponse du serveur de mise à jour dépasse %1 Ko ; elle "
                                      "a été ignorée."),
                       QStringLiteral("Güncelleme sunucusunun yanıtı %1 KB'tan uzun; yok sayıldı."))
        .arg(kb);
}

QString leseUpdateWert(const char* schluessel, const QString& standard) {
    if (gArbeitsverzeichnis.isEmpty()) return standard;
    return leseEinstellungsText(QStringLiteral("Update"), QLatin1String(schluessel), standard);
}

// The server's base address: a bare host name is reached over HTTPS; a full address
// (scheme and host, as for a server of one's own) is taken as it stands.
QString updateServer() {
    return leseUpdateWert("Server", QString()).trimmed();
}

QString updateSchluessel() {
    return leseUpdateWert("Schluessel", QStringLiteral("Km2.40UpdChk#1"));
}

QString linksBuendig(const QString& t, int breite) {
    return t.leftJustified(breite, QLatin1Char(' '), true);
}

QString sprachFeld(const QString& antwort, const QString& stamm) {
    static const char* const endungen[4] = {"De", "En", "Fr", "Tk"};
    const int s = gEinstellungen.Sprache;
    if (s < 0 || s > 3) return QString();
    return MainWindow::holeUpdateWert(antwort,
                                      stamm + QLatin1String(endungen[s]) + QStringLiteral(":"));
}

} // namespace

QString MainWindow::updateAnfrageText(bool portabel) {
    const Einstellungen& e = gEinstellungen;
    QString t = kVersion.leftJustified(5, QLatin1Char(' '));
    t += QStringLiteral("W");
    t += portabel ? QStringLiteral("P") : QStringLiteral("S");
    t += QString::number(e.Sprache);
    t += linksBuendig(e.NameMensch1, 15);
    t += e.grosseSchrift ? QStringLiteral("S") : QStringLiteral("s");
    t += QString::number(e.Brettdesign);
    t += e.markiereLetztenZug ? QStringLiteral("M") : QStringLiteral("m");
    t += QString::number(e.Schwierigkeit);
    t += QString::number(e.Zufall).rightJustified(3, QLatin1Char(' '));
    t += QString::number(e.AnzahlStarts).left(5).rightJustified(5, QLatin1Char(' '));
    t += QString::number(e.Rundenzaehler).left(5).rightJustified(5, QLatin1Char(' '));
    return t;
}

QString MainWindow::holeUpdateWert(const QString& antwort, const QString& schluessel) {
    const QString marke = schluessel + QStringLiteral("||");
    const int anfang = antwort.indexOf(marke);
    if (anfang < 0) return QString();
    const int wert = anfang + marke.size();
    const int ende = antwort.indexOf(QStringLiteral("||"), wert);
    return ende < 0 ? antwort.mid(wert) : antwort.mid(wert, ende - wert);
}

QString MainWindow::updateMeldung(const QString& antwort, bool* fehler) {
    Languages* t = Languages::instance();
    const QString aktuell = holeUpdateWert(antwort, QStringLiteral("_currentVersion:"));
    *fehler = aktuell.isEmpty();
    if (aktuell.isEmpty()) return QStringLiteral("Error: _currentVersion not found");
    // Everything the server sends is shown as plain text; only our own link is markup.
    const QString empfohlen = holeUpdateWert(antwort, QStringLiteral("_empfohlen:"));
    const QString hinweis = MeldeDialog::klartext(sprachFeld(antwort, QStringLiteral("_hinweis")));
    const QString spruch = MeldeDialog::klartext(sprachFeld(antwort, QStringLiteral("_spruch")));
    const QString immer = MeldeDialog::klartext(sprachFeld(antwort, QStringLiteral("_immer")));
    QString text;
    if (aktuell == kVersion) {
        text = t->text(2310, QStringLiteral("Ihre Version (%1) ist aktuell."),
                       MeldeDialog::klartext(aktuell));
        if (!spruch.isEmpty()) text += QStringLiteral("\n\n") + spruch;
    } else {
        text = t->text(2320, QStringLiteral("Ihre Version: %1\nAktuelle Version: %2"), kVersion,
                       MeldeDialog::klartext(aktuell));
        if (empfohlen.left(1).toLower() == QStringLiteral("t")) {
            const int s = gEinstellungen.Sprache;
            const QString seite = s == 0             ? QStringLiteral("/download.html")
                                  : s == 1 || s == 3 ? QStringLiteral("/edownload.html")
                                  : s == 2           ? QStringLiteral("/findex.html")
                                                     : QString();
            QString server = updateServer();
            if (!server.contains(QStringLiteral("://")) && !server.isEmpty())
                server = QStringLiteral("https://") + server;
            const QString link = QStringLiteral("<a href=\"") + server.toHtmlEscaped() + seite +
                                 QStringLiteral("\">Kormeta</a>");
            text += QStringLiteral("\n\n") +
                    t->text(2330, QStringLiteral("Ein %1 Update ist emfehlenswert"), link);
        }
        if (!hinweis.isEmpty()) text += QStringLiteral("\n\n") + hinweis;
    }
    if (!immer.isEmpty()) text += QStringLiteral("\n\n") + immer;
    return text;
}

QString MainWindow::keinUpdateServerText() {
    return nachSprache(
        QStringLiteral(
            "Kein Update-Server eingestellt (Kormeta.ini, Gruppe [Update], Schlüssel Server)."),
        QStringLiteral("No update server is set (Kormeta.ini, group [Update], key Server)."),
        QStringLiteral("Aucun serveur de mise à jour n'est défini (Kormeta.ini, "
                       "groupe [Update], clé Server)."),
        QStringLiteral(
            "Güncelleme sunucusu ayarlanmamış (Kormeta.ini, [Update] grubu, Server anahtarı)."));
}

void MainWindow::on_actionUpdate_triggered() {
    const QString server = updateServer();
    if (server.isEmpty()) {
        MeldeDialog info(false, 'i', keinUpdateServerText(), 2, nullptr);
        info.exec();
        return;
    }
    ui->actionUpdate->setEnabled(false);
    const QString anfrage = updateAnfrageText(fController->istPortable());
    const QString hex = verschluesseln(anfrage, updateSchluessel());
    const QString basis =
        server.contains(QStringLiteral("://")) ? server : QStringLiteral("https://") + server;
    const QUrl url(basis + QStringLiteral("/myPHP/checkVersion.php/?cg=") + hex,
                   QUrl::TolerantMode);
    begrenzeAntwort(fNetzwerk->get(QNetworkRequest(url)));
}

void MainWindow::setzeUpdateZeitlimit(int millisekunden) {
    sUpdateZeitlimit = millisekunden;
}

void MainWindow::onHomepageReplyFinished(QNetworkReply* reply) {
    // The dialogs below wait for the person; the time limit is over.
    if (auto* uhr = reply->findChild<QTimer*>()) uhr->stop();
    QByteArray grund = reply->property(kAbbruchGrund).toByteArray();
    const QByteArray koerper = reply->error() == QNetworkReply::NoError
                                   ? reply->read(kUpdateHoechstmenge + 1)
                                   : QByteArray();
    if (koerper.size() > kUpdateHoechstmenge) grund = "gross";
    if (!grund.isEmpty() || reply->error() != QNetworkReply::NoError) {
        QString text = fLanguages->text(2300, QStringLiteral("Fehler beim Prüfen auf neue Version "
                                                             "(Update) aufgetreten."));
        if (!grund.isEmpty()) {
            text += QStringLiteral("\n\n") + abbruchText(grund);
        } else {
            if (reply->error() == QNetworkReply::UnknownNetworkError)
                text += QStringLiteral("\n\n") +
                        fLanguages->text(2302, QStringLiteral("Dateien libeay32.dll + ssleay32.dll "
                                                              "in Anwendungsverzeichnis?")) +
                        QStringLiteral("\n") +
                        MeldeDialog::klartext(QCoreApplication::applicationDirPath());
            text += QStringLiteral("\n\n") + QString::number(int(reply->error())) +
                    QStringLiteral(": ") + MeldeDialog::klartext(reply->errorString());
        }
        MeldeDialog fehler(false, 'X', text, 2, nullptr);
        fehler.exec();
    } else {
        bool istFehler = false;
        const QString text = updateMeldung(QString::fromUtf8(koerper), &istFehler);
        MeldeDialog info(false, istFehler ? 'X' : 'i', text, 2, nullptr);
        info.exec();
    }
    ui->actionUpdate->setEnabled(true);
    reply->deleteLater();
}
