// Saved list results: a group of files that share one base path: the rows (".QO0"), a header
// file (identity, title, filter, parameters, columns; ".QO1") and the configuration files
// (".QO2" to ".QO6"), all in the storage format of the data-set engine; the choice made when a
// list is opened (generate, or open the local or the common saved result), the opening of a
// saved result, and the interactive save of a result under a chosen name and format.
#include "framework/db/QormSQLConnection.h"
#include "framework/session/Drepturi.h"
#include "lists/ListaForm.h"
#include "lists/QormLGrid.h"
#include "lists/QormLista.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/DateTimeFormat.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/TextFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qox::lists {

namespace {

const char* const kFormatTypes[7][2] = {
    {"QO0", "QoEnterprise|*.QO0"}, {"XLS", "Format XLS|*.XLS"},   {"PDF", "Format PDF|*.PDF"},
    {"CSV", "Format CSV|*.CSV"},   {"HTM", "Format HTM|*.HTM"},   {"TXT", "Format TXT|*.TXT"},
    {"XLSX", "Format XLSX|*.XLSX"}};

QString Folder(const QString& value) {
    QString f = value;
    while (f.endsWith('/') || f.endsWith('\\')) f.chop(1);
    return f;
}

QString DoubledBackslashes(const QString& s) {
    return QString(s).replace("\\", "\\\\");
}

QString WithLeadingBackslashRule(const QString& path) {
    return path.startsWith('\\') && !path.startsWith("\\\\") ? "\\" + path : path;
}

}  // namespace

std::unique_ptr<data::MemTable> TQormLista::CreateTbl(const QString&) const {
    auto t = std::make_unique<data::MemTable>();
    using FT = data::FieldType;
    t->GetFieldDefs() = {{"NUME", FT::String, 100}, {"VALOARE", FT::String, 250},
                         {"TIP", FT::SmallInt},     {"LEN", FT::Integer},
                         {"TIPCOL", FT::Integer},   {"TAG", FT::Integer},
                         {"CODEFIELD", FT::String, 30}};
    t->CreateDataSet();
    return t;
}

void TQormLista::DeleteSalvare(const QString& cale) {
    for (int i = 0; i <= 6; ++i) QFile::remove(cale + ".QO" + QString::number(i));
}

void TQormLista::SaveHeader(const QString& cale) {
    DeleteSalvare(cale);
    auto t = CreateTbl(cale);
    auto row = [&](const QString& name, const QString& value, int tip = -1, int len = -1,
                   int tipcol = -1, int tag = -1, const QString& code = {}) {
        t->Append();
        t->FieldByName("NUME").SetAsString(name.left(100));
        t->FieldByName("VALOARE").SetAsString(value.left(250));
        t->FieldByName("TIP").SetAsInteger(tip);
        t->FieldByName("LEN").SetAsInteger(len);
        t->FieldByName("TIPCOL").SetAsInteger(tipcol);
        t->FieldByName("TAG").SetAsInteger(tag);
        t->FieldByName("CODEFIELD").SetAsString(code.left(30));
        t->Post();
    };
    row("ID", QString::number(FID));
    row("Ver", QString::number(FVer));
    row("Subunit", QString::number(SubunitateCurentaLista));
    row("Titlu", (FForm ? FForm->Titlu : QString()).left(250));
    row("Filtru", (FForm ? FForm->Filtru : QString()).left(250));
    for (int i = 0; i < ParmNames.size(); ++i) row(ParmNames[i], ParmValues.value(i));
    for (int i = 0; i < FFields.Count(); ++i) {
        const TQormListField& f = FFields.Items(i);
        row(f.Name, f.DisplayName, data::FieldTypeOrdinal(f.FieldType), f.FieldLen,
            f.ColumnType.Bits(), f.Tag, f.CodeFieldName);
    }
    t->SaveToFile(cale + ".QO1");
    SaveConfig(cale);
}

void TQormLista::LoadHeader(QString& titlu, QString& filtru) {
    const QString file = ListaPath + ".QO1";
    if (!QFile::exists(file)) return;
    data::MemTable t;
    t.LoadFromFile(file);
    t.First();
    auto name = [&] { return t.FieldByName("NUME").AsString().toUpper(); };
    for (const char* skip : {"ID", "VER", "SUBUNIT"})
        if (!t.Eof() && name() == skip) t.Next();
    if (!t.Eof() && name() == "TITLU") {
        titlu = t.FieldByName("VALOARE").AsString();
        t.Next();
    }
    if (!t.Eof() && name() == "FILTRU") {
        filtru = t.FieldByName("VALOARE").AsString();
        t.Next();
    }
    for (; !t.Eof(); t.Next()) {
        const QString nume = t.FieldByName("NUME").AsString();
        const QString valoare = t.FieldByName("VALOARE").AsString();
        const int tip = t.FieldByName("TIP").AsInteger();
        if (tip == -1) {
            AddParam(nume, valoare);
            continue;
        }
        AddField(nume, valoare, data::FieldTypeFromOrdinal(tip), t.FieldByName("LEN").AsInteger(),
                 TQormListColumnTypes::FromBits(t.FieldByName("TIPCOL").AsInteger()),
                 t.FieldByName("TAG").AsInteger(), t.FieldByName("CODEFIELD").AsString());
    }
}

