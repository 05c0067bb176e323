// Texts of queries and procedure calls: owner placeholder, company identity queries for both
// dialects, call traces without secrets.
#include "DialectScope.h"
#include "framework/db/CompanyIdentity.h"
#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormDBStoredProc.h"

#include <gtest/gtest.h>
#include <vector>

namespace qox::db {
namespace {

using test::DialectScope;

TEST(QueryTexts, OwnerPlaceholderPerDialect) {
    const QString sql = "SELECT * FROM <owner>.NPART P JOIN <OWNER>.X ON <Owner> = 1";
    {
        DialectScope pg(true);
        EXPECT_EQ(FillQueryOwner(sql, "FIRMA1", false),
                  "SELECT * FROM NPART P JOIN X ON <Owner> = 1");
        EXPECT_EQ(FillQueryOwner(sql, "FIRMA1", true),
                  "SELECT * FROM FIRMA1.NPART P JOIN FIRMA1.X ON FIRMA1 = 1");
    }
    DialectScope ora(false);
    EXPECT_EQ(FillQueryOwner(sql, "FIRMA1", false),
              "SELECT * FROM FIRMA1.NPART P JOIN FIRMA1.X ON FIRMA1 = 1");
}

TEST(QueryTexts, CompanyIdentityQueriesPerDialect) {
    {
        DialectScope ora(false);
        const QString skema = CompanyIdentity::SkemaQuery("firma1");
        EXPECT_TRUE(
            skema.contains("QORMADMIN.GetAdresa (f.sector,f.strada,f.nr1,f.nr2,f.bloc,"
                           "f.scara,f.etaj,f.ap, null) AS ADRESA"));
        EXPECT_TRUE(skema.endsWith("WHERE  UPPER(F.SKEMAFIRMA) = 'FIRMA1'"));
        const QString reprez = CompanyIdentity::ReprezentantQuery(100);
        EXPECT_TRUE(reprez.endsWith("WHERE A.CodPart = 100 AND BITAND(A.SEDIUSOCIAL,4)  = 4"));
        EXPECT_TRUE(CompanyIdentity::SubunitQuery(2).contains(
            "QORMADMIN.GetAdresa (a.sector,a.strada,a.nr1 ,a.nr2,"));
    }
    DialectScope pg(true);
    EXPECT_TRUE(CompanyIdentity::SubunitQuery(2).contains(
        "(Select GetAdresa.QOX_Result from  QORMADMIN.GetAdresa (Null,a.sector::varchar,"
        "a.strada,a.nr1 ::varchar,a.nr2,"));
    EXPECT_TRUE(CompanyIdentity::SubunitQuery(2).endsWith("WHERE  S.CodSubunit = 2"));
    EXPECT_TRUE(
        CompanyIdentity::ReprezentantQuery(7).endsWith("(CAST(A.SEDIUSOCIAL AS INTEGER) & 4) = 4"));
}

TEST(QueryTexts, PostalCodeAndCapitalTown) {
    const std::vector<std::pair<QString, QString>> codes = {
        {"1234", "001234"}, {"", ""}, {"400114", "400114"}, {"1234567", "1234567"}};
    for (const auto& [code, padded] : codes)
        EXPECT_EQ(CompanyIdentity::PadPostalCode(code), padded);
    struct Town {
        QString town, sector, result;
    };
    for (const Town& t : std::vector<Town>{{" Bucuresti ", "3", "BUCURESTI SECTOR 3"},
                                           {"BUCURESTI", "", "BUCURESTI"},
                                           {"Cluj-Napoca", "3", "Cluj-Napoca"}})
        EXPECT_EQ(CompanyIdentity::TownWithSector(t.town, t.sector), t.result);
}

TEST(QueryTexts, CallTracesHideSecretValues) {
    data::Params params;
    params.Add("RESULT", data::ParamType::Result);
    params.Add("P_USER").SetAsString("ion");
    params.Add("P_PAROLA").SetAsString("s3cret");
    params.Add("p_api_key").SetAsString("k-123");
    params.Add("P_TOKEN");
    EXPECT_EQ(ProcTraceText("FIRMA1.PKG_X_LOGIN", params),
              "FIRMA1.PKG_X_LOGIN(RESULT = ; P_USER = ion; P_PAROLA = ***; p_api_key = ***; "
              "P_TOKEN = ; )");
}

}  // namespace
}  // namespace qox::db
