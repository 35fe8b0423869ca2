#pragma once
// Text encryption to lower-case hexadecimal and back (AES-256-CBC). The key comes from the
// caller's key text, the initialisation vector from the settings' text key.

#include <QString>

// The pass phrase from which the AES key of the key text text is derived.
QString bildeSchluesseltext(const QString& text);
// The ciphertext of klartext as lower-case hexadecimal, 32 digits to a block.
QString verschluesseln(const QString& klartext, const QString& schluesselEingabe);
// The text that hexText decrypts to, up to its first zero byte. A null text for an empty
// ciphertext and for one whose hexadecimal digits do not make whole blocks.
QString entschluesseln(const QString& hexText, const QString& schluesselEingabe);
