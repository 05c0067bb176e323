// The suite's text catalogues: the user-visible texts (messages, captions, list items) kept out
// of the code as named entries of nine text modules (`TMl`, `TMl0` to `TMl6`, `TMLCtrl32`), one
// table beside the program's resources. Code reads a text by module and entry name
// (`Ml().Text("mlEroare")`); the same name may stand in several modules with different texts.
// Texts are Romanian until the translation store replaces them once at start; after that they
// are only read, from any thread.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace qox::forms {

// One text (`TmlText`): the whole text, its lines (CR LF, a lone CR or a lone LF end a line)
// and the cells of a line (the characters between the (2y+1)-th and (2y+2)-th apostrophe).
class TmlText {
public:
    TmlText() = default;
    TmlText(QString name, QString text) : name_(std::move(name)), text_(std::move(text)) {}

    const QString& Name() const { return name_; }
    const QString& Text() const { return text_; }
    // Keeps the value, dropping one final CR LF when the value is longer than one character.
    void SetText(const QString& value);

    // Line `index` from 0; raises "List index out of bounds (n)" beyond the last line.
    QString GetLinie(int index) const;
    // Replaces that line; the text becomes the lines joined with CR LF, a final CR LF included.
    void SetLinie(int index, const QString& value);
    // Cell y of line x, empty when the line has no such cell.
    QString GetCelula(int x, int y) const;
    void SetCelula(int x, int y, const QString& value);
    // Lines of the text after leading and trailing blanks are removed.
    int RowCount() const;
    // Apostrophes of the first line, halved.
    int ColCount() const;

private:
    QString name_;
    QString text_;
};

// One text module: its entries in resource order, found by name.
class TTextModule {
public:
    TTextModule(QString className, QString name) : className_(std::move(className)), name_(std::move(name)) {}

    // "TMl4"; the component name ("Ml4", "MLCtrl32") names the module's translation file.
    const QString& ClassName() const { return className_; }
    const QString& Name() const { return name_; }

    int Count() const { return int(entries_.size()); }
    TmlText& Entry(int index) { return entries_[size_t(index)]; }
    const TmlText& Entry(int index) const { return entries_[size_t(index)]; }
    // None when the module has no such entry.
    TmlText* Find(const QString& name);
    const TmlText* Find(const QString& name) const;
    TmlText* Find(QStringView name) { return Find(name.toString()); }
    const TmlText* Find(QStringView name) const { return Find(name.toString()); }
    // Raises "Textul <name> lipseste din <module>" for a name the module does not hold.
    const TmlText& Item(const QString& name) const;
    TmlText& Item(const QString& name);
    const TmlText& Item(QStringView name) const { return Item(name.toString()); }
    TmlText& Item(QStringView name) { return Item(name.toString()); }
    // Placeholders ("%s", "%d") are filled with rtl::Format by the caller.
    QString Text(const QString& name) const { return Item(name).Text(); }
    QString Text(QStringView name) const { return Item(name).Text(); }

    void Add(const QString& name, const QString& text);

private:
    QString className_;
    QString name_;
    std::vector<TmlText> entries_;
    QHash<QString, int> index_;
};

TTextModule& Ml();
TTextModule& Ml0();
TTextModule& Ml1();
TTextModule& Ml2();
TTextModule& Ml3();
TTextModule& Ml4();
TTextModule& Ml5();
TTextModule& Ml6();
TTextModule& MLCtrl32();
// Every module in the order the start-up translates them: MLCtrl32, Ml, Ml0 ... Ml6.
std::array<TTextModule*, 9> TextModules();
// The module of a class or component name ("TMl2", "Ml2", "MLCtrl32"; letter case ignored).
TTextModule* FindTextModule(const QString& name);
// The text of an entry named without its module: the first module, in the order above, that
// holds the name. Raises like `Item` when none does.
QString MlText(QStringView name);

// The key a new text gets: "ml", then each blank-separated piece with only its letters, digits
// and underscores, first character upper case and the rest lower case; a key longer than 90
// characters is cut to 90 and gets "q".
QString TextKey(const QString& text);

// Copies the control texts into the captions of the standard button kinds and the message
// dialog's captions; done at start and after every translation of MLCtrl32.
void ApplyControlTexts();

}  // namespace qox::forms
