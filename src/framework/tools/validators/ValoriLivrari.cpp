#include "framework/tools/validators/ValoriLivrari.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/session/ConstGlobals.h"
#include "framework/tools/PackageCall.h"
#include "framework/tools/SessionValues.h"
#include "framework/tools/TextHelpers.h"
#include "framework/tools/WorkTables.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberFormat.h"

namespace qox::tools {

void ActualizeazaValoriLivrDinNir(int tipNir, qint64 codIes, data::DataSet& livr1, bool zeroCol8) {
    ClearTempTable(QStringLiteral("TMP_MANEVRA"), nullptr);
    FillTmpManevra(livr1, QStringLiteral("CODNIRSTOC"), true, true);
    db::TQormDBSQLTable q(GetConnectionOrDefault(nullptr));
    q.SetSQL(" SELECT NS.*\n FROM\n   NIRSTOC NS, NIR N\n WHERE\n   (coalesce(N.TIPNIR,0) <> " +
             QString::number(tipNir) + " or ( coalesce(N.CODIES,0) <> " + QString::number(codIes) +
             "))\n   AND N.CODNIR = NS.CODNIR \n   AND EXISTS (SELECT CODUNIC FROM TMP_MANEVRA WHERE "
             "CODUNIC = NS.CODNIRSTOC) ");
    q.Open();
    q.AddIndex(QStringLiteral("CodNirStoc"), QStringLiteral("CODNIRSTOC"));
    q.SetIndexName(QStringLiteral("CodNirStoc"));
    for (livr1.First(); !livr1.Eof(); livr1.Next()) {
        if (!q.FindKey({livr1.Fields(5).AsLargeInt()})) continue;
        livr1.Edit();
        const double p = livr1.Fields(25).AsFloat();
        livr1.Fields(32).SetAsFloat((q.Fields(10).AsFloat() - q.Fields(11).AsFloat()) * p);
        livr1.Fields(33).SetAsFloat(q.Fields(11).AsFloat() * p);
        livr1.Fields(34).SetAsFloat(q.Fields(12).AsFloat());
        livr1.Fields(27).SetAsInteger(q.Fields(9).AsInteger());
        if (zeroCol8) livr1.Fields(8).SetAsFloat(0);
        livr1.Post();
    }
}

QString GetSursaSoldPart() {
    return QStringLiteral("(SELECT o.codpart, o.rest AS soldlei FROM obligpif o)");
}

double GetSoldPartenerLei(qint64 codPart) {
    const session::TAnLuna l = session::LuniSesiune().LunaLucru;
    SetLunaTemp(l.An, l.Luna);
    int an = 0, luna = 0;
    GetAnLunaPrecedenta(l.An, l.Luna, an, luna);
    SetLunaPrecedenta(an, luna);
    {
        PackageCall c(QStringLiteral("PKG_NOMPART.SET_CODPART_SOLD_ANALIZAT"), nullptr,
                      PackageCall::Procedure);
        c.Code(0, codPart);
        c.Exec();
    }
    db::TQormDBSQLTable q(GetConnectionOrDefault(nullptr));
    q.SetSQL("SELECT SUM(ROUND(SOLDLEI, 6)) AS SOLD FROM " + GetSursaSoldPart() +
             " VSP WHERE CODPART = " + QString::number(codPart));
    q.Open();
    return q.IsEmpty() ? 0 : q.Fields(0).AsFloat();
}

double StrToFloatRelaxat(const QString& text) {
    if (text.isEmpty()) return 0;
    const rtl::FormatSettings fs = rtl::CurrentFormatSettings();
    QString t = text;
    t.remove(fs.ThousandSeparator);
    t.replace(QLatin1Char(','), fs.DecimalSeparator).replace(QLatin1Char('.'), fs.DecimalSeparator);
    double v = 0;
    return rtl::TryStrToFloat(t, v, fs) ? v : 0;
}

}  // namespace qox::tools
