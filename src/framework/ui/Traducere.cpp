#include "framework/ui/Traducere.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QTableView>

#include "framework/ui/ActiveControls.h"
#include "framework/ui/Globals.h"
#include "framework/ui/MainWnd.h"
#include "framework/ui/Texte.h"
#include "framework/ui/TitleBar.h"
#include "framework/ui/TradWindows.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberFormat.h"
#include "platform/rtl/ProgramFolder.h"
#include "platform/rtl/TextFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Trace.h"

namespace qox::forms {

Q_LOGGING_CATEGORY(translationLog, "qox.ui.translation")

namespace {

const QString Header = QStringLiteral("QOX-TRADUCERE 1");
const QString LexiconHeader = QStringLiteral("QOX-LEXICON 1");
const QString Extension = QStringLiteral(".FDS");

QString Escape(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (QChar c : s) {
        if (c == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        else if (c == QLatin1Char('\t'))
            out += QLatin1String("\\t");
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else if (c == QLatin1Char('\r'))
            out += QLatin1String("\\r");
        else
            out += c;
    }
    return out;
}

QString Unescape(QStringView s) {
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] != QLatin1Char('\\') || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        const QChar n = s[++i];
        out += n == QLatin1Char('t') ? QChar('\t') : n == QLatin1Char('n') ? QChar('\n') : n == QLatin1Char('r') ? QChar('\r') : n;
    }
    return out;
}

QString IndexKey(const QString& obj, int prop) {
    return obj + QChar(0x1f) + QString::number(prop);
}

QString MultilangFolder(const QString& language) {
    QString path = rtl::ProgramFilePath(QStringLiteral("Multilang"));
    if (!language.isEmpty()) path += QLatin1Char('/') + language;
    return path + QLatin1Char('/');
}

QString WithExtension(const QString& name) {
    return name.contains(Extension, Qt::CaseInsensitive) ? name : name + Extension;
}

// Values that are no text to translate.
bool IsSkippedValue(const QString& value, bool anyNumber) {
    if (value.isEmpty() || value == QLatin1String("...") || value == QLatin1String("=") ||
        value == QLatin1String("%") || value == QLatin1String("-"))
        return true;
    bool ok = false;
    if (anyNumber) {
        double d = 0;
        return rtl::TryStrToFloat(value.trimmed(), d);
    }
    value.trimmed().toLongLong(&ok);
    return ok;
}

std::unique_ptr<TQormXMLControlReaderT>& Reader() {
    static std::unique_ptr<TQormXMLControlReaderT> reader;
    return reader;
}

std::unique_ptr<TQormXMLControlWriterT>& Writer() {
    static std::unique_ptr<TQormXMLControlWriterT> writer;
    return writer;
}

QString& CurrentPath() {
    static QString path;
    return path;
}

std::unique_ptr<TQormLexicon>& Local() {
    static std::unique_ptr<TQormLexicon> lexicon;
    return lexicon;
}

// The Romanian files to go through (names of RO/*.FDS, folders and hidden names left out).
QStringList RomanianFiles() {
    QDir dir(MultilangFolder(QStringLiteral("RO")));
    QStringList files;
    for (const QFileInfo& info : dir.entryInfoList({QStringLiteral("*.FDS"), QStringLiteral("*.fds")}, QDir::Files))
        if (!info.fileName().startsWith(QLatin1Char('.'))) files << info.fileName();
    files.removeDuplicates();
    return files;
}

QString LanguageWith(const QString& language, const std::function<QString()>& work) {
    const QString saved = CurrentLanguage;
    CurrentLanguage = language;
    QString result;
    try {
        result = work();
    } catch (...) {
        CurrentLanguage = saved;
        throw;
    }
    CurrentLanguage = saved;
    return result;
}

}  // namespace

