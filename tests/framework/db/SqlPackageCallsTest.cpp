// Package function calls inside SQL texts: a dotted call on Oracle, a sub-select over the
// function PKG_X_M with a leading NULL and the result column QOX_RESULT on PostgreSQL.
#include "DialectScope.h"
#include "framework/db/SqlPackageCalls.h"

#include <gtest/gtest.h>
#include <functional>
#include <vector>

namespace qox::db {
namespace {

TEST(SqlPackageCalls, BothDialectsWriteTheirOwnCall) {
    const std::vector<test::DialectCase> cases = {
        {"NullMarkerMeansNoArguments",
         [] { return SqlPkgFunction("PKG_GLOBALS.GetANTEMP", "NULL"); },
         "(SELECT PKG_GLOBALS_GetANTEMP.QOX_RESULT FROM PKG_GLOBALS_GetANTEMP(NULL, NULL))",
         "PKG_GLOBALS.GetANTEMP"},
        {"LowerCaseNullIsAnArgument", [] { return SqlPkgFunction("PKG_A.F", "null"); },
         "(SELECT PKG_A_F.QOX_RESULT FROM PKG_A_F(NULL, null))", "PKG_A.F(null)"},
        {"OnlyTheFirstDotTurns", [] { return SqlPkgFunction("S.PKG_A.F", "1"); },
         "(SELECT S_PKG_A.F.QOX_RESULT FROM S_PKG_A.F(NULL, 1))", "S.PKG_A.F(1)"},
        {"BareSchemaFunction", [] { return SqlPkgFunction("NUMEPRENUME", "U.NUME, U.PRENUME"); },
         "(SELECT NUMEPRENUME.QOX_RESULT FROM NUMEPRENUME(NULL, U.NUME, U.PRENUME))",
         "NUMEPRENUME(U.NUME, U.PRENUME)"},
        {"GestCurentaLocatiiTabs", SqlGestCurentaLocatii,
         "(select\tpkg_nomgest_GET_GEST_CURENTA_LOCATII.QOX_RESULT\tfrom \t"
         "pkg_nomgest_GET_GEST_CURENTA_LOCATII(null,\t\tnull))",
         "PKG_NOMGEST.GET_GEST_CURENTA_LOCATII"},
        {"RecIdDocListare", SqlRecIdDocListare,
         "TO_NUMBER((select current_setting('PKG_GLOBALS.RECID_DOC_LISTARE', 'True')),"
         "'999999999999999999')",
         "PKG_GLOBALS.GET_RECID_DOC_LISTARE"},
        {"GetSubunitate", SqlGetSubunitate,
         "(select PKG_GLOBALS_GETSUBUNITATE.QOX_RESULT from PKG_GLOBALS_GETSUBUNITATE(null, null))",
         "PKG_GLOBALS.GETSUBUNITATE"},
        {"EsteMiFix", [] { return SqlEsteMiFix("x"); },
         "(Select PKG_CATEGCONST_ESTEMIFIX.QOX_Result from  PKG_CATEGCONST_ESTEMIFIX(Null,x))",
         "PKG_CATEGCONST.ESTEMIFIX (x)"},
        {"SimbolMoneda", [] { return SqlSimbolMoneda("m.cod"); },
         "(select PKG_MONEDE_GET_SIMBOL_MONEDA.QOX_RESULT from PKG_MONEDE_GET_SIMBOL_MONEDA(null, "
         "m.cod))",
         "PKG_MONEDE.GET_SIMBOL_MONEDA(m.cod)"},
        {"IsoWeekToDate", [] { return SqlIsoWeekToDate("2024", "3"); },
         "(SELECT QOX_RESULT FROM iso_week_to_date(NULL, 2024,3))", "iso_week_to_date(2024,3)"},
        {"GetAdresaKeepsOwnerPlaceholder", [] { return SqlGetAdresa("a,b", "<OWNER>"); },
         "(Select GetAdresa.QOX_Result from  <OWNER>.GetAdresa (Null,a,b))",
         "<OWNER>.GetAdresa (a,b)"},
        {"ContContabilObligCod",
         [] {
             return SqlContContabilObligCod("o.semnificatie, o.icont", "t1.codpart,t.an,t.luna");
         },
         "(select PKG_GLOBALS_GET_CONT_CONTABIL_OBLIG.QOX_Result from "
         "PKG_GLOBALS_GET_CONT_CONTABIL_OBLIG( null, o.semnificatie, o.icont, (select "
         "PKG_NOMPART_GET_PART_COD_CARACT_LUNA.QOX_RESULT from  "
         "PKG_NOMPART_GET_PART_COD_CARACT_LUNA( null,t1.codpart,t.an,t.luna))::numeric))",
         "PKG_GLOBALS.GET_CONT_CONTABIL_OBLIG( o.semnificatie, "
         "o.icont,PKG_NOMPART.GET_PART_COD_CARACT_LUNA(t1.codpart,t.an,t.luna))"},
        {"ContContabilObligPers", [] { return SqlContContabilObligPers("1100, I1.ICONTD", "b"); },
         "(select PKG_PLANCONTURI_GETSIMBOLCONT.QOX_RESULT from "
         "PKG_PLANCONTURI_GETSIMBOLCONT(null, "
         "(select PKG_GLOBALS_GET_CONT_CONTABIL_OBLIG.QOX_Result from "
         "PKG_GLOBALS_GET_CONT_CONTABIL_OBLIG( null, 1100, I1.ICONTD,\r\n     (select "
         "PKG_NOMPERS_GET_PERS_COD_CARACT_LUNA.QOX_RESULT from  "
         "PKG_NOMPERS_GET_PERS_COD_CARACT_LUNA( null,b))::numeric))))",
         "PKG_PLANCONTURI.GETSIMBOLCONT(PKG_GLOBALS.GET_CONT_CONTABIL_OBLIG( 1100, "
         "I1.ICONTD,PKG_NOMPERS.GET_PERS_COD_CARACT_LUNA(b)))"},
    };
    test::ExpectBothDialects(cases);
}

}  // namespace
}  // namespace qox::db
