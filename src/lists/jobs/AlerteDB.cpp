#include "lists/jobs/AlerteDB.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "framework/db/TableHelpers.h"
#include "framework/db/VariabileSesiune.h"
#include "framework/session/ServerCall.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"

#include <limits>

namespace qox::lists {

namespace {

void Eroare(const QString& text) {
    ui::MultiLangMsgDlg(text, QString(), ui::DialogKind::Error, ui::TextAlignment::Center,
                        ui::DialogButton::Ok, ui::DialogButton::Ok);
}

// A value stored into a 32-bit field.
int Int32(qint64 value) {
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw Error(QStringLiteral("Range check error"));
    return int(value);
}

db::TQormDBDataViewInfo& View(db::TQormDBModule& module, const QString& name,
                              const QString& caption, db::TQormDBMasterTable* table,
                              const QString& sql, const QString& permission) {
    db::TQormDBDataViewInfo& v = module.Add<db::TQormDBDataViewInfo>(name);
    v.SetCaption(caption);
    v.Package = QStringLiteral("PKG_ALERTE");
    v.Table = table;
    v.ViewMode = db::TQormDBViewMode::vmQuery;
    v.SQL = sql;
    v.PermissionName = permission;
    v.GetViewClosed = true;
    return v;
}

}  // namespace

TDBAlerte::TDBAlerte() {
    Name = QStringLiteral("DBAlerte");
    DBMAlerte = &Add<db::TQormDBMasterTable>(QStringLiteral("DBMAlerte"));
    DBMAlerte->SetTableName(QStringLiteral("TMP_ALERTE"));
    DBMAlerte->UpdateOptions().KeyFields = QStringLiteral("CODALERTA");
    DBMAlerte->OnNewRecord = [this](data::DataSet& d) { DBMAlerteNewRecord(d); };
    DBMAlerte->BeforeNetEdit = [this](data::DataSet&) { DBMAlerteBeforeNetEdit(); };
    DBMAlerte->OnValidatePost = [this](db::TQormDBMasterTable& t, bool& can) {
        DBMAlerteValidatePost(t, can);
    };
    DBDAlerte0 = &Add<db::TQormDBDetailTable>(QStringLiteral("DBDAlerte0"));
    DBDAlerte0->SetTableName(QStringLiteral("TMP_ALERTE0"));
    DBDAlerte0->SetMasterTable(DBMAlerte);
    alerteSource_.SetDataSet(DBMAlerte);
    DBDAlerte0->SetMasterSource(&alerteSource_);
    DBDAlerte0->SetMasterFields(QStringLiteral("CODALERTA"));
    DBDAlerte0->SetIndexFieldNames(QStringLiteral("CODALERTA"));

    auto editable = [this](const QString& name, const QString& caption, const QString& permission,
                           std::vector<db::TQormDBColumn> columns) {
        db::TQormDBDataViewInfo& v =
            View(*this, name, caption, DBMAlerte, QStringLiteral("select * from <owner>.v_alerte"),
                 permission);
        v.Columns = std::move(columns);
        v.Detailed = true;
        v.EditMode = db::eoAdd | db::eoView | db::eoEdit | db::eoDelete;
        v.InfoDecodeTable = QStringLiteral("V_ALERTE");
        v.DecodeFromServerObj = true;
        v.OnCustomizeSqlText = [this](db::TQormDBDataViewInfo& view) { CustomizeAlerteSql(view); };
        return &v;
    };
    ViewMareAlerte = editable(QStringLiteral("ViewMareAlerte"), QStringLiteral("Alerte"),
                              QStringLiteral("ALERTE"),
                              {{QStringLiteral("DENUMIRE"), QStringLiteral("Denumire")},
                               {QStringLiteral("OBS"), QStringLiteral("Obs")},
                               {QStringLiteral("DENUMIRE_DEF"), QStringLiteral("Tip")},
                               {QStringLiteral("activ"), QStringLiteral("Activa")}});
    ViewMaredate = editable(QStringLiteral("ViewMaredate"),
                            QStringLiteral("Proceduri actualizare date"),
                            QStringLiteral("PROCACTDATE"),
                            {{QStringLiteral("DENUMIRE"), QString()},
                             {QStringLiteral("OBS"), QString()},
                             {QStringLiteral("DENUMIRE_DEF"), QStringLiteral("Tip")}});
    auto definitions = [this](const QString& name, const QString& caption, const QString& sql,
                              const QString& decode, const QString& permission) {
        db::TQormDBDataViewInfo& v = View(*this, name, caption, DBMAlerte, sql, permission);
        v.InfoDecodeTable = decode;
        v.PersistanceEnabled = true;
        v.EditMode = 0;
        return &v;
    };
    ViewAlerteDef = definitions(QStringLiteral("ViewAlerteDef"), QStringLiteral("Alerte implicite"),
                                QStringLiteral("select * from qormadmin.v_alerte_def"),
                                QStringLiteral("QORMADMIN.V_ALERTE_DEF"), QStringLiteral("ALERTE"));
    ViewAlerteDef->Columns = {{QStringLiteral("DENUMIRE"), QString()}};
    ViewProcDef = definitions(QStringLiteral("ViewProcDef"), QStringLiteral("Proceduri implicite"),
                              QStringLiteral("select * from QORMADMIN.V_PROC_ACT_DEF"),
                              QStringLiteral("QORMADMIN.V_PROC_ACT_DEF"),
                              QStringLiteral("PROCACTDATE"));
    ViewAlerteFDef = definitions(QStringLiteral("ViewAlerteFDef"), QStringLiteral("Alerte implicite"),
                                 QStringLiteral("select * from v_alerte_def"),
                                 QStringLiteral("V_ALERTE_DEF"), QStringLiteral("ALERTE"));
    ViewProcFDef = definitions(QStringLiteral("ViewProcFDef"),
                               QStringLiteral("Proceduri implicite"),
                               QStringLiteral("select * from <OWNER>.V_PROC_ACT_DEF"),
                               QStringLiteral("V_PROC_ACT_DEF"), QStringLiteral("PROCACTDATE"));
}

TDBAlerte::~TDBAlerte() {
    DBDAlerte0->SetMasterSource(nullptr);
}

void TDBAlerte::DBMAlerteNewRecord(data::DataSet& alerta) {
    alerta.FieldByName(QStringLiteral("SUBUNITATEA")).SetAsInteger(Int32(db::GetVS_Subunitate(SQLConnection())));
    alerta.FieldByName(QStringLiteral("TIPALERTA")).SetAsInteger(Tag);
    alerta.FieldByName(QStringLiteral("CODINTERN")).SetAsString(QStringLiteral("PKG_ALERTE.DO_ALERTA"));
    alerta.FieldByName(QStringLiteral("TIPEXPORT")).SetAsInteger(1);
    alerta.FieldByName(QStringLiteral("WEBSERVER")).SetAsInteger(1);
    alerta.FieldByName(QStringLiteral("USERID")).SetAsInteger(Int32(db::GetVS_UserID(SQLConnection())));
}

void TDBAlerte::DBMAlerteBeforeNetEdit() {
    const data::Field& activ = DBMAlerte->FieldByName(QStringLiteral("ACTIV"));
    EsteNoua = (activ.IsNull() || activ.AsInteger() == 0) ||
               DBMAlerte->FieldByName(QStringLiteral("DENUMIRE")).AsString().isEmpty();
}

void TDBAlerte::DBMAlerteValidatePost(db::TQormDBMasterTable& a, bool& canPost) {
    data::Field& denumire = a.FieldByName(QStringLiteral("DENUMIRE"));
    if (!db::CheckFieldStr(denumire, QString(), QStringLiteral("Introdu denumire"))) {
        canPost = false;
        return;
    }
    const data::Field& cod = a.FieldByName(QStringLiteral("CODALERTA"));
    const qint64 codAlerta = cod.IsNull() ? 0 : cod.AsLargeInt();
    db::TQormDBSQLTable same(SQLConnection());
    same.SetSQL(QStringLiteral("SELECT COUNT(*) FROM <OWNER>.ALERTE WHERE UPPER(DENUMIRE) = "
                               "UPPER(:DEN) AND CODALERTA <> :COD"));
    same.ParamByName(QStringLiteral("DEN")).SetAsString(denumire.AsString());
    same.ParamByName(QStringLiteral("COD")).SetAsLargeInt(codAlerta);
    same.Open();
    if (same.Fields(0).AsLargeInt() > 0) {
        Eroare(QStringLiteral("Ai introdus deja o alerta cu acest nume"));
        canPost = false;
        return;
    }
    if (!db::IsPostgreSQL && codAlerta < 1 && !TestDenumire(denumire.AsString())) {
        canPost = false;
        return;
    }
    if (!db::CheckFieldStr(a.FieldByName(QStringLiteral("OBS")), QString(),
                           QStringLiteral("Introdu explicatii")) ||
        !db::CheckFieldInt(a.FieldByName(QStringLiteral("CODORAR")), 0,
                           QStringLiteral("Selecteaza un orar"))) {
        canPost = false;
        return;
    }
    data::Field& titlu = a.FieldByName(QStringLiteral("TITLUXLS"));
    if (!titlu.IsNull()) titlu.SetAsString(NormalizeazaTitluXLS(titlu.AsString()));
    a.FieldByName(QStringLiteral("SQLCUSMS"))
        .SetAsInteger(a.FieldByName(QStringLiteral("SQL")).AsString().toUpper().contains(
                          QStringLiteral("SMSTO"))
                          ? 1
                          : 0);
    data::Field& user = a.FieldByName(QStringLiteral("USERID"));
    if (a.FieldByName(QStringLiteral("WEBSERVER")).AsInteger() == 1 &&
        (user.IsNull() || user.AsLargeInt() == 0))
        user.SetAsLargeInt(db::GetVS_UserID(SQLConnection()));
}

bool TDBAlerte::TestDenumire(const QString& name) {
    for (const QChar c : QStringLiteral(" ?!#%.,><@$^&*"))
        if (name.contains(c)) {
            Eroare(QStringLiteral("Denumirea nu poate contine caracte speciala sau spatii !"));
            return false;
        }
    session::TServerCall call(nullptr, QStringLiteral("PKG_ALERTE.TEST_DEN"),
                              session::TServerCall::Function);
    call.Text(1, name).Exec();
    if (!call.P(0).IsNull() && call.P(0).AsLargeInt() == 1) return true;
    const QString owner = call.P(2).IsNull() ? QString() : call.P(2).AsString().toUpper();
    Eroare(QStringLiteral("Denumirea invalida # Exista un obiect cu aceasta denumire [%1] !")
               .arg(owner + QLatin1Char('.') + name));
    return false;
}

void TDBAlerte::CustomizeAlerteSql(db::TQormDBDataViewInfo& view) {
    view.AreColoaneSuplimentare = true;
    view.SQLFiltered = false;
    QStringList lines;
    if (db::IsPostgreSQL)
        lines << QStringLiteral("select a.*, case when coalesce(pj.jobenabled, false) then 1 "
                                "else 0 end AS activ ");
    else
        lines << QStringLiteral("select a.*, DECODE(j.ENABLED, 'TRUE', 1, 0) AS activ ");
    lines << view.SuplimCols;
    if (db::IsPostgreSQL) {
        lines << QStringLiteral(" from alerte a ")
              << QStringLiteral("      left join pgagent.pga_job pj on pj.jobid = a.jobid");
    } else {
        lines << QStringLiteral(" from v_alerte a ")
              << QStringLiteral("      LEFT JOIN all_scheduler_jobs j ON UPPER(a.denumire) = "
                                "j.job_name and j.owner = upper(pkg_globals.getfirmaname)");
    }
    lines << view.SuplimJoins;
    lines << QStringLiteral(" where COALESCE(a.TipAlerta,0) = ") +
                 (&view == ViewMaredate ? QStringLiteral("1") : QStringLiteral("0"));
    view.SQL = lines.join(QLatin1Char('\n'));
}

QString NormalizeazaTitluXLS(const QString& titlu) {
    const qsizetype last = titlu.lastIndexOf(QLatin1Char('.'));
    QString extensie = last < 0 ? QString() : titlu.mid(last).toUpper();
    if (extensie == QLatin1String(".HTM")) extensie = QStringLiteral(".HTML");
    if (extensie != QLatin1String(".HTML")) extensie.clear();
    const qsizetype first = titlu.indexOf(QLatin1Char('.'));
    return (first < 0 ? titlu : titlu.left(first)) + extensie;
}

}  // namespace qox::lists
