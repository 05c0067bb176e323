#include "platform/rtl/IniFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <mutex>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ProgramFolder.h"

namespace qox::rtl {

namespace {

bool IsSectionLine(const QString& trimmed) {
    return trimmed.startsWith(QLatin1Char('[')) && trimmed.contains(QLatin1Char(']'));
}

QString SectionName(const QString& trimmed) {
    return trimmed.mid(1, trimmed.indexOf(QLatin1Char(']')) - 1).trimmed();
}

bool IsComment(const QString& trimmed) {
    return trimmed.startsWith(QLatin1Char(';'));
}

// Key and value of a "key=value" line; false for anything else.
bool SplitKeyLine(const QString& line, QString& key, QString& value) {
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || IsComment(trimmed) || IsSectionLine(trimmed)) return false;
    const int equals = trimmed.indexOf(QLatin1Char('='));
    if (equals <= 0) return false;
    key = trimmed.left(equals).trimmed();
    value = trimmed.mid(equals + 1).trimmed();
    return !key.isEmpty();
}

bool SameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString Decode(const QByteArray& bytes, bool& byteOrderMark) {
    byteOrderMark = bytes.startsWith("\xEF\xBB\xBF");
    const QByteArray body = byteOrderMark ? bytes.mid(3) : bytes;
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(body);
    if (!utf8.hasError()) return text;
    // Files copied from the older workstations are in the Central European code page.
    QStringDecoder legacy("windows-1250");
    if (legacy.isValid()) return legacy(body);
    return QString::fromLatin1(body);
}

void CheckPart(const QString& part, const char* forbidden) {
    for (const char* c = forbidden; *c; ++c) {
        if (part.contains(QLatin1Char(*c)))
            throw Error(QStringLiteral("Valoare invalida pentru fisierul INI: \"%1\"").arg(part));
    }
}

std::mutex& WriteMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace

IniFile::IniFile(const QString& fileName) : fileName_(fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return;
    Parse(Decode(file.readAll(), byteOrderMark_));
}

IniFile IniFile::FromText(const QString& text) {
    IniFile ini;
    ini.Parse(text);
    return ini;
}

void IniFile::Parse(const QString& text) {
    lineEnd_ = text.contains(QLatin1String("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    lines_ = normalised.split(QLatin1Char('\n'));
    if (!lines_.isEmpty() && lines_.last().isEmpty()) lines_.removeLast();
}

IniFile::Range IniFile::FindSection(const QString& section) const {
    Range range;
    for (int i = 0; i < lines_.size(); ++i) {
        const QString trimmed = lines_[i].trimmed();
        if (!IsSectionLine(trimmed)) continue;
        if (range.header >= 0) {
            range.end = i;
            return range;
        }
        if (SameName(SectionName(trimmed), section)) range.header = i;
    }
    range.end = lines_.size();
    return range;
}

int IniFile::FindKey(const Range& range, const QString& key) const {
    if (range.header < 0) return -1;
    QString lineKey, value;
    for (int i = range.header + 1; i < range.end; ++i) {
        if (SplitKeyLine(lines_[i], lineKey, value) && SameName(lineKey, key)) return i;
    }
    return -1;
}

QString IniFile::ReadString(const QString& section, const QString& key,
                            const QString& defaultValue) const {
    const int line = FindKey(FindSection(section), key);
    if (line < 0) return defaultValue;
    QString lineKey, value;
    SplitKeyLine(lines_[line], lineKey, value);
    return value;
}

int IniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const {
    bool ok = false;
    const QString text = ReadString(section, key);
    int value = text.toInt(&ok);
    if (!ok && text.startsWith(QLatin1Char('$'))) value = text.mid(1).toInt(&ok, 16);
    if (!ok && text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) value = text.mid(2).toInt(&ok, 16);
    return ok ? value : defaultValue;
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::SectionExists(const QString& section) const {
    return FindSection(section).header >= 0;
}

bool IniFile::ValueExists(const QString& section, const QString& key) const {
    return FindKey(FindSection(section), key) >= 0;
}

QStringList IniFile::ReadSections() const {
    QStringList sections;
    for (const QString& line : lines_) {
        const QString trimmed = line.trimmed();
        if (!IsSectionLine(trimmed)) continue;
        const QString name = SectionName(trimmed);
        bool known = false;
        for (const QString& s : sections) known = known || SameName(s, name);
        if (!known) sections << name;
    }
    return sections;
}

QStringList IniFile::ReadSection(const QString& section) const {
    QStringList keys;
    for (const auto& pair : ReadSectionValues(section)) keys << pair.first;
    return keys;
}

QList<QPair<QString, QString>> IniFile::ReadSectionValues(const QString& section) const {
    QList<QPair<QString, QString>> values;
    const Range range = FindSection(section);
    if (range.header < 0) return values;
    QString key, value;
    for (int i = range.header + 1; i < range.end; ++i) {
        if (!SplitKeyLine(lines_[i], key, value)) continue;
        bool known = false;
        for (const auto& pair : values) known = known || SameName(pair.first, key);
        if (!known) values.append({key, value});
    }
    return values;
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    SetKey(section, key, value);
    if (writeThrough_) UpdateFile();
}

void IniFile::SetKey(const QString& section, const QString& key, const QString& value) {
    CheckPart(section, "]\r\n");
    CheckPart(key, "=\r\n");
    CheckPart(value, "\r\n");
    if (section.trimmed().isEmpty() || key.trimmed().isEmpty())
        throw Error(QStringLiteral("Sectiune sau cheie goala in fisierul INI"));
    const QString trimmedValue = value.trimmed();
    Range range = FindSection(section);
    const int line = FindKey(range, key);
    if (line >= 0) {
        const QString& old = lines_[line];
        lines_[line] = old.left(old.indexOf(QLatin1Char('='))) + QLatin1Char('=') + trimmedValue;
        return;
    }
    const QString newLine = key.trimmed() + QLatin1Char('=') + trimmedValue;
    if (range.header < 0) {
        if (!lines_.isEmpty() && !lines_.last().trimmed().isEmpty()) lines_ << QString();
        lines_ << QLatin1Char('[') + section.trimmed() + QLatin1Char(']') << newLine;
        return;
    }
    int insertAt = range.end;
    while (insertAt - 1 > range.header && lines_[insertAt - 1].trimmed().isEmpty()) --insertAt;
    lines_.insert(insertAt, newLine);
}

void IniFile::WriteInteger(const QString& section, const QString& key, int value) {
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value) {
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::DeleteKey(const QString& section, const QString& key) {
    const int line = FindKey(FindSection(section), key);
    if (line >= 0) lines_.removeAt(line);
    if (writeThrough_) UpdateFile();
}

void IniFile::EraseSection(const QString& section) {
    for (Range range = FindSection(section); range.header >= 0; range = FindSection(section))
        lines_.erase(lines_.begin() + range.header, lines_.begin() + range.end);
    if (writeThrough_) UpdateFile();
}

QString IniFile::ToText() const {
    QString text;
    for (const QString& line : lines_) text += line + lineEnd_;
    return text;
}

void IniFile::UpdateFile() const {
    QSaveFile file(fileName_);
    QByteArray bytes = byteOrderMark_ ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    bytes += ToText().toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Error(QStringLiteral("Nu pot salva fisierul %1").arg(fileName_));
}

namespace {

std::function<QString(const QString&)>& Unprotector() {
    static std::function<QString(const QString&)> unprotect;
    return unprotect;
}

}  // namespace

bool IsProtectedSettingValue(const QString& value) {
    if (value.size() < 11 || value.size() % 2 == 0 || !value.startsWith(QLatin1String("o~:"))) return false;
    for (int i = 3; i < value.size(); ++i) {
        const QChar c = value[i];
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
            return false;
    }
    return true;
}

void SetSettingValueUnprotector(std::function<QString(const QString& hexText)> unprotect) {
    Unprotector() = std::move(unprotect);
}

QString IniReadString(const QString& section, const QString& key, const QString& defaultValue,
                      const QString& fileName) {
    const QString value = IniFile(ResolveInProgramFolder(fileName)).ReadString(section, key, defaultValue);
    if (!IsProtectedSettingValue(value) || !Unprotector()) return value;
    return Unprotector()(value.mid(3));
}

QString IniReadStringExeDir(const QString& section, const QString& key, const QString& fileName) {
    return IniFile(ProgramFilePath(QString(fileName).replace(QLatin1Char('\\'), QLatin1Char('/'))))
        .ReadString(section, key);
}

int IniReadInteger(const QString& section, const QString& key, int defaultValue, const QString& fileName) {
    return IniFile(ResolveInProgramFolder(fileName)).ReadInteger(section, key, defaultValue);
}

void IniWriteString(const QString& section, const QString& key, const QString& value,
                    const QString& fileName) {
    std::lock_guard lock(WriteMutex());
    IniFile ini(ResolveInProgramFolder(fileName));
    ini.WriteString(section, key, value);
    try {
        ini.UpdateFile();
    } catch (const Error&) {
        // A folder that cannot be written: the file stays as it was, as the callers expect.
    }
}

void IniWriteInteger(const QString& section, const QString& key, int value, const QString& fileName) {
    IniWriteString(section, key, QString::number(value), fileName);
}

IniFile OpenIniFile(const QString& name) {
    IniFile ini = OpenMemIniFile(name);
    ini.SetWriteThrough(true);
    return ini;
}

IniFile OpenMemIniFile(const QString& name) {
    return IniFile(ProgramFilePath(name + QStringLiteral(".ini")));
}

}  // namespace qox::rtl
