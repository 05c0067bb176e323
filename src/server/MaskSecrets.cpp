#include "server/MaskSecrets.h"

#include <QVarLengthArray>
#include <string_view>

namespace qox::server {

namespace {

bool isRegexSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

bool IsSecretName(const QByteArray& name) {
    QVarLengthArray<char, 64> buffer(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char c = name[i];
        buffer[i] = (c >= 'A' && c <= 'Z') ? char(c + 32) : c;  // ASCII letters only
    }
    const std::string_view lower(buffer.data(), size_t(buffer.size()));
    auto has = [&lower](std::string_view word) {
        return lower.find(word) != std::string_view::npos;
    };
    const bool secret =
        has("pass") || has("parol") || has("pwd") || has("secret") || has("token") || has("key");
    return secret && !has("encrypted") && !has("endpoint");
}

// Finds, left to right and without overlap, the pairs a double-quoted name (no quote or
// backslash inside), optional white space, ":", optional white space, and a double-quoted value
// in which a backslash escapes the next character other than a line feed; only string values
// match. Each possible start is tried once; a value scan that failed at some position makes
// every later value scan that reaches the same unescaped text fail there too, so it stops early.
QByteArray MaskSecrets(const QByteArray& text) {
    const char* s = text.constData();
    const qsizetype n = text.size();
    QByteArray out;
    out.reserve(n);
    // Appends the text without carriage returns, line feeds and blanks, run by run.
    auto copyText = [&out](const char* from, qsizetype length) {
        const char* end = from + length;
        while (from < end) {
            const char* stop = from;
            while (stop < end && *stop != '\r' && *stop != '\n' && *stop != ' ') ++stop;
            out.append(from, stop - from);
            from = stop + 1;
        }
    };
    qsizetype copied = 0;                      // text before this is already in out
    qsizetype failedFrom = -1, failedAt = -1;  // the last failed value scan
    qsizetype start = 0;
    while (start < n) {
        const char* quote = static_cast<const char*>(memchr(s + start, '"', size_t(n - start)));
        if (!quote) break;
        const qsizetype nameOpen = quote - s;
        qsizetype i = nameOpen + 1;
        while (i < n && s[i] != '"' && s[i] != '\\') ++i;
        if (i >= n || s[i] != '"') {
            start = nameOpen + 1;
            continue;
        }
        const qsizetype nameClose = i;
        ++i;
        while (i < n && isRegexSpace(s[i])) ++i;
        if (i >= n || s[i] != ':') {
            start = nameOpen + 1;
            continue;
        }
        ++i;
        while (i < n && isRegexSpace(s[i])) ++i;
        if (i < n && (s[i] == '-' || (s[i] >= '0' && s[i] <= '9'))) {
            // A secret given as a number is masked as well; other numbers stay as they are.
            qsizetype end = i + 1;
            while (end < n && ((s[end] >= '0' && s[end] <= '9') || s[end] == '.' || s[end] == 'e' ||
                               s[end] == 'E' || s[end] == '+' || s[end] == '-'))
                ++end;
            const QByteArray name =
                QByteArray::fromRawData(s + nameOpen + 1, nameClose - nameOpen - 1);
            if (IsSecretName(name)) {
                copyText(s + copied, nameOpen - copied);
                out.append('"');
                copyText(s + nameOpen + 1, nameClose - nameOpen - 1);
                out.append("\":\"***\"");
                copied = end;
                start = end;
                continue;
            }
        }
        if (i >= n || s[i] != '"') {
            start = nameOpen + 1;
            continue;
        }
        const qsizetype valueOpen = i;
        ++i;
        bool matched = false, cut = false;
        while (i < n) {
            if (failedFrom >= 0 && i > failedFrom && i <= failedAt && s[i - 1] != '\\') {
                cut = true;  // in step with the failed scan from here on
                break;
            }
            const char c = s[i];
            if (c == '"') {
                matched = true;
                break;
            }
            if (c == '\\') {
                if (i + 1 >= n || s[i + 1] == '\n') break;
                i += 2;
            } else {
                ++i;
            }
        }
        if (!matched) {
            if (cut) {
                failedFrom = std::min(failedFrom, valueOpen + 1);
            } else {
                failedFrom = valueOpen + 1;
                failedAt = i;
            }
            start = nameOpen + 1;
            continue;
        }
        const qsizetype valueClose = i;
        const QByteArray name = QByteArray::fromRawData(s + nameOpen + 1, nameClose - nameOpen - 1);
        if (valueClose > valueOpen + 1 && IsSecretName(name)) {
            copyText(s + copied, nameOpen - copied);
            out.append('"');
            copyText(s + nameOpen + 1, nameClose - nameOpen - 1);
            out.append("\":\"***\"");
            copied = valueClose + 1;
        }
        start = valueClose + 1;
    }
    copyText(s + copied, n - copied);
    return out;
}

QString MaskSecrets(const QString& text) {
    return QString::fromUtf8(MaskSecrets(text.toUtf8()));
}

}  // namespace qox::server
