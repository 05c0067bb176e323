// INI files as the settings beside the program use them: sections and keys matched without
// regard to case, values taken raw (trimmed, no escaping or quoting), a missing file, section
// or key gives the default. Changes keep every other line (order, comments, blank lines) and
// are saved through a temporary file renamed over the old one.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace qox::rtl {

class IniFile {
public:
    IniFile() = default;
    // Loads the file when it exists; a missing file gives an empty one with that name.
    explicit IniFile(const QString& fileName);
    static IniFile FromText(const QString& text);

    QString FileName() const { return fileName_; }

    QString ReadString(const QString& section, const QString& key,
                       const QString& defaultValue = {}) const;
    // The default also when the text is no whole number.
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    // Stored as an integer: 0 is false, any other number true.
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;
    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;
    QStringList ReadSections() const;
    // The keys of a section, in file order.
    QStringList ReadSection(const QString& section) const;
    QList<QPair<QString, QString>> ReadSectionValues(const QString& section) const;

    // Changes in memory; UpdateFile saves them. A line break in any part, "=" in the key or
    // "]" in the section is refused with an error (it would corrupt the file).
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value);
    void DeleteKey(const QString& section, const QString& key);
    void EraseSection(const QString& section);

    QString ToText() const;
    // Saves to FileName(): a temporary file beside it, renamed over it. Throws qox::Error.
    void UpdateFile() const;

private:
    struct Range {
        int header = -1;  // line of "[section]", -1 when missing
        int end = 0;      // one past the section's last line
    };
    Range FindSection(const QString& section) const;
    int FindKey(const Range& range, const QString& key) const;
    void Parse(const QString& text);

    QString fileName_;
    QStringList lines_;
    QString lineEnd_ = QStringLiteral("\n");
    bool byteOrderMark_ = false;
};

// The value of a key; a bare file name is taken in the program folder.
QString IniReadString(const QString& section, const QString& key, const QString& defaultValue,
                      const QString& fileName);
// The key of the named INI file of the program folder; empty when anything is missing.
QString IniReadStringExeDir(const QString& section, const QString& key, const QString& fileName);
// Writes one key and saves the file (created when missing); a bare name is taken in the
// program folder. Writers inside the process are serialised. Throws qox::Error.
void IniWriteString(const QString& section, const QString& key, const QString& value,
                    const QString& fileName);
// The in-memory INI file name + ".ini" of the program folder.
IniFile OpenMemIniFile(const QString& name);

}  // namespace qox::rtl
