// Account nests, account predicates, the month-flag check and the short journal of TKConst.
#include "framework/session/KConst.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/db/VariabileSesiune.h"
#include "framework/session/LunaRecordsFlags.h"
#include "framework/session/ServerCall.h"

namespace qox::session {

void TKConst::UpdateGlobalNestColl(int tcjXX, qint64) {
    for (TSearchColl* coll : {&GlobalDestValColl, &GlobalNestColl, &GlobalMifixColl,
                              &GlobalObInvColl, &GlobalStopajColl, &GlobalMatColl,
                              &GlobalProdColl, &GlobalSemifColl})
        coll->Empty();
    QString flag;
    switch (tcjXX) {
        case 2:
        case -2: flag = QStringLiteral("NTVA_FLG"); break;
        case 3: flag = QStringLiteral("IOART_FLG"); break;
        case 4: flag = QStringLiteral("IOPART_FLG"); break;
        case 5: flag = QStringLiteral("IOPERS_FLG"); break;
        case 6: flag = QStringLiteral("IOBANK_FLG"); break;
        case 7: flag = QStringLiteral("IOFILIAL_FLG"); break;
        case 9: flag = QStringLiteral("NTAXE_FLG"); break;
        case 10: flag = QStringLiteral("NGEST1_FLG_CONTA"); break;
        default: break;
    }
    if (!flag.isEmpty()) ResetLunaRecordsFlags(flag, nullptr);
    FlaguriSchimbate();
}

bool TKConst::FlaguriSchimbate() {
    bool* const all[] = {&NPART1_FLG, &NBANK1_FLG, &NPERS1_FLG,  &NSUBU1_FLG,   &NGEST1_FLG,
                         &NART_FLG,   &NARTOBJ_FLG, &IOART_FLG,  &NTVA_FLG,     &NTAXE_FLG,
                         &IOPART_FLG, &IOPERS_FLG, &TARIFE_FLG, &PRETM_FLG,    &IOFILIAL_FLG,
                         &IOBANK_FLG};
    for (bool* flag : all) *flag = false;
    db::TQormSQLConnection& c = ConnectionOrApp(FConnection);
    {
        db::TQormDBSQLTable query(&c);
        query.SetSQL(QStringLiteral(" SELECT * FROM <OWNER>.luna_records_flags where UserID = ") +
                     QString::number(db::GetVS_UserID()));
        query.Open();
        if (!query.IsEmpty()) {
            sCONTA = query.FindField(QStringLiteral("NART_FLG_CONTA")) ? QStringLiteral("_CONTA")
                                                                       : QString();
            auto read = [&](const QString& column) {
                const data::Field* field = query.FindField(column);
                return field && !field->IsNull() && field->AsInteger() == 1;
            };
            NART_FLG = read("NART_FLG" + sCONTA);
            NARTOBJ_FLG = read("NARTOBJ_FLG" + sCONTA);
            IOART_FLG = read("IOART_FLG" + sCONTA);
            NTVA_FLG = read("NTVA_FLG" + sCONTA);
            NTAXE_FLG = read("NTAXE_FLG" + sCONTA);
            IOPART_FLG = read("IOPART_FLG" + sCONTA);
            IOPERS_FLG = read("IOPERS_FLG" + sCONTA);
            IOFILIAL_FLG = read("IOFILIAL_FLG" + sCONTA);
            IOBANK_FLG = read("IOBANK_FLG" + sCONTA);
            TARIFE_FLG = read(QStringLiteral("TARIFE_FLG"));
            PRETM_FLG = read(QStringLiteral("PRETM_FLG"));
            if (!sCONTA.isEmpty()) {
                NPART1_FLG = read(QStringLiteral("NPART1_FLG"));
                NBANK1_FLG = read(QStringLiteral("NBANK1_FLG"));
                NPERS1_FLG = read(QStringLiteral("NPERS1_FLG"));
                NGEST1_FLG = read(QStringLiteral("NGEST1_FLG"));
            }
        }
    }
    if (NPART1_FLG && NBANK1_FLG && NPERS1_FLG && NSUBU1_FLG && NGEST1_FLG && NART_FLG &&
        NARTOBJ_FLG && IOART_FLG && NTVA_FLG && NTAXE_FLG && IOPART_FLG && IOPERS_FLG &&
        IOFILIAL_FLG && IOBANK_FLG)
        return false;
    c.ExecuteDirect(
        QStringLiteral("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;"));
    ResetLunaTables();
    return true;
}

QString TKConst::GetJurnalShort() {
    if (fJurnalShort != QLatin1String("?")) return fJurnalShort;
    try {
        db::TQormDBSQLTable query(&ConnectionOrApp(FConnection));
        query.SetSQL(QStringLiteral(" SELECT * FROM <OWNER>.JURNALSHORT"));
        query.Open();
        fJurnalShort = query.IsEmpty() ? QStringLiteral("NULL") : query.Fields(0).AsString();
    } catch (const std::exception&) {
        fJurnalShort = QStringLiteral("?");
    }
    return fJurnalShort;
}

bool TKConst::IsJurnalShort(int tag) {
    try {
        return GetJurnalShort().contains("," + QString::number(tag) + ",");
    } catch (...) {
        return false;
    }
}

}  // namespace qox::session
