/*
 * Reads and rewrites game files without disturbing the bytes that are not meant to change. Reading
 * goes through leseBytes, which limits kind and size of file, and then dekodiere, which settles
 * encoding, byte-order mark and line end. The three writers haengeAn, ersetze and loesche differ
 * in the callback they hand to umschreiben; that one takes the lock, reads the current file if
 * asked, lets the callback build the new bytes and swaps them in. Failure is a false result with a
 * text for the user in fehler.
 */
#include "pgndatei.h"

#include "languages.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QTextCodec>
#include <cstring>
#include <new>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

// While this is empty, umschreiben writes through the QSaveFile itself. Being static, a function
// set here applies to every rewrite in the process until it is cleared.
std::function<qint64(QSaveFile&, const char*, qint64)> PgnDatei::sTestSchreiben;

namespace {

const QByteArray kBom("\xEF\xBB\xBF");

// The path is added after the lookup, so it takes no part in the %1 substitution and a file name
// with a percent sign is shown as it is.
QString meldung(int nummer, const QString& vorgabe, const QString& pfad,
                const QString& arg = QString()) {
    return Languages::instance()->text(nummer, vorgabe, arg) + QStringLiteral("\n\n") + pfad;
}

QString keineDatei(const QString& pfad) {
    return meldung(456, QStringLiteral("Keine gewöhnliche Datei; sie wird nicht gelesen:"), pfad);
}
// The figure follows the constant: 268435456 / 1048576 gives 256.
QString zuGross(const QString& pfad) {
    return meldung(457, QStringLiteral("Die Datei ist größer als %1 MB und wird nicht gelesen:"),
                   pfad, QString::number(PgnDatei::kHoechstGroesse / (1024 * 1024)));
}
QString keinText(const QString& pfad) {
    return meldung(
        458, QStringLiteral("Die Datei enthält keinen lesbaren Text und wird nicht verändert:"),
        pfad);
}
QString geaendert(const QString& pfad) {
    return meldung(
        459,
        QStringLiteral("Die Datei wurde seit dem Lesen verändert; es wurde nichts geschrieben:"),
        pfad);
}
QString gesperrt(const QString& pfad) {
    return meldung(460,
                   QStringLiteral("Die Datei wird gerade von einem anderen Programm bearbeitet; es "
                                  "wurde nichts geschrieben:"),
                   pfad);
}
QString schreibFehler(const QString& pfad, const QString& grund) {
    return meldung(461, QStringLiteral("Schreiben fehlgeschlagen; die Datei bleibt unverändert:"),
                   pfad) +
           QLatin1Char('\n') + grund;
}

// pfad is captured by value, so the returned function does not depend on the argument's lifetime.
std::function<QString(const QString&)> allgemein(const QString& pfad) {
    return [pfad](const QString& grund) { return schreibFehler(pfad, grund); };
}

QByteArray plattformZeilenende() {
#ifdef Q_OS_WIN
    return QByteArrayLiteral("\r\n");
#else
    return QByteArrayLiteral("\n");
#endif
}

// The file's bytes, read only from a regular file of at most kHoechstGroesse bytes. On
// Unix the file is opened without blocking and checked on its handle, so a FIFO put in
// its place after the check cannot hang the window.
bool leseBytes(const QString& pfad, QByteArray& daten, QString& fehler) {
    // A missing file passes both checks, since it does not exist and has size 0; the failed open
    // further down then reports it.
    const QFileInfo info(pfad);
    if (info.exists() && !info.isFile()) {
        fehler = keineDatei(pfad);
        return false;
    }
    if (info.size() > PgnDatei::kHoechstGroesse) {
        fehler = zuGross(pfad);
        return false;
    }
    QFile datei(pfad);
    bool offen = false;
#ifdef Q_OS_UNIX
    // If this open fails, nothing is reported yet: the open by name below tries again and supplies
    // the error text.
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        struct stat st;
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            fehler = keineDatei(pfad);
            return false;
        }
        // Measured again on the descriptor, because the earlier check went by name and the file
        // may have been exchanged in between.
        if (st.st_size > PgnDatei::kHoechstGroesse) {
            ::close(fd);
            fehler = zuGross(pfad);
            return false;
        }
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        // With AutoCloseHandle the QFile owns the descriptor once it is open. If opening fails,
        // the descriptor still belongs to this function and has to be closed here.
        offen = datei.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
        if (!offen) ::close(fd);
    }
