#include "framework/ui/Texte.h"

#include <QFile>
#include <QRegularExpression>
#include <mutex>

#include "framework/ui/ButtonKinds.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"

static void InitTextResources() {
    Q_INIT_RESOURCE(texts);
}

namespace qox::forms {

namespace {

const QString CrLf = QStringLiteral("\r\n");

// Lines as a string list finds them: CR LF, a lone CR or a lone LF ends a line; a final line
// break does not start an empty line.
QStringList SplitLines(const QString& text) {
    QStringList lines;
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines.append(current);
            current.clear();
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
        } else {
            current.append(c);
        }
    }
    if (!current.isEmpty()) lines.append(current);
    return lines;
}

QString JoinLines(const QStringList& lines) {
    QString text;
    for (const QString& line : lines) text += line + CrLf;
    return text;
}

// The start and end (exclusive) of cell y on a line; -1 when the line has no such cell.
std::pair<qsizetype, qsizetype> CellSpan(const QString& line, int y) {
    int count = 0;
    qsizetype start = -1;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] != QLatin1Char('\'')) continue;
        ++count;
        if (count % 2 == 1) start = i + 1;
        if (count == 2 * (y + 1)) return {start, i};
    }
    return {-1, -1};
}

QString Unescape(QStringView field) {
    QString text;
    text.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const QChar c = field[i];
        if (c != QLatin1Char('\\') || i + 1 == field.size()) {
            text.append(c);
            continue;
        }
        const QChar next = field[++i];
        if (next == QLatin1Char('n'))
            text += CrLf;
        else if (next == QLatin1Char('t'))
            text.append(QLatin1Char('\t'));
        else
            text.append(next);
    }
    return text;
}

struct Catalogue {
    std::array<TTextModule, 9> modules{
        TTextModule(QStringLiteral("TMLCtrl32"), QStringLiteral("MLCtrl32")),
        TTextModule(QStringLiteral("TMl"), QStringLiteral("Ml")),
        TTextModule(QStringLiteral("TMl0"), QStringLiteral("Ml0")),
        TTextModule(QStringLiteral("TMl1"), QStringLiteral("Ml1")),
        TTextModule(QStringLiteral("TMl2"), QStringLiteral("Ml2")),
        TTextModule(QStringLiteral("TMl3"), QStringLiteral("Ml3")),
        TTextModule(QStringLiteral("TMl4"), QStringLiteral("Ml4")),
        TTextModule(QStringLiteral("TMl5"), QStringLiteral("Ml5")),
        TTextModule(QStringLiteral("TMl6"), QStringLiteral("Ml6")),
    };

    Catalogue() {
        InitTextResources();
        QFile file(QStringLiteral(":/texts/Texte.tsv"));
        if (!file.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("Nu gasesc textele programului (Texte.tsv)"));
        const QString all = QString::fromUtf8(file.readAll());
        for (QStringView line : QStringView(all).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const qsizetype tab1 = line.indexOf(QLatin1Char('\t'));
            const qsizetype tab2 = line.indexOf(QLatin1Char('\t'), tab1 + 1);
            if (tab1 < 0 || tab2 < 0) continue;
            TTextModule* module = Find(line.left(tab1));
            if (module)
                module->Add(line.mid(tab1 + 1, tab2 - tab1 - 1).toString(), Unescape(line.mid(tab2 + 1)));
        }
    }

    TTextModule* Find(QStringView name) {
        for (TTextModule& module : modules)
            if (name.compare(module.ClassName(), Qt::CaseInsensitive) == 0 ||
                name.compare(module.Name(), Qt::CaseInsensitive) == 0)
                return &module;
        return nullptr;
    }
};

Catalogue& TheCatalogue() {
    static Catalogue catalogue;
    return catalogue;
}

}  // namespace

void TmlText::SetText(const QString& value) {
    text_ = value.size() > 1 && value.endsWith(CrLf) ? value.left(value.size() - 2) : value;
}

QString TmlText::GetLinie(int index) const {
    const QStringList lines = SplitLines(text_);
    if (index < 0 || index >= lines.size())
        throw Error(QStringLiteral("List index out of bounds (%1)").arg(index));
    return lines[index];
}

void TmlText::SetLinie(int index, const QString& value) {
    QStringList lines = SplitLines(text_);
    if (index < 0 || index >= lines.size())
        throw Error(QStringLiteral("List index out of bounds (%1)").arg(index));
    lines[index] = value;
    text_ = JoinLines(lines);
}