bool TTranslationTable::Load(const QString& path) {
    Clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QString text = QString::fromUtf8(file.readAll());
    const QList<QStringView> lines = QStringView(text).split(QLatin1Char('\n'));
    if (lines.isEmpty() || lines.first().trimmed() != Header) {
        qCWarning(translationLog) << path << "is no translation file; it is left out";
        return false;
    }
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringView line = lines[i];
        if (line.isEmpty()) continue;
        const QList<QStringView> parts = line.split(QLatin1Char('\t'));
        bool ok = false;
        const int prop = parts.size() == 3 ? parts[1].toInt(&ok) : 0;
        if (!ok) {
            qCWarning(translationLog) << path << "line" << i + 1 << "left out";
            continue;
        }
        Set(Unescape(parts[0]), prop, Unescape(parts[2]));
    }
    return true;
}

void TTranslationTable::Save(const QString& path) const {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) throw Error(QStringLiteral("Nu pot scrie ") + path);
    QString text = Header + QLatin1Char('\n');
    for (const Row& row : rows_)
        text += Escape(row.Obj) + QLatin1Char('\t') + QString::number(row.Prop) + QLatin1Char('\t') + Escape(row.Trad) +
                QLatin1Char('\n');
    file.write(text.toUtf8());
    if (!file.commit()) throw Error(QStringLiteral("Nu pot scrie ") + path);
}

const TTranslationTable::Row* TTranslationTable::Find(const QString& obj, int prop) const {
    const auto it = index_.constFind(IndexKey(obj, prop));
    return it == index_.constEnd() ? nullptr : &rows_[size_t(*it)];
}

void TTranslationTable::Set(const QString& obj, int prop, const QString& trad) {
    const QString key = IndexKey(obj, prop);
    const auto it = index_.constFind(key);
    if (it != index_.constEnd()) {
        rows_[size_t(*it)].Trad = trad;
        return;
    }
    index_.insert(key, int(rows_.size()));
    rows_.push_back({obj, prop, trad});
}

void TTranslationTable::Clear() {
    rows_.clear();
    index_.clear();
}

void TQormXMLControlReaderT::SetFileName(const QString& fileName) {
    if (fileName == fileName_) return;
    fileName_ = fileName;
    ui::TraceMsg(QStringLiteral(" Reader: SetFilename ") + fileName);
    open_ = table_.Load(fileName);
}

QString TQormXMLControlReaderT::ReadValue(const QString& key, int prop, const QString& value) {
    if (!open_) return value;
    const TTranslationTable::Row* row = table_.Find(key, prop);
    return row ? row->Trad : value;
}

TQormXMLControlReaderT::~TQormXMLControlReaderT() {
    ui::TraceMsg(QStringLiteral("DESTROY reader ") + fileName_);
}

void TQormXMLControlWriterT::SetFileName(const QString& fileName) {
    if (fileName == fileName_) return;
    fileName_ = fileName;
    table_.Load(fileName);
}

void TQormXMLControlWriterT::WriteProperty(const QString& key, int prop, const QString& value) {
    if (IsSkippedValue(value, false)) return;
    table_.Set(key, prop, value);
}

void TQormXMLControlWriterT::Flush() {
    table_.Save(fileName_);
}

void TQormPersistenceTrad::SetPersistencePath(const QString& fileName) {
    CurrentPath() = MultilangFolder(CurrentLanguage) + WithExtension(fileName);
}

QString TQormPersistenceTrad::GetPersistencePath() {
    return CurrentPath();
}

TQormXMLControlReaderT& TQormPersistenceTrad::GetReader() {
    if (!Reader()) {
        ui::TraceMsg(QStringLiteral(" TQormPersistenceTrad.GetReader "));
        Reader() = std::make_unique<TQormXMLControlReaderT>();
        Reader()->SetFileName(CurrentPath());
    }
    return *Reader();
}

TQormXMLControlWriterT& TQormPersistenceTrad::GetWriter() {
    if (!Writer()) {
        ui::TraceMsg(QStringLiteral(" TQormPersistenceTrad.GetWriter "));
        Writer() = std::make_unique<TQormXMLControlWriterT>();
        Writer()->SetFileName(CurrentPath());
    }
    return *Writer();
}