#endif
    if (!offen && !datei.isOpen()) offen = datei.open(QIODevice::ReadOnly);
    if (!offen) {
        fehler = QStringLiteral("Error open (ReadOnly)\n\n") + pfad + QLatin1Char('\n') +
                 datei.errorString();
        return false;
    }
    // Read in one piece of the file's size, then on to its end: a file that grows while it
    // is read is still held to the bound.
    const qint64 groesse = datei.size();
    daten.clear();
    bool lesefehler = false;
    for (;;) {
        const int schon = daten.size();
        // One byte more than the bound may be read. That extra byte is how a file that is too
        // large shows itself after the loop.
        const qint64 rest = PgnDatei::kHoechstGroesse + 1 - schon;
        if (rest <= 0) break;
        // A file of 100000 bytes is asked for 100001 at first and gives 100000; the next pass asks
        // for 65536, gets 0 and ends the loop. The lower limit of 64 KB also covers files that
        // report size 0 or have grown.
        const int stueck = int(qMin(rest, qMax<qint64>(groesse - schon + 1, 1 << 16)));
        daten.resize(schon + stueck);
        const qint64 n = datei.read(daten.data() + schon, stueck);
        // Trims the buffer to what arrived. An error (-1) counts as nothing read, so the bytes
        // from earlier passes keep their length.
        daten.resize(schon + int(qMax<qint64>(n, 0)));
        if (n < 0) lesefehler = true;
        if (n <= 0) break;
    }
    if (daten.size() > PgnDatei::kHoechstGroesse) {
        daten.clear();
        fehler = zuGross(pfad);
        return false;
    }
    // A partial read has to fail as a whole: umschreiben would otherwise build the new file from a
    // truncated copy and lose the rest.
    if (lesefehler || datei.error() != QFileDevice::NoError) {
        daten.clear();
        fehler = QStringLiteral("Error open (ReadOnly)\n\n") + pfad + QLatin1Char('\n') +
                 datei.errorString();
        return false;
    }
    return true;
}

} // namespace

// Fills all four fields, or returns false with an empty text when the data holds a NUL byte. Empty
// data is valid and gives an empty UTF-8 text with the platform's line end.
bool PgnDatei::dekodiere(const QByteArray& daten, PgnDatei& datei) {
    datei.text.clear();
    datei.bom.clear();
    datei.kodierung = Kodierung::Utf8;
    if (std::memchr(daten.constData(), 0, size_t(daten.size()))) return false;
    const bool mitBom = daten.startsWith(kBom);
    // The mark is skipped here and kept in bom, so character positions in text start after it.
    const int ab = mitBom ? kBom.size() : 0;
    QTextCodec::ConverterState zustand(QTextCodec::IgnoreHeader);
    QString t = QTextCodec::codecForMib(106)->toUnicode(daten.constData() + ab, daten.size() - ab,
                                                        &zustand);
    // Both counters matter: a file ending in the lone byte E9 has no invalid sequence, only an
    // unfinished one, and is still not UTF-8.
    if (zustand.invalidChars == 0 && zustand.remainingChars == 0) {
        datei.text = std::move(t);
        if (mitBom) datei.bom = kBom;
    } else {
        // Not UTF-8: every byte stands for one character, so the bytes come back as they were.
        datei.kodierung = Kodierung::Latin1;
        // Decodes from the very first byte while bom stays empty. A mark in front of text that is
        // not UTF-8 thus becomes three ordinary characters and is written back with them.
        datei.text = QString::fromLatin1(daten);
    }
    const char* anfang = daten.constData();
    const void* n = std::memchr(anfang, '\n', size_t(daten.size()));
    const int lf = n ? int(static_cast<const char*>(n) - anfang) : -1;
    // A flag (0 or -1), not a position; it decides only when the data has no line feed at all.
    const int cr = std::memchr(anfang, '\r', lf < 0 ? size_t(daten.size()) : size_t(lf)) ? 0 : -1;
    // For "a\r\nb" the first line feed is at 2 and the byte at 1 is a carriage return, so the
    // result is "\r\n". The test lf > 0 keeps the index from going below 0 when the file starts
    // with a line feed.
    if (lf > 0 && daten.at(lf - 1) == '\r')
        datei.zeilenende = QByteArrayLiteral("\r\n");
    else if (lf >= 0)
        datei.zeilenende = QByteArrayLiteral("\n");
    else if (cr >= 0)
        datei.zeilenende = QByteArrayLiteral("\r");
    else
        datei.zeilenende = plattformZeilenende();
    return true;
}

// The mark is not included: loesche puts it in front itself, and haengeAn still has it in the old
// bytes.
QByteArray PgnDatei::kodiere(const QString& t) const {
    return kodierung == Kodierung::Latin1 ? t.toLatin1() : t.toUtf8();
}

