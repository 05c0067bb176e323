// Parameters of a list (named texts, pivot lists, the connection's session parameters) and its
// declared columns with the remembered widths of text columns.
#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormDBStoredProc.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "lists/JobParams.h"
#include "lists/QormLGrid.h"
#include "lists/QormLista.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/DateTimeFormat.h"
#include "platform/rtl/IniFile.h"

#include <QRegularExpression>

namespace qox::lists {

// ---------------------------------------------------------------- parameters

void TQormLista::ClearParams() {
    ParmNames.clear();
    ParmValues.clear();
    // While a job line is configured, the server stores the list's work tables for the line.
    if (RecordingJobParams)
        if (db::TQormSQLConnection* c = Connection())
            SaveJobTmpValues(*c, RecordingJobSubunit, RecordingJobCode);
}

void TQormLista::AddParam(const QString& name, const QString& value) {
    const QString key = name.trimmed().toUpper();
    int i = ParmNames.indexOf(key);
    if (i >= 0) {
        ParmNames.removeAt(i);
        ParmValues.removeAt(i);
    }
    ParmNames << key;
    ParmValues << value;
}

QString TQormLista::ParamValue(const QString& name) const {
    int i = ParmNames.indexOf(name.trimmed().toUpper());
    return i < 0 ? QString() : ParmValues.value(i);
}

void TQormLista::GetParamNewVersion() {
    db::TQormSQLConnection* c = FSP ? FSP->SqlConnection() : Connection();
    db::TQormDBSQLTable q(c);
    if (db::IsPostgreSQL) {
        q.SetSQL("SELECT DENUMIRE, VALOARE FROM TMP_LIST_PARAMS ORDER BY IDX ");
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            AddParam(q.Fields(0).AsString(), q.Fields(1).AsString());
        return;
    }
    NewFSP("PKG_list_Struct.GET_PARAM").Open();
    for (FSP->First(); !FSP->Eof(); FSP->Next())
        AddParam(FSP->FieldByName("DENUMIRE").AsString(), FSP->FieldByName("VALOARE").AsString());
}

void TQormLista::AddPivotData(const QString& value, data::DataSet& listPivot) {
    std::erase_if(PivotData, [&](const TPivotEntry& e) { return e.Name == value; });
    PivotData.push_back({value,
                         {listPivot.FieldByName("AggFunct").AsString(),
                          listPivot.FieldByName("Presc").AsString(),
                          listPivot.FieldByName("TipCol").AsString()}});
}

void TQormLista::AddPivotCols(const QString& value, qint64 cod, data::DataSet& listPivot1) {
    std::erase_if(PivotCols, [&](const TPivotEntry& e) { return e.Name == value; });
    QStringList values;
    listPivot1.SetFilter("CodListPivot = " + QString::number(cod));
    listPivot1.SetFiltered(true);
    for (listPivot1.First(); !listPivot1.Eof(); listPivot1.Next()) {
        QString v = listPivot1.FieldByName("Valoare").AsString();
        if (!values.contains(v)) values << v;
    }
    listPivot1.SetFiltered(false);
    PivotCols.push_back({value, values});
}

void TQormLista::Initializare_Qo_Params() {
    db::TQormSQLConnection* c = Connection();
    if (!c) return;
    const db::TVariabileSesiune& vs = c->VS;
    QStringList& p = c->Qo_Params;
    p.clear();
    auto text = [&](const char* name, const QString& v) {
        p << QString("<%1>=%2").arg(QLatin1String(name), v.isEmpty() || v == "0" ? "?" : v);
    };
    text("Qo_Proiect", vs.Qo_Proiect);
    text("Qo_Beneficiar", vs.Qo_Beneficiar);
    text("Qo_Domeniu", vs.Qo_Domeniu);
    text("Qo_Tip", vs.Qo_Tip);
    text("Qo_Executant", vs.Qo_Executant);
    text("Qo_Problema", vs.Qo_Problema);
    p << "<Qo_Termen>=" +
             (vs.Qo_Termen == 0 ? QStringLiteral("?") : rtl::DateToStr(rtl::SerialToDate(vs.Qo_Termen)));
    auto number = [&](const char* name, qint64 v) {
        p << QString("<%1>=%2").arg(QLatin1String(name)).arg(v);
    };
    number("Qo_AGENDA", vs.Qo_AGENDA);
    number("Qo_Part", vs.Qo_Part);
    number("Qo_Contact", vs.Qo_Contact);
    number("Qo_Pers", vs.Qo_Pers);
    number("Qo_Subunit", vs.Qo_Subunit);
    number("Qo_Gest", vs.Qo_Gest);
    number("Qo_CodDoc", vs.Qo_CodDoc);
    number("Qo_TipDoc", vs.Qo_TipDoc);
}

// ---------------------------------------------------------------- declared columns

void TQormLista::AddField(const QString& nume, const QString& disp, data::FieldType tip, int len,
                          TQormListColumnTypes tipcol, int aTag, const QString& codefieldname) {
    const QString key = nume.toUpper();
    int i = FFields.IndexOf(key);
    if (i >= 0) FFields.Delete(i);
    int width = len;
    if (tip == data::FieldType::String && FieldsIniFile)
        width = qMax(len, FieldsIniFile->ReadInteger("STRINGS", nume, len));
    auto f = std::make_unique<TQormListField>();
    f->Name = nume;
    f->DisplayName = disp;
    f->FieldType = tip;
    f->FieldLen = width;
    f->DateField = tip == data::FieldType::TimeStamp;
    using data::FieldType;
    f->NumericField = tip == FieldType::SmallInt || tip == FieldType::Integer ||
                      tip == FieldType::Word || tip == FieldType::Float ||
                      tip == FieldType::Bcd || tip == FieldType::FMTBcd;
    f->ColumnType = tipcol;
    f->Tag = aTag;
    f->CodeFieldName = codefieldname;
    FFields.Append(std::move(f));
}

void TQormLista::DelField(const QString& nume) {
    int i = FFields.IndexOf(nume);
    if (i >= 0) FFields.Delete(i);
}

namespace {

// A row of TMP_DINAMIC_COLS or JOB_DINAMIC_COLS as a declaration.
void DeclareDynamicColumn(TQormLista& l, data::DataSet& row) {
    int ftype = row.FieldByName("FTYPE").IsNull() ? 0 : row.FieldByName("FTYPE").AsInteger();
    data::FieldType t = ftype == 1   ? data::FieldType::TimeStamp
                        : ftype == 2 ? data::FieldType::String
                                     : data::FieldType::Bcd;
    int width = ftype == 2 ? row.FieldByName("FSIZE").AsInteger() : 0;
    l.AddField(row.FieldByName("FIELDNAME").AsString(), row.FieldByName("Display").AsString(), t,
               width, {TQormListColumnType::ctStandard}, 0, {});
}

}  // namespace

void TQormLista::AddFieldFromTmpDinamicCols(db::TQormSQLConnection& connection) {
    db::TQormDBSQLTable q(&connection);
    q.SetSQL(
        "SELECT FIELDNAME, Display, IndexLocal, FTYPE, FSIZE FROM TMP_DINAMIC_COLS ORDER BY "
        "INDEXLOCAL");
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) DeclareDynamicColumn(*this, q);
}

