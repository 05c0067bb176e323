// The item and item-object caches of TKConst and its units of measure.
#include "framework/session/KConst.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/session/ConstGlobals.h"
#include "framework/session/Rotunjire.h"
#include "framework/session/ServerCall.h"
#include "framework/session/SessionTools.h"
#include "framework/session/Subunitati.h"
#include "platform/data/Field.h"

namespace qox::session {

namespace {

QString N(qint64 value) { return QString::number(value); }

QString FiltruManevra(bool all, const QString& column) {
    if (all) return {};
    return " WHERE " + column + " IN (SELECT CODUNIC FROM <OWNER>.TMP_MANEVRA)";
}

}  // namespace

data::MemTable& TKConst::Cache(CacheArticole& cache, bool lunar, const QString& key,
                               const std::function<void(data::MemTable&)>& structure) {
    const QString skema = ConnectionOrApp(FConnection).Admin();
    const int luna = LunaLucruK().Index();
    if (cache.table && (cache.skema != skema || (lunar && cache.luna != luna)))
        cache.table.reset();
    if (!cache.table) {
        auto table = std::make_unique<data::MemTable>();
        structure(*table);
        table->AddIndex(key, key);
        table->SetIndexName(key);
        cache.skema = skema;
        cache.luna = lunar ? luna : 0;
        cache.table = std::move(table);
    }
    return *cache.table;
}

data::MemTable& TKConst::NArt() {
    return Cache(fNArt, false, QStringLiteral("CODARTICOL"), [&](data::MemTable& t) {
        Cititor(&TSessionTools::GetRecordNart, "GetRecordNart")(0, 0, 0, t, FConnection);
    });
}

data::MemTable& TKConst::NArt1() {
    return Cache(fNArt1, true, QStringLiteral("CODARTICOL"), [&](data::MemTable& t) {
        Cititor(&TSessionTools::GetRecordNart1, "GetRecordNart1")(0, 0, 0, t, nullptr);
    });
}

data::MemTable& TKConst::NArtObj() {
    return Cache(fNArtObj, false, QStringLiteral("CODOBIECT"), [&](data::MemTable& t) {
        Cititor(&TSessionTools::GetRecordNartObj, "GetRecordNartObj")(0, 0, 0, t, FConnection);
    });
}

data::MemTable& TKConst::NArtObj1() {
    return Cache(fNArtObj1, true, QStringLiteral("CODOBIECT"), [&](data::MemTable& t) {
        Cititor(&TSessionTools::GetRecordNartObj1, "GetRecordNartObj1")(0, 0, 0, t, FConnection);
    });
}

data::MemTable& TKConst::NArtObjLuna() {
    return Cache(fNArtObjLuna, true, QStringLiteral("CODOBIECT"), [&](data::MemTable& t) {
        Cititor(&TSessionTools::GetInfoObiectLuna, "GetInfoObiectLuna")(0, 0, 0, t, nullptr);
    });
}

bool TKConst::Pozitioneaza(data::MemTable& cache, qint64 cod, bool currentRowFirst,
                           const std::function<bool(data::MemTable&)>& read) {
    if (currentRowFirst && cache.Fields(0).AsLargeInt() == cod) return true;
    if (cache.FindKey({cod})) return true;
    data::MemTable found;
    if (!read(found)) return false;
    cache.Append();
    for (int i = 0; i < cache.FieldCount(); ++i) {
        cache.Fields(i).SetReadOnly(false);
        if (i < found.FieldCount()) cache.Fields(i).SetValue(found.Fields(i).Value());
    }
    cache.Post();
    return true;
}

bool TKConst::SetRecordNart(qint64 cod) {
    return Pozitioneaza(NArt(), cod, true, [&](data::MemTable& t) {
        return Cititor(&TSessionTools::GetRecordNart, "GetRecordNart")(cod, 0, 0, t, FConnection);
    });
}

bool TKConst::SetRecordNart1(qint64 cod, int an, int luna) {
    return Pozitioneaza(NArt1(), cod, false, [&](data::MemTable& t) {
        return Cititor(&TSessionTools::GetRecordNart1, "GetRecordNart1")(cod, an, luna, t, nullptr);
    });
}

bool TKConst::SetRecordNartObj(qint64 cod) {
    return Pozitioneaza(NArtObj(), cod, true, [&](data::MemTable& t) {
        return Cititor(&TSessionTools::GetRecordNartObj, "GetRecordNartObj")(cod, 0, 0, t,
                                                                              FConnection);
    });
}

bool TKConst::SetRecordNartObj1(qint64 cod, int an, int luna) {
    return Pozitioneaza(NArtObj1(), cod, false, [&](data::MemTable& t) {
        return Cititor(&TSessionTools::GetRecordNartObj1, "GetRecordNartObj1")(cod, an, luna, t,
                                                                                FConnection);
    });
}

bool TKConst::SetInfoObiectLuna(qint64 cod) {
    return Pozitioneaza(NArtObjLuna(), cod, false, [&](data::MemTable& t) {
        return Cititor(&TSessionTools::GetInfoObiectLuna, "GetInfoObiectLuna")(cod, 0, 0, t,
                                                                                nullptr);
    });
}

void TKConst::Sterge(data::MemTable& cache, qint64 cod) {
    if (cod == 0) return;
    if (!cache.IsEmpty() && cache.Fields(0).AsLargeInt() == cod)
        cache.Delete();
    else if (cache.FindKey({cod}))
        cache.Delete();
}

void TKConst::ResetRecordNart(qint64 cod) { Sterge(NArt(), cod); }
void TKConst::ResetRecordNartObj(qint64 cod) { Sterge(NArtObj(), cod); }

void TKConst::ResetArticole() {
    for (CacheArticole* cache : {&fNArt, &fNArt1, &fNArtObj, &fNArtObj1, &fNArtObjLuna})
        cache->table.reset();
}

void TKConst::ActualizareNArturi(qint64 codObiect) {
    if (NArtObj().FindKey({codObiect})) return;
    ClearTempTable(QStringLiteral("TMP_MANEVRA"), FConnection);
    ConnectionOrApp(FConnection)
        .ExecuteDirect("DECLARE PRAGMA AUTONOMOUS_TRANSACTION; BEGIN INSERT INTO TMP_MANEVRA "
                       "(CODUNIC) VALUES (" +
                       N(codObiect) + "); COMMIT; END;");
    GetNartObjInCash(false);
    GetNartObj1InCash();
    GetNartInCash();
}

void TKConst::IncarcaInCache(data::MemTable& cache, const QString& key, const QString& sql) {
    db::TQormDBSQLTable query(&ConnectionOrApp(FConnection));
    query.SetSQL(sql);
    query.Open();
    std::vector<std::pair<int, int>> columns;  // query field -> cache field, by name
    for (int i = 0; i < query.FieldCount(); ++i)
        if (data::Field* target = cache.FindField(query.Fields(i).FieldName()))
            for (int j = 0; j < cache.FieldCount(); ++j)
                if (&cache.Fields(j) == target) columns.emplace_back(i, j);
    data::Field& keyField = query.FieldByName(key);
    for (query.First(); !query.Eof(); query.Next()) {
        if (cache.FindKey({keyField.AsLargeInt()})) continue;
        cache.Append();
        for (auto [from, to] : columns) {
            cache.Fields(to).SetReadOnly(false);
            cache.Fields(to).SetValue(query.Fields(from).Value());
        }
        cache.Post();
    }
}

void TKConst::GetNartObjInCash(bool all) {
    const QString s = N(SubunitateAleasa);
    const QString m = N(LunaLucruK().Index());
    IncarcaInCache(
        NArtObj(), QStringLiteral("CODOBIECT"),
        "SELECT O.*, A.UM, A.TIPARTICOL, A.ARETG, A.RELATIEUM1, A.RELATIEUM2, A.TIPSERIE, "
        "A.UM1, A.UM2, COALESCE(OI.CODSUBUNIT, AI.CODSUBUNIT) CODSUBUNIT, "
        "COALESCE(OI.CONTIMPLICIT, AI.CONTIMPLICIT) CONTIMPLICIT, "
        "COALESCE(OI.GESTIMPLICITA, AI.GESTIMPLICITA) GESTIMPLICITA, "
        "COALESCE(OI.LOCATIEIMPLICITA, AI.LOCATIEIMPLICITA) LOCATIEIMPLICITA, "
        "AI.NEVANDABIL, OI.DURMAXAPROV, O1.TIPPRETMAX, O1.PRETMAXIMAL, O1.PRETREFERINTA "
        "FROM <OWNER>.NARTOBJ O "
        "LEFT JOIN <OWNER>.NARTOBJIMP OI ON OI.CODOBIECT = O.CODOBIECT AND OI.CODSUBUNIT = " +
            s +
            " LEFT JOIN <OWNER>.NARTOBJ1 O1 ON O1.CODOBIECT = O.CODOBIECT AND " + m +
            " BETWEEN O1.ALSTART AND O1.ALSTOP "
            "JOIN <OWNER>.NART A ON O.CODARTICOL = A.CODARTICOL "
            "LEFT JOIN <OWNER>.NARTIMPLICITE AI ON AI.CODARTICOL = A.CODARTICOL AND "
            "AI.CODSUBUNIT = " +
            s + FiltruManevra(all, QStringLiteral("O.CODOBIECT")));
}

void TKConst::GetNartObj1InCash() {
    IncarcaInCache(NArtObj1(), QStringLiteral("CODOBIECT"),
                   "SELECT * FROM <OWNER>.TMP_NARTOBJ_LUNA" +
                       FiltruManevra(false, QStringLiteral("CODOBIECT")));
}

void TKConst::GetNartInCash() {
    const QString s = N(SubunitateAleasa);
    auto implicit = [](const QString& column) {
        return "CASE WHEN COALESCE(OI." + column + ", 0) <> 0 THEN OI." + column + " ELSE AI." +
               column + " END " + column;
    };
    IncarcaInCache(
        NArt(), QStringLiteral("CODARTICOL"),
        "SELECT A.CODARTICOL, A.DEN_ARTICOL, A.TIPARTICOL, A.CLASA, A.UM, A.UM1, A.UM2, "
        "A.TIPSERIE, " +
            implicit("CONTIMPLICIT") + ", " + implicit("GESTIMPLICITA") + ", " +
            implicit("LOCATIEIMPLICITA") +
            ", A.CERTIFICAT, A.ARETG, A.EVOLUTIEPRET, A.CONTSERVICIU, A.INCREMENTSERIE, "
            "A.RELATIEUM1, A.RELATIEUM2, A.D1, A.D2, A.D3, A.CODCENTRU, C.DEN_CLASEA, "
            "A.PARITATED1, A.PARITATED2, A.PARITATED3, A.RISCFISCAL "
            "FROM <OWNER>.TMP_MANEVRA M "
            "JOIN <OWNER>.NARTOBJ O ON M.CODUNIC = O.CODOBIECT "
            "JOIN <OWNER>.NART A ON A.CODARTICOL = O.CODARTICOL "
            "LEFT JOIN <OWNER>.NCLASEA C ON C.CODCLASEA = A.CLASA "
            "LEFT JOIN <OWNER>.NARTOBJIMP OI ON OI.CODOBIECT = O.CODOBIECT AND OI.CODSUBUNIT = " +
            s +
            " LEFT JOIN <OWNER>.NARTIMPLICITE AI ON AI.CODARTICOL = A.CODARTICOL AND "
            "AI.CODSUBUNIT = " +
            s + " ORDER BY O.CODOBIECT");
}

void TKConst::GetNartObjLunaInCash(bool all) {
    const QString s = N(SubunitateAleasa);
    auto implicit = [](const QString& column) {
        return "CASE WHEN COALESCE(OI." + column + ", 0) <> 0 THEN OI." + column + " ELSE AI." +
               column + " END " + column;
    };
    IncarcaInCache(
        NArtObjLuna(), QStringLiteral("CODOBIECT"),
        "SELECT COALESCE(A.TIPARTICOL, '0') TIPARTICOL, NTVA.PROCENT, NTVA.CODTVA, "
        "NUM1.CODUM1 UMSEC, NUM1.DEN_UM1, " +
            implicit("CONTIMPLICIT") + ", " + implicit("GESTIMPLICITA") + ", " +
            implicit("LOCATIEIMPLICITA") +
            ", O.DENUMIRE, A.ARETG, A.TIPSERIE, A.CONTSERVICIU, O.CODOBIECT, O.UMAMBALARE, "
            "UMA.DEN_UM1 DEN_UMAMB, UMA.PARITATE PARITATEAMB, O.PROMOTIE, A.UM "
            "FROM <OWNER>.NARTOBJ O "
            "LEFT JOIN <OWNER>.NARTOBJIMP OI ON OI.CODOBIECT = O.CODOBIECT AND OI.CODSUBUNIT = " +
            s +
            " LEFT JOIN <OWNER>.NUM1 UMA ON O.UMAMBALARE = UMA.CODUM1 "
            "JOIN <OWNER>.NART A ON A.CODARTICOL = O.CODARTICOL "
            "LEFT JOIN <OWNER>.NARTIMPLICITE AI ON AI.CODARTICOL = A.CODARTICOL AND "
            "AI.CODSUBUNIT = " +
            s +
            " LEFT JOIN <OWNER>.TMP_NART_LUNA NAL ON NAL.CODARTICOL = A.CODARTICOL "
            "LEFT JOIN <OWNER>.TMP_NTVA_LUNA NTVA ON NTVA.CODTVA = NAL.CODTVA "
            "LEFT JOIN <OWNER>.NUM1 NUM1 ON NUM1.CODUM = A.UM AND NUM1.SECUNDARA = 0" +
            FiltruManevra(all, QStringLiteral("O.CODOBIECT")));
}

void TKConst::ResetNUM1() {
    db::TQormDBSQLTable& q = *num1_;
    if (q.Active()) q.Close();
    q.SetSQLConnection(&ConnectionOrApp(FConnection));
    q.SetSQL(QStringLiteral("SELECT CODUM, CODUM1, ZECIMALE, SECUNDARA, DEN_UM1 FROM <OWNER>.NUM1"));
    q.SetIndexName({});
    q.ClearIndexDefs();
    q.Open();
    q.AddIndex(QStringLiteral("CODUMP"), QStringLiteral("CODUM;SECUNDARA"));
    q.AddIndex(QStringLiteral("CODUM1"), QStringLiteral("CODUM1"));
    q.SetIndexName(QStringLiteral("CODUM1"));
}

double RoundToUMDecimals(double value, qint64 codUM, bool bazaUM, TKConst* kconst) {
    int decimals = 6;
    if (codUM != 0) {
        TKConst& k = GetKConst(kconst);
        db::TQormDBSQLTable& num1 = k.NUM1();
        if (!num1.Active()) k.ResetNUM1();
        bool found;
        if (bazaUM) {
            if (num1.IndexName() != QLatin1String("CODUMP"))
                num1.SetIndexName(QStringLiteral("CODUMP"));
            found = num1.FindKey({codUM, 0});
        } else {
            if (num1.IndexName() != QLatin1String("CODUM1"))
                num1.SetIndexName(QStringLiteral("CODUM1"));
            found = num1.FindKey({codUM});
        }
        if (found) decimals = num1.FieldByName(QStringLiteral("ZECIMALE")).AsInteger();
    }
    return Rotunjire(value, decimals);
}

}  // namespace qox::session