// On success fehler is left as it was, so callers must go by the result and not by an empty text.
bool PgnDatei::lese(const QString& pfad, PgnDatei& datei, QString& fehler) {
    // A file within the bound may still not fit into this machine's memory: it is refused,
    // and the running game goes on.
    try {
        QByteArray daten;
        if (!leseBytes(pfad, daten, fehler)) return false;
        if (!dekodiere(daten, datei)) {
            fehler = keinText(pfad);
            return false;
        }
        return true;
    } catch (const std::bad_alloc&) {
        // The allocation may have failed halfway through dekodiere; the reset keeps the caller
        // from seeing a half-filled object.
        datei = PgnDatei();
        fehler = zuGrossMeldung(pfad);
        return false;
    }
}

// zuGross names the fixed bound, this text is for files within it. Bytes and decoded text exist
// side by side, and QString takes two bytes per character, so 200 MB of plain ASCII need about 400
// MB more.
QString PgnDatei::zuGrossMeldung(const QString& pfad) {
    return meldung(464,
                   QStringLiteral("Die Datei passt nicht in den freien Speicher und wird nicht "
                                  "gelesen:"),
                   pfad);
}

// Until commit the file under pfad keeps its old content, so every earlier return leaves it as it
// was. aendern gets a null jetzt when the file is missing or lesen is false, and must fill fehler
// when it returns false. oeffnenFehler words failures of the lock file and of opening,
// ersetzenFehler those of the final swap.
bool PgnDatei::umschreiben(const QString& pfad, bool lesen,
                           const std::function<bool(const PgnDatei* jetzt, const QByteArray& alt,
                                                    QByteArray& neu, QString& fehler)>& aendern,
                           const std::function<QString(const QString&)>& oeffnenFehler,
                           const std::function<QString(const QString&)>& ersetzenFehler,
                           QString& fehler) {
    // Two instances (or another program using the same lock) never interleave their
    // read-modify-write of one file.
    QLockFile sperre(pfad + QStringLiteral(".lock"));
    // Qt takes a lock older than 30 seconds for a leftover, so a crashed program does not block
    // the file for good. The lock is released by the destructor, that is on every way out and
    // after the commit.
    sperre.setStaleLockTime(30000);
    if (!sperre.tryLock(3000)) {
        // LockFailedError means that someone else holds the lock. Other errors, such as a folder
        // without write permission, mean that the lock file could not be made.
        fehler = sperre.error() == QLockFile::LockFailedError
                     ? gesperrt(pfad)
                     : oeffnenFehler(QStringLiteral("lock file ") + pfad + QStringLiteral(".lock"));
        return false;
    }

    // The file as it is now; one that cannot be read or decoded is never rewritten.
    PgnDatei jetzt;
    QByteArray alt;
    const QFileInfo info(pfad);
    const bool vorhanden = info.exists();
    if (vorhanden && !lesen) {
        // Replaced whole: only a regular file is written over, whatever it holds.
        if (!info.isFile()) {
            fehler = keineDatei(pfad);
            return false;
        }
    } else if (vorhanden) {
        if (!leseBytes(pfad, alt, fehler)) return false;
        if (!dekodiere(alt, jetzt)) {
            fehler = keinText(pfad);
            return false;
        }
    }
    QByteArray neu;
    // jetzt points to a local object and is valid only during this call.
    if (!aendern(vorhanden && lesen ? &jetzt : nullptr, alt, neu, fehler)) return false;
    alt.clear();

    // QSaveFile writes to a temporary file and puts it in place of the old one at commit; if it is
    // destroyed without a commit, the temporary file is discarded.
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly)) {
        fehler = oeffnenFehler(datei.errorString());
        return false;
    }
#ifdef Q_OS_UNIX
    // The new file takes the old one's owner (where the process may) and exact mode.
    struct stat st;
    if (vorhanden && ::stat(QFile::encodeName(pfad).constData(), &st) == 0) {
        // Only a privileged process may give a file to another user. When that fails, uid_t(-1)
        // leaves the owner alone and the group is tried by itself. The mode is set last because a
        // change of owner can clear set-id bits.
        if (::fchown(datei.handle(), st.st_uid, st.st_gid) != 0)
            (void)!::fchown(datei.handle(), uid_t(-1), st.st_gid);
        ::fchmod(datei.handle(), st.st_mode & 07777);
    }
#endif
    // Written in pieces of 1 MiB: 2621440 bytes go out as 1048576, 1048576 and 524288. An empty
    // neu skips the loop and leaves an empty file after the commit.
    const qint64 stueck = 1 << 20;
    for (qint64 p = 0; p < neu.size(); p += stueck) {
        const qint64 n = qMin(stueck, qint64(neu.size()) - p);
        const qint64 geschrieben = sTestSchreiben ? sTestSchreiben(datei, neu.constData() + p, n)
                                                  : datei.write(neu.constData() + p, n);
        if (geschrieben != n) {
            // The reason has to be fetched before cancelWriting, which sets an error of its own. A
            // short write need not set any error, hence the fallback text.
            const QString grund = datei.error() != QFileDevice::NoError
                                      ? datei.errorString()
                                      : QStringLiteral("short write");
            datei.cancelWriting();
            fehler = schreibFehler(pfad, grund);
            return false;
        }
    }
    // Written bytes may still sit in a buffer, so a full disk can show up only at the flush.
    if (datei.error() != QFileDevice::NoError || !datei.flush()) {
        const QString grund = datei.errorString();
        datei.cancelWriting();
        fehler = schreibFehler(pfad, grund);
        return false;
    }
    if (!datei.commit()) {
        fehler = ersetzenFehler(datei.errorString());
        return false;
    }
    return true;
}

