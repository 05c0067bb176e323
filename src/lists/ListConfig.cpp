// The configuration of a list version: the look-ups of one stored column, the loading of a
// configuration (from the QORMADMIN tables, or from the files beside a saved result), its
// saving with new versions, and the field lists of list jobs.
#include "framework/db/DbNames.h"
#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormDBStoredProc.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "lists/ListaForm.h"
#include "lists/PaintLines.h"
#include "lists/QormEtaje.h"
#include "lists/QormLGrid.h"
#include "lists/QormLista.h"
#include "platform/data/DataStorage.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Trace.h"

namespace qox::lists {

namespace {

const QString kUnnamed = QStringLiteral("...?...");

int Int(const data::DataSet& ds, const char* name) {
    const data::Field* f = ds.FindField(name);
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

QString Text(const data::DataSet& ds, const char* name) {
    const data::Field* f = ds.FindField(name);
    return f ? f->AsString() : QString();
}

int Word(const data::DataSet& ds, const char* name) {
    int v = Int(ds, name);
    if (v < 0 || v > 65535) throw qox::Error("Range check error");
    return v;
}

QStringList Lines(const QString& text) {
    if (text.isEmpty()) return {};
    QString t = text;
    t.replace("\r\n", "\n").replace('\r', '\n');
    QStringList lines = t.split('\n');
    if (lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// The model of an expert list without a configuration of its own (open ranges).
qint64 ExpertModel(qint64 id) {
    struct Range {
        qint64 low, high, model;
    };
    static const Range ranges[] = {{60000, 64999, 60000}, {55000, 59999, 55000},
                                   {50000, 54999, 50000}, {45000, 49999, 45000},
                                   {30000, 34999, 30000}, {25000, 29999, 25000},
                                   {20000, 24999, 20000}};
    for (const auto& r : ranges)
        if (id > r.low && id < r.high) return r.model;
    return 0;
}

}  // namespace

// ---------------------------------------------------------------- look-ups

std::unique_ptr<db::TQormDBSQLTable> TQormLista::GetColumnRecord(const QString& colName) {
    if (IsLoadedFromDisk) return nullptr;
    auto q = std::make_unique<db::TQormDBSQLTable>(Connection());
    q->SetSQL(
        "SELECT * FROM QORMADMIN.LISTCOLS WHERE LISTID = :ID AND LISTVER = :VER AND "
        "UPPER(FIELDNAME) = :NAME");
    q->ParamByName("ID").SetAsLargeInt(FID);
    q->ParamByName("VER").SetAsLargeInt(FVer);
    q->ParamByName("NAME").SetAsString(colName.toUpper());
    q->Open();
    return q;
}

bool TQormLista::ColumnEXISTSInVer(const QString& colName) {
    auto q = GetColumnRecord(colName);
    return q && q->RecordCount() == 1;
}

bool TQormLista::ColumnVisibleInVer(const QString& colName) {
    auto q = GetColumnRecord(colName);
    return q && q->RecordCount() == 1 && ReadConfigBool(q->FieldByName("VISIBLE"));
}

void TQormLista::CheckDinamicColls(const QString& colName, int maxim) {
    db::TQormDBStoredProc& sp = NewFSP("PKG_LIST_STRUCT.ADD_CONFIG_DINAMIC_COLS");
    sp.GetParams()[1].SetAsLargeInt(FID);
    sp.GetParams()[2].SetAsLargeInt(FVer);
    sp.GetParams()[3].SetAsString(colName);
    sp.GetParams()[4].SetAsInteger(maxim);
    sp.ExecProc();
}

// ---------------------------------------------------------------- loading

namespace {

// The rows of one configuration table for the list version, in a memory table: from the
// database, or from the file beside a saved result.
std::unique_ptr<data::MemTable> ConfigRows(TQormLista& l, const QString& table,
                                           const QString& orderBy, const QString& fileExt,
                                           const QString& extra = {}) {
    auto rows = std::make_unique<data::MemTable>();
    if (l.IsLoadedFromDisk && !fileExt.isEmpty()) {
        rows->LoadFromFile(l.ListaPath + fileExt);
        return rows;
    }
    db::TQormDBSQLTable q(l.Connection());
    q.SetSQL("SELECT * FROM QORMADMIN." + table + " WHERE LISTID = :ID AND LISTVER = :VER" +
             extra + (orderBy.isEmpty() ? QString() : " ORDER BY " + orderBy));
    q.ParamByName("ID").SetAsLargeInt(l.FID);
    q.ParamByName("VER").SetAsLargeInt(l.FVer);
    q.Open();
    rows->CopyDataSet(q);
    return rows;
}

}  // namespace

void TQormLista::LoadConfig() {
    ui::TraceCrono("begin load config");
    Bloc = std::make_unique<TQoBloc>(this);
    struct Finally {
        TQormLista& l;
        ~Finally() {
            if (l.FGrid) l.FGrid->Centralizat = l.Centralizat;
        }
    } finally{*this};
    lastVisibleFromConfig_ = 0;
    {
        auto head = ConfigRows(*this, "LISTS", {}, ".QO2");
        if (head->IsEmpty() && FVer == 0 && !IsLoadedFromDisk && ExpertModel(FID) != 0) {
            try {
                db::TQormDBStoredProc& sp = NewFSP("QORMADMIN.PKG_LIST_UTILS.CLONAREEXPERT");
                sp.GetParams()[1].SetAsLargeInt(ExpertModel(FID));
                sp.GetParams()[2].SetAsLargeInt(FID);
                sp.GetParams()[3].SetAsString(InitVar.BExpertName);
                sp.ExecProc();
            } catch (const std::exception&) {
            }
            head = ConfigRows(*this, "LISTS", {}, {});
        }
        if (!head->IsEmpty()) {
            head->First();
            LoadConfigHead(*head);
        }
    }
    {
        auto calc = ConfigRows(*this, "LISTCALC", "CODLISTCALC", ".QO6");
        LoadConfigExpressions(*calc);
    }
    {
        auto tits = ConfigRows(*this, "LISTTITS", "TITLENR", ".QO4");
        std::unique_ptr<data::MemTable> pivot, pivot1;
        if (!IsLoadedFromDisk && PIVOT) {
            pivot = ConfigRows(*this, "LISTPIVOT", "CODLISTPIVOT", {});
            pivot1 = std::make_unique<data::MemTable>();
            db::TQormDBSQLTable q(Connection());
            q.SetSQL(
                "SELECT * FROM QORMADMIN.LISTPIVOT1 WHERE Firma = :F AND LISTID = :ID AND "
                "LISTVER = :VER ORDER BY Ordine, CODLISTPIVOT1");
            q.ParamByName("F").SetAsString(Connection()->VS.g_DenFirmaPresc);
            q.ParamByName("ID").SetAsLargeInt(FID);
            q.ParamByName("VER").SetAsLargeInt(FVer);
            q.Open();
            pivot1->CopyDataSet(q);
            PIVOT_FIRMA = !pivot1->IsEmpty();
        }
        auto cols = ConfigRows(*this, "LISTCOLS", "VISIBLE DESC, FIELDNR", ".QO3");
        LoadConfigColumns(*cols, *tits, pivot.get(), pivot1.get());
    }
    {
        auto groups = ConfigRows(*this, "LISTGROUPS", "FIELDNR", ".QO5");
        LoadConfigGroups(*groups);
    }
    Load_ParametriCustom();
    ui::TraceCrono("end load config");
    int last = lastVisibleFromConfig_;
    if (last == 0 || last > FGrid->GroupCount + 1) last = FGrid->GroupCount + 1;
    FGrid->SetLastVisibleGroup(last);
    if (FForm) {
        FForm->ForceModif = true;
        FForm->InitUpDown();
        FForm->ForceModif = false;
    }
}

void TQormLista::LoadConfigHead(data::DataSet& r) {
    QString name = Text(r, "NAME"), name1 = Text(r, "NAME1");
    if (LocalEnglishVer)
        FDisplayName = name1.isEmpty() ? name : name1;
    else
        FDisplayName = name.isEmpty() ? name1 : name;
    if (!Prenume.isEmpty() && FDisplayName.toUpper().contains(Prenume.toUpper())) Prenume.clear();
    const QString den = DenSubunitateCurentaLista;
    if (!den.isEmpty() && !CeAmSelectat.toUpper().contains(den.toUpper()) &&
        !CeAmSelectat.toUpper().contains("CUMULAT F"))
        CeAmSelectat = " " + den + CeAmSelectat;
    if (FForm) {
        FForm->Titlu = FDisplayName + " " + Prenume + " " + CeAmSelectat;
        FForm->DoCaption();
        FForm->HintLista.clear();
    }
    AddToHintLista(FDisplayName);
    AddToHintLista(Prenume);
    AddToHintLista(CeAmSelectat);
    FPacketRecords = Int(r, "PacketRecords");
    FGrid->BorderStyle = LineStyleFromInt(Int(r, "BORDERSTYLE"));
    FGrid->BorderColor = Int(r, "BORDERCOLOR");
    FGrid->SetListFixedCols(Int(r, "FIXEDCOLS"));
    FGrid->FOldListFixedCols = Int(r, "FIXEDCOLS");
    FIsDocument = FID == 504 ? 0 : Int(r, "ISDOCUMENT");
    const char* texts[HFCount] = {"ListHeader", "PageHeader",    "PageFooter",    "ListFooter",
                                  "SAVE_NAME",  "EMAIL_SUBJECT", "SMS", "EMAIL_MESSAGE"};
    for (int i = 0; i < HFCount; ++i) {
        FHeaderFooter[i] = Lines(Text(r, texts[i]));
        HFParsed[i]->ParseStrings(THFIndex(i), FHeaderFooter[i]);
    }
    WordTemplate = Text(r, "WORDTEMPLATE");
    HFUserHeights = {Word(r, "HeaderDocH"), Word(r, "HeaderPaginaH"), Word(r, "FooterPaginaH"),
                     Word(r, "FooterDocH")};
    PFOnLastPage = Int(r, "PFLast") == 1;
    LFBreakable = Int(r, "LFBreak") == 1;
    QString forced = ConstString("ImprimantaPrioritara");
    PrinterName = forced.isEmpty() ? Text(r, "Printer") : forced;
    WhereClause = Text(r, "WhereClause");
    LeftMargin = Word(r, "LeftMargin");
    RightMargin = Word(r, "RightMargin");
    TopMargin = Word(r, "TopMargin");
    BottomMargin = Word(r, "BottomMargin");
    Copies = Word(r, "Copies");
    if (Copies == 0) Copies = 1;
    PaperSize = Word(r, "PaperSize");
    if (PaperSize == 0) PaperSize = 9;
    PaperTray = Word(r, "PaperTray");
    if (PaperTray == 0) PaperTray = 7;
    TextMode = 0;
    NoGrid = Int(r, "TextMode") == 1;
    Landscape = Int(r, "Portret") == 0;
    FilterActive = Int(r, "FilterActive") == 1;
    int warn = Int(r, "FilterWarn");
    FilterWarn = warn != 0;
    FilterView = warn == 2;
    Condensed = Int(r, "Condensed") == 1;
    int zebra = Int(r, "EightLines");
    EightLinesPrint = zebra & 4;
    if (FIsDocument == 1)
        EightLines = zebra & 1;
    else
        EightLines = (zebra & 4) ? zebra != 6 : zebra != 2;
    FGrid->Zebra = EightLines;
    FGrid->ZebraPrint = EightLinesPrint;
    lastVisibleFromConfig_ = Int(r, "Centralizat");
    if (FSafeMODE) {
        Centralizat = PIVOT = IsGrafic = STARTGrafic = false;
    } else {
        Centralizat = lastVisibleFromConfig_ > 0;
        PIVOT = Int(r, "Pivot") == 1;
        IsGrafic = STARTGrafic = Int(r, "Grafic") == 1;
    }
}

void TQormLista::LoadConfigExpressions(data::DataSet& rows) {
    using T = TQormListColumnType;
    FCalculate.clear();
    FColorate.clear();
    FEtajateDoc.clear();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString name = Text(rows, "FIELDNAME"), expr = Text(rows, "EXPRESIE");
        const int tip = Int(rows, "TIP");
        // Calculated and level columns become columns of the work tables: identifiers only.
        if ((tip == 0 || tip == 1) && !db::IsSqlIdentifier(name)) {
            ui::TraceMsg("Ilegal ", name);
            continue;
        }
        if (tip == 0) {
            FCalculate.push_back({name, expr});
            AddField(name, name, data::FieldType::Bcd, 0, {T::ctStandard, T::ctCalc});
        } else if (tip == 1) {
            FEtajateDoc.push_back({name, expr});
            AddField(name, name, data::FieldType::String, 3000, {T::ctStandard, T::ctEtaj});
            if (!FSafeMODE) {
                try {
                    Bloc->Add(std::make_unique<TQoEtaj>(this, name, expr));
                } catch (const qox::Error& e) {
                    ui::TraceMsg("Etaj eronat: ", name + " " + e.message());
                }
            }
        } else if (tip == 3) {
            FColorate.push_back({name, expr});
        }
    }
}

void TQormLista::LoadConfigColumns(data::DataSet& cols, data::DataSet& tits,
                                   data::DataSet* pivot, data::DataSet* pivot1) {
    using T = TQormListColumnType;
    TQormLGrid& g = *FGrid;
    PivotData.clear();
    PivotCols.clear();
    PivotFields.clear();
    Nav_CodDoc_Name = "NAV_CODDOC";
    Nav_CodDoc1_Name = "NAV_CODDOC1";
    Nav_TipDoc_Name = "NAV_TIPDOC";
    NAV_NirStoc_Name = "NAV_NIRSTOC";
    NAV_FiltruLivr_Name = "NAV_FILTRULIVR";
    Nav_CodObiect_Name = "CODOBIECT";
    for (auto& [root, count] : DinamicRoots) {
        int n = 0;
        for (cols.First(); !cols.Eof(); cols.Next())
            if (Text(cols, "FIELDNAME").toUpper() == root + "1" &&
                ReadConfigBool(cols.FieldByName("VISIBLE")))
                ++n;
        count = n;
    }
    std::vector<std::pair<QString, std::unique_ptr<TQormListColumn>>> dynamic;
    for (cols.First(); !cols.Eof(); cols.Next()) {
        QString n = Text(cols, "FIELDNAME").toUpper();
        const QString d = Text(cols, "Display").toUpper();
        int place = Int(cols, "FIELDNR");
        if (!db::IsSqlIdentifier(n)) continue;
        enum { Plain, Hidden, Present } state = Plain;
        if (CuColDinamice) {
            TQormListField* f = FFields.Find(n);
            if (!f) {
                if (PosibleDinamicColls.contains(n)) {
                    AddField(n, n, data::FieldType::Bcd, 0, {T::ctInvisible});
                    state = Hidden;
                }
            } else if (f->ColumnType.Has(T::ctInvisible)) {
                state = Hidden;
            } else {
                QString title;
                for (const QString& e : DinamicColls)
                    if (e.section('=', 0, 0) == n) title = e.section('=', 1);
                state = !title.isEmpty() ? Present
                        : PosibleDinamicColls.contains(n) ? Hidden
                                                          : Plain;
            }
        }
        if (n == "ROWHEIGHT" || n == "COLOR" || n.startsWith("NAV_")) place = -2;
        static const QStringList navs = {"NAV_CODDOC", "NAV_CODDOC1", "NAV_TIPDOC", "NAV_NIRSTOC",
                                         "NAV_FILTRULIVR"};
        if (navs.contains(d)) {
            place = -2;
            if (d == "NAV_CODDOC") Nav_CodDoc_Name = n;
            if (d == "NAV_CODDOC1") Nav_CodDoc1_Name = n;
            if (d == "NAV_TIPDOC") Nav_TipDoc_Name = n;
            if (d == "NAV_NIRSTOC") NAV_NirStoc_Name = n;
            if (d == "NAV_FILTRULIVR") NAV_FiltruLivr_Name = n;
        }
        std::unique_ptr<TQormListColumn> owned = std::make_unique<TQormListColumn>();
        TQormListColumns* target = nullptr;
        if (place == -2)
            target = &g.VoodooCols();
        else if (state == Plain)
            target = ReadConfigBool(cols.FieldByName("VISIBLE")) ? &g.VisibleCols()
                                                                 : &g.NeafisateCols();
        else if (state == Hidden)
            target = &g.NeafisateCols();
        TQormListColumn& c = *owned;
        c.LoadFromDataSet(cols, LocalEnglishVer);
        c.FieldName = n;
        if (Text(cols, "STYLES").isEmpty() && FIsDocument == 1) c.SetAfisareZerouri(true);
        if (state == Plain)
            c.Visible = place >= -1 ? c.Visible : false;
        else
            c.Visible = state == Present;
        data::FieldType type = data::FieldType::String;
        switch (c.TipCol()) {
            case 1:
                type = data::FieldType::Bcd;
                if (c.NewOne) {
                    c.SetThousandSeparator(true);
                    c.Alignment = TAlignment::taRightJustify;
                    c.NewOne = false;
                }
                break;
            case 2:
                type = data::FieldType::TimeStamp;
                break;
            case 4:
                type = data::FieldType::Blob;
                break;
            case 5:
                type = data::FieldType::WideMemo;
                break;
            default:
                break;
        }
        if (!FSafeMODE && c.Suplimentara)
            AddField(c.FieldName, c.DisplayName, type, c.Sz, {T::ctStandard});
        if (!FSafeMODE && PIVOT_FIRMA && c.Pivotata)
            AddField(c.FieldName, c.DisplayName, type, c.Sz,
                     {T::ctStandard, T::ctSkipTemp, T::ctPivot});
        if (n.startsWith("NRCRT")) c.HasTotal = c.TotalExpresie = c.TempHasTotal =
            c.TempTotalExpresie = false;
        bool keep;
        if (n.startsWith("NRCRT_") || n.startsWith("NRG_")) {
            keep = true;
        } else if (c.Calculata) {
            if (IndexOfName(FCalculate, c.FieldName) >= 0) {
                keep = true;
                c.DisplayName = c.FieldName;
            } else if (IndexOfName(FEtajateDoc, c.FieldName) >= 0) {
                keep = true;
                c.EtajataDoc = true;
            } else {
                keep = false;
            }
        } else {
            keep = FFields.Find(c.FieldName) != nullptr;
        }
        if (!keep) continue;
        const qint64 code = cols.FieldByName("CODLISTCOLS").AsLargeInt();
        tits.SetFilter("PARENT = " + QString::number(code));
        tits.SetFiltered(true);
        if (tits.RecordCount() > g.NewFixedRows()) g.SetNewFixedRows(tits.RecordCount());
        c.LoadTitlesFromDataSet(tits, g.NewFixedRows());
        tits.SetFiltered(false);
        if (state == Present)
            dynamic.emplace_back(n, std::move(owned));
        else
            target->Adopt(std::move(owned));
    }
    if (CuColDinamice && !dynamic.empty()) {
        int textWidth = -1, numberWidth = -1;
        for (const auto& [name, c] : dynamic) {
            if (c->TipCol() == 0 && textWidth < 0) textWidth = c->Width;
            if (c->TipCol() == 1 && numberWidth < 0) numberWidth = c->Width;
        }
        for (auto& [name, c] : dynamic) {
            QString root;
            for (QChar ch : name.toUpper())
                if (ch >= 'A' && ch <= 'Z') root += ch;
            int count = -1;
            for (const auto& [r, n] : DinamicRoots)
                if (r == root) count = n;
            TQormListColumn* fresh =
                count == 0 ? g.NeafisateCols().Add() : g.VisibleCols().Add();
            fresh->Assign(*c);
            if (count == 0) fresh->Visible = false;
            if (c->TipCol() == 0 && textWidth > 0) fresh->Width = textWidth;
            if (c->TipCol() == 1 && numberWidth > 0) fresh->Width = numberWidth;
        }
    }
    if (PIVOT_FIRMA && pivot && pivot1) {
        for (pivot->First(); !pivot->Eof(); pivot->Next()) {
            const QString name = Text(*pivot, "FieldName");
            if (!FFields.Find(name.toUpper())) continue;
            if (Int(*pivot, "Tip") != 0)
                AddPivotCols(name, pivot->Fields(0).AsLargeInt(), *pivot1);
            else
                AddPivotData(name, *pivot);
        }
        InitPivot();
    }
}

void TQormLista::LoadConfigGroups(data::DataSet& rows) {
    using T = TQormListColumnType;
    TQormLGrid& g = *FGrid;
    g.GroupCount = 0;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        if (Int(rows, "FIELDNR") == -1) {
            g.TotalGeneral().FLista = this;
            g.TotalGeneral().LoadFromDataset(rows, LocalEnglishVer);
            continue;
        }
        TQormLGroupItem* item = g.Groups().Add();
        item->FLista = this;
        item->LoadFromDataset(rows, LocalEnglishVer);
        if (item->FieldName.startsWith('*')) item->FieldName.remove(0, 1);
        if (item->Grup) {
            const QString nr = QString::number(g.Groups().IndexOf(item) + 1);
            AddField("NRCRT_" + nr, "NRCRT_" + nr, data::FieldType::Bcd, 0,
                     {T::ctStandard, T::ctCod});
            AddField("NRG_" + nr, "NRG_" + nr, data::FieldType::Bcd, 0, {T::ctStandard, T::ctCod});
        }
        if (TQormListField* f = FFields.Find(item->FieldName)) {
            item->Display = f->DisplayName;
        } else if (IndexOfName(FCalculate, item->FieldName.toUpper()) >= 0) {
            item->Display = item->FieldName.toUpper();
        } else {
            g.Groups().Delete(g.Groups().IndexOf(item));
            continue;
        }
        if (item->Grup) ++g.GroupCount;
    }
    g.TotalGeneral().Grup = g.TotalGeneral().HasFooter;
    if (g.Groups().Count() == 0) IsGrafic = false;
}

void TQormLista::Load_ParametriCustom() {
    if (FSafeMODE) return;
    db::TQormSQLConnection* c = Connection();
    try {
        db::TQormDBSQLTable q(c);
        q.SetSQL(
            "SELECT * FROM QORMADMIN.LISTSQL WHERE LISTID = :ID AND LISTVER = :VER AND TIP = 9");
        q.ParamByName("ID").SetAsLargeInt(FID);
        q.ParamByName("VER").SetAsLargeInt(FVer);
        q.Open();
        if (q.RecordCount() != 1) return;
        QString sql = q.FieldByName("SQL").AsString();
        if (sql.trimmed().isEmpty()) return;
        for (const QString& line : c->Qo_Params) {
            int eq = line.indexOf('=');
            if (eq < 0) continue;
            const QString value = line.mid(eq + 1);
            if (!value.isEmpty()) sql.replace(line.left(eq), value, Qt::CaseInsensitive);
        }
        db::TQormDBSQLTable params(c);
        params.SetSQL(sql);
        params.Open();
        params.First();
        for (int i = 0; i < params.FieldCount(); ++i)
            AddParam("X_" + params.Fields(i).FieldName(), params.Fields(i).AsString());
    } catch (const std::exception&) {
        ListMultiLangMsgDlg("ListSQLParams error!", QString(), ui::DialogKind::Error);
    }
}

// ---------------------------------------------------------------- saving

namespace {

std::unique_ptr<db::TQormDBSQLTable> EditableRows(TQormLista& l, const QString& table,
                                                  const QString& key, const QString& orderBy = {},
                                                  qint64 version = -1) {
    auto q = std::make_unique<db::TQormDBSQLTable>(l.Connection());
    q->SetSQL("SELECT * FROM QORMADMIN." + table + " WHERE LISTID = :ID AND LISTVER = :VER" +
              (orderBy.isEmpty() ? QString() : " ORDER BY " + orderBy));
    q->ParamByName("ID").SetAsLargeInt(l.FID);
    q->ParamByName("VER").SetAsLargeInt(version < 0 ? l.FVer : version);
    q->UpdateOptions().UpdateTableName = "QORMADMIN." + table;
    q->UpdateOptions().KeyFields = key;
    q->SetCachedUpdates(true);
    q->Open();
    return q;
}

void DeleteAll(data::DataSet& ds) {
    ds.First();
    while (!ds.IsEmpty()) ds.Delete();
}

void Apply(db::TQormDBSQLTable& q) {
    if (q.ApplyUpdates(-1) != 0) throw qox::Error("Configurarea listei nu a putut fi salvata");
    q.CommitUpdates();
}

}  // namespace

void TQormLista::SaveConfig(const QString& savingToFile) {
    TListEnvironment& env = ListEnvironment();
    if (FSetId == 0 && !env.DreptSetBaza) {
        if (ListMultiLangMsgDlg("Nu ai dreptul de a salva configurari pe setul de baza ##Doresti "
                                "salvare versiunea noua de lista ?",
                                QString(), ui::DialogKind::Confirmation, ui::TextAlignment::Center,
                                ui::DialogButton::Yes | ui::DialogButton::No,
                                ui::DialogButton::Yes) != ui::ModalResult::Yes)
            return;
        if (!SaveNewVersion()) return;
    }
    db::TQormSQLConnection* c = Connection();
    TQormLGrid& g = *FGrid;
    const QString qormadmin = QStringLiteral("QORMADMIN");

    auto head = EditableRows(*this, "LISTS", "CODLISTS");
    if (!head->IsEmpty()) {
        head->First();
        head->Edit();
    } else {
        head->Append();
        head->FieldByName("CODLISTS").SetAsLargeInt(GetSeqNextVal(c, "SEQ_LISTS_CODLISTS", qormadmin));
        head->FieldByName("CODSET").SetAsLargeInt(FVer != 0 ? CodSetListe : 0);
        qint64 ordine = 0;
        try {
            db::TQormDBStoredProc sp;
            sp.SetSqlConnection(db::AppConnection ? db::AppConnection.load() : c);
            sp.SetProcName("QORMADMIN.PKG_LIST_UTILS.NextOrdine");
            sp.GetParams()[1].SetAsLargeInt(FID);
            sp.ExecProc();
            ordine = sp.GetParams()[0].AsLargeInt();
        } catch (const std::exception&) {
        }
        head->FieldByName("Ordine").SetAsLargeInt(ordine);
    }
    data::DataSet& h = *head;
    h.FieldByName("LISTID").SetAsLargeInt(FID);
    h.FieldByName("LISTVER").SetAsLargeInt(FVer);
    const bool equal = h.FieldByName("NAME").AsString() == h.FieldByName("NAME1").AsString();
    if (h.FieldByName("NAME").AsString() == kUnnamed) h.FieldByName("NAME").SetAsString({});
    if (h.FieldByName("NAME").AsString().isEmpty()) {
        if (LocalEnglishVer) {
            h.FieldByName("NAME1").SetAsString(FDisplayName);
            if (equal) h.FieldByName("NAME").SetAsString(FDisplayName);
        } else {
            h.FieldByName("NAME").SetAsString(FDisplayName);
            if (equal) h.FieldByName("NAME1").SetAsString(FDisplayName);
        }
    }
    h.FieldByName("BORDERSTYLE").SetAsInteger(int(g.BorderStyle));
    h.FieldByName("BORDERCOLOR").SetAsInteger(g.BorderColor);
    h.FieldByName("FIXEDCOLS").SetAsInteger(g.FOldListFixedCols);
    h.FieldByName("ISDOCUMENT").SetAsInteger(FIsDocument);
    h.FieldByName("PacketRecords").SetAsInteger(FPacketRecords);
    const char* texts[HFCount] = {"ListHeader", "PageHeader",    "PageFooter",    "ListFooter",
                                  "SAVE_NAME",  "EMAIL_SUBJECT", "SMS", "EMAIL_MESSAGE"};
    for (int i = 0; i < HFCount; ++i)
        h.FieldByName(texts[i]).SetAsString(FHeaderFooter[i].join("\r\n"));
    h.FieldByName("WORDTEMPLATE").SetAsString(WordTemplate);
    h.FieldByName("HeaderDocH").SetAsInteger(HFUserHeights[0]);
    h.FieldByName("HeaderPaginaH").SetAsInteger(HFUserHeights[1]);
    h.FieldByName("FooterPaginaH").SetAsInteger(HFUserHeights[2]);
    h.FieldByName("FooterDocH").SetAsInteger(HFUserHeights[3]);
    h.FieldByName("PFLast").SetAsInteger(PFOnLastPage ? 1 : 0);
    h.FieldByName("LFBreak").SetAsInteger(LFBreakable ? 1 : 0);
    if (ConstString("ImprimantaPrioritara").isEmpty())
        h.FieldByName("Printer").SetAsString(PrinterName);
    h.FieldByName("WhereClause").SetAsString(WhereClause);
    h.FieldByName("LeftMargin").SetAsInteger(LeftMargin);
    h.FieldByName("RightMargin").SetAsInteger(RightMargin);
    h.FieldByName("TopMargin").SetAsInteger(TopMargin);
    h.FieldByName("BottomMargin").SetAsInteger(BottomMargin);
    h.FieldByName("Copies").SetAsInteger(Copies);
    h.FieldByName("PaperSize").SetAsInteger(PaperSize);
    h.FieldByName("PaperTray").SetAsInteger(PaperTray);
    h.FieldByName("TextMode").SetAsInteger(NoGrid ? 1 : 0);
    h.FieldByName("Portret").SetAsInteger(Landscape ? 0 : 1);
    h.FieldByName("FilterActive").SetAsInteger(FilterActive ? 1 : 0);
    h.FieldByName("FilterWarn").SetAsInteger(!FilterWarn ? 0 : FilterView ? 2 : 1);
    h.FieldByName("Condensed").SetAsInteger(Condensed ? 1 : 0);
    int zebra = 2;
    if (EightLines) zebra = 1;
    if (EightLinesPrint) zebra += 4;
    h.FieldByName("EightLines").SetAsInteger(zebra);
    h.FieldByName("Quality").SetAsInteger(0);
    if (!TemporarDepozitatFinal && !TemporarDepozitatBrut)
        h.FieldByName("StoredProcName").SetAsString(FProcName);
    h.FieldByName("Pivot").SetAsInteger(PIVOT ? 1 : 0);
    h.FieldByName("Grafic").SetAsInteger(OpenWithGraphVisible ? 1 : 0);
    int centralizat = 0;
    if (Centralizat) {
        int levels = 0;
        for (const auto& grp : g.Groups()) levels += grp->Grup ? 1 : 0;
        if (levels == 0)
            ListMultiLangMsgDlg(
                "Din cauza ca nu exista grupuri,##lista nu mai poate fi CENTRALIZAT=Da#",
                QString(), ui::DialogKind::Information);
        else
            centralizat = g.LastVisibleGroup() < 2 ? levels + 1 : g.LastVisibleGroup();
    }
    h.FieldByName("Centralizat").SetAsInteger(centralizat);
    h.Post();
    Apply(*head);

    auto cols = EditableRows(*this, "LISTCOLS", "CODLISTCOLS");
    auto tits = EditableRows(*this, "LISTTITS", "CODLISTTITS");
    if (FSafeMODE) {
        QList<qint64> kept;
        cols->First();
        while (!cols->Eof()) {
            if (Int(*cols, "USERCOLUMN") < 1) {
                cols->Delete();
            } else {
                kept << cols->FieldByName("CODLISTCOLS").AsLargeInt();
                cols->Next();
            }
        }
        tits->First();
        while (!tits->Eof()) {
            if (!kept.contains(tits->FieldByName("PARENT").AsLargeInt()))
                tits->Delete();
            else
                tits->Next();
        }
    } else {
        DeleteAll(*cols);
        DeleteAll(*tits);
    }
    Apply(*tits);
    Apply(*cols);

    if (FVer != FOldVer && !IsLoadedFromDisk) {
        c->ExecuteDirect("BEGIN DELETE FROM QORMADMIN.LISTSQL WHERE LISTID = " +
                         QString::number(FID) + " AND LISTVER = " + QString::number(FVer) +
                         " AND TIP in (0,9); COMMIT; END;");
        auto oldSql = EditableRows(*this, "LISTSQL", "CODLISTSQL", "CODLISTSQL", FOldVer);
        auto newSql = EditableRows(*this, "LISTSQL", "CODLISTSQL");
        for (oldSql->First(); !oldSql->Eof(); oldSql->Next()) {
            newSql->Append();
            newSql->FieldByName("CODLISTSQL").SetAsLargeInt(
                GetSeqNextVal(c, "SEQ_LISTSQL_CODLISTSQL", qormadmin));
            newSql->FieldByName("LISTID").SetAsLargeInt(FID);
            newSql->FieldByName("LISTVER").SetAsLargeInt(FVer);
            for (const char* f : {"TIP", "FIELDNAME", "TABLENAME", "JOINCOND", "SQL"})
                newSql->FieldByName(f).SetValue(oldSql->FieldByName(f).Value());
            newSql->Post();
        }
        Apply(*newSql);
    }

    auto writeColumn = [&](TQormListColumn& col, int place) {
        cols->Append();
        const qint64 code = GetSeqNextVal(c, "SEQ_LISTCOLS_CODLISTCOLS", qormadmin);
        cols->FieldByName("CODLISTCOLS").SetAsLargeInt(code);
        cols->FieldByName("LISTID").SetAsLargeInt(FID);
        cols->FieldByName("LISTVER").SetAsLargeInt(FVer);
        cols->FieldByName("FIELDNR").SetAsInteger(place);
        cols->FieldByName("STYLES").SetAsInteger(col.AfisareZerouri() ? 1 : 0);
        cols->FieldByName("PIVOT").SetAsInteger(col.Pivotata ? 1 : 0);
        WriteConfigBool(cols->FieldByName("VISIBLE"), place != -1);
        if (TQormListField* f = FFields.Find(col.FieldName))
            cols->FieldByName("SOLDCOL").SetAsInteger(
                f->ColumnType.Has(TQormListColumnType::ctSold) ? 1 : 0);
        if (db::IsPostgreSQL) col.FieldName = col.FieldName.toUpper();
        col.SaveToDataSet(*cols);
        cols->Post();
        for (int t = 0; t < g.NewFixedRows(); ++t) {
            tits->Append();
            tits->FieldByName("CODLISTTITS").SetAsLargeInt(
                GetSeqNextVal(c, "SEQ_LISTTITS_CODLISTTITS", qormadmin));
            tits->FieldByName("LISTID").SetAsLargeInt(FID);
            tits->FieldByName("LISTVER").SetAsLargeInt(FVer);
            tits->FieldByName("TITLENR").SetAsInteger(t);
            tits->FieldByName("PARENT").SetAsLargeInt(code);
            tits->FieldByName("PIVOT").SetAsInteger(col.Pivotata ? 1 : 0);
            col.SaveTitlesToDataSet(*tits, t);
            tits->Post();
        }
    };
    for (const auto& col : g.SuplAddedCols()) writeColumn(*col, -1);
    for (int i = 0; i < g.Columns().Count(); ++i) writeColumn(*g.Columns()[i], i);
    for (const auto& col : g.NeafisateCols()) {
        if (col->Width < 1) {
            col->Width = col->InvisibleWidth;
            if (col->Width < 1) col->Width = col->InvisibleWidth = DefaultColumnWidth;
        }
        TQormListField* f = FFields.Find(col->FieldName);
        writeColumn(*col, f && f->ColumnType.Has(TQormListColumnType::ctHidden) ? -2 : -1);
    }
    for (const auto& col : g.VoodooCols()) writeColumn(*col, -2);
    Apply(*cols);
    Apply(*tits);

    auto groups = EditableRows(*this, "LISTGROUPS", "CODLISTGROUPS", "FIELDNR");
    DeleteAll(*groups);
    auto writeGroup = [&](const TQormLGroupItem& item, int place) {
        groups->Append();
        groups->FieldByName("CODLISTGROUPS").SetAsLargeInt(
            GetSeqNextVal(c, "SEQ_LISTGROUPS_CODLISTGROUPS", qormadmin));
        groups->FieldByName("LISTID").SetAsLargeInt(FID);
        groups->FieldByName("LISTVER").SetAsLargeInt(FVer);
        groups->FieldByName("FIELDNR").SetAsInteger(place);
        item.SaveToDataset(*groups);
        groups->FieldByName("HASNRCOL").SetAsInteger(item.HasNrCol ? 1 : 0);
        groups->Post();
    };
    for (int i = 0; i < g.Groups().Count(); ++i) writeGroup(*g.Groups()[i], i);
    writeGroup(g.TotalGeneral(), -1);
    Apply(*groups);

    auto calc = EditableRows(*this, "LISTCALC", "CODLISTCALC", "CODLISTCALC");
    DeleteAll(*calc);
    auto writeCalc = [&](const TNamedTexts& list, int tip) {
        for (const auto& e : list) {
            calc->Append();
            calc->FieldByName("CODLISTCALC").SetAsLargeInt(
                GetSeqNextVal(c, "SEQ_LISTCALC_CODLISTCALC", qormadmin));
            calc->FieldByName("LISTID").SetAsLargeInt(FID);
            calc->FieldByName("LISTVER").SetAsLargeInt(FVer);
            calc->FieldByName("TIP").SetAsInteger(tip);
            calc->FieldByName("FIELDNAME").SetAsString(e.Name);
            calc->FieldByName("EXPRESIE").SetAsString(e.Text);
            calc->Post();
        }
    };
    writeCalc(FCalculate, 0);
    writeCalc(FEtajateDoc, 1);
    writeCalc(FColorate, 3);
    Apply(*calc);

    if (FVer != FOldVer) {
        const QString id = QString::number(FID), ver = QString::number(FVer),
                      old = QString::number(FOldVer);
        auto copy = [&](const QString& table, const QStringList& columns) {
            QStringList select = columns;
            select[1] = ver;
            c->ExecuteDirect("INSERT INTO QORMADMIN." + table + " (" + columns.join(",") +
                             ") SELECT " + select.join(",") + " FROM QORMADMIN." + table +
                             " WHERE LISTID = " + id + " AND LISTVER = " + old);
        };
        copy("ETICHETE", {"LISTID", "LISTVER", "STANGA", "DREAPTA", "SUS", "JOS", "LATIME",
                          "INALTIME", "PORTRAIT", "CHENAR", "FORMATPAGINA", "LATIMEPAGINA",
                          "INALTIMEPAGINA", "NUMECAMPEXEMPLARE"});
        copy("ETICHETE1", {"LISTID", "LISTVER", "INDEXLOCAL", "TIPELEMENT", "UNGHI", "TIPEAN",
                           "NUMECAMP", "TEXT", "STANGA", "SUS", "LATIME", "INALTIME",
                           "INALTIMEBARCOD", "TEXTPROPS", "IMAGINE", "GROSIMELINIE", "NIVEL"});
        c->ExecuteDirect("COMMIT");
        copy("LBZPL", {"LISTID", "LISTVER", "FORMAT", "CAMPEXEMPLARE"});
        copy("LBZPL1", {"LISTID", "LISTVER", "INDEXLOCAL", "TIPELEMENT", "UNGHI", "TIPFONT",
                        "ALINIERE", "TIPEAN", "NUMECAMP", "TEXT", "STANGA", "SUS", "LATIME",
                        "INALTIME", "INALTIMEBARCOD", "FACTOR"});
        c->ExecuteDirect("COMMIT");
        FOldVer = FVer;
    }
    if (!savingToFile.isEmpty()) {
        try {
            data::DataStorage::SaveToFile(*head, savingToFile + ".QO2");
            data::DataStorage::SaveToFile(*cols, savingToFile + ".QO3");
            data::DataStorage::SaveToFile(*tits, savingToFile + ".QO4");
            data::DataStorage::SaveToFile(*groups, savingToFile + ".QO5");
            data::DataStorage::SaveToFile(*calc, savingToFile + ".QO6");
        } catch (const std::exception&) {
        }
    }
    SetModified(false);
}

bool TQormLista::SaveNewVersion() {
    auto& dialog = ListEnvironment().NewVersionDialog;
    QString name = FDisplayName;
    int choice = 2;
    qint64 set = 0;
    if (FID < 0 || !dialog || !dialog(name, choice, set) || name.isEmpty()) return false;
    return SaveNewVersion(name, choice, set);
}

bool TQormLista::SaveNewVersion(const QString& newName, int setChoice, qint64 setCurent) {
    if (FID < 0 || newName.isEmpty()) return false;
    CodSetListe = setChoice == 0 ? 0 : setChoice == 1 ? 1 : setCurent;
    try {
        db::TQormDBStoredProc& sp = NewFSP("QORMADMIN.PKG_LIST_UTILS.GETNEWVER");
        sp.GetParams()[1].SetAsLargeInt(FID);
        sp.ExecProc();
        const qint64 version = sp.GetParams()[0].AsLargeInt();
        FOldVer = FVer;
        FVer = version;
        db::TQormDBStoredProc& clear = NewFSP("QORMADMIN.PKG_LIST_UTILS.CLEARTEMPINFO");
        clear.GetParams()[1].SetAsLargeInt(FID);
        clear.GetParams()[2].SetAsLargeInt(FVer);
        clear.ExecProc();
    } catch (const std::exception&) {
        ListMultiLangMsgDlg("Nu am putut salva versiune noua !", QString(), ui::DialogKind::Error);
        CodSetListe = ListEnvironment().CurrentListSet;
        return false;
    }
    FDisplayName = newName;
    SaveConfig();
    CodSetListe = ListEnvironment().CurrentListSet;
    if (FID > 65535 || FVer > 65535) throw qox::Error("Range check error");
    ListEnvironment().Switches.LastListTag = int((FVer << 16) | FID);
    return true;
}

// ---------------------------------------------------------------- job field lists

bool TQormLista::SaveJobsFields(db::TQormSQLConnection& connection) {
    FSafeMODE = true;
    FConnection = &connection;
    TListEnvironment& env = ListEnvironment();
    env.Catalogue->SetListModule(*this);
    FromSaveJobsFields = true;
    bool defined = false;
    try {
        defined = env.Catalogue->DefineListStructure(*this);
    } catch (...) {
        FromSaveJobsFields = false;
        throw;
    }
    FromSaveJobsFields = false;
    if (!defined) return false;
    DeclareSystemFields(false);
    db::TQormDBSQLTable q(&connection);
    q.SetSQL("SELECT * FROM LISTCOLS WHERE CodJob1 = :JOB");
    q.ParamByName("JOB").SetAsLargeInt(CodJob1);
    q.UpdateOptions().UpdateTableName = "LISTCOLS";
    q.UpdateOptions().KeyFields = "CODLISTCOLS";
    q.SetCachedUpdates(true);
    q.Open();
    DeleteAll(q);
    for (int i = 0; i < FFields.Count(); ++i) {
        const TQormListField& f = FFields.Items(i);
        using FT = data::FieldType;
        int type = 0;
        switch (f.FieldType) {
            case FT::SmallInt:
            case FT::Integer:
            case FT::Word:
            case FT::Float:
            case FT::Bcd:
            case FT::FMTBcd:
            case FT::LargeInt:
            case FT::Currency:
                type = 1;
                break;
            case FT::Date:
            case FT::DateTime:
            case FT::TimeStamp:
                type = 2;
                break;
            case FT::Blob:
                type = 4;
                break;
            case FT::WideMemo:
                type = 5;
                break;
            default:
                type = 0;
                break;
        }
        q.Append();
        q.FieldByName("CODLISTCOLS").SetAsLargeInt(
            GetSeqNextVal(&connection, "SEQ_LISTCOLS_CODLISTCOLS", "QORMADMIN"));
        q.FieldByName("LISTID").SetAsLargeInt(FID);
        q.FieldByName("LISTVER").SetAsInteger(0);
        q.FieldByName("CODJOB1").SetAsLargeInt(CodJob1);
        q.FieldByName("FIELDNAME").SetAsString(f.Name.toUpper());
        q.FieldByName("FIELDSIZE").SetAsInteger(f.FieldLen);
        q.FieldByName("FIELDTYPE").SetAsInteger(type);
        q.Post();
    }
    Apply(q);
    return true;
}

}  // namespace qox::lists
