#include "server/MaskSecrets.h"

#include "server/JsonText.h"

#include <QRegularExpression>
#include <QVarLengthArray>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

namespace qox::server {

namespace {

bool isRegexSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Appends the text without carriage returns, line feeds and blanks, run by run.
void appendWithoutBlanks(QByteArray& out, const char* from, qsizetype length) {
    const char* end = from + length;
    while (from < end) {
        const char* stop = from;
        while (stop < end && *stop != '\r' && *stop != '\n' && *stop != ' ') ++stop;
        out.append(from, stop - from);
        from = stop + 1;
    }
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
QByteArray MaskSecretsByPattern(const QByteArray& text) {
    const char* s = text.constData();
    const qsizetype n = text.size();
    QByteArray out;
    out.reserve(n);
    auto copyText = [&out](const char* from, qsizetype length) {
        appendWithoutBlanks(out, from, length);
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

namespace {

constexpr qsizetype kLongMember = 4096;  // longer string values are logged shortened
constexpr qsizetype kKeptOfLong = 256;   // as their first bytes and their length

bool isJsonSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The end of the string that opens at `open` (the index of its closing quote).
qsizetype stringEnd(const char* s, qsizetype n, qsizetype open) {
    qsizetype i = open + 1;
    while (i < n && s[i] != '"') i += s[i] == '\\' ? 2 : 1;
    return i;
}

// The end of the array or object that opens at `open` (one past its closing bracket).
qsizetype containerEnd(const char* s, qsizetype n, qsizetype open) {
    int depth = 0;
    for (qsizetype i = open; i < n; ++i) {
        if (s[i] == '"') {
            i = stringEnd(s, n, i);
        } else if (s[i] == '{' || s[i] == '[') {
            ++depth;
        } else if ((s[i] == '}' || s[i] == ']') && --depth == 0) {
            return i + 1;
        }
    }
    return n;
}

std::string decodedString(const char* s, qsizetype open, qsizetype close) {
    const QByteArray raw = QByteArray::fromRawData(s + open, close - open + 1);
    if (!raw.contains('\\')) return std::string(s + open + 1, size_t(close - open - 1));
    const nlohmann::json value = nlohmann::json::parse(raw.constData(), raw.constData() + raw.size(),
                                                       nullptr, false);
    return value.is_string() ? value.get<std::string>() : std::string();
}

// A URL's user name and password in a text: "scheme://user:password@host" keeps "***@host".
QByteArray withoutUrlCredentials(const std::string& text) {
    static const QRegularExpression credentials(
        QStringLiteral("([A-Za-z][A-Za-z0-9+.-]*://)[^/?#@\\s]+@"));
    const QString value = QString::fromStdString(text);
    QString masked = value;
    masked.replace(credentials, QStringLiteral("\\1***@"));
    if (masked == value) return {};
    return JsonText(nlohmann::json(masked.toStdString()));
}

// A string value as it is logged: shortened when long, a URL without its credentials.
void appendStringValue(QByteArray& out, const char* s, qsizetype open, qsizetype close) {
    const qsizetype length = close - open - 1;
    if (length > kLongMember) {
        qsizetype keep = kKeptOfLong;
        while (keep > 0 && (uchar(s[open + 1 + keep]) & 0xC0) == 0x80) --keep;  // whole characters
        qsizetype backslashes = 0;
        while (backslashes < keep && s[open + keep - backslashes] == '\\') ++backslashes;
        if (backslashes % 2) --keep;  // never half an escape
        appendWithoutBlanks(out, s + open, keep + 1);
        out += "...(" + QByteArray::number(length) + " octeti)\"";
        return;
    }
    const QByteArray raw = QByteArray::fromRawData(s + open, close - open + 1);
    if (raw.contains('@') && (raw.contains("://") || raw.contains(":\\/\\/"))) {
        const QByteArray masked = withoutUrlCredentials(decodedString(s, open, close));
        if (!masked.isEmpty()) {
            appendWithoutBlanks(out, masked.constData(), masked.size());
            return;
        }
    }
    appendWithoutBlanks(out, s + open, close - open + 1);
}

// Walks a valid JSON text once, knowing names from values at every depth (an explicit stack,
// no recursion): secret members lose their value whatever its kind (not null, "", [] or {}).
QByteArray maskValidJson(const QByteArray& text, bool mask) {
    const char* s = text.constData();
    const qsizetype n = text.size();
    QByteArray out;
    out.reserve(std::min<qsizetype>(n, 1 << 20));
    std::vector<char> containers;  // '{' or '['
    bool expectName = false;       // the next string of the object is a member's name
    bool secretValue = false;      // the next value belongs to a secret member
    qsizetype nameOpen = 0, nameClose = 0;
    qsizetype copied = 0;  // text before this is in out
    auto flush = [&](qsizetype upTo) {
        appendWithoutBlanks(out, s + copied, upTo - copied);
        copied = upTo;
    };
    auto maskFrom = [&](qsizetype valueEnd) {
        flush(nameOpen);
        out += '"';
        appendWithoutBlanks(out, s + nameOpen + 1, nameClose - nameOpen - 1);
        out += "\":\"***\"";
        copied = valueEnd;
    };
    for (qsizetype i = 0; i < n;) {
        const char c = s[i];
        if (isJsonSpace(c) || c == ':') {
            ++i;
        } else if (c == ',') {
            expectName = !containers.empty() && containers.back() == '{';
            ++i;
        } else if (c == '{' || c == '[') {
            if (secretValue) {
                secretValue = false;
                qsizetype inner = i + 1;
                while (inner < n && isJsonSpace(s[inner])) ++inner;
                if (s[inner] != '}' && s[inner] != ']') {
                    const qsizetype end = containerEnd(s, n, i);
                    maskFrom(end);
                    i = end;
                    continue;
                }
            }
            containers.push_back(c);
            expectName = c == '{';
            ++i;
        } else if (c == '}' || c == ']') {
            if (!containers.empty()) containers.pop_back();
            expectName = false;
            ++i;
        } else if (c == '"') {
            const qsizetype close = stringEnd(s, n, i);
            if (expectName) {
                nameOpen = i;
                nameClose = close;
                const std::string name = decodedString(s, i, close);
                secretValue = mask && IsSecretName(QByteArray::fromStdString(name));
                expectName = false;
            } else if (secretValue && close > i + 1) {
                secretValue = false;
                maskFrom(close + 1);
            } else {
                secretValue = false;
                flush(i);
                appendStringValue(out, s, i, close);
                copied = close + 1;
            }
            i = close + 1;
        } else {
            qsizetype end = i;
            while (end < n && !isJsonSpace(s[end]) && s[end] != ',' && s[end] != '}' &&
                   s[end] != ']')
                ++end;
            if (secretValue && !(end - i == 4 && memcmp(s + i, "null", 4) == 0)) maskFrom(end);
            secretValue = false;
            i = end;
        }
    }
    flush(n);
    return out;
}

// Text that is no JSON has no members: it is logged whole up to the long-member size, then
// the length of the text it comes from.
QByteArray shortened(QByteArray text, qsizetype length) {
    if (text.size() <= kLongMember) return text;
    text.truncate(kLongMember);
    while (!text.isEmpty() && (uchar(text.back()) & 0xC0) == 0x80) text.chop(1);
    return text + "...(" + QByteArray::number(length) + " octeti)";
}

}  // namespace

QByteArray MaskSecrets(const QByteArray& text) {
    if (nlohmann::json::accept(text.constData(), text.constData() + text.size()))
        return maskValidJson(text, true);
    return shortened(MaskSecretsByPattern(text), text.size());
}

QString MaskSecrets(const QString& text) {
    return QString::fromUtf8(MaskSecrets(text.toUtf8()));
}

QByteArray AnswerForLog(const QByteArray& answer) {
    if (answer.size() <= kLongMember) return answer;
    if (nlohmann::json::accept(answer.constData(), answer.constData() + answer.size()))
        return maskValidJson(answer, false);
    return shortened(answer, answer.size());
}

}  // namespace qox::server