void TQormLista::GetDinamicColls(const QString& aTable) {
    CateDinamice = 0;
    try {
        if (CuColDinamice) {
            QString source = QStringLiteral("TMP_DINAMIC_COLS"), condition;
            QVariant key;
            if (TemporarDepozitatBrut) {
                source = QStringLiteral("JOB_DINAMIC_COLS");
                const QString schema = Connection()->Admin().toUpper();
                const QString upper = aTable.toUpper();
                key = upper.startsWith("JLST") && !upper.startsWith(schema) ? upper
                                                                            : JCL_CodJob1.toUpper();
                condition = " WHERE UPPER(tableName) = :T";
            }
            db::TQormDBSQLTable q(Connection());
            q.SetSQL("SELECT FIELDNAME, Display, IndexLocal, FTYPE, FSIZE FROM " + source +
                     condition + " ORDER BY INDEXLOCAL");
            if (!condition.isEmpty()) q.ParamByName("T").SetValue(key);
            q.Open();
            CateDinamice = q.RecordCount();
            for (q.First(); !q.Eof(); q.Next()) {
                DeclareDynamicColumn(*this, q);
                QString name = q.FieldByName("FIELDNAME").AsString().toUpper();
                DinamicColls << name + "=" + q.FieldByName("Display").AsString().toUpper();
                QString root;
                for (QChar ch : name)
                    if (ch >= 'A' && ch <= 'Z') root += ch;
                bool known = false;
                for (const auto& r : DinamicRoots) known = known || r.first == root;
                if (!known) DinamicRoots.emplace_back(root, 1);
            }
        }
        CateDinamice = DinamicRoots.empty() ? 2 : CateDinamice / int(DinamicRoots.size()) + 2;
        for (const auto& [root, marker] : DinamicRoots) {
            CheckDinamicColls(root, CateDinamice);
            if (DinamicColls.contains(root + "0")) PosibleDinamicColls << root + "0";
            for (int i = 1; i <= 1000; ++i) PosibleDinamicColls << root + QString::number(i);
        }
    } catch (const std::exception&) {
        // A list whose dynamic columns cannot be read runs without them.
    }
}

