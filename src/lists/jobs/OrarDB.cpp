#include "lists/jobs/OrarDB.h"

#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "framework/db/TableHelpers.h"
#include "framework/session/ServerCall.h"
#include "platform/ui/Dialogs.h"

#include <QDateTime>

namespace qox::lists {

namespace {

void Eroare(const QString& text) {
    ui::MultiLangMsgDlg(text, QString(), ui::DialogKind::Error, ui::TextAlignment::Center,
                        ui::DialogButton::Ok, ui::DialogButton::Ok);
}

db::TQormDBDataViewInfo& ViewOrar(db::TQormDBModule& module, const QString& name,
                                  db::TQormDBMasterTable* table, int width, int height,
                                  std::vector<db::TQormDBColumn> columns) {
    db::TQormDBDataViewInfo& v = module.Add<db::TQormDBDataViewInfo>(name);
    v.SetCaption(QStringLiteral("Orare"));
    v.Width = width;
    v.Height = height;
    v.Columns = std::move(columns);
    v.Package = QStringLiteral("PKG_ORAR");
    v.Table = table;
    v.ViewMode = db::TQormDBViewMode::vmQuery;
    v.SQL = QStringLiteral("select * from <owner>.v_orar");
    v.PermissionName = QStringLiteral("ORAR");
    return v;
}

}  // namespace

TOrarDB::TOrarDB() {
    Name = QStringLiteral("OrarDB");
    Orar = &Add<db::TQormDBMasterTable>(QStringLiteral("Orar"));
    Orar->SetTableName(QStringLiteral("TMP_ORAR"));
    Orar->UpdateOptions().KeyFields = QStringLiteral("CODORAR");
    Orar->OnNewRecord = [this](data::DataSet& d) { OrarNewRecord(d); };
    Orar->OnValidatePost = [this](db::TQormDBMasterTable& t, bool& can) { OrarValidatePost(t, can); };
    ViewMareOrar = &ViewOrar(*this, QStringLiteral("ViewMareOrar"), Orar, 728, 400,
                             {{QStringLiteral("DENUMIRE"), QStringLiteral("Denumire orar"), 251},
                              {QStringLiteral("OBS"), QStringLiteral("Observatii"), 352},
                              {QStringLiteral("EXPIRAT"), QStringLiteral("Expirat")}});
    ViewMareOrar->EditOnDblClick = true;
    ViewMareOrar->Detailed = true;
    ViewMareOrar->EditMode = db::eoAdd | db::eoView | db::eoEdit | db::eoDelete;
    ViewMicOrar = &ViewOrar(*this, QStringLiteral("ViewMicOrar"), Orar, 500, 300,
                            {{QStringLiteral("DENUMIRE"), QStringLiteral("Denumire orar"), 178},
                             {QStringLiteral("OBS"), QStringLiteral("Observatii"), 229},
                             {QStringLiteral("EXPIRAT"), QStringLiteral("Expirat")}});
    ViewMicOrar->GetViewClosed = true;
    ViewMicOrar->InfoDecodeTable = QStringLiteral("ORAR");
    ViewMicOrar->PersistanceEnabled = true;
    ViewMicOrar->DecodeFromServerObj = true;
    ViewMicOrar->OnChoose = [this](QChar& key, data::DataSet& view, bool& can) {
        ViewMicOrarChoose(key, view, can);
    };
}

void TOrarDB::OrarNewRecord(data::DataSet& orar) {
    const QTime now = QTime::currentTime();
    orar.FieldByName(QStringLiteral("REPETARE")).SetAsInteger(0);
    orar.FieldByName(QStringLiteral("ORA")).SetAsInteger(now.hour());
    orar.FieldByName(QStringLiteral("MIN")).SetAsInteger(now.minute());
    orar.FieldByName(QStringLiteral("INTERVAL")).SetAsInteger(1);
    NewRecord = true;
}

void TOrarDB::OrarValidatePost(db::TQormDBMasterTable& orar, bool& canPost) {
    data::Field& denumire = orar.FieldByName(QStringLiteral("DENUMIRE"));
    if (!db::IsPostgreSQL && !db::CheckFieldStr(denumire, QString(), QStringLiteral("Completati denumirea"))) {
        canPost = false;
        return;
    }
    const data::Field& interval = orar.FieldByName(QStringLiteral("INTERVAL"));
    const qint64 n = interval.IsNull() ? 0 : interval.AsLargeInt();
    if (n < IntervalMinim || n > IntervalMaxim) {
        Eroare(QStringLiteral("Intervalul de repetare trebuie sa fie intre %1 si %2  !")
                   .arg(IntervalMinim)
                   .arg(IntervalMaxim));
        canPost = false;
        return;
    }
    const data::Field& start = orar.FieldByName(QStringLiteral("DATA_START"));
    const data::Field& fin = orar.FieldByName(QStringLiteral("DATA_FIN"));
    const int repetare = orar.FieldByName(QStringLiteral("REPETARE")).AsInteger();
    if (!start.IsNull() && !fin.IsNull() && fin.AsDateTime().date() < start.AsDateTime().date() &&
        repetare > 0) {
        Eroare(QStringLiteral("Data de inceput este mai mare decat data de sfarsit !"));
        canPost = false;
        return;
    }
    CheckFrecventa(repetare, canPost);
    if (!canPost) return;
    if (!db::IsPostgreSQL && NewRecord && !TestDenumireOrar(denumire.AsString())) {
        canPost = false;
        return;
    }
    NewRecord = false;
}

void TOrarDB::CheckFrecventa(int frecventa, bool& canPost) {
    canPost = true;
    const QDate start = Orar->FieldByName(QStringLiteral("DATA_START")).AsDateTime().date();
    const QDate fin = Orar->FieldByName(QStringLiteral("DATA_FIN")).AsDateTime().date();
    QString message;
    switch (frecventa) {
        case 1:
            if (qAbs(start.daysTo(fin)) < 1)
                message = QStringLiteral("Datele alese nu reprezinta interval de o zi");
            break;
        case 2:
            if (qAbs(start.daysTo(fin)) / 7 < 1)
                message = QStringLiteral("Datele alese nu reprezinta interval de o saptamana ! !");
            break;
        case 3:
            if (start.addMonths(1) > fin)
                message = QStringLiteral("Datele alese nu reprezinta interval de o luna ! !");
            break;
        case 4: {
            const QDateTime end(fin, QTime(Orar->FieldByName(QStringLiteral("ORA")).AsInteger(),
                                           Orar->FieldByName(QStringLiteral("MIN")).AsInteger()));
            if (end < QDateTime::currentDateTime())
                message = QStringLiteral(
                    "Nu exista interval valabil de repetare conform optiunilor alese");
            break;
        }
        default:
            break;
    }
    if (message.isEmpty()) return;
    Eroare(message);
    canPost = false;
}

bool TOrarDB::TestDenumireOrar(const QString& name) {
    const QChar first = name.isEmpty() ? QChar() : name.at(0);
    if (!((first >= QLatin1Char('A') && first <= QLatin1Char('Z')) ||
          (first >= QLatin1Char('a') && first <= QLatin1Char('z')))) {
        Eroare(QStringLiteral("Denumirea trebuie sa inceapa cu o litera"));
        return false;
    }
    for (const QChar c : QStringLiteral(" ?!#%.,><@$^&*"))
        if (name.contains(c)) {
            Eroare(QStringLiteral("Denumirea nu poate contine caracte speciala sau spatii !"));
            return false;
        }
    const QString message =
        QStringLiteral("Denumirea invalida # Exista un obiect cu aceasta denumire [%1] !");
    db::TQormSQLConnection& app = session::ConnectionOrApp(nullptr);
    if (name.trimmed().toUpper() == app.Admin().trimmed().toUpper()) {
        Eroare(message.arg(app.Admin().trimmed().toUpper()));
        return false;
    }
    session::TServerCall call(&app, QStringLiteral("PKG_ALERTE.TEST_DEN"),
                              session::TServerCall::Function);
    call.Text(1, name).Exec();
    if (call.P(0).IsNull() || call.P(0).AsLargeInt() != 1) {
        Eroare(message.arg(call.P(2).IsNull() ? QString() : call.P(2).AsString().toUpper()));
        return false;
    }
    return true;
}

void TOrarDB::ViewMicOrarChoose(QChar&, data::DataSet& view, bool& canChoose) {
    const data::Field* expirat = view.FindField(QStringLiteral("EXPIRAT"));
    if (expirat && expirat->AsString() != QLatin1String("NU")) {
        Eroare(QStringLiteral("Nu poti selecta un orar expirat !"));
        canChoose = false;
    }
}

int CuloareOrar(const QString& expirat) {
    return expirat == QLatin1String("NU") ? 8438396 : 7316733;
}

QString ZileSaptamana(const std::array<bool, 7>& zile) {
    static const char* const nume[] = {"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"};
    QStringList chosen;
    for (int i = 0; i < 7; ++i)
        if (zile[size_t(i)]) chosen << QLatin1String(nume[i]);
    return chosen.join(QLatin1Char(','));
}

QString ZileLuna(const std::array<bool, 31>& zile, bool ultimaZi) {
    QStringList chosen;
    if (ultimaZi) chosen << QStringLiteral("-1");
    for (int i = 0; i < 31; ++i)
        if (zile[size_t(i)]) chosen << QString::number(i + 1);
    return chosen.join(QLatin1Char(','));
}

}  // namespace qox::lists