void TQormPersistenceTrad::ReleaseReader() {
    Reader().reset();
}

void TQormPersistenceTrad::ReleaseWriter() {
    Writer().reset();
}

QString NormalizeLexiconKey(const QString& text) {
    static const QString removed = QStringLiteral(" \n\r.,;[]()-_&*!'?#/|^@\\\"");
    QString key;
    key.reserve(text.size());
    for (QChar c : text)
        if (!removed.contains(c)) key += c;
    key = key.toUpper();
    return key.startsWith(QLatin1String("SHOWRECORDCODEFIELD=")) ? QString() : key;
}

TQormLexicon::TQormLexicon(const QString& lang, const QString& fileName, bool, bool loadEmpty)
    : path_(MultilangFolder(lang)), fileName_(WithExtension(fileName)) {
    if (loadEmpty) return;
    QFile file(path_ + fileName_);
    if (!file.open(QIODevice::ReadOnly)) return;
    const QString text = QString::fromUtf8(file.readAll());
    const QList<QStringView> lines = QStringView(text).split(QLatin1Char('\n'));
    if (lines.isEmpty() || lines.first().trimmed() != LexiconHeader) {
        qCWarning(translationLog) << Path() << "is no lexicon; it is left out";
        return;
    }
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QStringView> parts = lines[i].split(QLatin1Char('\t'));
        if (parts.size() != 2) {
            if (!lines[i].isEmpty()) qCWarning(translationLog) << Path() << "line" << i + 1 << "left out";
            continue;
        }
        const QString key = Unescape(parts[0]);
        if (!texts_.contains(key)) keys_ << key;
        texts_.insert(key, Unescape(parts[1]));
    }
}

void TQormLexicon::Write(const QString& key, const QString& value) {
    if (IsSkippedValue(value, true)) return;
    const QString normalized = NormalizeLexiconKey(key);
    if (normalized.isEmpty()) return;
    if (!texts_.contains(normalized)) keys_ << normalized;
    texts_.insert(normalized, value);
}

QString TQormLexicon::Find(const QString& key, const QString& value) const {
    if (IsSkippedValue(value, false)) return value;
    const auto it = texts_.constFind(NormalizeLexiconKey(key));
    return it == texts_.constEnd() ? value : *it;
}

void TQormLexicon::Flush(bool) {
    QDir().mkpath(path_);
    QSaveFile file(Path());
    if (!file.open(QIODevice::WriteOnly)) throw Error(QStringLiteral("Nu pot scrie ") + Path());
    QString text = LexiconHeader + QLatin1Char('\n');
    for (const QString& key : keys_) text += Escape(key) + QLatin1Char('\t') + Escape(texts_.value(key)) + QLatin1Char('\n');
    file.write(text.toUtf8());
    if (!file.commit()) throw Error(QStringLiteral("Nu pot scrie ") + Path());
}

std::vector<std::pair<QString, QString>> TQormLexicon::Pairs() const {
    std::vector<std::pair<QString, QString>> pairs;
    for (const QString& key : keys_) pairs.emplace_back(key, texts_.value(key));
    return pairs;
}

bool TranslationActive() {
    return CurrentLanguage.toUpper() != QLatin1String("RO");
}

TQormLexicon* LocalLexicon() {
    return Local().get();
}

void SetLocalLexicon(std::unique_ptr<TQormLexicon> lexicon) {
    Local() = std::move(lexicon);
}

bool EnsureMultilangFolders() {
    for (const QString& folder : {MultilangFolder({}), MultilangFolder(QStringLiteral("RO")), MultilangFolder(CurrentLanguage)}) {
        if (QDir(folder).exists() || QDir().mkpath(folder)) continue;
        QString shown = QDir::toNativeSeparators(folder);
        shown.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        ui::MultiLangMsgDlg(rtl::Format(MLCtrl32().Text(u"mlNuPotCreaDirectorulS"), shown), QString(),
                            ui::DialogKind::Information, ui::TextAlignment::Center, ui::DialogButton::Ok,
                            ui::DialogButton::Ok);
        return false;
    }
    return true;
}