void TQormLista::SyncUserColumnSizes() {
    FieldsIniFile = std::make_unique<rtl::IniFile>(rtl::OpenMemIniFile("QoxList_" + QString::number(FID)));
    db::TQormSQLConnection* c = Connection();
    if (!c) return;
    QMap<QString, int> fileLines;  // the file's columns not met in the table
    for (const auto& [key, value] : FieldsIniFile->ReadSectionValues("Strings"))
        fileLines[key.toUpper()] = value.toInt();
    try {
        db::TQormDBSQLTable q(c);
        q.SetSQL("SELECT * FROM QORMADMIN.LISTUSERCOLS WHERE ListVer = -1 and ListID = " +
                 QString::number(FID));
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            QString column = q.FieldByName("COLUMNNAME").AsString();
            int size = q.FieldByName("FIELDSIZE").AsInteger();
            int file = FieldsIniFile->ReadInteger("Strings", column, -1);
            if (file > size)
                SaveUserColumnSize(c, FID, column, file);
            else if (size > file)
                FieldsIniFile->WriteInteger("Strings", column, size);
            fileLines.remove(column.toUpper());
        }
    } catch (const std::exception&) {
        return;
    }
    for (auto it = fileLines.begin(); it != fileLines.end(); ++it)
        SaveUserColumnSize(c, FID, it.key(), it.value());
}

bool TQormLista::CheckIsFieldSizeErr(const QString& s) {
    const QString u = s.toUpper();
    QString column;
    bool numberOk = false;
    int number = 0;
    if (u.contains("ORA-12899") && u.contains("ORA-06512")) {
        QString schema = Connection() ? Connection()->Admin().toUpper() : QString();
        int p = schema.isEmpty() ? -1 : u.indexOf(schema);
        if (p < 0) return true;
        QString t = u.mid(p + schema.size() + 2);
        p = t.indexOf("\".\"");
        if (p < 0) return true;
        t = t.mid(p + 3);
        p = t.indexOf('"');
        if (p < 0) return true;
        column = t.left(p);
        p = t.indexOf("REAL:");
        if (p < 0) return true;
        t = t.mid(p + 5);
        p = t.indexOf(',');
        if (p < 0) return true;
        number = t.left(p).remove(' ').toInt(&numberOk);
    } else if (u.contains("VALUE TOO LONG")) {
        // The PostgreSQL form. The server's own message names no column; the list packages'
        // fill helper adds the column and the sizes: value too long for column "C" of table
        // "T" (actual: n, maximum: m).
        static const QRegularExpression re(
            QStringLiteral("VALUE TOO LONG FOR COLUMN \"([^\"]+)\".*\\(ACTUAL: *(\\d+)"));
        auto m = re.match(u);
        if (!m.hasMatch()) return true;
        column = m.captured(1);
        number = m.captured(2).toInt(&numberOk);
    } else {
        return false;
    }
    if (numberOk) {
        SaveUserColumnSize(Connection(), FID, column, number);
        ListMultiLangMsgDlg("Am corectat automat eroarea.#Lanseaza lista din nou!", QString(),
                            ui::DialogKind::Information);
    }
    return true;
}

void TQormLista::SetLargeTableMode(bool value) {
    if (value == FLargeTableMode) return;
    FLargeTableMode = value;
    if (FGrid) FGrid->SetLargeTableMode(value);
}

}  // namespace qox::lists
