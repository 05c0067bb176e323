// Codes that are scanned or printed: the product code inside a scanned device-identification
// code, the divisor of the quantity of a weighed-goods barcode, the Luhn check digit of receipt
// ids, the digits of a text, and barcode pictures drawn with libzint. Symbologies are named as
// the suite's barcode library names them ("bcQRCode", "bcEan13", ...).
#pragma once

#include <QImage>
#include <QString>

namespace qox::session {
class TKConst;
}

namespace qox::tools {

QString ExtractGTIN(const QString& code);
// 100 when the code begins with one of the comma-separated prefixes (letter case ignored),
// else 1000; also 1000 when there are no prefixes.
int GetFactorFractie(const QString& code, const QString& prefixFractie100);
// The same with the prefixes of the constant PrefixFractie100.
int GetFactorFractie(const QString& code, session::TKConst* kconst = nullptr);
// Non-digits count as 0.
int CifraControlLuhn(const QString& digits);
QString DoarCifre(const QString& text);

// The barcode of the data in the named symbology (empty: the QR code; an unknown name or
// "bcNone" falls back to it with the trace line "Tip cod bare necunoscut: " + name).
QImage GenereazaBitmapCodBare(const QString& data, const QString& symbology);

}  // namespace qox::tools