bool TranslateTextModule(TTextModule& module) {
    const bool control = &module == &MLCtrl32();
    if (control) EnsureMultilangFolders();
    if (!TranslationActive()) return false;
    TQormPersistenceTrad::SetPersistencePath(module.Name());
    if (control && !QFile::exists(TQormPersistenceTrad::GetPersistencePath())) UpdateLanguageFiles();
    TQormXMLControlReaderT& reader = TQormPersistenceTrad::GetReader();
    for (int i = 0; i < module.Count(); ++i) {
        TmlText& text = module.Entry(i);
        text.SetText(reader.ReadValue(text.Name(), 3, text.Text()));
    }
    TQormPersistenceTrad::ReleaseReader();
    if (control) ApplyControlTexts();
    return true;
}

namespace {

void UpdateLanguageFile(const QString& name, const TQormLexicon& lexicon) {
    TTranslationTable romanian;
    romanian.Load(MultilangFolder(QStringLiteral("RO")) + name);
    TTranslationTable existing;
    existing.Load(MultilangFolder(CurrentLanguage) + name);
    TTranslationTable result;
    try {
        for (const TTranslationTable::Row& row : romanian.Rows()) {
            QString text = lexicon.Find(row.Trad, row.Trad);
            if (text == row.Trad)
                if (const auto* kept = existing.Find(row.Obj, row.Prop)) text = kept->Trad;
            result.Set(row.Obj, row.Prop, text);
        }
    } catch (...) {
        result.Save(MultilangFolder(CurrentLanguage) + name);
        throw;
    }
    result.Save(MultilangFolder(CurrentLanguage) + name);
}

}  // namespace

bool UpdateLanguageFiles() {
    if (!TranslationActive()) return false;
    const QStringList files = RomanianFiles();
    ui::StartProgres(QStringLiteral("Multilanguage update..."), true);
    ui::InitProgres(QStringLiteral("Wait a little bit!"), 0, int(files.size()), QString());
    TQormLexicon lexicon(QStringLiteral("RO"), QStringLiteral("Lexicon_") + CurrentLanguage, false, false);
    const TQormLexicon local(QStringLiteral("RO"), QStringLiteral("LexiconLocal_") + CurrentLanguage, false, false);
    for (const auto& [key, text] : local.Pairs()) lexicon.Write(key, text);
    for (const QString& name : files) {
        if (!ui::StepProgres(name)) break;
        if (name.toUpper().startsWith(QLatin1String("LEXICON"))) continue;
        try {
            UpdateLanguageFile(name, lexicon);
        } catch (const std::exception& e) {
            ui::MultiLangMsgDlg(rtl::Format(MLCtrl32().Text(u"mlEroareS"), name) + QStringLiteral("#") + MessageOf(e),
                                QString(), ui::DialogKind::Error, ui::TextAlignment::Center, ui::DialogButton::Ok,
                                ui::DialogButton::Ok);
        }
    }
    ui::StopProgres();
    return true;
}

