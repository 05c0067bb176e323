// Pivot lists: the definition (value fields and pivot columns turned into the combinations,
// the result columns and the SQL fragments) and the pivot step that writes the pivoted rows
// into the pivot table, which then stands in for the raw table.
#include "framework/db/DbNames.h"
#include "framework/db/QormDBStoredProc.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "lists/QormLGrid.h"
#include "lists/QormLista.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Trace.h"

namespace qox::lists {

namespace {

QString Number3(int k) {
    return QString::number(k).rightJustified(3, '0');
}

QString PlainCombination(const QString& entry) {
    return QString(entry).replace("','", "_").remove('\'');
}

QString LabelOf(const TPivotEntry& f) {
    return f.Values.size() >= 2 ? f.Values[1] : f.Name;
}

// The kind of a value field: numeric unless its third text reads as the number 0.
bool NumericValueField(const TPivotEntry& f) {
    bool ok = false;
    int k = f.Values.value(2).trimmed().toInt(&ok);
    return !(ok && k == 0);
}

QString PivotAggFunction(const TPivotEntry& f) {
    if (f.Values.size() < 3) return QStringLiteral("Sum");
    bool ok = false;
    int code = f.Values[0].trimmed().toInt(&ok);
    if (!ok) code = 0;
    int kind = f.Values[2].trimmed().toInt(&ok);
    if (!ok) kind = 1;
    const bool numeric = kind == 1;
    switch (code) {
        case 0:
            return numeric ? "SUM" : "STRING_AGG";
        case 1:
            return numeric ? "MIN" : "Sum";
        case 2:
            return numeric ? "MAX" : "Sum";
        case 3:
            return numeric ? "AVG" : "Sum";
        case 4:
            return "COUNT";
        default:
            return "Sum";
    }
}

}  // namespace

void TQormLista::InitPivot() {
    using T = TQormListColumnType;
    TInitDB2Var& v = InitDB2Var;
    if (PivotData.empty() || PivotCols.empty()) {
        PIVOT_FIRMA = false;
        return;
    }
    v.sCols.clear();
    v.PivCols.clear();
    v.sColVals.clear();
    v.PivTotCols.clear();
    v.PivTotCalc.clear();
    PivotFields.clear();
    // The first pivot column varies slowest: combinations are built from the last one back.
    bool started = false;
    for (auto it = PivotCols.rbegin(); it != PivotCols.rend(); ++it) {
        v.sCols = it->Name + "," + v.sCols;
        if (it->Values.isEmpty()) continue;
        const QStringList before = PivotFields;
        PivotFields.clear();
        for (const QString& value : it->Values) {
            if (!started)
                PivotFields << "'" + value + "'";
            else
                for (const QString& e : before) PivotFields << "'" + value + "'," + e;
        }
        started = true;
    }
    if (v.sCols.endsWith(',')) v.sCols.chop(1);
    const TQormListColumnTypes kinds{T::ctStandard, T::ctSkipTemp, T::ctPivot};
    for (int k = 1; k <= PivotFields.size(); ++k) {
        const QString entry = PivotFields[k - 1];
        const QString plain = PlainCombination(entry);
        v.sColVals += ", (" + entry + ") AS X" + Number3(k);
        for (const auto& f : PivotData) {
            const QString label = LabelOf(f);
            const QString n = "X" + Number3(k) + "_" + label;
            v.PivCols += "," + n;
            if (NumericValueField(f)) {
                AddField(n, plain + "_" + label, data::FieldType::FMTBcd, 0, kinds);
                v.PivTotCalc += n;
            } else {
                AddField(n, plain + "_" + label, data::FieldType::String, 50, kinds);
            }
        }
    }
    if (!v.PivTotCalc.isEmpty()) {
        v.PivTotCalc.clear();
        for (const auto& f : PivotData) {
            if (!NumericValueField(f)) continue;
            const QString label = LabelOf(f);
            v.PivTotCalc += ",(";
            for (int k = 1; k <= PivotFields.size(); ++k)
                v.PivTotCalc += "+Coalesce(X" + Number3(k) + "_" + label + ",0)";
            v.PivTotCalc += ") TOTAL_" + label;
            v.PivTotCols += ",TOTAL_" + label;
            AddField("TOTAL_" + label, "TOTAL_" + label, data::FieldType::FMTBcd, 0, kinds);
        }
        v.PivTotCols.remove(0, 1);
        v.PivTotCalc.remove(0, 1);
    }
    v.sColVals.remove(0, 1);
}

QString TQormLista::GetPivotName(const QString& fieldName) {
    QString s = fieldName.mid(1), suffix;
    int p = s.indexOf('_');
    if (p >= 0) {
        suffix = s.mid(p);
        s.truncate(p);
    }
    if (s.toUpper() == "OTAL") return "TOTAL " + suffix;
    bool ok = false;
    int n = s.toInt(&ok);
    if (!ok) {
        ListMultiLangMsgDlg("Coloana pivot eronata:#" + fieldName, "Eroare",
                            ui::DialogKind::Warning);
        return fieldName;
    }
    if (n < 1 || n > PivotFields.size()) return fieldName;
    return PlainCombination(PivotFields[n - 1]) + (PivotData.size() > 1 ? suffix : QString());
}

bool TQormLista::NuEPiv(const QString& s) const {
    for (const auto* list : {&PivotData, &PivotCols})
        for (const auto& e : *list)
            if (s == e.Name.toUpper()) return false;
    return true;
}

void TQormLista::PivotStep(bool forConfigChanged) {
    TInitDB2Var& v = InitDB2Var;
    const QString raw = FTmpTable();
    const QString pivot = raw + "PIV";
    for (const auto* list : {&PivotCols, &PivotData})
        for (const auto& e : *list)
            for (QString* s : {&v.cols, &v.SuplimentCols, &v.sumcols, &v.groupcols, &v.sortcols,
                               &v.grsortcols, &v.soldcols, &v.resetsoldcols})
                CurataCamp(e.Name, *s);
    QString aggregates, data;
    for (const auto& d : PivotData) {
        if (!aggregates.isEmpty()) aggregates += ",";
        aggregates += PivotAggFunction(d) + "(" + d.Name + ") AS " + LabelOf(d);
        v.cols += "," + d.Name;
        data += "," + d.Name;
    }
    v.cols += "," + v.sCols;
    v.cols += v.PivCols + "," + v.PivTotCols;
    if (forConfigChanged) DropTmptable(pivot);

    QStringList keyList;
    TQormLGrid* g = FGrid;
    for (const QString& column : v.BrutCols.split(',', Qt::SkipEmptyParts)) {
        const QString c = column.toUpper();
        bool key = c == "NAV_CODDOC" || c == "NAV_TIPDOC" || c == "CUST_LISTID" ||
                   c == "ROWHEIGHT" || c == "COLOR" || c == "UNITAR";
        if (!key && g) {
            for (const auto& col : g->VisibleCols()) key = key || col->FieldName.toUpper() == c;
            for (const auto& grp : g->Groups()) key = key || grp->FieldName.toUpper() == c;
        }
        if (key) keyList << c;
    }
    const QString k = keyList.join(',');
    const QString select = k + data + "," + v.sCols;
    QString q;
    if (TemporarDepozitatBrut) {
        q = "select * from " + raw;
        if (!v.PivTotCalc.isEmpty()) q = "Select " + k + " from (" + q + ") X";
        q = "Insert into " + pivot + " \r" + "(" + k + ") " + q + " ";
    } else if (db::IsPostgreSQL) {
        const QStringList names = v.sCols.split(',');
        QStringList items;
        for (int n = 1; n <= PivotFields.size(); ++n) {
            const QStringList values = PivotFields[n - 1].split(',');
            QStringList conditions;
            for (int i = 0; i < qMin(names.size(), values.size()); ++i)
                conditions << names[i] + " = " + values[i];
            const QString condition = conditions.join(" AND ");
            for (const auto& d : PivotData) {
                const QString f = PivotAggFunction(d);
                QString e = f == "STRING_AGG"
                                ? f + "(CASE WHEN " + condition + " THEN " + d.Name +
                                      "::text END, ', ')"
                                : f + "(CASE WHEN " + condition + " THEN " + d.Name + " END)";
                items << "  " + e + " AS X" + Number3(n) + "_" + LabelOf(d);
            }
        }
        q = "SELECT " + k + "," + "\r" + items.join(",\r") + "\r" + "FROM " + raw + "\r" +
            "GROUP BY " + k;
        if (!v.PivTotCalc.isEmpty()) {
            q = "SELECT " + k + v.PivCols + "," + v.PivTotCalc + "\r" + "FROM (" + q + ") X";
            q = "INSERT INTO " + pivot + " (" + k + v.PivCols + "," + v.PivTotCols + ") " + "\r" +
                q;
        } else {
            q = "INSERT INTO " + pivot + " (" + k + v.PivCols + ") " + "\r" + q;
        }
    } else {
        q = "select * from (select " + select + " from " + raw + ") pivot( " + aggregates + "\r" +
            "for (" + v.sCols + ") in  (" + v.sColVals + "))\r";
        if (!v.PivTotCalc.isEmpty()) {
            q = "Select " + k + v.PivCols + "," + v.PivTotCalc + " from (" + q + ") X";
            q = "Insert into " + pivot + " \r" + "(" + k + v.PivCols + "," + v.PivTotCols + ") " +
                q + " ";
        } else {
            q = "Insert into " + pivot + " \r" + "(" + k + v.PivCols + ") " + q + " ";
        }
    }
    GeneratePIV(q, raw);
    FTmpTableOld = raw;
    Internal_FTmpTable = pivot;
}

void TQormLista::GeneratePIV(const QString& cmd, const QString& tbl) {
    db::TQormSQLConnection* c = Connection();
    const QString user = db::GetVS_sUser(c);
    if (JobConfigMode) {
        auto q = [](const QString& s) { return "'" + QString(s).replace('\'', "''") + "'"; };
        ExecSQLConfig("EXECUTE IMMEDIATE PKG_LIST_STRUCT.GeneratePIV(" + q(tbl) + "," + q(cmd) +
                      "," + q(user) + ")");
        return;
    }
    ui::TraceMsg("PIVOTARE: ", cmd);
    QString text = cmd;
    text.replace("<owner>", c->Admin(), Qt::CaseInsensitive);
    db::TQormDBStoredProc& sp = NewFSP("PKG_LIST_STRUCT.GeneratePIV");
    sp.GetParams()[1].SetAsString(tbl);
    sp.GetParams()[2].SetAsString(text);
    sp.GetParams()[3].SetAsString(user);
    sp.ExecProc();
}

void TQormLista::ResetPivotData(int piv) {
    db::TQormDBStoredProc& sp = NewFSP("QORMADMIN.PKG_LIST_UTILS.ResetPivotData");
    sp.GetParams()[1].SetAsInteger(piv);
    sp.GetParams()[2].SetAsLargeInt(FID);
    sp.GetParams()[3].SetAsLargeInt(FVer);
    sp.ExecProc();
}

}  // namespace qox::lists
