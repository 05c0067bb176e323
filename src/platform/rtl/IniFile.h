// INI files as the settings beside the program use them: sections and keys matched without
// regard to case, values taken raw (trimmed, no escaping or quoting), a missing file, section
// or key gives the default. Changes keep every other line (order, comments, blank lines) and
// are saved through a temporary file renamed over the old one.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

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
    // Every later change is saved at once (UpdateFile after each write, delete or erase).
    void SetWriteThrough(bool on) { writeThrough_ = on; }

private:
    struct Range {
        int header = -1;  // line of "[section]", -1 when missing
        int end = 0;      // one past the section's last line
    };
    Range FindSection(const QString& section) const;
    int FindKey(const Range& range, const QString& key) const;
    void SetKey(const QString& section, const QString& key, const QString& value);
    void Parse(const QString& text);

    QString fileName_;
    QStringList lines_;
    QString lineEnd_ = QStringLiteral("\n");
    bool byteOrderMark_ = false;
    bool writeThrough_ = false;
};

// A stored value of the protected form: "o~:", then upper-case hexadecimal digits, of odd length
// at least 11 in all.
bool IsProtectedSettingValue(const QString& value);
// Turns the hexadecimal text of a protected value back into plain text (the session module sets
// it; without it a protected value is returned as stored).
void SetSettingValueUnprotector(std::function<QString(const QString& hexText)> unprotect);

// The one-key routines load the file afresh at every call and keep nothing open. A bare file
// name is taken in the program folder, any other path (with "/" or "\\") as given
// (ResolveInProgramFolder). A file that cannot be read reads as empty.

// The value of a key; a protected value comes back as plain text.
QString IniReadString(const QString& section, const QString& key, const QString& defaultValue,
                      const QString& fileName);
// The key of the INI file of that name inside the program folder, even when the name has a
// folder part ("Sub\\X.ini": X.ini in the folder Sub of the program folder); empty when anything
// is missing. Protected values are returned as stored.
QString IniReadStringExeDir(const QString& section, const QString& key, const QString& fileName);
// The default also when the value is no whole number ("0x" or "$" mark hexadecimal).
int IniReadInteger(const QString& section, const QString& key, int defaultValue, const QString& fileName);
// Writes one key and saves the file (created when missing). Writers inside the process are
// serialised. A file that cannot be saved is left as it was, without an error; a section, key
// or value that would corrupt the file is refused with qox::Error.
void IniWriteString(const QString& section, const QString& key, const QString& value,
                    const QString& fileName);
void IniWriteInteger(const QString& section, const QString& key, int value, const QString& fileName);
// The INI file name + ".ini" of the program folder, saved at every change.
IniFile OpenIniFile(const QString& name);
// The in-memory INI file name + ".ini" of the program folder.
IniFile OpenMemIniFile(const QString& name);

}  // namespace qox::rtl
