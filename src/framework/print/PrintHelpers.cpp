#include "framework/print/PrintHelpers.h"

#include "platform/rtl/Exceptions.h"
#include "platform/ui/Trace.h"

#include <QFile>
#include <QPainter>
#include <QStringList>

namespace qox::print {

void TraceBegin(const QString& text) {
    ui::TraceMsg(QStringLiteral("Begin: ") + text);
}

void TraceStep(const QString& text) {
    ui::TraceMsg(QStringLiteral("-  ") + text);
}

void TraceEnd(const QString& text) {
    ui::TraceMsg(QStringLiteral("End:  ") + text);
}

QString SplitNameNumber(const QString& text, int& number) {
    const int comma = int(text.indexOf(','));
    if (comma < 0) {
        number = -1;
        return text;
    }
    bool ok = false;
    const QString digits = text.mid(comma + 1).trimmed();
    number = digits.toInt(&ok);
    if (!ok) throw qox::Error("'" + digits + "' is not a valid integer value");
    return text.left(comma);
}

TImageParams SplitImageParams(const QString& text) {
    TImageParams p;
    const QStringList pieces = text.split(',');
    auto integer = [&](int i, int fallback) {
        if (i >= pieces.size()) return fallback;
        bool ok = false;
        const int v = pieces[i].trimmed().toInt(&ok);
        return ok ? v : fallback;
    };
    p.Name = pieces.value(0);
    p.X = integer(1, 0);
    p.Y = integer(2, 0);
    p.Width = integer(3, -1);
    p.Height = integer(4, -1);
    p.Rest = pieces.value(5);
    return p;
}

QImage LoadPictureFile(const QString& path) {
    if (path.isEmpty() || !QFile::exists(path)) return {};
    QImage image;
    if (!image.load(path)) return {};
    return image;
}

QImage LoadPictureBlob(const QByteArray& bytes) {
    QImage image;
    if (bytes.isEmpty() || !image.loadFromData(bytes)) return {};
    return image;
}

void StretchBitmapToDC(gui::TCanvas& canvas, int x, int y, int width, int height,
                       const QImage& picture) {
    for (int v : {x, y, width, height})
        if (v < 0 || v > 65535) throw qox::Error("Range check error");
    if (picture.isNull() || width == 0 || height == 0) return;
    canvas.Painter().drawImage(QRect(x, y, width, height), picture);
}

}  // namespace qox::print