QString TQormLista::SavedResultBasePath(const QString& folderConstant) {
    const QString folder = ConstString(folderConstant);
    if (folder.contains('?') || folder.isEmpty()) return {};
    db::TQormSQLConnection* c = Connection();
    const QString firm = c ? c->VS.g_DenFirmaPresc : QString();
    const QString dir = Folder(folder) + "/" + firm + "/" +
                        QString(DenSubunitateCurentaLista).replace(' ', '_');
    if (!QDir().mkpath(dir)) {
        ListMultiLangMsgDlg(rtl::Format("Nu pot crea directorul #%s", DoubledBackslashes(dir)),
                            QString(), ui::DialogKind::Information);
        return {};
    }
    return dir + "/ID" + QString::number(FID) + "V" + QString::number(FVer) + "S" +
           QString::number(SubunitateCurentaLista);
}

namespace {

// The date text of a saved result: its rows' last-write time, then " -" and the filter.
QString SavedDateText(const QString& base, QString* caption) {
    const QString date =
        rtl::DateTimeToStr(QFileInfo(base + ".QO0").lastModified());
    QString titlu, filtru;
    if (QFile::exists(base + ".QO1")) {
        data::MemTable t;
        t.LoadFromFile(base + ".QO1");
        for (t.First(); !t.Eof(); t.Next()) {
            const QString n = t.FieldByName("NUME").AsString().toUpper();
            if (n == "TITLU") titlu = t.FieldByName("VALOARE").AsString();
            if (n == "FILTRU") filtru = t.FieldByName("VALOARE").AsString();
        }
    }
    if (caption) *caption = date + " (" + titlu;
    return filtru.isEmpty() ? date : date + " -" + filtru;
}

}  // namespace

bool TQormLista::GetProviderLista(const QString& numeDepozitare) {
    SourceFileL = SavedResultBasePath("CaleListeLocale");
    SourceFileC = SavedResultBasePath("CaleListeComune");
    if (!numeDepozitare.isEmpty()) {
        ListaPath = numeDepozitare;
        FInfoFile = "@20 ~?~|~?~ @9  DataWareHouse:  @11 % " +
                    QString(numeDepozitare).replace("\\", " \\\\ ") + " % - " +
                    SavedDateText(numeDepozitare, nullptr);
    } else {
        const qint64 tip = ConstInteger("TipListare");
        const bool local = !SourceFileL.isEmpty() && QFile::exists(SourceFileL + ".QO0");
        const bool common = !SourceFileC.isEmpty() && QFile::exists(SourceFileC + ".QO0");
        auto fixed = [&](const QString& base, bool exists) {
            if (exists) return base;
            ListMultiLangMsgDlg(rtl::Format("Nu gasesc lista salvata!##%s.QO0#",
                                            DoubledBackslashes(base)),
                                QString(), ui::DialogKind::Information);
            return QString();
        };
        if (tip == 2) {
            ListaPath = fixed(SourceFileL, local);
        } else if (tip == 3 || (tip == 4 && !db::IsInteractive)) {
            ListaPath = fixed(SourceFileC, common);
        } else if (tip == 4) {
            QStringList options{QStringLiteral("Lista proaspat GENERATA ?")};
            QStringList hints{QString()};
            QStringList paths{QString()};
            QString caption;
            if (local) {
                QString date = SavedDateText(SourceFileL, &caption);
                options << rtl::Format("Salvare locala (%s)", caption + "   .");
                hints << rtl::Format("Salvare locala (%s)", " " + date);
                paths << SourceFileL;
            }
            if (common) {
                QString date = SavedDateText(SourceFileC, &caption);
                options << rtl::Format("Salvare comuna (%s)", caption + "   .");
                hints << rtl::Format("Salvare comuna (%s)", " " + date);
                paths << SourceFileC;
            }
            int chosen = 0;
            if (options.size() > 1) {
                ui::ChoiceRequest request;
                request.caption = QStringLiteral("Ce vrei sa listezi?");
                request.options = options;
                chosen = ui::CurrentUserInterface()->Choose(request);
            }
            if (chosen < 0) {
                ListaPath = QStringLiteral("abort");
                FInfoFile = QStringLiteral("?");
            } else {
                ListaPath = paths[chosen];
                FInfoFile = "@20 ~?~|~?~ @11 % " + hints[chosen];
            }
        } else {
            ListaPath.clear();
        }
    }
    IsLoadedFromDisk = !ListaPath.isEmpty() && ListaPath != "abort";
    return ListaPath != "abort";
}

