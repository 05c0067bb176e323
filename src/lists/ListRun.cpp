// Running a list: Init (with its two phases InitPrim and InitSec), the document list's
// InitforDoc, the work-table name, the system and dynamic columns, the session texts, and the
// list window's model half (the window, its grid columns from the declared fields, row heights
// and the placeholder row of an empty result).
#include "framework/db/DbNames.h"
#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormDBStoredProc.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/ConnectionList.h"
#include "framework/db/SqlDialect.h"
#include "framework/session/Drepturi.h"
#include "lists/ListaForm.h"
#include "lists/QormEtaje.h"
#include "lists/QormLGrid.h"
#include "lists/QormLista.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Trace.h"

#include <QFile>

namespace qox::lists {

namespace {

const QString kNedefinit = QStringLiteral("...nedefinit...");

bool InRange(qint64 id, qint64 from, qint64 to) {
    return id >= from && id <= to;
}


QString WithoutTrailingDelimiter(QString folder) {
    while (folder.endsWith('/') || folder.endsWith('\\')) folder.chop(1);
    return folder;
}

}  // namespace

// ---------------------------------------------------------------- Init

bool TQormLista::Init(db::TQormSQLConnection* connection, const QString& tmptableIn,
                      const QString& procname, const QString& fara_total, bool likeDocument,
                      const QString& numeDepozitareIn, bool bUserList,
                      const QString& customViewName, bool bExpertList,
                      const QString& bExpertName) {
    if (BreakDown) return false;
    TListEnvironment& env = ListEnvironment();
    QString tmptable = tmptableIn, numeDepozitare = numeDepozitareIn;
    if (tmptable.toUpper().startsWith("TMP_LST_")) tmptable = QStringLiteral("TMP_LST");
    if (FSetId == 0 && !GenerareEtalon && session::AccesRefuzat("ACCESLISTESETBAZA", "@"))
        return false;
    if (env.Switches.PreparedResults && numeDepozitare.isEmpty()) {
        QString folder = WithoutTrailingDelimiter(ConstString("CaleListeLocale"));
        if (folder.isEmpty() || folder == "?")
            folder = WithoutTrailingDelimiter(ConstString("CaleListeComune"));
        if (folder == "?") folder.clear();
        if (folder.startsWith('\\') && !folder.startsWith("\\\\")) folder = "\\" + folder;
        const QString base = folder + "/" + QString::number(FID) + "_" + QString::number(FVer);
        if (!folder.isEmpty() && QFile::exists(base + ".QO0")) {
            numeDepozitare = base;
            tmptable = QString::number(FID) + "_" + QString::number(FVer);
        }
    }
    FConnection = connection;
    if (FSP) FSP->SetSqlConnection(connection);
    if (FSPx) FSPx->SetSqlConnection(connection);
    ForceCloseLista = false;
    GetUserDetalii();
    InitVar = {connection,   tmptable,       procname,    fara_total, likeDocument,
               numeDepozitare, bUserList,     customViewName, bExpertList, bExpertName};
    // Lists run in the calling thread; the worker thread of interactive lists on a pooled
    // connection belongs with the list window.
    OnThread = false;
    if (ConstInteger("K_Holding") == 1 && connection) {
        qint64 sub = db::GetVS_Subunitate(connection);
        if (sub >= 2)
            connection->GetDateSubunitH(sub, true, ConstInteger("K_LogareDateFirma") == 1);
        else
            connection->VS.SysSubNumePrescH.clear();
    }
    FSPInProgress = false;
    if (!InitPrim()) return false;
    if (FForm) FForm->TablaLista = nullptr;
    bool result;
    if (JobConfigMode) {
        Connection()->ExecuteDirect("begin delete from  QormAdmin.ListConfig where IDLISTA = " +
                                    QString::number(FID) + " and  VERLISTA = " +
                                    QString::number(FVer) + "; Commit; end;");
        result = InitDB2(false) && InitSec();
    } else if (IsLoadedFromDisk) {
        OpenSavedResult();
        result = InitSec();
    } else {
        result = InitDB2(false) && InitSec();
    }
    return result;
}

bool TQormLista::InitPrim() {
    TListEnvironment& env = ListEnvironment();
    InitDB2Var.FaraFiltru = IsListareDetalii;
    FUserList = InitVar.BUserList;
    FExpertList = InitVar.BExpertList;
    FCustomView = InitVar.CustomViewName;
    if (InitVar.fara_total == "BalantaFaraJurnal") {
        FaraJurnal = true;
        InitVar.fara_total.clear();
    }
    JOB_ProcName = InitVar.procname;
    env.Catalogue->SetListModule(*this);
    if (!ForceAcces && !(InitDB2Var.Drepturi & 1)) {
        if (db::IsInteractive)
            session::ShowAccesInterzis("LISTE_" + QString::number(InitDB2Var.idDrepturi), Modul);
        return false;
    }
    if (FortareUltimulDepozit) {
        CodJob1 = 0;
        InitDB2Var.TmpName = NumeDepozitOracle;
        InitVar.tmptable = NumeDepozitOracle;
        FObsListaJob = QStringLiteral("??");
        FInvisibleMode = true;
        InitVar.procname = QStringLiteral("x");
    }
    DinamicColls.clear();
    PosibleDinamicColls.clear();
    SubunitateFortata = SubunitateCurentaLista;
    bool result = !db::IsInteractive || FID < 0 || GetProviderLista(InitVar.NumeDepozitare);
    if (result && ForExportPDF && db::IsInteractive && FID >= 0)
        result = GetProviderLista(InitVar.NumeDepozitare);
    FSafeMODE = env.Switches.SafeMODE;
    FConfigMODE = env.Switches.ConfigMODE;
    FDebugMODE = env.Switches.DebugMODE;
    env.Switches.SafeMODE = false;
    if (FSafeMODE)
        ListMultiLangMsgDlg(
            "Lista va fi deschisa in SafeMODE.##-fara filtre, coloane suplimentare, calculate si "
            "etajate.",
            "Atentie", ui::DialogKind::Warning);
    if (!result) return false;
    FFaraTotal = InitVar.fara_total;
    db::TQormSQLConnection* c = Connection();
    if (CeAmSelectat.isEmpty() && !ForceAcces && !InRange(FID, 20000, 34999) &&
        !InRange(FID, 40000, 43999) && !InRange(FID, 45000, 64999) && c)
        CeAmSelectat = env.Catalogue->FormatMonthText(c->VS.AnLucru, c->VS.LunaLucru);
    if (InRange(FID, 40000, 43999)) AddParam("CoduriSelectie", Get_From_TMP_MANEVRA());
    env.Catalogue->SetListModule(*this);
    if (IsLoadedFromDisk) {
        FDisplayName = InitVar.tmptable;
        CeAmSelectat.clear();
        Prenume.clear();
        LoadHeader(dskTitlu, dskFiltru);
    } else {
        if (InRange(FID, 40000, 43999) || (!FUserList && !FExpertList)) {
            result = FID < 0 || env.Catalogue->DefineListStructure(*this);
            if (!FUserList && !FExpertList && !db::IsInteractive)
                CuColDinamice = env.Catalogue->JobCuColDinamice(*this);
        }
        if (TemporarDepozitatBrut) {
            if (!Job_FaraTotal.isEmpty()) FFaraTotal = Job_FaraTotal;
            if (!Job_CeAmSelectat.isEmpty()) {
                CeAmSelectat = Job_CeAmSelectat;
            } else if (JOB_DataIni.isValid() || JOB_DataFin.isValid()) {
                QDate a = JOB_DataIni.date(), b = JOB_DataFin.date();
                InitDB2Var.Y1 = a.year(), InitDB2Var.M1 = a.month(), InitDB2Var.D1 = a.day();
                InitDB2Var.Y2 = b.year(), InitDB2Var.M2 = b.month(), InitDB2Var.D2 = b.day();
                CeAmSelectat = env.Catalogue->FormatPeriodText(a, b);
            }
        }
        if (!result) return false;
        SetFTmpTable(InitVar.tmptable);
        if (DinamicColls.isEmpty()) GetDinamicColls(InitVar.tmptable);
        DeclareSystemFields(false);
        FProcName = InitVar.procname;
    }
    if (c) {
        AnCreare = c->VS.AnLucru;
        LunaCreare = c->VS.LunaLucru;
    }
    CreateListaForm(InitVar.LikeDocument);
    auto* pooled = dynamic_cast<db::TConnectionInstance*>(c);
    ConnectionName = pooled ? "SQLConnection(" + QString::number(pooled->Qo_ConnectionIndex) + ")"
                            : QStringLiteral("SQLConnection(MAIN)");
    BagaLWorkCaption("Primary init...");
    LoadConfig();
    InitFormatting();
    FGrid->SetDataSet(nullptr);
    FDataSet.reset();
    FiltruAlerta.clear();
    if (!InitDB2Var.FaraFiltru) GetFiltrare();
    if (FForm) FForm->WaitHint = FForm->HintLista;
    return true;
}

bool TQormLista::InitSec() {
    if (QuietMode || JobConfigMode) return true;
    BagaLWorkCaption("Finish init...");
    struct Finally {
        TQormLista& l;
        ~Finally() { l.InUpdate = false; }
    } finally{*this};
    FGrid->SetDataSet(FDataSet.get());
    FForm->TablaLista = FDataSet.get();
    FForm->GrilaLista = FGrid;
    if (Bloc) Bloc->InitFields();
    CalcRowHeights();
    CompleteazaCampuri();
    ParseHeaders();
    FGrid->InitColumns3(true);
    if (IsLoadedFromDisk) {
        CalcRowHeights();
        FGrid->ComputeRowHeights();
    }
    if (PrintareQuiet) {
        CalcRowHeights();
        ListEnvironment().Printer->PrintQuiet(*this);
    }
    db::TQormSQLConnection* c = Connection();
    if (ExportQuiet && c && !c->VS.caleSalvareLocala.isEmpty() &&
        !c->VS.ExtSalvareLocala.isEmpty()) {
        CalcRowHeights();
        DoExport(c->VS.caleSalvareLocala, c->VS.ExtSalvareLocala.toUpper(), ",");
    }
    if (FForm && FForm->EOFTbl == false && FDataSet) FForm->FinishLoad();
    return true;
}

void TQormLista::GetFiltrare() {
    // The list's own filter when it is on, with the grid's temporary filter beside it.
    QString where = FilterActive && !WhereClause.isEmpty() ? TraduFiltru(WhereClause) : QString();
    QString grid = GridClause.isEmpty() ? QString() : ComposeListFilter(GridClause, FilterCaption);
    if (!where.isEmpty() && !grid.isEmpty())
        GetFiltrareBuffer = "(" + where + ") AND (" + grid + ")";
    else
        GetFiltrareBuffer = where.isEmpty() ? grid : where;
}

// ---------------------------------------------------------------- InitforDoc

bool TQormLista::InitforDoc(db::TQormSQLConnection* connection, const QString& tmptable,
                            const QString& procname, const QString& fara_total,
                            bool likeDocument) {
    TListEnvironment& env = ListEnvironment();
    FConnection = connection;
    Initializare_Qo_Params();
    if (FSP) FSP->SetSqlConnection(connection);
    if (FSPx) FSPx->SetSqlConnection(connection);
    GetUserDetalii();
    OnThread = false;
    if (ForceAcces) {
        lstExport = lstAdauga = lstModific = lstPrint = lstSave = true;
        lstDWH = false;
    } else {
        int d = session::GetDreptFunctie("LISTE_" + QString::number(FID), false, "?");
        if (!(d & 1)) {
            session::ShowAccesInterzis("LISTE_" + QString::number(FID), Modul);
            return false;
        }
        lstExport = d & 2, lstAdauga = d & 4, lstModific = d & 8, lstPrint = d & 16,
        lstSave = d & 32, lstDWH = d & 64;
    }
    // After a failed generation the user may have the next list opened in safe mode.
    auto askSafeMode = [&] {
        if (ListMultiLangMsgDlg("Vrei sa fortez SafeMode?", QString(),
                                ui::DialogKind::Information, ui::TextAlignment::Center,
                                ui::DialogButton::Yes | ui::DialogButton::No,
                                ui::DialogButton::Yes) == ui::ModalResult::Yes) {
            env.Switches.SafeMODE = !env.Switches.SafeMODE;
            ListMultiLangMsgDlg(env.Switches.SafeMODE ? "PRIMA lista va fi deschisa in SafeMODE"
                                                      : "SafeMODE DEZACTIVAT.",
                                QString(), ui::DialogKind::Information);
        }
        InUpdate = false;
    };
    try {
        DinamicColls.clear();
        PosibleDinamicColls.clear();
        SubunitateFortata = SubunitateCurentaLista;
        if (ConstInteger("K_Holding") == 1 && env.DocumentSubunit > 0 && connection)
            connection->GetDateSubunitH(env.DocumentSubunit, true,
                                        ConstInteger("K_LogareDateFirma") == 1);
        FSafeMODE = env.Switches.SafeMODE;
        env.Switches.SafeMODE = false;
        FConfigMODE = env.Switches.ConfigMODE;
        FDebugMODE = env.Switches.DebugMODE;
        if (FSafeMODE)
            ListMultiLangMsgDlg(
                "Lista va fi deschisa in SafeMODE.##-fara filtre, coloane suplimentare, "
                "calculate si etajate.",
                "Atentie", ui::DialogKind::Warning);
        DeclareSystemFields(true);
        NewFSP("PKG_LIST_STRUCT.list_counter").ExecProc();
        Instanceid = FSP->GetParams()[0].AsString();
        SetFTmpTable(tmptable);
        if (DinamicColls.isEmpty()) GetDinamicColls(tmptable);
        FProcName = procname;
        FFaraTotal = fara_total;
        if (connection) {
            AnCreare = connection->VS.AnLucru;
            LunaCreare = connection->VS.LunaLucru;
        }
        ui::TraceCrono("PKG_LIST_STRUCT.list_counter ");
        CreateListaForm(likeDocument);
        ui::TraceCrono("CreateForm ");
        LoadConfig();
        ui::TraceCrono("LoadConfig ");
        InitFormatting();
        ui::TraceCrono("InitFormatting ");
        FGrid->SetDataSet(nullptr);
        FDataSet.reset();
        GetFiltrare();
        FForm->TablaLista = nullptr;
        if (InitDB2(false)) {
            FGrid->SetDataSet(FDataSet.get());
            FForm->TablaLista = FDataSet.get();
            FForm->GrilaLista = FGrid;
            if (Bloc) Bloc->InitFields();
            CompleteazaCampuri();
            ParseHeaders();
            FGrid->InitColumns3(true);
            if (!FGrid->MessageNullGroup.isEmpty() && !FGrid->MessageNullGroupDone) {
                ListMultiLangMsgDlg(FGrid->MessageNullGroup, "Eroare", ui::DialogKind::Warning);
                FGrid->MessageNullGroupDone = true;
            }
            InUpdate = false;
            CalcRowHeights();
            FGrid->ComputeRowHeights();
            FForm->EOFTbl = true;
            BagaLWorkCaption("Ok." + FForm->Filtru);
            return true;
        }
    } catch (...) {
        askSafeMode();
        throw;
    }
    askSafeMode();
    return false;
}

// ---------------------------------------------------------------- names and session texts

void TQormLista::SetFTmpTable(const QString& tmptable) {
    if (TemporarDepozitatBrut) {
        Internal_FTmpTable = tmptable;
        return;
    }
    db::TQormSQLConnection* c = Connection();
    QString name = WorkTableName(tmptable, QString::number(db::GetVS_UserID(c)), Instanceid);
    // The name reaches every statement of the run: an identifier only.
    if (!db::IsSqlIdentifier(name))
        throw qox::Error("Nume de tabela de lucru invalid: " + name);
    if (!(ListareBulk && !FirstBulk)) Internal_FTmpTable = name;
    FirstBulk = false;
}

void TQormLista::GetUserDetalii() {
    l_UserNume = l_UserPrenume = l_UserCNP = kNedefinit;
    TListEnvironment& env = ListEnvironment();
    if (env.PersonOfUser) {
        QStringList p = env.PersonOfUser(db::GetVS_UserID(Connection()), Connection());
        if (p.size() >= 3) {
            l_UserNume = p[0];
            l_UserPrenume = p[1];
            l_UserCNP = p[2];
        }
    }
    for (QString* s : {&DenSubunit, &CIFSubunit, &AdresaSubunit, &LocalitSubunit, &JudetSubunit,
                       &RegComSubunit, &BancaSubDen, &BancaSubSimb, &ContSubunit,
                       &TelefonSubunit, &EmailSubunit, &CapitalSocialSubunit})
        *s = kNedefinit;
    data::DataSet* d = env.SubunitDetailsDataSet ? env.SubunitDetailsDataSet() : nullptr;
    if (!d || !d->Active() || d->IsEmpty()) return;
    bool found = d->RecordCount() == 1;
    if (!found) {
        d->SetFilter("CodSubunit = " + QString::number(db::GetVS_Subunitate(Connection())));
        d->SetFiltered(true);
        found = !d->IsEmpty();
    }
    if (found) {
        d->First();
        auto text = [&](const char* name) { return d->FieldByName(name).AsString(); };
        DenSubunit = text("den_subunit");
        CIFSubunit = text("cif");
        AdresaSubunit = text("adresa");
        LocalitSubunit = text("den_localit");
        JudetSubunit = text("den_judet");
        RegComSubunit = text("regcom");
        BancaSubDen = text("banca");
        BancaSubSimb = text("simbolbanca");
        ContSubunit = text("contbanca");
        TelefonSubunit = text("telefon");
        EmailSubunit = text("email");
        if (d->FieldCount() > 12) CapitalSocialSubunit = text("CAPITAL_SOCIAL");
    }
    d->SetFiltered(false);
}

QString TQormLista::Get_From_TMP_MANEVRA() {
    const QString num = db::SqlNumeric();
    const QString sql =
        "Select " + db::SqlStringAgg("Denumire", ',') + " CeAmSelectat from (\r" +
        "select x.Denumire from TMP_MANEVRA_LISTE t inner join CentreCost x on x.CodCentru = "
        "t.Valoare" + num + " where t.Filtru = 'CC'\r" +
        "union all select 'CentreCost' from TMP_MANEVRA_LISTE t where t.Filtru = 'ALLCC' and "
        "t.Valoare = '1'\r" +
        "union all select x.DEN_PART from TMP_MANEVRA_LISTE t inner join NPart x on x.CodPart = "
        "t.Valoare" + num + " where t.Filtru = 'PART'\r" +
        "union all select 'Parteneri' from TMP_MANEVRA_LISTE t where t.Filtru = 'ALLPART' and "
        "t.Valoare = '1'\r" +
        "union all select x.Nume||' '||X.Prenume from TMP_MANEVRA_LISTE t inner join NPers x on "
        "x.CodPers = t.Valoare" + num + " where t.Filtru = 'PERS'\r" +
        "union all select 'Personal' from TMP_MANEVRA_LISTE t where t.Filtru = 'ALLPERS' and "
        "t.Valoare = '1'\r" +
        "union all select x.Den_Gest from TMP_MANEVRA_LISTE t inner join NGest x on x.CodGest = "
        "t.Valoare" + num + " where t.Filtru = 'GEST'\r" +
        "union all select 'Gestiuni' from TMP_MANEVRA_LISTE t where t.Filtru = 'ALLGEST' and "
        "t.Valoare = '1'\r" +
        ") a_pg ";
    try {
        db::TQormDBSQLTable q(Connection());
        q.SetSQL(sql);
        q.Open();
        return q.RecordCount() == 1 ? q.Fields(0).AsString() : QString();
    } catch (const std::exception&) {
        return {};
    }
}

void TQormLista::DeclareSystemFields(bool documentList) {
    using T = TQormListColumnType;
    AddField("NRCRT", "NrCrt", data::FieldType::Bcd, 0, {T::ctStandard, T::ctCod});
    AddField("ROWHEIGHT", "RowHeight", data::FieldType::Bcd, 0, {T::ctHidden});
    AddField("COLOR", "COLOR", data::FieldType::Bcd, 0, {T::ctHidden});
    if (documentList || !InRange(FID, 40000, 43999)) {
        for (const char* n : {"X_CodBankCont", "X_CodSubunit", "X_CodGest", "X_CodPart",
                              "X_CodAgenda", "X_CodClasaP"})
            AddField(n, n, data::FieldType::Bcd, 0, {T::ctHidden});
        static const qint64 noCounty[] = {19, 117, 377, 408, 412, 442, 558};
        if (std::find(std::begin(noCounty), std::end(noCounty), FID) == std::end(noCounty))
            AddField("x_Judet", FID == 69 ? "Cod judet" : "Judet", data::FieldType::String, 30,
                     {T::ctStandard});
    }
}

// ---------------------------------------------------------------- the window's model half

void TQormLista::CreateListaForm(bool isDocument) {
    FForm = std::make_unique<TListaForm>(this);
    if (!db::IsInteractive && !ForExportPDF) FForm->Name = "F" + FTmpTable();
    FForm->IsDocument = isDocument;
    if (isDocument) {
        static const qint64 series[] = {84,  85,  86,  100, 101, 102, 107, 108, 109, 110,
                                        111, 140, 141, 142, 169, 170, 244, 245, 246};
        IDSerCuRanduri = std::find(std::begin(series), std::end(series), FID) != std::end(series);
        if (IDSerCuRanduri) {
            K_FSerRand = int(ConstInteger("FSerRand"));
            K_FExpSerRand = int(ConstInteger("FExpSerRand"));
        }
    }
    if (!Prenume.isEmpty() && FDisplayName.toUpper().contains(Prenume.toUpper())) Prenume.clear();
    QString copy = CeAmSelectat;
    const QString den = DenSubunitateCurentaLista;
    if (!den.isEmpty() && CeAmSelectat.toUpper().contains(den.toUpper())) copy = copy.left(10);
    if (!FaraDenSubunitate && !den.isEmpty()) {
        QString u = CeAmSelectat.toUpper();
        if (!u.contains(den.toUpper()) && !u.contains("CUMULAT F") &&
            !u.contains(den.left(10).toUpper() + ".."))
            CeAmSelectat = den + " " + CeAmSelectat;
    }
    if (IsLoadedFromDisk) {
        FForm->Titlu = dskTitlu;
        AddToHintLista(dskTitlu);
        BagaBWaitHint({});
    } else {
        FForm->Titlu = FDisplayName + " " + Prenume + " " + CeAmSelectat;
        AddToHintLista(FDisplayName);
        AddToHintLista(Prenume);
        AddToHintLista(CeAmSelectat);
        FForm->StartTime = QTime::currentTime();
        FForm->DoCaption();
    }
    AddParam("Ce am selectat", ConstInteger("CeAmSelectat") == 2 ? copy : CeAmSelectat);
    TQormLGrid& grid = FForm->CreateGrid();
    grid.Modified = false;
    grid.SetColor(0xD6D6D6);
    FGrid = &grid;
    if (isDocument) {
        grid.SetLargeTableMode(false);
        FLargeTableMode = false;
    } else {
        grid.SetLargeTableMode(FLargeTableMode);
    }
    FIsDocument = isDocument ? 1 : 0;
}

void TQormLista::InitFormatting() {
    using T = TQormListColumnType;
    const QString message = QStringLiteral(
        "Nu gasesc configurari pentru aceasta lista.##Configureaz-o manual sau importa "
        "configurarile.#");
    TQormLGrid& g = *FGrid;
    for (int i = 0; i < FFields.Count(); ++i) {
        TQormListField& f = FFields.Items(i);
        TQormListColumn* c = g.ColumnByFieldName(f.Name);
        if (f.ColumnType.Has(T::ctBlind) && c) c->Hidden = true;
        if (!c) {
            if (!f.ColumnType.Has(T::ctStandard) && !f.ColumnType.Has(T::ctHidden)) continue;
            if (f.ColumnType.Has(T::ctHidden)) {
                c = g.VoodooCols().Add();
            } else if (g.VisibleCols().Count() == 0) {
                ListMultiLangMsgDlg(message, QString(), ui::DialogKind::Information);
                c = g.VisibleCols().Add();
                g.SetNewFixedRows(1);
            } else {
                c = g.NeafisateCols().Add();
            }
            c->GetTitle(0).Caption = f.DisplayName;
        } else if (f.ColumnType.Has(T::ctHidden) && g.VoodooCols().IndexOf(c) < 0) {
            TQormListColumn* v = g.VoodooCols().Add();
            v->Assign(*c);
            c = v;
        }
        c->Tip = f.ColumnType;
        c->FieldName = f.Name.toUpper();
        c->NumericField = f.NumericField;
        c->DateField = f.DateField;
        c->DisplayName = f.DisplayName;
        using FT = data::FieldType;
        switch (f.FieldType) {
            case FT::String:
                c->SetTipCol(0);
                break;
            case FT::SmallInt:
            case FT::Integer:
            case FT::Word:
            case FT::Float:
            case FT::Bcd:
            case FT::FMTBcd:
                c->SetTipCol(1);
                break;
            case FT::Date:
            case FT::DateTime:
            case FT::TimeStamp:
                c->SetTipCol(2);
                break;
            case FT::Blob:
                c->SetTipCol(4);
                break;
            case FT::WideMemo:
                c->SetTipCol(5);
                break;
            default:
                break;
        }
        c->RenewDisplayFormat();
    }
    if (g.VisibleCols().Count() == 0) {
        for (int i = 0; i < g.NeafisateCols().Count(); ++i)
            if (g.NeafisateCols()[i]->FieldName == "NRCRT") {
                g.NeafisateCols().Move(i, g.NeafisateCols().Count() - 1);
                break;
            }
        ListMultiLangMsgDlg(message, QString(), ui::DialogKind::Information);
    }
}

void TQormLista::CalcRowHeights() {
    if (!FGrid) return;
    if (!FSafeMODE && Bloc && !Bloc->Etaje.empty()) {
        Bloc->MaxRanduri = 1;
        if (FDataSet && FDataSet->Active()) {
            data::Bookmark mark = FDataSet->GetBookmark();
            FDataSet->DisableControls();
            for (; !FDataSet->Eof(); FDataSet->Next()) Bloc->CalculeazaEtaje();
            if (FDataSet->BookmarkValid(mark)) FDataSet->GotoBookmark(mark);
            FDataSet->EnableControls();
            FGrid->MaxRowHeight = Bloc->MaxRanduriFaraImg;
        }
    } else if (FGrid->MaxRowHeight > 1) {
        FGrid->MaxRowHeight = 1;
    }
}

int TQormLista::SpecialRowHeight() const {
    if (UniformRowH != 0) return UniformRowH;
    if (!FDataSet || !FDataSet->Active()) return 1;
    data::Field* nr = FDataSet->FindField("NRCRT");
    data::Field* h = FDataSet->FindField("RowHeight");
    if (!nr || !h) return 1;
    qint64 n = nr->AsLargeInt();
    int r = n > 0 && n < FooterBound && !h->IsNull() ? h->AsInteger() : 0;
    return r == 0 ? 1 : r;
}

void TQormLista::BagaLiniaFantoma() {
    if (!FDataSet) return;
    FDataSet->Append();
    for (int i = 0; i < FDataSet->FieldCount(); ++i) {
        data::Field& f = FDataSet->Fields(i);
        using FT = data::FieldType;
        auto t = f.DataType();
        if (data::IsStringType(t))
            f.SetAsString("?");
        else if (t == FT::SmallInt || t == FT::Integer || t == FT::Word || t == FT::Float ||
                 t == FT::Bcd || t == FT::FMTBcd)
            f.SetAsInteger(0);
    }
    if (data::Field* color = FDataSet->FindField("Color")) color->SetAsInteger(0xFFFFFF);
    FDataSet->Post();
}

}  // namespace qox::lists
