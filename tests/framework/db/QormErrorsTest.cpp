// Database errors worded for the user, on both dialects.
#include "DialectScope.h"
#include "framework/db/QormErrors.h"

#include <gtest/gtest.h>
#include <vector>

namespace qox::db {
namespace {

using test::DialectScope;

const QString kReferences = "Exista referinte in baza de date la aceasta inregistrare !";
const QString kLocked = "Aceasta inregistrare este blocata si nu poate fi editata ";
const QString kLockedSaving =
    "Aceasta salvare incearca sa actualizeze unele documente care acum sunt blocate pentru editare";
const QString kConflict =
    "A aparut un conflict cu o alta tranzactie la salvarea documentului.\rIncearca din nou";

TEST(QormErrors, OracleMessagesAreDecodedAndWorded) {
    DialectScope ora(false);
    const std::vector<std::pair<QString, QString>> cases = {
        {"[FireDAC][Phys][Ora] ORA-02292: integrity constraint (FIRMA1.FK_X) violated",
         kReferences + "\r(FIRMA1.FK_X)"},
        {"ORA-00060: deadlock detected", kConflict},
        {"ORA-20200: voucher", "Exista voucher generat! Nu se poate sterge documentul."},
        {"[FireDAC][Phys][Ora] ORA-20999: |Documentul este inchis|\nORA-06512: at line 1",
         "Documentul este inchis"},
        {"ORA-20999: | Stoc insuficient |", "Stoc insuficient"},
        {"ORA-00054: resource busy", kLocked},
        {"ORA-01403 no data found", "Oracle Error: -1 - 01403 no data found"},
        {"[FireDAC] plain failure", "[FireDAC] plain failure"},
    };
    for (const auto& [received, shown] : cases)
        EXPECT_EQ(TQormGlobalException::Translate(TQormGlobalException::RawMessage(received)),
                  shown)
            << received.toStdString();
}

TEST(QormErrors, LockConflictWhileSavingHasItsOwnTextOnce) {
    DialectScope ora(false);
    SavingLockedDocs = true;
    EXPECT_EQ(TQormGlobalException::RawMessage("ORA-00054: busy"), kLockedSaving);
    EXPECT_FALSE(SavingLockedDocs);
    EXPECT_EQ(TQormGlobalException::RawMessage("ORA-00054: busy"), kLocked);
}

TEST(QormErrors, PostgresErrorsAreWordedBySqlStateNotByWording) {
    DialectScope pg(true);
    struct Case {
        PgErrorFacts facts;
        QString shown;
    };
    const std::vector<Case> cases = {
        {{"EROARE:  update sau delete pe tabela \"npart\"", "23503", "x", "fk_doc_part"},
         kReferences + "\r(FK_DOC_PART)"},
        {{"ERROR: update or delete on table \"npart\"", "23503", "x", "npart_ref"}, kReferences},
        {{"FEHLER:  |Documentul este validat|", "P0001", "|Documentul este validat|", ""},
         "Documentul este validat"},
        {{"ERROR:  | |", "P0001", "| |", ""}, "ERROR:  | |"},
        {{"EROARE: nu pot bloca", "55P03", "nu pot bloca", ""}, kLocked},
        {{"EROARE: deadlock", "40P01", "deadlock", ""}, kConflict},
        {{"ERROR: division by zero", "22012", "division by zero", ""}, "ERROR: division by zero"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TQormGlobalException::PgText(c.facts), c.shown) << c.facts.message.toStdString();
}

TEST(QormErrors, PostgresTextRulesOfTheEnglishServer) {
    DialectScope pg(true);
    const std::vector<std::pair<QString, QString>> cases = {
        {"ERROR:  update or delete on table \"npart\" violates foreign key constraint "
         "\"fk_doc_part\" on table \"doc\"",
         kReferences + "\r(FK_DOC_PART)"},
        {"ERROR:   |Mesaj pentru utilizator| \nCONTEXT: PL/pgSQL", "Mesaj pentru utilizator"},
        {"ERROR: syntax error", "ERROR: syntax error"},
        {"connection lost", "connection lost"},
    };
    for (const auto& [raw, shown] : cases)
        EXPECT_EQ(TQormGlobalException::Translate(raw), shown) << raw.toStdString();
}

}  // namespace
}  // namespace qox::db