void AddLexiconPair(TQormLexicon& lexicon, const TTranslationTable& translated, const QString& obj, int prop,
                    const QString& romanian) {
    static const QStringList lone = {QStringLiteral("-"),  QStringLiteral("!"),  QStringLiteral("'"),
                                     QStringLiteral("?"),  QStringLiteral("#"),  QStringLiteral("%"),
                                     QStringLiteral("%="), QStringLiteral("/"),  QStringLiteral("|"),
                                     QStringLiteral("^"),  QStringLiteral("||"), QStringLiteral("@"),
                                     QStringLiteral("~>"), QStringLiteral(">"),  QStringLiteral("<"),
                                     QStringLiteral(">>"), QStringLiteral("<<"), QStringLiteral("\\"),
                                     QStringLiteral("\"")};
    double number = 0;
    if (romanian.isEmpty() || romanian.contains(QLatin1String("[SHOWRECORD]")) ||
        rtl::TryStrToFloat(romanian.trimmed(), number) || lone.contains(romanian))
        return;
    const TTranslationTable::Row* row = translated.Find(obj, prop);
    if (!row) return;
    QString translation = row->Trad;
    if (obj.contains(QLatin1String(".PickList"))) {
        const QStringList ro = romanian.split(QLatin1Char('\n'));
        const QStringList tr = translation.split(QLatin1Char('\n'));
        if (ro.size() != tr.size()) {
            translation = romanian;
        } else {
            for (qsizetype i = 0; i < ro.size(); ++i) {
                const qsizetype at = ro[i].indexOf(QLatin1String("=="));
                if (at < 0) continue;
                if (tr[i].indexOf(QLatin1String("==")) != at || tr[i].left(at) != ro[i].left(at)) {
                    translation = romanian;
                    break;
                }
            }
        }
    }
    lexicon.Write(romanian, translation);
}

void GenerateLexicon() {
    if (!TranslationActive()) return;
    if (ui::MultiLangMsgDlg(MLCtrl32().Text(u"mlRefaciLexiconul"), QString(), ui::DialogKind::Warning,
                            ui::TextAlignment::Center, ui::DialogButton::Yes | ui::DialogButton::No,
                            ui::DialogButton::No) != ui::ModalResult::Yes)
        return;
    const QStringList files = RomanianFiles();
    ui::StartProgres(QStringLiteral("Generare lexicon"), true);
    ui::InitProgres(QStringLiteral("Parcurgere foldere"), 0, int(files.size()), QString());
    TQormLexicon lexicon(QStringLiteral("RO"), QStringLiteral("Lexicon_") + CurrentLanguage, true, true);
    bool cancelled = false;
    for (const QString& name : files) {
        if (name.toUpper().startsWith(QLatin1String("LEXICON"))) continue;
        if (!ui::StepProgres(name)) {
            cancelled = true;
            break;
        }
        TTranslationTable translated;
        translated.Load(MultilangFolder(CurrentLanguage) + name);
        TTranslationTable romanian;
        romanian.Load(MultilangFolder(QStringLiteral("RO")) + name);
        for (const TTranslationTable::Row& row : romanian.Rows())
            AddLexiconPair(lexicon, translated, row.Obj, row.Prop, row.Trad);
    }
    if (!cancelled) lexicon.Flush(true);
    ui::StopProgres();
}

std::function<bool(const QString&, const QString&, QString&)>& PropTranslationEditor() {
    static std::function<bool(const QString&, const QString&, QString&)> editor;
    return editor;
}

QString EditPropTranslation(QWidget* control, int kind, const QString& text, bool save, const QString& itemName) {
    QString result = text;
    if (text.isEmpty() || !control) return result;
    auto* owner = qobject_cast<TQormForm*>(control->window());
    if (!owner) return result;
    const QString fileName = owner->objectName();
    const char* properties[] = {"", "Caption", "Hint", "Text"};
    const QString property = QString::fromLatin1(properties[std::clamp(kind, 0, 3)]);
    const bool combo = qobject_cast<QComboBox*>(control) != nullptr;
    const QString key = combo && kind == 3 ? control->objectName() + QStringLiteral(".PickList")
                        : !itemName.isEmpty() ? QStringLiteral("Item.") + itemName
                                              : control->objectName();
    const QString romanian = LanguageWith(QStringLiteral("RO"), [&] {
        TQormPersistenceTrad::SetPersistencePath(fileName);
        TQormPersistenceTrad::ReleaseReader();
        const QString value = TQormPersistenceTrad::GetReader().ReadValue(key, kind, text);
        TQormPersistenceTrad::ReleaseReader();
        return value;
    });
    TQormPersistenceTrad::SetPersistencePath(fileName);
    QString current = text;
    if (combo && kind == 3) {
        current = TQormPersistenceTrad::GetReader().ReadValue(key, kind, text);
        TQormPersistenceTrad::ReleaseReader();
    }
    QString edited = current;
    if (!PropTranslationEditor() || !PropTranslationEditor()(key + QLatin1Char('.') + property, romanian, edited))
        return result;
    result = edited;
    if (save) {
        TQormXMLControlWriterT& writer = TQormPersistenceTrad::GetWriter();
        writer.WriteProperty(key, kind, result);
        writer.Flush();
        TQormPersistenceTrad::ReleaseWriter();
        if (LexiconOn && LocalLexicon() && result != current) LocalLexicon()->Write(romanian, result);
    }
    return result;
}