// The old bytes are carried over unread by the encoder; only the new game is converted and
// encoded.
bool PgnDatei::haengeAn(const QString& pfad, const QString& partie, QString& fehler) {
    fehler.clear();
    return umschreiben(
        pfad, true,
        [&](const PgnDatei* jetzt, const QByteArray& alt, QByteArray& neu, QString&) {
            PgnDatei art;
            art.zeilenende = plattformZeilenende();
            // A missing file, or one without any text, takes the defaults: UTF-8 and the
            // platform's line end.
            if (jetzt && !jetzt->text.isEmpty()) art = *jetzt;
            QString t = partie;
            // partie must use plain "\n": a "\r\n" in it would become "\r\r\n" in a file with
            // Windows line ends.
            if (art.zeilenende != "\n")
                t.replace(QLatin1Char('\n'), QString::fromLatin1(art.zeilenende));
            neu = alt;
            // A last line without its end would join the new game's first tag.
            if (!neu.isEmpty() && neu != kBom && !neu.endsWith('\n') && !neu.endsWith('\r'))
                neu += art.zeilenende;
            neu += art.kodiere(t);
            return true;
        },
        allgemein(pfad), allgemein(pfad), fehler);
}

// The old content is not read, so its encoding, mark and line ends have no influence: the result
// is UTF-8 without a mark, with the platform's line ends.
bool PgnDatei::ersetze(const QString& pfad, const QString& text, QString& fehler) {
    fehler.clear();
    return umschreiben(
        pfad, false,
        [&](const PgnDatei*, const QByteArray&, QByteArray& neu, QString&) {
            QString t = text;
            const QByteArray ende = plattformZeilenende();
            if (ende != "\n") t.replace(QLatin1Char('\n'), QString::fromLatin1(ende));
            neu = t.toUtf8();
            return true;
        },
        allgemein(pfad), allgemein(pfad), fehler);
}

// neuerText is set before the bytes are written, so it counts only when the result is true.
bool PgnDatei::loesche(const QString& pfad, const QString& gelesen,
                       const QList<QPair<int, int>>& bereiche, QString& neuerText,
                       QString& fehler) {
    fehler.clear();
    return umschreiben(
        pfad, true,
        [&](const PgnDatei* jetzt, const QByteArray& alt, QByteArray& neu, QString& f) {
            // The ranges belong to the text the dialog listed: a file appended to, replaced
            // or removed since then is left alone.
            if (!jetzt || jetzt->text != gelesen) {
                f = geaendert(pfad);
                return false;
            }
            // Only a text that gives back the file's very bytes may be cut and written.
            const QByteArray rumpf = alt.mid(jetzt->bom.size());
            if (jetzt->kodiere(jetzt->text) != rumpf) {
                f = keinText(pfad);
                return false;
            }

            // The text encodes back to the file's bytes, so the cut text encodes to exactly
            // the bytes that are kept.
            QString t = jetzt->text;
            // Each position counts in the text left by the cuts before it. From "abcdef", (3,4)
            // then (0,1) leaves "cf", but (0,1) then (3,4) leaves "cde"; ranges taken from the
            // uncut text must therefore run from back to front.
            for (const auto& bereich : bereiche) {
                const int s = bereich.first;
                // In a text of 10 characters, (4,-1) becomes 4 to 9 and removes 6. (2,50) is
                // clipped to 9 further down, and (12,-1) is skipped because it starts past the
                // end.
                int e = bereich.second < 0 ? t.size() - 1 : bereich.second;
                if (s < 0 || s >= t.size() || e < s) continue;
                e = qMin(e, t.size() - 1);
                t.remove(s, e - s + 1);
            }
            neu = jetzt->bom + jetzt->kodiere(t);
            neuerText = t;
            return true;
        },
        [&](const QString& grund) {
            return QStringLiteral("Error deleting game (open)\n\n") + pfad + QLatin1Char('\n') +
                   grund;
        },
        [&](const QString& grund) {
            return QStringLiteral("Error deleting file\n\n") + pfad + QLatin1Char('\n') + grund;
        },
        fehler);
}
