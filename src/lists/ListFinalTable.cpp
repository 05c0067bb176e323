// The final step of a list run: the comma lists that describe the result (columns, sums,
// groups, sorting, balances) worked out from the grid and the fields, the row filter, and the
// configuration package that builds the final table; then the finishing of that table (totals
// from expressions, colour conditions, the stored job result), its loading into the memory
// table, and the rebuild that alerts use.
#include "framework/db/DbNames.h"
#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormDBStoredProc.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "framework/session/SessionKinds.h"
#include "lists/ListaForm.h"
#include "lists/QormEtaje.h"
#include "lists/QormLGrid.h"
#include "lists/QormLista.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/TextFormat.h"
#include "platform/ui/Trace.h"

#include <QRegularExpression>

namespace qox::lists {

namespace {

// Adds a configuration name to a comma list: names that are not identifiers never reach SQL.
void AddName(QString& list, const QString& name, const QString& suffix = {}) {
    if (!db::IsSqlIdentifier(name)) {
        ui::TraceMsg("Ilegal ", name);
        return;
    }
    list = AddIfMissing(list, name + suffix, ",");
}

QString ReplaceLevelReferences(QString text, const TNamedTexts& levels) {
    for (int i = 0; i < int(levels.size()); ++i)
        for (int k = i; k >= 0; --k)
            text.replace("[" + levels[k].Name.toUpper() + "]", "(" + levels[k].Text + ")",
                         Qt::CaseInsensitive);
    return text;
}

}  // namespace

int TQormLista::ColumnKind(const QString& fieldName) const {
    TQormListField* f = FFields.Find(fieldName);
    if (!f) return 0;
    using FT = data::FieldType;
    switch (f->FieldType) {
        case FT::String:
        case FT::WideString:
        case FT::FixedChar:
            return 0;
        case FT::Date:
        case FT::DateTime:
        case FT::TimeStamp:
            return 2;
        case FT::Blob:
            return 4;
        case FT::WideMemo:
            return 5;
        default:
            return 1;
    }
}

void TQormLista::BuildColumnLists() {
    using T = TQormListColumnType;
    TInitDB2Var& v = InitDB2Var;
    TQormLGrid& g = *FGrid;
    v.ExistaGrupVisibil = false;
    g.ListaSoldCols = ",";
    v.CtrlCols = v.cols = v.sumcols = v.groupcols = v.sortcols = v.grsortcols =
        v.resetsoldcols = v.soldcols = ",";
    v.SuplimentCols.clear();
    v.TotalExpresieCalc.clear();
    ExpresiiCol.clear();
    v.sumcols = AddIfMissing(v.sumcols, "UNITAR", ",");
    const QString collate = db::IsPostgreSQL ? " COLLATE \"C\"" : QString();
    const QString now = db::IsPostgreSQL ? "Now()" : "SysDATE";

    auto qualifies = [](const TQormListColumn& c) {
        return c.FieldName.toUpper() != "NRCRT" && !c.Tip.Empty() && !c.Tip.Has(T::ctSkipSQL) &&
               !c.Tip.Has(T::ctCod) && !c.Calculata && !c.EtajataDoc;
    };
    for (const auto& c : g.VisibleCols()) {
        if (qualifies(*c)) {
            if (!c->Tip.Has(T::ctHidden) && !c->Pivotata) AddName(v.cols, c->FieldName);
            if (CuColDinamice) {
                QString title;
                for (const QString& d : DinamicColls)
                    if (d.section('=', 0, 0) == c->FieldName.toUpper()) title = d.section('=', 1);
                if (!title.isEmpty()) {
                    for (int t = 0; t < MaxTitleRows; ++t) c->GetTitle(t).Caption.clear();
                    QStringList parts = title.split('/');
                    for (int t = 0; t < 4 && t < parts.size(); ++t)
                        c->GetTitle(t).Caption = parts[t];
                }
            }
        }
        if (c->HasTotal && c->NumericField) AddName(v.sumcols, c->FieldName);
    }
    for (const auto& c : g.VoodooCols()) {
        const QString name = c->FieldName.toUpper();
        if (name != "NRCRT" && !c->Tip.Has(T::ctSkipSQL) && !c->Tip.Has(T::ctCod) &&
            !c->Calculata && !c->EtajataDoc &&
            (!PIVOT_FIRMA || name == "ROWHEIGHT" || name == "COLOR"))
            AddName(v.cols, c->FieldName);
        if (c->HasTotal && c->NumericField) AddName(v.sumcols, c->FieldName);
    }
    int level = 0, lastSkip = -1;
    for (int i = 0; i < g.Groups().Count(); ++i) {
        const TQormLGroupItem& grp = *g.Groups()[i];
        const QString f = grp.FieldName;
        const QString d = grp.Descrescator ? " DESC" : QString();
        if (!db::IsSqlIdentifier(f)) {
            ui::TraceMsg("Ilegal ", f);
            continue;
        }
        if (!grp.Grup) {
            AddName(v.sortcols, f, d);
            continue;
        }
        if (grp.HasHeader || grp.HasFooter) v.ExistaGrupVisibil = true;
        ++level;
        if (!FSafeMODE)
            v.CtrlCols += "NRG_" + QString::number(level) + ",NRCRT_" + QString::number(level) + ",";
        AddName(v.groupcols, f, d);
        if (!g.VisibleColumnByFieldName(f)) AddName(v.cols, f);
        if (grp.SkipInitSold) lastSkip = i;
        switch (ColumnKind(f)) {
            case 0:
                v.grsortcols = AddIfMissing(v.grsortcols,
                                            "Coalesce(" + f + ", CHR(254))" + collate + d, ",");
                break;
            case 1:
                v.grsortcols = AddIfMissing(v.grsortcols, "Coalesce(" + f + ", 0)" + d, ",");
                break;
            case 2:
                v.grsortcols =
                    AddIfMissing(v.grsortcols, "Coalesce(" + f + ", " + now + ")" + d, ",");
                break;
            default:
                break;
        }
        v.grsortcols = AddIfMissing(v.grsortcols, f + d, ",");
    }
    v.grsortcols = v.grsortcols + "NRCRT" + v.sortcols;
    v.sortcols = QString(v.grsortcols).remove("NRCRT,").replace(",,", ",");
    if (lastSkip >= 0)
        for (int i = 0; i <= lastSkip; ++i)
            if (g.Groups()[i]->Grup) AddName(v.resetsoldcols, g.Groups()[i]->FieldName);
    if (Speciala && !FSortColsOverride.isEmpty()) {
        int p = v.sortcols.indexOf(FSortColsOverride);
        if (p >= 0) v.sortcols.remove(p, FSortColsOverride.size() + 1);
        v.sortcols = AddIfMissing(v.sortcols, FSortColsOverride, ",");
    }
    int balance = 0;
    for (int i = 0; i < FFields.Count(); ++i) {
        const TQormListField& f = FFields.Items(i);
        if (!f.ColumnType.Has(T::ctSold)) continue;
        ListaCuSold = true;
        AddName(v.soldcols, f.Name);
        ++balance;
        g.ListaSoldCols += "EXP_" + QString::number(balance) + ",";
        v.SuplimentCols += "EXP_" + QString::number(balance) + ",";
    }
    g.MusaiFaraSoldVisible = !StandardGroups.isEmpty() && ListaCuSold &&
                             !v.groupcols.startsWith(StandardGroups);
    for (const auto& level : FEtajateDoc)
        if (db::IsSqlIdentifier(level.Name)) v.SuplimentCols += level.Name + ",";
    if (Bloc) {
        for (const auto& [name, etaj] : Bloc->Etaje)
            for (const auto& term : etaj->Stiva) {
                QString item = term.Text;
                if (item.startsWith("\"<IM=")) {
                    int lt = item.indexOf('<'), gt = item.indexOf('>');
                    item = lt >= 0 && gt > lt ? item.mid(lt + 1, gt - lt - 1) : item;
                    if (item.startsWith("IM=<&_")) item = item.mid(6);
                }
                if (item.startsWith('"') || !db::IsSqlIdentifier(item)) continue;
                if (!(v.cols + "," + v.SuplimentCols).toUpper().contains("," + item.toUpper() + ","))
                    v.SuplimentCols += item + ",";
            }
    }
    for (const auto& calc : FCalculate) {
        if (!db::IsSqlIdentifier(calc.Name)) continue;
        if (!v.SuplimentCols.toUpper().contains(calc.Name.toUpper() + ","))
            v.SuplimentCols += calc.Name + ",";
        TQormListColumn* c = g.ColumnByFieldName(calc.Name);
        if (!c || !c->HasTotal || !c->TotalExpresie || IsGroupFunction(calc.Text)) continue;
        v.TotalExpresieCalc =
            AddIfMissing(v.TotalExpresieCalc, calc.Name + "= (Round(" + calc.Text + ", 6)) ", "|");
        ExpresiiCol << calc.Name + "=Round(" + calc.Text + ", 6)";
        QString bare = QString(calc.Text).remove(' ');
        int p = bare.indexOf("/UNITAR", 0, Qt::CaseInsensitive);
        if (p >= 0) {
            QString before = bare.left(p).remove('(').toUpper();
            for (const auto& hidden : g.NeafisateCols())
                if (hidden->FieldName.toUpper() == before) {
                    AddName(v.cols, hidden->FieldName);
                    AddName(v.sumcols, hidden->FieldName);
                    break;
                }
        }
    }
    for (int i = int(FCalculate.size()) - 1; i >= 0; --i) {
        const QString ref = "[" + FCalculate[i].Name + "]";
        v.TotalExpresieCalc.replace(ref, FCalculate[i].Name, Qt::CaseInsensitive);
        for (QString& e : ExpresiiCol) e.replace(ref, FCalculate[i].Name, Qt::CaseInsensitive);
    }
    if (PIVOT_FIRMA) {
        for (auto it = PivotData.rbegin(); it != PivotData.rend(); ++it)
            if (!v.cols.contains("," + it->Name + ",")) v.cols += it->Name + ",";
        for (auto it = PivotCols.rbegin(); it != PivotCols.rend(); ++it)
            if (!v.cols.contains("," + it->Name + ",")) v.cols += it->Name + ",";
    }
    for (QString* s : {&v.cols, &v.groupcols, &v.soldcols, &v.sortcols, &v.grsortcols, &v.sumcols,
                       &v.resetsoldcols})
        ClearCommas(*s);
    if (ListaCuSold && v.sortcols.isEmpty())
        ListMultiLangMsgDlg(
            "Lista contine coloane de tip SOLD.##Musai trebuie sa fie macar ordonata dupa o "
            "coloana!",
            QString(), ui::DialogKind::Error);
}

QString TQormLista::RowFilter() {
    if (FSafeMODE) return {};
    QString f = GetFiltrareBuffer;
    if (JobConfigMode) return f;
    if (!FiltruAlerta.isEmpty()) {
        if (!f.isEmpty()) f = "(" + f + ") AND ";
        f += "(" + FiltruAlerta + ")";
    }
    if (db::IsInteractive && lstDWH) {
        try {
            db::TQormDBSQLTable probe(Connection());
            probe.SetSQL("SELECT * FROM " + FTmpTable() + " WHERE 1 = 0");
            probe.Open();
            QString sub, gest;
            if (probe.FindField("CodSubunit")) {
                qint64 s = db::GetVS_Subunitate(Connection());
                sub = s < 2 ? "(CodSUBUNIT IN (SELECT CODSUBUNIT from TMP_SUBUNITDEDICATE))"
                            : "(CODSUBUNIT = " + QString::number(s) + ")";
            }
            if (probe.FindField("CodGest"))
                gest = " (CODGEST IN (SELECT CODGEST FROM TMP_GESTDEDICATE))";
            if (!sub.isEmpty() || !gest.isEmpty()) {
                if (!f.isEmpty()) f = "(" + f + ")";
                if (!sub.isEmpty()) f += (f.isEmpty() ? QString() : " AND ") + sub;
                if (!gest.isEmpty()) f += (f.isEmpty() ? QString() : " AND ") + gest;
            }
        } catch (const std::exception&) {
            // The result is empty rather than unrestricted.
            f = (f.isEmpty() ? QString() : "(" + f + ") AND ") + "(1=0)";
        }
    }
    if (!f.isEmpty()) f = ReplaceLevelReferences(f, FEtajateDoc);
    // References left in square brackets are not columns of the list: they count as 1.
    static const QRegularExpression unresolved(QStringLiteral("\\[[^\\]]*\\]"));
    if (f.contains(unresolved)) {
        ui::TraceMsg("Referinte nerezolvate in filtrele: ", f);
        f.replace(unresolved, "1");
    }
    return f;
}

bool TQormLista::GetTemporarFinal(bool forConfigChanged) {
    TInitDB2Var& v = InitDB2Var;
    BagaLWorkCaption("Preparare temporar final...");
    if (!PIVOT_FIRMA && !TemporarDepozitatFinal) EvaluateCalculate();
    if (!TemporarDepozitatFinal) ZeroBlindCols();
    if (ReadParamsFromOracle) GetParamNewVersion();
    ViewName = "V_" + QString::number(db::GetVS_UserID(Connection())) + "_" + Instanceid;
    BuildColumnLists();
    if (TemporarDepozitatFinal) return true;
    v.Global_NumeDepozitare = !QuietMode || GenerareEtalon || TemporarDepozitatBrut
                                  ? QStringLiteral("?")
                                  : NumeDepozitOracle;
    if (!Temporar) v.Global_NumeDepozitare = "W" + FTmpTable();
    if (PIVOT_FIRMA) {
        EvaluateCalculate();
        PivotStep(forConfigChanged);
    }
    if (FSafeMODE) {
        v.SuplimentCols.clear();
        v.sumcols.clear();
        v.groupcols.clear();
        v.sortcols.clear();
        v.grsortcols.clear();
        v.soldcols.clear();
        v.resetsoldcols.clear();
        v.TotalExpresieCalc.clear();
        ExpresiiCol.clear();
    }
    QString filter = RowFilter();
    filter.replace(QRegularExpression(QStringLiteral("'%<BLANK>%'"),
                                      QRegularExpression::CaseInsensitiveOption),
                   "''");
    if (v.Global_NumeDepozitare == "?" && !v.ExistaGrupVisibil)
        v.Global_NumeDepozitare = QStringLiteral("GROUPBEFORE");
    const QStringList values = {FTmpTable(),   v.cols,      v.sumcols,    v.groupcols,
                                filter,        v.sortcols,  v.soldcols,   v.resetsoldcols,
                                QString(),     QString(),   QString(),    FFaraTotal,
                                ViewName,      db::GetVS_sUser(Connection()), QStringLiteral("False"),
                                QString(),     v.Global_NumeDepozitare, v.grsortcols};
    try {
        if (JobConfigMode) {
            db::TQormDBStoredProc sp;
            sp.SetSqlConnection(Connection());
            sp.SetProcName("QORMADMIN.PKG_LIST_UTILS.CLIENTSELECTSAVE");
            for (int i = 0; i < 18; ++i) sp.GetParams()[i + 1].SetAsString(values[i]);
            sp.GetParams()[19].SetAsInteger(FID);
            sp.GetParams()[20].SetAsInteger(FVer);
            sp.ExecProc();
            return true;
        }
        db::TQormDBStoredProc& sp = NewFSP("PKG_LIST_CONFIG.CLIENTSELECT");
        auto& p = sp.GetParams();
        for (int i = 0; i < 18; ++i) {
            const int pos = i + 1;
            if (pos == 11 || pos == 16) continue;  // not set
            if (pos == 15)
                p[pos].SetAsBoolean(false);
            else
                p[pos].SetAsString(values[i]);
            ui::TraceMsg("Params(" + QString::number(pos) + ")=", values[i]);
        }
        ui::TraceSQL(sp.ProcName() + "(Null, '" + values.join("','") + "');");
        sp.ExecProc();
    } catch (const std::exception& e) {
        ShowServerError(qox::MessageOf(e));
    }
    return true;
}

// ---------------------------------------------------------------- finishing

void TQormLista::ExecuteTotalsAndColours(const QString& table, bool storageTable) {
    TInitDB2Var& v = InitDB2Var;
    if (JobConfigMode) return;
    if (!v.TotalExpresieCalc.isEmpty()) {
        const QString restriction =
            v.ExistaGrupVisibil ? " where NrCrt <= " + QString::number(HeaderBound) +
                                      " or NrCrt >= " + QString::number(FooterBound)
                                : QString();
        for (const QString& a : v.TotalExpresieCalc.split('|', Qt::SkipEmptyParts)) {
            const QString statement =
                storageTable ? "begin update " + table + " Set " + a + "; commit; end;"
                             : "begin update " + table + " Set " + a + restriction +
                                   "; commit; end;";
            ui::TraceMsg("Execute TotalExpresieCalc: ", statement);
            try {
                ExecSQLConfig(statement);
            } catch (const std::exception& e) {
                ListMultiLangMsgDlg(statement, "UPDATE coloane calculate", ui::DialogKind::Error);
                ShowServerError(qox::MessageOf(e));
            }
        }
    }
    for (const auto& entry : FColorate) {
        bool ok = false;
        qint64 colour = entry.Name.trimmed().toLongLong(&ok);
        if (entry.Name.trimmed().isEmpty() || !ok) continue;
        QString condition = entry.Text, restriction;
        if (condition.startsWith("<OnlyLine>")) {
            condition = condition.mid(10);
            restriction = "(NrCrt > " + QString::number(HeaderBound) + " and NrCrt < " +
                          QString::number(FooterBound) + ") and ";
        }
        const QString statement = " begin update " + table + " Set Color=" +
                                  QString::number(colour) + " where " + restriction + "(" +
                                  condition + "); commit; end;";
        ui::TraceMsg("Execute Colorate: ", statement);
        try {
            ExecSQLConfig(statement);
        } catch (const std::exception& e) {
            ListMultiLangMsgDlg(statement, "UPDATE coloane colorate", ui::DialogKind::Error);
            ShowServerError(qox::MessageOf(e));
        }
    }
}

bool TQormLista::FinisareTemporarFinal(bool) {
    TInitDB2Var& v = InitDB2Var;
    db::TQormSQLConnection* c = Connection();
    BagaLWorkCaption("Finisare temporar final...");
    struct Finally {
        TQormLista& l;
        ~Finally() {
            ui::TraceMsg("Finally: ", "Finisare temporar final...");
        }
    } finally{*this};
    if (!TemporarDepozitatFinal) {
        const bool storage = QuietMode && !GenerareEtalon && !TemporarDepozitatBrut;
        const QString table = storage ? v.Global_NumeDepozitare : "W" + FTmpTable();
        if (!db::IsSqlIdentifier(table))
            throw qox::Error("Nume de tabela de lucru invalid: " + table);
        ExecuteTotalsAndColours(table, storage);
        if (CodJob1 > 0 && v.Global_NumeDepozitare != "?" &&
            v.Global_NumeDepozitare != "GROUPBEFORE") {
            NumeDepozitQuiet = v.Global_NumeDepozitare;
            auto q = [](const QString& s) { return "'" + QString(s).replace('\'', "''") + "'"; };
            const QString statement =
                "BEGIN INSERT INTO " + c->Admin() +
                ".JOBLISTEFIN( CODJOBLISTEFIN,CODJOB1,TABLA,SUBUNITATEA,SKEMAFIRMA,LISTANAME,"
                "DATAGEN,TABLE_TYPE,LISTID,LISTVER,FARATOTAL,CEAMSELECTAT) VALUES " +
                "(" + db::SqlNextVal("SEQ_JOBLISTEFIN_CODJOBLISTEFIN", QString()) + "," +
                QString::number(CodJob1) + "," + q(v.Global_NumeDepozitare) + ", " +
                QString::number(SubunitateCurentaLista) + ", " + q(c->Admin().toUpper()) + "," +
                q(FDisplayName) + "," + db::SqlCurrentDate() + ", 0," + QString::number(FID) +
                "," + QString::number(FVer) + "," + q(FFaraTotal) + ", " + q(CeAmSelectat) + ")" +
                "; Commit; END;";
            ui::TraceMsg("Execute JOB: ", statement);
            c->ExecuteDirect(statement);
        }
    }
    if (!QuietMode && !JobConfigMode) {
        FDataSet.reset();
        FSqlDataset = std::make_unique<db::TQormDBSQLTable>(c);
        QString cols = v.cols;
        for (const auto& p : PivotCols) CurataCamp(p.Name, cols);
        for (const auto& p : PivotData) CurataCamp(p.Name, cols);
        if (cols.endsWith(',')) cols.chop(1);
        cols = cols + ",NRCRT" + v.CtrlCols + v.SuplimentCols + "GLOBALID";
        const QString from = TemporarDepozitatFinal ? NumeDepozitOracle : "W" + FTmpTable();
        if (!db::IsSqlIdentifier(from))
            throw qox::Error("Nume de tabela de lucru invalid: " + from);
        FMasterCommandText = "SELECT  " + cols + " FROM " + from;
        QString sql = FMasterCommandText;
        if (Centralizat && FGrid)
            sql += " WHERE (NRCRT<" + QString::number(FGrid->LastVisibleHeaderStart) +
                   ")OR(NRCRT>" + QString::number(FGrid->LastVisibleFooterStart) + ")";
        sql += " ORDER BY GLOBALID";
        ui::TraceMsg("Sql.Text: ", sql);
        FSqlDataset->SetSQL(sql);
        FSqlDataset->Open();
        FDataSet = std::make_unique<data::MemTable>();
        FDataSet->CopyDataSet(*FSqlDataset);
        ui::TraceMsg("Before OPEN FDataSet");
        FDataSet->SetCachedUpdates(false);
        ui::TraceMsg("After OPEN FDataSet");
        if (FForm && (FIsDocument == 1 || Centralizat)) FForm->EOFTbl = true;
        if (Centralizat && FForm) {
            FForm->StopTime = QTime::currentTime();
        }
        if (FIsDocument != 1) {
            bool empty = FDataSet->IsEmpty();
            if (!empty && FDataSet->RecordCount() == 1) {
                data::Field* nr = FDataSet->FindField("NrCrt");
                empty = !nr || nr->AsLargeInt() != 1;
            }
            if (db::IsInteractive && empty) {
                if (!AfisareQuiet && !FConfigMODE && !ListEnvironment().DashboardBuilding && FForm)
                    FForm->SetInfo("Lista nu contine nimic!");
                BagaLiniaFantoma();
            } else if (db::IsInteractive && VerifCorespCont) {
                try {
                    db::TQormDBStoredProc sp;
                    sp.SetSqlConnection(c);
                    sp.SetProcName("PKG_LIST_BASE_UTILS.list_simbol_lipsa");
                    sp.ExecProc();
                    QString missing = sp.GetParams()[0].AsString();
                    if (!missing.isEmpty())
                        ListMultiLangMsgDlg(
                            rtl::Format("Conturi cu rulaje fara corespondenta in planul de "
                                        "conturi selectat %s",
                                        missing),
                            QString(), ui::DialogKind::Warning);
                } catch (const std::exception&) {
                }
            }
            if (Centralizat) {
                SetLargeTableMode(false);
                if (FForm) FDataSet->Locate("globalid", FForm->GlobalId, 0);
            } else if (FForm) {
                FForm->EOFTbl = IsLoadedFromDisk;
            }
        }
    }
    if (FForm) FForm->PrepareGFilter();
    if (db::IsInteractive && FID > 0 && FIsDocument != 1 && FID <= 65535 && FVer <= 65535)
        session::DoMonitor("MON_35", FDisplayName + " " + CeAmSelectat, int((FVer << 16) | FID));
    if (!JobConfigMode && CodModificari > 0 && c) {
        const QString code = QString::number(CodModificari);
        c->ExecuteDirect(
            db::IsPostgreSQL
                ? "BEGIN UPDATE Modificari M SET TABLENAME = Round(((EXTRACT(EPOCH FROM "
                  "(CURRENT_timestamp - DATAMODIF)))/60)::numeric, 2)::varchar WHERE "
                  "M.CODMODIFICARE = " + code + ";COMMIT;END;"
                : "BEGIN UPDATE Modificari M SET M.TABLENAME = TO_CHAR(Round( To_Number(SysDate "
                  "- M.DATAMODIF)*60*24, 2),'0.00') WHERE M.CODMODIFICARE = " + code +
                      ";COMMIT;END;");
    }
    return true;
}

bool TQormLista::RefacereListaWebServer() {
    if (FGrid) FGrid->SetDataSet(nullptr);
    FDataSet.reset();
    if (FForm) FForm->TablaLista = nullptr;
    if (!InitDB2(true)) return false;
    if (FGrid) FGrid->SetDataSet(FDataSet.get());
    if (Bloc) Bloc->InitFields();
    CalcRowHeights();
    CompleteazaCampuri();
    ParseHeaders();
    if (FGrid) FGrid->InitColumns3(true);
    if (FForm) {
        FForm->TablaLista = FDataSet.get();
        if (!FForm->EOFTbl && FDataSet) FForm->FinishLoad();
    }
    return true;
}

}  // namespace qox::lists
