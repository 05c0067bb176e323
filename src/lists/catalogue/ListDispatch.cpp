#include "lists/catalogue/ListDispatch.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "lists/QormLista.h"
#include "lists/catalogue/ListDefinition.h"
#include "lists/catalogue/PeriodText.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Trace.h"

#include <QHash>

namespace qox::lists::catalogue {
namespace {

// The module codes by list id, as ranges of ids; every other id is "@".
struct ModuleIds {
    const char* Code;
    const char* Ids;
};
const ModuleIds kModules[] = {
    {"COM",
     "39,44-49,52-53,55-58,60-62,67-77,98,104-105,121-128,131-132,144,150,154,157-159,167-168,"
     "171-172,175-176,178,180,182,186-187,189,192,208-210,215,220-222,249-251,255-256,259,275,"
     "295,298-299,325,333-335,375,408-409,416,419,442,448,452,467,475,483,498"},
    {"VAZODO",
     "111,117,145,155,166,173-174,177,183-185,191,195-196,198,205,219,228-230,239,241-243,"
     "247-248,253-254,263,305-306,319-320,328,336,341,345,348,453-454"},
    {"PROD",
     "22,143,146-148,194,203,207,211,213,227,268,281,285,300-301,303-304,330,343,351,362,403,"
     "459,509"},
    {"BIGPROD", "193,200,216,218,224-225,232-238,398,421,450,507"},
    {"MIFIX", "83,133,156,188,197,386-393,464,493,520-521"},
    {"EXPERT", "374,466,515-517,550-553"},
    {"UTILAJE", "307,337-339,425,492"},
    {"RETAIL", "431,435,481,488,495"},
    {"AUTO", "252,261,370,380"},
    {"CRM", "377-379"},
    {"EXPEXT", "264,20000"},
    {"SERVA", "401-402"},
    {"SCOALA", "331"},
    {"BIGEXP", "468"},
    {"SAFT", "494"},
};

const QHash<qint32, QString>& ModuleTable() {
    static const QHash<qint32, QString> table = [] {
        QHash<qint32, QString> t;
        for (const ModuleIds& m : kModules) {
            for (const QString& item : QString::fromLatin1(m.Ids).split(',')) {
                const QStringList bounds = item.split('-');
                const int first = bounds.front().toInt();
                const int last = bounds.back().toInt();
                for (int id = first; id <= last; ++id) t.insert(id, QString::fromLatin1(m.Code));
            }
        }
        return t;
    }();
    return table;
}

// The id the catalogue compares: the low 32 bits.
qint32 CatalogueId(const TQormLista& list) {
    return qint32(quint32(quint64(list.FID)));
}

db::TQormSQLConnection& ListConnection(TQormLista& list) {
    db::TQormSQLConnection* c = list.Connection();
    if (!c) throw Error("Lista " + QString::number(list.FID) + " nu are conexiune");
    return *c;
}

}  // namespace

bool DefineListStructure(TQormLista& list) {
    db::TQormSQLConnection& c = ListConnection(list);
    c.ExecuteDirect(QStringLiteral("TRUNCATE TABLE TMP_DINAMIC_COLS"));
    const qint32 id = CatalogueId(list);
    const TListDefinition* definition = Definitions().Find(id);
    if (!definition) {
        const QString message = QStringLiteral("Lista cu ID=%1 nu exista.").arg(id);
        ui::TraceMsgAlways(message, QStringLiteral("DefineListStructure"));
        list.ListMultiLangMsgDlg(message, QString(), ui::DialogKind::Information);
        return false;
    }
    const bool result = RunListDefinition(list, *definition);
    if (result && !list.FromSaveJobsFields && !list.TemporarDepozitatBrut)
        c.ExecuteDirect("BEGIN <PERFORM> LIST_BAGA_DINAMIC_COLS(" + QString::number(id) +
                        "); END;");
    return result;
}

QString ListModule(qint64 id) {
    return ModuleTable().value(qint32(quint32(quint64(id))), QStringLiteral("@"));
}

void SetListModule(TQormLista& list) {
    list.Modul = ListModule(list.FID);
}

QString StoredCallArgument(const QString& call, int position, bool postgres) {
    const qsizetype open = call.indexOf('(');
    if (open < 0 || position < 1) return {};
    const qsizetype close = call.lastIndexOf(')');
    const QString inner = close > open ? call.mid(open + 1, close - open - 1) : call.mid(open + 1);
    const QStringList arguments = inner.split(',');
    if (position > arguments.size()) return {};
    QString value = arguments.at(position - 1).trimmed();
    if (!postgres && !value.isEmpty()) {
        const qsizetype arrow = value.indexOf(QLatin1String("=>"));
        value = arrow < 0 ? QString() : value.mid(arrow + 2).trimmed();
    }
    return value;
}

bool GetJobSetParamsCall(TQormLista& list, const QString&, int skip) {
    db::TQormDBSQLTable q(&ListConnection(list));
    q.SetSQL(QStringLiteral("select SQL_EXEC from Variabile_Sesiune\r"
                            "where Codjob1= :COD and Upper(SQL_EXEC) like '%SETPARAMS%' "
                            "and TIP_SQL = 0 ") +
             (db::IsPostgreSQL ? QStringLiteral(" order by CodJob1 desc LIMIT 1 OFFSET 0")
                               : QStringLiteral(" and RowNum = 1 order by CodJob1 desc")));
    q.ParamByName(QStringLiteral("COD")).SetAsLargeInt(list.CodJob1);
    q.Open();
    if (q.Eof() || skip <= 0) return false;
    return StoredCallArgument(q.Fields(0).AsString(), skip + 1, db::IsPostgreSQL) ==
           QLatin1String("1");
}

bool JobCuColDinamice(TQormLista& list) {
    switch (CatalogueId(list)) {
        case 5:
        case 6:
        case 352:
            return GetJobSetParamsCall(list, QStringLiteral("P_VALSAPT"), 12);
        case 35:
        case 486:
            return GetJobSetParamsCall(list, QStringLiteral("pOpt1"), 5);
        case 62:
            return GetJobSetParamsCall(list, QStringLiteral("pTipPret"), 2);
        case 204:
            return GetJobSetParamsCall(list, QStringLiteral("vDetLunara"), 5) ||
                   GetJobSetParamsCall(list, QStringLiteral("vDetCCost"), 6);
        default:
            return list.CuColDinamice;
    }
}

void TQoListeCatalogue::SetListModule(TQormLista& list) {
    catalogue::SetListModule(list);
}

bool TQoListeCatalogue::DefineListStructure(TQormLista& list) {
    return catalogue::DefineListStructure(list);
}

bool TQoListeCatalogue::JobCuColDinamice(TQormLista& list) {
    return catalogue::JobCuColDinamice(list);
}

QString TQoListeCatalogue::FormatMonthText(int year, int month) {
    return catalogue::FormatPeriodText(year, month, 0, month, year, 0, month, year);
}

QString TQoListeCatalogue::FormatPeriodText(QDate from, QDate to) {
    return catalogue::FormatPeriodText(session::AnLucru, session::LunaLucru, from.day(),
                                       from.month(), from.year(), to.day(), to.month(),
                                       to.year());
}

void InstallListCatalogue() {
    ListEnvironment().Catalogue = std::make_shared<TQoListeCatalogue>();
}

}  // namespace qox::lists::catalogue
