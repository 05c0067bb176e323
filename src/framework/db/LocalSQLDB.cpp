#include "framework/db/LocalSQLDB.h"

namespace qox::db {
namespace {

struct LocalView {
    const char* name;
    const char* caption;
    const char* table;
    const char* sql;
    std::vector<std::pair<const char*, const char*>> columns;  // field, title ("" = the field)
};

const std::vector<LocalView>& LocalViews() {
    static const std::vector<LocalView> views = {
        {"VServiciiFanCour",
         "Servicii",
         "FanCourServicii",
         "SELECT * FROM FanCourServicii",
         {{"TipServiciu", "Tip serviciu"}}},
        {"VPlataExpeditieFanCour",
         "Plata expeditie",
         "FanCourPlataExpeditie",
         "SELECT * FROM FanCourPlataExpeditie ",
         {{"PlataExpeditie", "Plata expeditiei"}}},
        {"VLocalitFanCour",
         "Localitati",
         "FanCourLocalit",
         "SELECT * FROM FanCourLocalit ",
         {{"Denumire", "Localitate"}, {"Judet", ""}, {"ID", ""}}},
        {"VJudeteFanCour",
         "Judete",
         "FanCourJudete",
         "SELECT * FROM FanCourJudete ",
         {{"Judet", ""}}},
        {"VJudeteUrgentCargus",
         "Judete",
         "UrgentCargusJudete",
         "SELECT * FROM UrgentCargusJudete ",
         {{"Name", "Judet"}, {"CountyID", "ID"}}},
        {"VLocalitUrgentCargus",
         "Localitati",
         "UrgentCargusLocalit",
         "SELECT * FROM UrgentCargusLocalit ",
         {{"Name", "Localitate"}, {"LocalityID", "ID"}}},
        {"VCT_UtilityServices",
         "Furnizori servicii ",
         "CT_UtilityServices",
         "SELECT * FROM CT_UtilityServices order by service_supplier",
         {{"service_supplier", "Furnizor"},
          {"service_name", "Serviciu"},
          {"service_type", "Tip serviciu"}}},
        {"VJudeteDragonStar",
         "Judete",
         "DragonStarJudete",
         "SELECT * FROM DragonStarJudete ",
         {{"Judet", ""}, {"Simbol", ""}}},
        {"VLocalitDragonStar",
         "Localitati",
         "DragonStarLocalit",
         "SELECT * FROM DragonStarLocalit ",
         {{"Denumire", "Localitatte"}}},
        {"VJudetePOSTIS",
         "Judete",
         "POSTISJudete",
         "SELECT * FROM POSTISJudete ",
         {{"Name", "Denumire"}, {"ID", ""}}},
        {"VLocalitPOSTIS",
         "Localitati",
         "POSTISLocalit",
         "SELECT * FROM POSTISLocalit ",
         {{"Name", "Denumire"}, {"ID", ""}}},
        {"VTariPostis",
         "Tari",
         "POSTISTari",
         "SELECT * FROM POSTISTari ",
         {{"Name", "Denumire"}, {"ID", ""}}},
        {"VCodPostalPOSTIS",
         "Tari",
         "POSTISCodPostal",
         "SELECT * FROM POSTISCodPostal ",
         {{"Strada", ""}, {"CodPostal", ""}}},
        {"VInnoshipCurieri",
         "Curieri",
         "InnoShipCurieri",
         "SELECT * FROM InnoshipCurieri ",
         {{"Courier", "Denumire"}}},
        {"VInnoshipJudete",
         "Judete",
         "InnoshipJudete",
         "SELECT * FROM InnoshipJudete ",
         {{"name", "Denumire"}}},
        {"VInnoshipLocalit",
         "Localitati",
         "InnoshipLocalit",
         "SELECT * FROM InnoshipLocalit ",
         {{"Name", "Denumire"}, {"ID", ""}}},
        {"VInsideTelecomCalls",
         "Apeluri in curs",
         "InsideTelecomCalls",
         "SELECT * FROM InsideTelecomCalls ",
         {{"Number", "Numar"},
          {"StartTime", "Ora apel"},
          {"CineSuna", "Apelant"},
          {"DenPart", "Client"}}},
        {"VQoxDocEchiv",
         "Document echivalent din Qox",
         "QoxDocEchiv",
         "SELECT * FROM QoxDocEchiv ",
         {{"NrDoc", ""}, {"SeriaDoc", "Serie"}, {"DataDoc", ""}, {"ValDoc", "Valoare"}}},
        {"VAnalizeSiloz",
         "Valori analize",
         "AnalizeSiloz",
         "SELECT * FROM AnalizeSiloz ",
         {{"ID", ""},
          {"Device", ""},
          {"Ora", ""},
          {"Umiditate", ""},
          {"HL", ""},
          {"Temperatura", ""},
          {"Proteina", ""},
          {"Gluten", ""}}},
        {"VServiciiDPD",
         "Servicii",
         "DPDServicii",
         "SELECT * FROM DPDServicii",
         {{"Name", "Tip serviciu"}}},
        {"VPlataExpeditieDPD",
         "Plata expeditie",
         "DPDPlataExpeditie",
         "SELECT * FROM DPDPlataExpeditie ",
         {{"PlataExpeditie", "Plata expeditiei"}}},
        {"VLocalitDPD",
         "Localitati",
         "DPDLocalit",
         "SELECT * FROM DPDLocalit ",
         {{"Denumire", ""}, {"Judet", ""}, {"ID", ""}}},
        {"VSameDayPunctRidicare",
         "Puncte ridicare",
         "SameDayPunctRidicare",
         "SELECT * FROM SameDayPunctRidicare ",
         {{"ID", ""}, {"Name", "Nume punct ridicare"}}},
        {"VSameDayJudete",
         "Judete",
         "SameDayJudete",
         "SELECT * FROM SameDayJudete ",
         {{"Name", "Denumire"}, {"ID", ""}}},
        {"VSameDayLocalit",
         "Localitati",
         "SameDayLocalit",
         "SELECT * FROM SameDayLocalit ",
         {{"Name", "Denumire"}, {"Judet", ""}, {"ID", ""}}},
        {"V_Imp_Cmd_Baza",
         "Comenzi",
         "Imp_Cmd_Baza",
         "SELECT * FROM Imp_Cmd_Baza",
         {{"NRDOC", "NrDoc"}, {"DATADOC", "DataDoc"}, {"CLIENT", "Client"}, {"OBS", "Observatii"}}},
        {"V_Imp_Transf_Baza",
         "Transferuri ",
         "Imp_Transf_Baza",
         "SELECT * FROM Imp_Transf_Baza",
         {{"NRDOC", "NrDoc"}, {"DATADOC", "DataDoc"}, {"CLIENT", "Client"}, {"OBS", "Observatii"}}},
    };
    return views;
}

}  // namespace

TQormDBLocalDataView::TQormDBLocalDataView(data::SqliteDatabase& database, data::MemTable& table,
                                           const QString& tableName, const QString& sql)
    : database_(database), table_(table), tableName_(tableName), sql_(sql), props_(*this, *this) {}

TQormDBLocalDataView::~TQormDBLocalDataView() {
    try {
        props_.SetAllocated(false);
    } catch (...) {
    }
}

bool TQormDBLocalDataView::MoveToPK(qint64 code) {
    const bool found = Active() && FieldCount() > 0 && Locate(Fields(0).FieldName(), code);
    if (!found && Active()) First();
    return found;
}

void TQormDBLocalDataView::InternalOpen() {
    if (!database_.Connected()) database_.Open();
    for (const QString& name : database_.TableNames()) database_.DropTable(name);
    if (table_.Active()) database_.LoadTable(table_, tableName_);
    data::MemTable rows;
    database_.Query(sql_, rows);
    AttachStore(rows.Store());
}

TLocalSqlViewInfo::TLocalSqlViewInfo(TDBLocalSql& module, const QString& tableName,
                                     const QString& sql)
    : TQormDBDataViewInfo(&module), module_(module), tableName_(tableName), sql_(sql) {}

data::DataSet* TLocalSqlViewInfo::CreateView(int ident) {
    data::MemTable* table = module_.Table(tableName_);
    if (!table) return nullptr;
    auto view =
        std::make_unique<TQormDBLocalDataView>(module_.SqlLitConnection, *table, tableName_, sql_);
    view->Tag = ident;
    view->GetProps().SetInfo(this);
    module_.Tag = ident;
    return view.release();
}

TDBLocalSql::TDBLocalSql() {
    Name = "DBLocalSql";
    SqlLitConnection.Open();
    for (const LocalView& v : LocalViews()) tables_[v.table] = std::make_unique<data::MemTable>();
    tables_["TransilvaniaLocalit"] = std::make_unique<data::MemTable>();
    for (auto& [name, table] : tables_) table->SetName(name);
    for (const LocalView& v : LocalViews()) {
        auto& info = Add(std::make_unique<TLocalSqlViewInfo>(*this, v.table, v.sql), v.name);
        info.SetCaption(QString::fromUtf8(v.caption));
        info.PermissionName = QStringLiteral("TARI");
        info.SQL = QStringLiteral("<owner>.NTARI");
        for (const auto& [field, title] : v.columns)
            info.Columns.push_back(TQormDBColumn{field, title});
        views_[v.name] = &info;
    }
}

TDBLocalSql::~TDBLocalSql() {
    SqlLitConnection.Close();
}

data::MemTable* TDBLocalSql::Table(const QString& name) const {
    auto it = tables_.find(name);
    return it == tables_.end() ? nullptr : it->second.get();
}

TLocalSqlViewInfo* TDBLocalSql::View(const QString& name) const {
    auto it = views_.find(name);
    return it == views_.end() ? nullptr : it->second;
}

}  // namespace qox::db
