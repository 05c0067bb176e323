#include "framework/tools/ScannedCodes.h"

#include "framework/session/KConst.h"
#include "framework/tools/TextHelpers.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Trace.h"

#include <QPainter>
#include <map>
#include <memory>
#include <zint.h>

namespace qox::tools {

QString ExtractGTIN(const QString& code) {
    qsizetype sign = code.indexOf(QLatin1Char('+'));
    if (sign < 0) sign = code.indexOf(QLatin1Char('='));
    const qsizetype slash = code.indexOf(QLatin1Char('/'));
    if (sign >= 0 && slash >= 0 && sign < slash) {
        const qsizetype from = sign + 5;
        const qsizetype to = slash - 2;  // inclusive
        return to >= from ? code.mid(from, to - from + 1) : QString();
    }
    if (code.size() > 18 && code.startsWith(QLatin1String("01")) &&
        (code.mid(16, 2) == QLatin1String("10") || code.mid(16, 2) == QLatin1String("17")))
        return code.mid(2, 14);
    return code;
}

int GetFactorFractie(const QString& code, const QString& prefixFractie100) {
    if (prefixFractie100.isEmpty()) return 1000;
    QStringList prefixes;
    SplitToStrings(prefixFractie100, QLatin1Char(','), prefixes);
    const QString head = code.left(2);
    for (const QString& prefix : prefixes)
        if (head.compare(prefix, Qt::CaseInsensitive) == 0) return 100;
    return 1000;
}

int GetFactorFractie(const QString& code, session::TKConst* kconst) {
    return GetFactorFractie(code, session::GetKConst(kconst).AsString(QStringLiteral("PrefixFractie100")));
}

int CifraControlLuhn(const QString& digits) {
    int sum = 0;
    bool doubled = true;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        const QChar c = digits[i];
        int digit = c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : 0;
        if (doubled) {
            digit *= 2;
            digit = digit / 10 + digit % 10;
        }
        sum += digit;
        doubled = !doubled;
    }
    return sum % 10 == 0 ? 0 : 10 - sum % 10;
}

QString DoarCifre(const QString& text) {
    QString digits;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
    return digits;
}

namespace {

// The symbologies of the suite's barcode library that libzint draws.
const std::map<QString, int>& Symbologies() {
    static const std::map<QString, int> names = {
        {"bcCode11", BARCODE_CODE11},
        {"bcCode39", BARCODE_CODE39},
        {"bcCode39Extended", BARCODE_EXCODE39},
        {"bcCode93", BARCODE_CODE93},
        {"bcCode128", BARCODE_CODE128},
        {"bcGS1128", BARCODE_GS1_128},
        {"bcEan8", BARCODE_EANX},
        {"bcEan13", BARCODE_EANX},
        {"bcUpcA", BARCODE_UPCA},
        {"bcUpcE", BARCODE_UPCE},
        {"bcCodabar", BARCODE_CODABAR},
        {"bcInterleaved2of5", BARCODE_C25INTER},
        {"bcITF14", BARCODE_ITF14},
        {"bcPostnet", BARCODE_POSTNET},
        {"bcPDF417", BARCODE_PDF417},
        {"bcDataMatrix", BARCODE_DATAMATRIX},
        {"bcAztec", BARCODE_AZTEC},
        {"bcQRCode", BARCODE_QRCODE},
    };
    return names;
}

struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

}  // namespace

QImage GenereazaBitmapCodBare(const QString& data, const QString& symbology) {
    const QString name = symbology.isEmpty() ? QStringLiteral("bcQRCode") : symbology;
    int kind = BARCODE_QRCODE;
    const auto known = Symbologies().find(name);
    if (known != Symbologies().end())
        kind = known->second;
    else
        ui::TraceMsg(QStringLiteral("Tip cod bare necunoscut: ") + name);

    const qsizetype n = data.size();
    int width = 0;
    int height = 0;
    if (kind == BARCODE_QRCODE) {
        width = n <= 100 ? 100 : n <= 200 ? 150 : n > 600 ? 300 : 250;
        height = width;
    } else {
        height = 30;
        width = n <= 10 ? 100 : n <= 20 ? 160 : n > 30 ? 350 : 210;
    }

    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    symbol->symbology = kind;
    symbol->show_hrt = kind == BARCODE_QRCODE ? symbol->show_hrt : 0;
    symbol->input_mode = UNICODE_MODE;
    const QByteArray bytes = data.toUtf8();
    const int status = ZBarcode_Encode_and_Buffer(
        symbol.get(), reinterpret_cast<const unsigned char*>(bytes.constData()),
        int(bytes.size()), 0);
    if (status >= ZINT_ERROR)
        throw Error(QStringLiteral("Cod de bare invalid: ") + QString::fromUtf8(symbol->errtxt));
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QImage drawn(symbol->bitmap_width, symbol->bitmap_height, QImage::Format_RGB888);
    for (int y = 0; y < symbol->bitmap_height; ++y)
        memcpy(drawn.scanLine(y), symbol->bitmap + size_t(y) * symbol->bitmap_width * 3,
               size_t(symbol->bitmap_width) * 3);
    QPainter painter(&picture);
    painter.drawImage(QRect(0, 0, width, height), drawn);
    return picture;
}

}  // namespace qox::tools