void TQormLista::OpenSavedResult() {
    FDataSet = std::make_unique<data::MemTable>();
    FDataSet->LoadFromFile(ListaPath + ".QO0");
    if (FForm) FForm->EOFTbl = true;
    SetLargeTableMode(false);
    if (FForm) {
        FForm->Titlu = dskTitlu;
        FForm->Caption = dskTitlu;
        AddToHintLista(dskTitlu);
        FForm->SetInfo(FInfoFile);
    }
    if (FDataSet->RecordCount() == 1) {
        if (FForm) FForm->Visible = false;
        ListMultiLangMsgDlg("Lista nu contine nimic!", QString(), ui::DialogKind::Warning);
        if (FForm) FForm->Closed = true;
        return;
    }
    if (FForm) {
        FForm->TablaLista = FDataSet.get();
        FForm->GrilaLista = FGrid;
    }
    if (FGrid) FGrid->SetDataSet(FDataSet.get());
    if (FForm) FForm->PrepareGFilter();
}

QString TQormLista::SaveLista(const QString& aName, const QString& aPath) {
    TListEnvironment& env = ListEnvironment();
    if (!lstExport) {
        session::ShowAccesInterzis("?", "?");
        return {};
    }
    if (env.Switches.PreparedResults) {
        QString folder = aPath;
        if (folder == "?") {
            folder = Folder(ConstString("CaleListeLocale"));
            if (folder.isEmpty() || folder == "?") folder = Folder(ConstString("CaleListeComune"));
        }
        if (folder == "?") folder.clear();
        const QString base =
            folder.isEmpty() ? QString()
                             : folder + "/" + QString::number(FID) + "_" + QString::number(FVer);
        if (FDataSet && !base.isEmpty()) {
            SaveHeader(WithLeadingBackslashRule(base));
            FDataSet->SaveToFile(WithLeadingBackslashRule(base) + ".QO0");
        }
        return {};
    }
    db::TQormSQLConnection* c = Connection();
    const QString section = "ExportLst" + QString::number(db::GetVS_UserID(c)) + "_Firma_" +
                            QString::number(db::GetVS_FirmaCurenta(c));
    QString folder = aPath;
    int type = 2;
    if (aName != "?") {
        if (folder == "?") folder = Folder(ConstString("CaleListeComune"));
        if (folder == "?") folder.clear();
    } else {
        if (folder == "?") {
            folder = ConstString("CaleListeLocale");
            if (folder.isEmpty() || folder == "?") folder = ConstString("CaleListeComune");
        }
        if (folder == "?") folder.clear();
        QString ext = rtl::IniReadString(section, "Ext", QString(), "Defaults.Ini");
        bool ok = false;
        type = ext.toInt(&ok);
        if (!ok) type = 2;
    }
    folder = Folder(folder);
    if (type < 0 || type > 6) type = 3;
    QStringList filter;
    for (int i = 0; i < 7; ++i) filter << QString::fromLatin1(kFormatTypes[(type + i) % 7][1]);
    const QString proposed = QString::fromLatin1(kFormatTypes[type][0]);
    QString separator = ConstString("SeparatorExportListe");
    if (separator.isEmpty()) separator = ",";
    QString path;
    bool chosen = true;
    if (aName != "?") {
        path = folder + "/" + aName + "." + proposed;
    } else {
        filter << QStringLiteral("Qox comparare|*.FDS");
        QString name = NamesParsed[hfListFName].join(QString()).trimmed();
        if (name.isEmpty()) {
            name = FDisplayName.trimmed();
            name.replace('/', '{').replace('\\', '}').replace('.', ',').replace(':', '!');
            name.replace('*', 'x').replace('"', '`').replace('?', '$');
            name.replace('<', '(').replace('>', ')');
        }
        if (name.isEmpty()) name = QStringLiteral("*");
        path = folder + "/" + name + "." + proposed;
        chosen = env.SaveFileDialog && env.SaveFileDialog(filter.join("|"), path);
    }
    if (chosen) {
        const QString target = WithLeadingBackslashRule(path);
        const QString ext = "." + QFileInfo(path).suffix().toUpper();
        if (ext != ".QO0") {
            static const QStringList exts = {".XLS", ".PDF", ".CSV", ".HTM", ".TXT", ".XLSX"};
            int i = exts.indexOf(ext);
            if (i >= 0) type = i + 1;
            DoExport(target, ext, separator);
        } else {
            type = 0;
            QString base = target.left(target.size() - 4);
            if (FDataSet && !base.isEmpty()) {
                SaveHeader(base);
                FDataSet->SaveToFile(base + ".QO0");
            }
        }
    }
    rtl::IniWriteString(section, "Cale", QFileInfo(path).path() + "/", "Defaults.Ini");
    rtl::IniWriteString(section, "Ext", QString::number(type), "Defaults.Ini");
    return path;
}

QString TQormLista::CaptionListOfFields(const QString& fieldsIn) const {
    if (fieldsIn.isEmpty()) return {};
    QString fields = fieldsIn;
    if (fields.startsWith(',')) fields.remove(0, 1);
    if (!fields.endsWith(',')) fields += ",";
    QString out;
    for (const QString& name : fields.split(',', Qt::SkipEmptyParts)) {
        TQormListField* f = FFields.Find(name);
        out += (f ? f->DisplayName : name.toUpper()) + ",";
    }
    return out + "...";
}

}  // namespace qox::lists
