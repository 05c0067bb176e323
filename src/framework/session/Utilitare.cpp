#include "framework/session/Utilitare.h"

#include "framework/session/MarkerFiles.h"
#include "framework/translator/OracleToPostGre.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberFormat.h"
#include "platform/rtl/ProgramFolder.h"
#include "platform/ui/Dialogs.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <algorithm>
#include <cmath>

namespace qox::session {

namespace {

DeschizatorFisiere deschizator;

void Informatie(const QString& text, ui::DialogKind kind = ui::DialogKind::Information) {
    ui::MultiLangMsgDlg(text, {}, kind, ui::TextAlignment::Center, ui::DialogButton::Ok,
                        ui::DialogButton::Ok);
}

QString Folder(const QString& path) {
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

}  // namespace

QString ExeSubFolder(const QString& name) {
    const QString base = Folder(rtl::ProgramFolder());
    if (name.isEmpty()) return base;
    QDir().mkpath(base + name);
    return Folder(base + name);
}

bool ExeFolderFileExists(const QString& fileName, bool deleteFile) {
    return MarkerFileExists(fileName, deleteFile);
}

bool DeleteDirTree(const QString& path) {
    if (path.contains(QLatin1String("\\..")) || path.contains(QLatin1String("/.."))) return true;
    QDir dir(path);
    if (!dir.exists()) return true;
    for (const QFileInfo& entry :
         dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (entry.isDir() && !entry.isSymLink())
            DeleteDirTree(entry.absoluteFilePath());
        else
            QFile::remove(entry.absoluteFilePath());
    }
    return QDir().rmdir(path);
}

bool AskFolder(QString& path) {
    for (;;) {
        QString text = path;
        if (ui::InputStringDlg(QStringLiteral("Director"), QStringLiteral("Introdu calea:"), text)) {
            if (QDir(text).exists()) {
                path = text;
                return true;
            }
            Informatie(QStringLiteral("Nu pot crea directorul # %1")
                           .arg(QString(text).replace(QLatin1String("\\"), QLatin1String("\\\\"))));
        }
    }
}

FelDeschidere FelDeschidereFisier(const QString& target) {
    if (target.isEmpty()) return FelDeschidere::Nimic;
    const QString ext = QFileInfo(target).suffix().toUpper();
    const QString upper = target.toUpper();
    if (ext == QLatin1String("XML") || ext == QLatin1String("HTML") ||
        upper.contains(QLatin1String("HTTP")) || upper.contains(QLatin1String("WWW.")))
        return FelDeschidere::Browser;
    if (ext == QLatin1String("BMP") || ext == QLatin1String("JPG") || ext == QLatin1String("PNG") ||
        ext == QLatin1String("JPEG"))
        return FelDeschidere::Imagine;
    if (ext == QLatin1String("EXE") || ext == QLatin1String("BAT")) return FelDeschidere::Program;
    return FelDeschidere::Asociat;
}

void SetDeschizatorFisiere(DeschizatorFisiere opener) { deschizator = std::move(opener); }

void OpenFileByType(const QString& caption, const QString& target, const QByteArray& blob,
                    const QString& parameters) {
    const FelDeschidere kind = FelDeschidereFisier(target);
    if (kind == FelDeschidere::Nimic || !deschizator) return;
    QString t = target;
    const QString ext = QFileInfo(target).suffix().toUpper();
    if (kind == FelDeschidere::Browser && (ext == QLatin1String("XML") || ext == QLatin1String("HTML")))
        t = "\"" + t + "\"";
    if (kind == FelDeschidere::Program && QFileInfo(t).fileName() == t)
        t = rtl::ProgramFilePath(t);
    deschizator(kind, caption, t, blob, parameters);
}

void OpenInBrowser(const QString& target) {
    if (deschizator) deschizator(FelDeschidere::Browser, {}, target, {}, {});
}

QString UniqueComponentName(const QString& base,
                            const std::function<bool(const QString&)>& exists) {
    if (!exists(base)) return base;
    for (int n = 1;; ++n) {
        const QString name = base + "_" + QString::number(n);
        if (!exists(name)) return name;
    }
}

QString OracleSqlToPostgres(const QString& sql) {
    try {
        return translator::TranslateOracleSql(sql);
    } catch (...) {
        return sql;
    }
}

QString TrimBoth(const QString& text) {
    qsizetype start = 0, end = text.size();
    while (start < end && text[start].unicode() <= 32) ++start;
    while (end > start && text[end - 1].unicode() <= 32) --end;
    return text.mid(start, end - start);
}

QString IntToStrFill(qint64 value, int length, QChar fill) {
    QString s = QString::number(value);
    while (s.size() < length) s.prepend(fill);
    return s;
}

QString RemoveChar(QChar c, const QString& text) { return QString(text).remove(c); }

QString RemoveCharShort(QChar c, const QString& text) {
    if (text.size() > 255) throw Error(QStringLiteral("Range check error"));
    return RemoveChar(c, text);
}

QString SanitizeFileName(const QString& text) {
    QString s = text;
    s.replace(QLatin1Char('"'), QLatin1Char('`'));
    s.replace(QLatin1Char(','), QLatin1Char('_'));
    s.replace(QLatin1Char('\''), QLatin1Char('`'));
    s.remove(QLatin1Char('.'));
    s.replace(QLatin1Char(' '), QLatin1Char('_'));
    s.replace(QLatin1Char('/'), QLatin1Char('_'));
    s.replace(QLatin1String("__"), QLatin1String("_"));
    return s;
}

QString WrapTextToWidth(const std::function<int(const QString&)>& measure, const QString& text,
                        int width) {
    QStringList words;
    for (const QString& w : text.split(QLatin1Char(' ')))
        if (!w.isEmpty()) words.append(w);
    if (words.isEmpty() || text.trimmed().isEmpty()) return {};
    QString result, line;
    auto emitLine = [&](const QString& l) { result += l + QLatin1Char('\r'); };
    // The longest prefix of `s` whose trimmed text fits; at least one character so that the
    // wrap always ends.
    auto fittingPrefix = [&](const QString& s) {
        int n = 0;
        while (n < s.size() && measure(s.left(n + 1).trimmed()) < width) ++n;
        return std::max(n, 1);
    };
    auto place = [&](QString word, bool forced) {
        for (;;) {
            const QString candidate = line.isEmpty() ? word : line + " " + word;
            if (measure(word) >= width) {
                const int n = fittingPrefix(candidate);
                emitLine(candidate.left(n).trimmed());
                line.clear();
                word = candidate.mid(n).trimmed();
                if (word.isEmpty()) return;
                continue;
            }
            if (measure(candidate) < width) {
                line = candidate;
                if (forced) {
                    emitLine(line);
                    line.clear();
                }
                return;
            }
            if (!line.isEmpty()) {
                emitLine(line);
                line.clear();
                continue;
            }
            const int n = fittingPrefix(candidate);
            emitLine(candidate.left(n).trimmed());
            word = candidate.mid(n).trimmed();
            if (word.isEmpty()) return;
        }
    };
    while (!words.isEmpty()) {
        QString word = words.takeFirst();
        const int cr = word.indexOf(QLatin1Char('\r'));
        if (cr >= 0) {
            const QString rest = word.mid(cr + 1);
            if (!rest.isEmpty()) words.prepend(rest);
            place(word.left(cr), true);
        } else {
            place(word, false);
        }
    }
    if (!line.isEmpty()) emitLine(line);
    return result;
}

QString FormatAmountText(const QString& text) {
    double value = 0;
    const QString t = text.isEmpty() ? QStringLiteral("0") : text;
    if (!rtl::TryStrToFloat(t, value)) {
        ui::MultiLangMsgDlg(QStringLiteral("Valoare eronata  !"), {}, ui::DialogKind::Error,
                            ui::TextAlignment::Center, ui::DialogButton::Ok, ui::DialogButton::Ok);
        return {};
    }
    return rtl::FormatFloat(QStringLiteral("#,##0.00"), value);
}

int StrToIntStrict(const QString& text) { return rtl::StrToInt(text); }

int ZileInLuna(int month, int year) {
    switch (month) {
        case 1: case 3: case 5: case 7: case 8: case 10: case 12: return 31;
        case 4: case 6: case 9: case 11: return 30;
        case 2: return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 29 : 28;
        default: return 0;
    }
}

QDate EncodeDateClip(int& year, int& month, int day) {
    const int count = year * 12 + month - 1;
    year = count >= 0 ? count / 12 : (count - 11) / 12;
    month = count - year * 12 + 1;
    const int last = ZileInLuna(month, year);
    const int d = std::min(day, last);
    const QDate date(year, month, d);
    if (year == 0 || d < 1 || !date.isValid()) {
        Informatie(QStringLiteral("Nu pot genera inregistrare cu data %1.%2.%3")
                       .arg(day, 2, 10, QLatin1Char('0'))
                       .arg(month, 2, 10, QLatin1Char('0'))
                       .arg(year));
        return {};
    }
    return date;
}

bool CompareStringLists(const QStringList& a, const QStringList& b) { return a == b; }

QString MD5Text(const QString& text) {
    const QByteArray digest = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5);
    QString result;
    result.reserve(32);
    for (const char byte : digest) {
        const auto b = static_cast<unsigned char>(byte);
        result += QChar((b >> 4) + 33);
        result += QChar((b & 0x0F) + 33);
    }
    return result;
}

quint64 PackTag56(quint64 value, quint8 tag) {
    return (quint64(tag) << 56) | (value & 0x00FFFFFFFFFFFFFFull);
}

void UnpackTag56(quint64 packed, quint64& value, quint8& tag) {
    tag = quint8(packed >> 56);
    value = packed & 0x00FFFFFFFFFFFFFFull;
}

TipImagine DetectGraphicClass(const QByteArray& bytes) {
    if (bytes.size() < 44) return TipImagine::Niciuna;
    const auto u = [&](int i) { return static_cast<unsigned char>(bytes[i]); };
    const int word2 = u(2) | (u(3) << 8);
    if ((bytes.startsWith("II") && word2 == 42) || (bytes.startsWith("MM") && word2 == 0x2A00))
        return TipImagine::Tiff;
    if (bytes.startsWith("BM")) return TipImagine::Bitmap;
    if (u(0) == 0xFF && u(1) == 0xD8) return TipImagine::Jpeg;
    if (bytes.startsWith("\x89PNG\r\n\x1a\n")) return TipImagine::Png;
    if (u(0) == 0xD7 && u(1) == 0xCD && u(2) == 0xC6 && u(3) == 0x9A) return TipImagine::Metafile;
    if ((u(0) | (u(1) << 8)) == 1 && bytes.mid(40, 4) == " EMF") return TipImagine::EnhancedMetafile;
    if (bytes.startsWith("GIF")) return TipImagine::Gif;
    if (word2 == 1) return TipImagine::Icon;
    return TipImagine::Niciuna;
}

namespace {

// The decoder of a picture kind; none for the kinds this system does not draw.
const char* DecoderOf(TipImagine kind) {
    switch (kind) {
        case TipImagine::Bitmap: return "BMP";
        case TipImagine::Jpeg: return "JPG";
        case TipImagine::Png: return "PNG";
        case TipImagine::Gif: return "GIF";
        case TipImagine::Icon: return "ICO";
        default: return nullptr;
    }
}

bool DecodePicture(const QByteArray& bytes, QImage& picture) {
    const char* decoder = DecoderOf(DetectGraphicClass(bytes));
    if (!decoder) return false;
    QImage decoded;
    if (!decoded.loadFromData(bytes, decoder)) return false;
    picture = std::move(decoded);
    return true;
}

}  // namespace

bool LoadPictureFile(const QString& fileName, QImage& picture) {
    QFile file(fileName);
    if (!file.exists() || file.size() == 0 || !file.open(QIODevice::ReadOnly)) return false;
    if (!DecodePicture(file.readAll(), picture))
        throw Error(QStringLiteral("Format grafic invalid"));
    return true;
}

bool LoadPictureBlob(const data::Field& field, QImage& picture) {
    const QByteArray bytes = field.AsBytes();
    return !bytes.isEmpty() && DecodePicture(bytes, picture);
}

void RGBToHSL(qint64 colour, double& hue, double& saturation, double& lightness) {
    const quint64 c = quint64(colour < 0 ? -colour : colour);
    const double r = double(c & 0xFF) / 255, g = double((c >> 8) & 0xFF) / 255,
                 b = double((c >> 16) & 0xFF) / 255;
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    lightness = (mx + mn) / 2;
    if (mx == mn) {
        hue = saturation = 0;
        return;
    }
    const double d = mx - mn;
    saturation = lightness > 0.5 ? d / (2 - mx - mn) : d / (mx + mn);
    if (mx == r)
        hue = (g - b) / d + (g < b ? 6 : 0);
    else if (mx == g)
        hue = (b - r) / d + 2;
    else
        hue = (r - g) / d + 4;
    hue /= 6;
}

quint32 ContrastFontColor(qint64 background) {
    double h, s, l;
    RGBToHSL(background, h, s, l);
    return l <= 0.5 ? 0xFFFFFF : 0;
}

}  // namespace qox::session
