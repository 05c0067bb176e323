#include "server/ServerLog.h"

#include "platform/rtl/Guarded.h"
#include "platform/rtl/MainThread.h"

#include <QDateTime>

namespace qox::server {

namespace {
rtl::Guarded<LogSink> currentSink;
}  // namespace

void SetLogSink(LogSink sink) {
    currentSink.Set(std::move(sink));
}

QString EscapeControlCharacters(const QString& text) {
    auto isControl = [](char16_t c) {
        return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
    };
    if (std::none_of(text.begin(), text.end(), [&](QChar c) { return isControl(c.unicode()); }))
        return text;
    QString escaped;
    escaped.reserve(text.size() + 16);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!isControl(u))
            escaped += c;
        else if (u == '\r')
            escaped += QStringLiteral("\\r");
        else if (u == '\n')
            escaped += QStringLiteral("\\n");
        else if (u == '\t')
            escaped += QStringLiteral("\\t");
        else if (u <= 0xFF)
            escaped += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
        else
            escaped += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
    }
    return escaped;
}

RotatingLogFile::RotatingLogFile(const QString& fileName, qint64 maxBytes, int files)
    : fileName_(fileName), maxBytes_(maxBytes), files_(std::max(files, 1)), file_(fileName) {
    file_.open(QIODevice::Append);
}

void RotatingLogFile::Rotate() {
    file_.close();
    QFile::remove(fileName_ + QLatin1Char('.') + QString::number(files_ - 1));
    for (int i = files_ - 2; i >= 1; --i)
        QFile::rename(fileName_ + QLatin1Char('.') + QString::number(i),
                      fileName_ + QLatin1Char('.') + QString::number(i + 1));
    if (files_ > 1)
        QFile::rename(fileName_, fileName_ + QStringLiteral(".1"));
    else
        QFile::remove(fileName_);
    file_.open(QIODevice::Append);
}

void RotatingLogFile::Write(const QString& line) {
    const QByteArray bytes = line.toUtf8() + '\n';
    if (file_.isOpen() && file_.size() > 0 && file_.size() + bytes.size() > maxBytes_) Rotate();
    if (!file_.isOpen()) return;
    file_.write(bytes);
    file_.flush();
}

void LogServer(const QString& line) {
    const LogSink sink = currentSink.Get();
    if (!sink) return;
    const QString text = EscapeControlCharacters(line);
    try {
        rtl::RunInMainThread([&] { sink(text); });
    } catch (...) {
        // The application is closing: the line has nowhere to go.
    }
}

QString LogStamp(const QString& title) {
    return QLatin1Char('[') +
           QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) + title;
}

}  // namespace qox::server