void EditCtrlTranslation(QObject* object) {
    auto* control = qobject_cast<QWidget*>(object);
    if (auto* main = qobject_cast<TQormMainWnd*>(control)) {
        EditFormTranslation(main);
        main->SolveComponents(false, nullptr);
        main->ResetLang();
        main->update();
        return;
    }
    if (!control || !control->parentWidget()) {
        if (control && control->isWindow()) {
            if (auto* form = qobject_cast<TQormForm*>(control))
                form->setWindowTitle(EditPropTranslation(form, 1, form->windowTitle(), true));
            return;
        }
        ui::MultiLangMsgDlg(QStringLiteral("Qo_EditForm = nil!"), QString(), ui::DialogKind::Error,
                            ui::TextAlignment::Center, ui::DialogButton::Ok, ui::DialogButton::Ok);
        return;
    }
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
        const QString edited = EditPropTranslation(combo, 3, items.join(QLatin1Char('\n')), true);
        const int index = combo->currentIndex();
        combo->clear();
        combo->addItems(edited.split(QLatin1Char('\n')));
        combo->setCurrentIndex(index);
    } else if (auto* check = qobject_cast<TQormCustomCheckBox*>(control)) {
        check->SetCaption(EditPropTranslation(check, 1, check->Caption(), true));
    } else if (auto* group = qobject_cast<TQormCustomRadioGroup*>(control)) {
        const QString edited = EditPropTranslation(group, 3, group->Items().join(QLatin1Char('\n')), true);
        group->SetItems(edited.split(QLatin1Char('\n')));
    } else if (auto* bar = qobject_cast<TQormTitleBar*>(control)) {
        if (auto* form = qobject_cast<TQormForm*>(bar->window())) {
            EditFormTranslation(form);
            form->Retranslate();
        }
    } else if (auto* grid = qobject_cast<QTableView*>(control)) {
        EditTableTranslation(grid);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(EditPropTranslation(label, 1, label->text(), true));
    } else if (auto* panel = qobject_cast<gui::TPanel*>(control)) {
        panel->SetCaption(EditPropTranslation(panel, 1, panel->Caption(), true));
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(EditPropTranslation(button, 1, button->text(), true));
        button->setToolTip(EditPropTranslation(button, 2, button->toolTip(), true));
    }
}

namespace {

class StoreReader : public TTranslationReader {
public:
    explicit StoreReader(const QString& formName) {
        TQormPersistenceTrad::SetPersistencePath(formName);
        TQormPersistenceTrad::ReleaseReader();
        reader_ = &TQormPersistenceTrad::GetReader();
    }
    ~StoreReader() override { TQormPersistenceTrad::ReleaseReader(); }
    QString ReadValue(const QString& name, int kind, const QString& value) override {
        return reader_->ReadValue(name, kind, value);
    }

private:
    TQormXMLControlReaderT* reader_;
};

}  // namespace

void InstallTranslationStore() {
    TranslationReaderHook() = [](const QString& formName) -> std::unique_ptr<TTranslationReader> {
        if (!TranslationActive()) return nullptr;
        return std::make_unique<StoreReader>(formName);
    };
    EditCtrlTranslationHook() = [](QObject* control) { EditCtrlTranslation(control); };
}

}  // namespace qox::forms