QString TmlText::GetCelula(int x, int y) const {
    const QString line = GetLinie(x);
    const auto [start, end] = CellSpan(line, y);
    return start < 0 ? QString() : line.mid(start, end - start);
}

void TmlText::SetCelula(int x, int y, const QString& value) {
    QString line = GetLinie(x);
    const auto [start, end] = CellSpan(line, y);
    if (start < 0) return;
    line.replace(start, end - start, value);
    SetLinie(x, line);
}

int TmlText::RowCount() const {
    return int(SplitLines(text_.trimmed()).size());
}

int TmlText::ColCount() const {
    const qsizetype end = text_.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    return int(QStringView(text_).left(end < 0 ? text_.size() : end).count(QLatin1Char('\'')) / 2);
}

TmlText* TTextModule::Find(const QString& name) {
    const auto it = index_.constFind(name);
    return it == index_.constEnd() ? nullptr : &entries_[size_t(*it)];
}

const TmlText* TTextModule::Find(const QString& name) const {
    return const_cast<TTextModule*>(this)->Find(name);
}

TmlText& TTextModule::Item(const QString& name) {
    TmlText* entry = Find(name);
    if (!entry) throw Error(QStringLiteral("Textul %1 lipseste din %2").arg(name, className_));
    return *entry;
}

const TmlText& TTextModule::Item(const QString& name) const {
    return const_cast<TTextModule*>(this)->Item(name);
}

void TTextModule::Add(const QString& name, const QString& text) {
    if (index_.contains(name)) return;
    index_.insert(name, int(entries_.size()));
    entries_.emplace_back(name, text);
}

TTextModule& MLCtrl32() { return TheCatalogue().modules[0]; }
TTextModule& Ml() { return TheCatalogue().modules[1]; }
TTextModule& Ml0() { return TheCatalogue().modules[2]; }
TTextModule& Ml1() { return TheCatalogue().modules[3]; }
TTextModule& Ml2() { return TheCatalogue().modules[4]; }
TTextModule& Ml3() { return TheCatalogue().modules[5]; }
TTextModule& Ml4() { return TheCatalogue().modules[6]; }
TTextModule& Ml5() { return TheCatalogue().modules[7]; }
TTextModule& Ml6() { return TheCatalogue().modules[8]; }

std::array<TTextModule*, 9> TextModules() {
    std::array<TTextModule*, 9> all{};
    for (size_t i = 0; i < all.size(); ++i) all[i] = &TheCatalogue().modules[i];
    return all;
}

TTextModule* FindTextModule(const QString& name) {
    return TheCatalogue().Find(name);
}

QString MlText(QStringView name) {
    for (TTextModule* module : TextModules())
        if (const TmlText* entry = module->Find(name)) return entry->Text();
    throw Error(QStringLiteral("Textul %1 lipseste din textele programului").arg(name.toString()));
}

QString TextKey(const QString& text) {
    QString key = QStringLiteral("ml");
    for (const QString& piece : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QString word;
        for (QChar c : piece)
            if (c.isLetterOrNumber() || c == QLatin1Char('_')) word.append(c);
        if (word.isEmpty()) continue;
        key += word.left(1).toUpper() + word.mid(1).toLower();
    }
    if (key.size() > 90) key = key.left(90) + QLatin1Char('q');
    return key;
}

void ApplyControlTexts() {
    const TTextModule& texts = MLCtrl32();
    const std::pair<TQormButtonKind, const char*> kinds[] = {
        {TQormButtonKind::mkYes, "mlDa"},         {TQormButtonKind::mkNo, "mlNu"},
        {TQormButtonKind::mkOK, "mlOk"},          {TQormButtonKind::mkCancel, "mlRenunt"},
        {TQormButtonKind::mkAbort, "mlAbandon"},  {TQormButtonKind::mkRetry, "mlRetry"},
        {TQormButtonKind::mkIgnore, "mlIgnora"},  {TQormButtonKind::mkAll, "mlToate"},
        {TQormButtonKind::mkYesToAll, "mlToateda"}, {TQormButtonKind::mkNoToAll, "mlToatenu"},
        {TQormButtonKind::mkHelp, "mlSfaturi"},
    };
    for (const auto& [kind, name] : kinds) SetKindCaption(kind, texts.Text(QString::fromLatin1(name)));
    ui::SetMsgDlgTypeCaptions({texts.Text(u"mlAtentie1"), texts.Text(u"mlEroare1"),
                               texts.Text(u"mlInformatie1"), texts.Text(u"mlConfirma1"), QString()});
}

}  // namespace qox::forms
