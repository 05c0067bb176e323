// The translation store: one file per form or text module and language under "Multilang" beside
// the program (the Romanian texts under "RO", the translations under the language's folder),
// keyed by component name and property (1 caption, 2 hint, 3 text), and a lexicon per language
// that maps a normalized Romanian text to its translation. The files are our own text tables
// (".FDS" kept in their names); a missing file means no translation, a damaged one is read as
// far as it goes and logged, and every write goes through a temporary file and a rename.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "framework/ui/BaseForm.h"

class QWidget;

namespace qox::forms {

class TTextModule;

// The translation table of one file: rows of (Obj, Prop, Trad), unique on (Obj, Prop).
class TTranslationTable {
public:
    struct Row {
        QString Obj;
        int Prop = 0;
        QString Trad;
    };
    // False (and an empty table) for a missing file; a damaged line is skipped and logged.
    bool Load(const QString& path);
    void Save(const QString& path) const;
    const Row* Find(const QString& obj, int prop) const;
    void Set(const QString& obj, int prop, const QString& trad);
    const std::vector<Row>& Rows() const { return rows_; }
    std::vector<Row>& Rows() { return rows_; }
    void Clear();

private:
    std::vector<Row> rows_;
    QHash<QString, int> index_;  // obj + "\x1f" + prop
};

// The reader and writer of the current translation file.
class TQormXMLControlReaderT : public TTranslationReader {
public:
    void SetFileName(const QString& fileName);
    QString FileName() const { return fileName_; }
    // The stored text of (key, prop), else the default.
    QString ReadValue(const QString& key, int prop, const QString& value) override;
    ~TQormXMLControlReaderT() override;

private:
    QString fileName_;
    TTranslationTable table_;
    bool open_ = false;
};

class TQormXMLControlWriterT {
public:
    void SetFileName(const QString& fileName);
    // Nothing for an empty value, "...", "=", "%", "-" or a whole number.
    void WriteProperty(const QString& key, int prop, const QString& value);
    void Flush();
    const TTranslationTable& Table() const { return table_; }

private:
    QString fileName_;
    TTranslationTable table_;
};

// The one path, reader and writer of the process (main thread only).
class TQormPersistenceTrad {
public:
    // Program folder / Multilang / CurrentLanguage / name (".FDS" added when missing).
    static void SetPersistencePath(const QString& fileName);
    static QString GetPersistencePath();
    static TQormXMLControlReaderT& GetReader();
    static TQormXMLControlWriterT& GetWriter();
    static void ReleaseReader();
    static void ReleaseWriter();
};

// The normalized Romanian text that keys the lexicon: blanks, line breaks and the punctuation
// . , ; [ ] ( ) - _ & * ! ' ? # / | ^ @ \ " removed, upper case; a key that begins with
// "SHOWRECORDCODEFIELD=" is empty.
QString NormalizeLexiconKey(const QString& text);

class TQormLexicon {
public:
    // Multilang/<lang>/<name>.FDS (an empty lang: the Multilang folder itself).
    TQormLexicon(const QString& lang, const QString& fileName, bool restructure, bool loadEmpty);
    // Nothing for an empty value, "...", "=", "%", "-", a number or an empty key.
    void Write(const QString& key, const QString& value);
    // The translation of the key; the value itself when none (or when it is no text).
    QString Find(const QString& key, const QString& value) const;
    // True when the lexicon holds a translation of the text.
    bool Has(const QString& text) const { return texts_.contains(NormalizeLexiconKey(text)); }
    void Flush(bool restructure);
    int Count() const { return int(keys_.size()); }
    QString Path() const { return path_ + fileName_; }
    // Every pair, in order of entry.
    std::vector<std::pair<QString, QString>> Pairs() const;

private:
    QString path_;
    QString fileName_;
    QStringList keys_;
    QHash<QString, QString> texts_;
};

// The language state: CurrentLanguage, TranslationOn and LexiconOn of the globals.
bool TranslationActive();
// The local lexicon that translation mode feeds (none outside it).
TQormLexicon* LocalLexicon();
void SetLocalLexicon(std::unique_ptr<TQormLexicon> lexicon);

// Applies CurrentLanguage to a text module; false when no translation is active.
bool TranslateTextModule(TTextModule& module);
// Multilang, Multilang/RO and the language's folder; false (after the message) when one fails.
bool EnsureMultilangFolders();
// Rewrites every language file from the Romanian files and the lexicon.
bool UpdateLanguageFiles();
// Rebuilds the lexicon of the current language from the Romanian and translated files.
void GenerateLexicon();
// Adds one (Romanian, translation) pair of a file's row to the lexicon, by the rules of pick lists.
void AddLexiconPair(TQormLexicon& lexicon, const TTranslationTable& translated, const QString& obj, int prop,
                    const QString& romanian);
// Opens the translation editor that fits the control.
void EditCtrlTranslation(QObject* control);
// Edits one property's translation (kind 1 caption, 2 hint, 3 text); the result is the text.
QString EditPropTranslation(QWidget* control, int kind, const QString& text, bool save, const QString& itemName = {});
// The single-property editor behind EditPropTranslation (the object translation form); tests
// and the editor itself replace it.
std::function<bool(const QString& title, const QString& romanian, QString& translation)>& PropTranslationEditor();
// Installs the store as the forms' translation reader and the controls' translation editor.
void InstallTranslationStore();

}  // namespace qox::forms
