// The raw step of a list run: the raw work table created from the declared fields and filled
// by the list's package, its widening for new calculated and level columns, the dropping of
// the work tables, the debug dump; and the calculated and blind columns settled in the raw
// table before the final step.
#include "framework/db/DbNames.h"
#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormDBStoredProc.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "framework/session/SessionKinds.h"
#include "lists/QormLista.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/TextFormat.h"
#include "platform/ui/Trace.h"

namespace qox::lists {

namespace {

QString ServerMessage(const std::exception& e) {
    return qox::MessageOf(e);
}

// Values of a stored procedure's parameters for the SQL trace ('v1','v2',...).
QString TraceValues(db::TQormDBStoredProc& sp, int from) {
    QStringList values;
    for (int i = from; i < sp.GetParams().Count(); ++i) values << sp.GetParams()[i].AsString();
    return values.join("','");
}

}  // namespace

void TQormLista::ShowServerError(const QString& message) {
    ListMultiLangMsgDlg(rtl::Format("Eroare ! ##%s", QString(message).replace('\n', '\r')),
                        "Eroare", ui::DialogKind::Error);
}

bool TQormLista::InitDB2(bool forConfigChanged) {
    OnThread = false;
    if (forConfigChanged && !FTmpTableOld.isEmpty()) Internal_FTmpTable = FTmpTableOld;
    return !ForceCloseLista && GetDateBruteLista(forConfigChanged) &&
           GetTemporarFinal(forConfigChanged) && FinisareTemporarFinal(forConfigChanged);
}

bool TQormLista::GetDateBruteLista(bool forConfigChanged) {
    TInitDB2Var& v = InitDB2Var;
    db::TQormSQLConnection* c = Connection();
    if (!JobConfigMode && forConfigChanged) {
        // Widening: calculated and level columns added since the raw table was made.
        v.NewRecords.clear();
        v.NewSuplRecords.clear();
        auto add = [&](const QString& name, const QString& pgType, const QString& oraType) {
            if (v.BrutCols.contains("," + name.toUpper() + ",")) return;
            if (!db::IsSqlIdentifier(name)) return;
            if (db::IsPostgreSQL) {
                v.NewRecords += "ADD COLUMN " + name + " " + pgType + ",";
                v.NewSuplRecords += "null::" + pgType + " " + name + ",";
            } else {
                v.NewRecords += name + " " + oraType + ",";
                v.NewSuplRecords += "null as " + name + ",";
            }
            v.BrutCols += name + ",";
        };
        for (const auto& calc : FCalculate) add(calc.Name, "NUMERIC(30,7)", "NUMBER(30,7)");
        for (const auto& level : FEtajateDoc) add(level.Name, "VARCHAR(3000)", "VARCHAR2(3000)");
        if (!v.NewRecords.isEmpty()) {
            v.NewRecords.chop(1);
            v.NewSuplRecords.chop(1);
            AlterTMP(v.NewRecords, v.NewSuplRecords);
        }
        return true;
    }
    if (!JobConfigMode && (TemporarDepozitatFinal || TemporarDepozitatBrut)) {
        QString table = FTmpTable();
        if (QuietMode && !GenerareEtalon && !TemporarDepozitatBrut)
            table = v.Global_NumeDepozitare;
        if (!db::IsSqlIdentifier(table))
            throw qox::Error("Nume de tabela de lucru invalid: " + table);
        db::TQormDBSQLTable q(c);
        q.SetSQL("SELECT * FROM " + table + " WHERE 1 = 0");
        q.Open();
        v.BrutCols = ",";
        for (int i = 0; i < q.FieldCount(); ++i) v.BrutCols += q.Fields(i).FieldName() + ",";
        return true;
    }

    // The raw generation.
    BagaLWorkCaption("Date brute lista...");
    using T = TQormListColumnType;
    if (!(ListareBulk && !FirstBulk)) {
        v.BrutCols = ",";
        v.BlindCols = ",";
        v.createcols.clear();
        QString names, values;
        for (int i = 0; i < FFields.Count(); ++i) {
            const TQormListField& f = FFields.Items(i);
            const auto& t = f.ColumnType;
            if (t.Has(T::ctCod) || (t.Has(T::ctSkipTemp) && !t.Has(T::ctPivot))) {
                ui::TraceMsg("Ilegal ", f.Name);
                continue;
            }
            // Names reach the server's CREATE TABLE: identifiers only.
            if (!db::IsSqlIdentifier(f.Name))
                throw qox::Error("Nume de coloana invalid: " + f.Name);
            QString type = f.FieldType == data::FieldType::String
                               ? "V2(" + QString::number(f.FieldLen) + ")"
                               : ColumnSpecType(f.FieldType);
            if (type.isEmpty())
                throw qox::Error("Tip de coloana nepermis in tabela de lucru: " + f.Name);
            v.createcols += f.Name + " " + type + ",";
            if (t.Has(T::ctPivot)) {
                ui::TraceMsg("Skip pivot ", f.Name);
            } else {
                v.BrutCols += f.Name + ",";
                if (t.Has(T::ctBlind)) v.BlindCols += f.Name + "=0,";
            }
            if (f.FieldType == data::FieldType::String) {
                names += f.Name + ",";
                values += "'" + f.Name.left(f.FieldLen).replace('\'', "''") + "',";
            } else if (f.NumericField && !t.Has(T::ctHidden)) {
                names += f.Name + ",";
                values += "1,";
            }
        }
        ClearCommas(v.BlindCols);
        if (names.endsWith(',')) names.chop(1);
        if (values.endsWith(',')) values.chop(1);
        if (v.createcols.endsWith(',')) v.createcols.chop(1);
        v.NullRecord = "Insert into " + FTmpTable() + "(" + names + ") values(" + values + ")";
        if (v.createcols.size() > 20000)
            throw qox::Error("Specificatia coloanelor listei depaseste 20000 de caractere");
        try {
            db::TQormDBStoredProc& sp = NewFSP("PKG_LIST_STRUCT.GenerateTMP");
            auto& p = sp.GetParams();
            p[1].SetAsString(FTmpTable());
            if (p.Count() - 1 < 4) {
                p[2].SetAsString(v.createcols);
                p[3].SetAsString(db::GetVS_sUser(c));
            } else {
                p[2].SetAsString(v.createcols.left(4000));
                p[3].SetAsString(db::GetVS_sUser(c));
                for (int k = 0; k < 4; ++k)
                    p[4 + k].SetAsString(v.createcols.mid(4000 * (k + 1), 4000));
            }
            ui::TraceMsg(FTmpTable() + ".createcols ", v.createcols);
            ui::TraceSQL(sp.ProcName() + "('" + TraceValues(sp, 1) + "');");
            if (!JobConfigMode) sp.ExecProc();
        } catch (const std::exception& e) {
            ShowServerError(ServerMessage(e));
        }
    }
    if (FConfigMODE) {
        c->ExecuteDirect("BEGIN " + v.NullRecord + ";COMMIT; END;");
        return true;
    }
    QString failure;
    try {
        db::TQormDBStoredProc& sp = NewFSP(FProcName);
        auto& p = sp.GetParams();
        p[1].SetAsString(FTmpTable());
        if (FUserList) {
            p[2].SetAsString(FCustomView);
            p[3].SetAsString(db::GetVS_sUser(c));
        } else if (FSafeMODE) {
            p[2].SetAsInteger(0);
            p[3].SetAsInteger(0);
        } else {
            p[2].SetAsLargeInt(FID);
            p[3].SetAsLargeInt(FVer);
        }
        ui::TraceMsg("ListPKG: ", FProcName.toUpper() + " ID:" + QString::number(FID) + " ver." +
                                      QString::number(FVer));
        if (!JobConfigMode) {
            ui::TraceMsg(FTmpTable() + " ProcName ", sp.ProcName());
            FSPInProgress = true;
            ui::TraceSQL(sp.ProcName() + "('" + p[1].AsString() + "'," + p[2].AsString() + "," +
                         p[3].AsString() + ");");
            try {
                sp.ExecProc();
            } catch (...) {
                FSPInProgress = false;
                throw;
            }
            FSPInProgress = false;
            if (ListEnvironment().Switches.DebugMODE) TraceDebugListe(*c);
        }
    } catch (const std::exception& e) {
        failure = ServerMessage(e);
    }
    if (!failure.isEmpty()) {
        ShowServerError(failure);
        CheckIsFieldSizeErr(failure);
    }
    return true;
}

void TQormLista::AlterTMP(const QString& campuriNoi, const QString& campuriNoiSupl) {
    db::TQormDBStoredProc& sp = NewFSP("PKG_LIST_STRUCT.AlterTMP");
    sp.GetParams()[1].SetAsString(FTmpTable());
    sp.GetParams()[2].SetAsString(campuriNoi);
    sp.GetParams()[3].SetAsString(campuriNoiSupl);
    sp.ExecProc();
}

void TQormLista::DropTmptable(const QString& tbl) {
    if (!Temporar || IsLoadedFromDisk) return;
    QString table = !tbl.isEmpty() ? tbl : !FTmpTableOld.isEmpty() ? FTmpTableOld : FTmpTable();
    if (table.isEmpty() || !Connection()) return;
    db::TQormDBStoredProc sp;
    sp.SetSqlConnection(Connection());
    sp.SetProcName("PKG_LIST_STRUCT.DropTbl");
    auto& p = sp.GetParams();
    p[1].SetAsString(table);
    p[2].SetAsInteger(TemporarDepozitatBrut ? 0 : 1);
    p[3].SetAsInteger(1);
    p[4].SetAsInteger(1);
    p[5].SetAsInteger(1);
    sp.ExecProc();
}

void TQormLista::TraceDebugListe(db::TQormSQLConnection& connection) {
    db::TQormDBSQLTable q(&connection);
    q.SetSQL("SELECT SQL_LISTA FROM debug_liste WHERE userid = " +
             QString::number(db::GetVS_UserID(&connection)));
    q.Open();
    ui::TraceSQL("----------BEGIN SQL LISTA----------");
    for (q.First(); !q.Eof(); q.Next()) ui::TraceSQL("SQL: " + q.Fields(0).AsString());
    ui::TraceSQL("----------END SQL LISTA----------");
    session::ClearDebugListe(&connection);
}

// ---------------------------------------------------------------- calculated and blind columns

namespace {

// "[" + name + "]" of every calculated column replaced by its expression in parentheses; after
// each column the earlier ones again, so that references brought in are expanded too.
QString ExpandReferences(QString text, const TNamedTexts& columns) {
    for (int i = 0; i < int(columns.size()); ++i)
        for (int k = i; k >= 0; --k)
            text.replace("[" + columns[k].Name.toUpper() + "]", "(" + columns[k].Text + ")",
                         Qt::CaseInsensitive);
    return text;
}

}  // namespace

void TQormLista::ExecutePendingCalc(QString& pending) {
    pending = ExpandReferences(pending, FCalculate);
    if (pending.isEmpty()) return;
    for (const QString& assignment : pending.split('|', Qt::SkipEmptyParts)) {
        InitDB2Var.S = assignment;
        try {
            ExecSQLConfig("BEGIN UPDATE " + FTmpTable() + " SET " + assignment + ";COMMIT; END;");
        } catch (const std::exception& e) {
            ListMultiLangMsgDlg(assignment, "UPDATE coloane calculate", ui::DialogKind::Error);
            if (!PIVOT_FIRMA) ShowServerError(qox::MessageOf(e));
        }
    }
}

void TQormLista::ExecuteAggregateCalc(const QString& name, QString e) {
    QString join = QStringLiteral("1=1"), groupList, where, groupBy;
    e.replace("  ", " ");
    e.replace("  ", " ");
    int p = e.indexOf("GROUP BY", 0, Qt::CaseInsensitive);
    if (p >= 0) {
        QString list = e.mid(p + 8, 255);
        if (!list.contains('?')) {
            groupBy = " Group by " + list;
            groupList = list + ",";
            e.truncate(p);
            join.clear();
            for (const QString& col : list.split(',')) join += " AND T." + col + "=TT." + col;
            join = join.mid(4);
        }
    }
    p = e.indexOf("WHERE", 0, Qt::CaseInsensitive);
    if (p >= 0) {
        QString filter;
        if (e.contains("FILTER", Qt::CaseInsensitive)) {
            filter = FilterActive ? GetFiltrareBuffer : QString();
            if (!filter.isEmpty())
                for (int i = 0; i < int(FEtajateDoc.size()); ++i)
                    for (int k = i; k >= 0; --k)
                        filter.replace("[" + FEtajateDoc[k].Name.toUpper() + "]",
                                       "(" + FEtajateDoc[k].Text + ")", Qt::CaseInsensitive);
            int f = e.indexOf("AND FILTER", 0, Qt::CaseInsensitive);
            if (f >= 0) {
                e.truncate(f);
                filter = filter.isEmpty() ? QString() : " AND " + filter;
            } else if ((f = e.indexOf("OR FILTER", 0, Qt::CaseInsensitive)) >= 0) {
                e.truncate(f);
                filter = " OR " + filter;
            } else {
                e.truncate(e.indexOf("FILTER", 0, Qt::CaseInsensitive));
            }
            p = e.indexOf("WHERE", 0, Qt::CaseInsensitive);
        }
        filter = e.mid(p + 5, 255) + filter;
        e.truncate(p);
        filter.remove("BLANK", Qt::CaseInsensitive);
        if (!filter.trimmed().isEmpty()) where = "WHERE " + filter;
    }
    e.remove('[').remove(']');
    const QString raw = FTmpTable();
    QString statement;
    if (db::IsPostgreSQL)
        statement = "BEGIN\r update " + raw + " T\r" + " SET " + name + " = TT.Suma\r" +
                    " FROM ( SELECT " + groupList + e + " Suma FROM " + raw + " " + where + " " +
                    groupBy + ") TT\r" + "  WHERE ( " + join + ") ; \r" + "END;";
    else
        statement = "BEGIN\r  MERGE INTO " + raw + " T\r" + "  USING ( SELECT " + groupList + e +
                    " Suma FROM " + raw + " " + where + " " + groupBy + ") TT\r" + "  ON ( " +
                    join + ")\r" + "  WHEN MATCHED THEN UPDATE SET T." + name + " = TT.Suma;\r" +
                    "  COMMIT;\r" + "END;";
    try {
        ExecSQLConfig(statement);
    } catch (const std::exception& ex) {
        ListMultiLangMsgDlg(e, "UPDATE coloane calculate SUM/MIN/MAX", ui::DialogKind::Error);
        ShowServerError(qox::MessageOf(ex));
    }
}

void TQormLista::EvaluateCalculate() {
    if (FSafeMODE || FCalculate.empty()) return;
    QString pending;
    for (int i = 0; i < int(FCalculate.size()); ++i) {
        const QString name = FCalculate[i].Name;
        InitDB2Var.BufExpr = FCalculate[i].Text;
        if (!IsGroupFunction(InitDB2Var.BufExpr)) {
            pending += name + "=" + InitDB2Var.BufExpr + "|";
            continue;
        }
        ExecutePendingCalc(pending);
        ExecuteAggregateCalc(name, InitDB2Var.BufExpr);
        pending.clear();
        for (auto& column : FCalculate)
            column.Text = column.Text
                              .replace("[" + name.toUpper() + "]", "(" + name.toUpper() + ")",
                                       Qt::CaseInsensitive)
                              .toUpper();
    }
    ExecutePendingCalc(pending);
}

void TQormLista::ZeroBlindCols() {
    const QString& blind = InitDB2Var.BlindCols;
    if (blind.isEmpty()) return;
    try {
        ExecSQLConfig("BEGIN UPDATE " + FTmpTable() + " SET " + blind + ";COMMIT; END;");
    } catch (const std::exception& e) {
        ListMultiLangMsgDlg(blind, "UPDATE coloane blind", ui::DialogKind::Error);
        ShowServerError(qox::MessageOf(e));
    }
}

}  // namespace qox::lists
