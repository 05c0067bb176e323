// The reference-archive loader against archives made by the test: the version check, invalid
// archives, members that would leave the work folder, missing files and the loading of the
// work tables by the server's INCARCA_XML.
#include "Vederi.h"
#include "framework/session/QoLogClass.h"
#include "framework/tools/queries/ArhivaRarazi.h"
#include "platform/rtl/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <map>
#include <zip.h>

using namespace qox;

namespace {

const QByteArray Alerte =
    "\xEF\xBB\xBF<?xml version=\"1.0\"?><ROWSET><ROW><CODALERTA>1</CODALERTA><DENUMIRE>Stoc "
    "negativ</DENUMIRE><ACTIV>1</ACTIV><NECUNOSCUT>x</NECUNOSCUT></ROW><ROW><CODALERTA>2</CODALERTA>"
    "<DENUMIRE>Facturi scadente \xC8\x99i penalit\xC4\x83\xC8\x9Bi</DENUMIRE><ACTIV>0</ACTIV></ROW></ROWSET>";

class Arhiva : public tools::test::ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        vechi_ = rtl::ProgramFolder();
        rtl::SetProgramFolder(dir_.path());
    }
    void TearDown() override {
        rtl::SetProgramFolder(vechi_);
        tools::SetOpenFileDlg({});
        ToolsFixture::TearDown();
    }
    // PGRarazi.zip beside the program with the given members.
    QString Zip(const std::map<std::string, QByteArray>& membri) {
        const QString cale = dir_.filePath("PGRarazi.zip");
        QFile::remove(cale);
        int eroare = 0;
        zip_t* z = zip_open(QFile::encodeName(cale).constData(), ZIP_CREATE | ZIP_TRUNCATE, &eroare);
        for (const auto& [nume, continut] : membri) {
            continut_.push_back(continut);
            zip_source_t* s = zip_source_buffer(z, continut_.back().constData(),
                                                zip_uint64_t(continut_.back().size()), 0);
            zip_file_add(z, nume.c_str(), s, ZIP_FL_OVERWRITE);
        }
        zip_close(z);
        return cale;
    }
    static QByteArray Versiune(const char* v) { return QByteArray("Arhiva RARAZI\r\nVERSIUNE: ") + v + "\r\n"; }
    int Randuri(const char* tabela) { return Count(App(), QStringLiteral("SELECT count(*) FROM ") + tabela); }

    QTemporaryDir dir_;
    QString vechi_;
    std::list<QByteArray> continut_;
};

}  // namespace

TEST_F(Arhiva, IncarcaAlerteleInTabelaDeLucru) {
    tools::test::InterfataScriptata ui;
    QString filtru, propus;
    tools::SetOpenFileDlg([&](const QString& f, QString& nume) {
        filtru = f;
        propus = nume;
        return true;
    });
    Zip({{"___Info___.dat", Versiune("26,112")}, {"Date/ALERTE_DEF.XML", Alerte}});
    ASSERT_TRUE(tools::ExistaIncarcaXML());
    EXPECT_TRUE(tools::IncarcaArhivaRarazi("ALERTE"));
    EXPECT_TRUE(ui.Mesaje().isEmpty());
    EXPECT_EQ(filtru, QStringLiteral("RARAZI  |PGRarazi*.zip"));
    EXPECT_EQ(propus, QDir(dir_.path()).absolutePath() + "/PGRarazi.zip");
    EXPECT_EQ(Value(App(), "SELECT string_agg(codalerta || ':' || denumire || ':' || activ, '|' "
                           "ORDER BY codalerta) FROM tmp_alerte_def"),
              QString::fromUtf8("1:Stoc negativ:1|2:Facturi scadente \xC8\x99i penalit\xC4\x83\xC8\x9Bi:0"));
    EXPECT_FALSE(QFileInfo::exists(dir_.filePath("Manevra")));  // the work folder goes
    // A kind of no row loads nothing.
    EXPECT_TRUE(tools::IncarcaArhivaRarazi("NIMIC"));
}

TEST_F(Arhiva, VersiuneaArhiveiSiArhiveleInvalide) {
    struct Case {
        const char* nume;
        std::map<std::string, QByteArray> membri;
        bool rezultat;
        const char* mesaj;
    };
    const char* invalida = "Arhiva nu este valida !!! Nu pot detecta versiunea";
    const Case cases[] = {
        {"beyond the third decimal", {{"___Info___.dat", Versiune("26,1124")}, {"Date/ALERTE_DEF.XML", Alerte}}, true, nullptr},
        {"third decimal differs", {{"___Info___.dat", Versiune("26,113")}, {"Date/ALERTE_DEF.XML", Alerte}}, false,
         "Versiunea executabilului nu coincide cu cea arhivei RARAZI.ZIP ! \n Nu pot actualiza constantele !"},
        {"no version line", {{"___Info___.dat", "Arhiva RARAZI\r\n"}}, false, invalida},
        {"version not a number", {{"___Info___.dat", Versiune("doi")}}, false, invalida},
        {"version zero", {{"___Info___.dat", Versiune("0")}}, false, invalida},
        {"no info file", {{"Date/ALERTE_DEF.XML", Alerte}}, false, invalida},
        {"member leaving the work folder",
         {{"___Info___.dat", Versiune("26,112")}, {"../iesit.txt", "x"}}, false,
         "Arhiva nu este valida !!! Fisierul ../iesit.txt iese din directorul de lucru"},
        {"file of the kind missing", {{"___Info___.dat", Versiune("26,112")}}, false, "Nu gasesc fisierele necesare"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nume);
        tools::test::InterfataScriptata ui;
        ui.Ok();
        Zip(c.membri);
        EXPECT_EQ(tools::IncarcaArhivaRarazi("ALERTE"), c.rezultat);
        if (c.mesaj) {
            ASSERT_EQ(ui.Mesaje().size(), 1);
            EXPECT_EQ(ui.Mesaje()[0], QString::fromUtf8(c.mesaj));
        } else {
            EXPECT_TRUE(ui.Mesaje().isEmpty());
        }
        EXPECT_FALSE(QFileInfo::exists(dir_.filePath("Manevra")));
        EXPECT_FALSE(QFileInfo::exists(dir_.filePath("iesit.txt")));
    }
}

TEST_F(Arhiva, FisierLipsaNuArhivaSauDialogAnulat) {
    {
        // The second of the constants' files is missing: the first was loaded.
        tools::test::InterfataScriptata ui;
        ui.Ok();
        Zip({{"___Info___.dat", Versiune("26,112")},
             {"Date/CATEGCONST.XML", "<ROWSET><ROW><CODCATEG>7</CODCATEG><DENUMIRE>Noua</DENUMIRE>"
                                     "<TIP>G</TIP></ROW></ROWSET>"}});
        EXPECT_FALSE(tools::IncarcaArhivaRarazi("CONSTANTE"));
        EXPECT_EQ(ui.Mesaje(), QStringList{"Nu gasesc fisierele necesare"});
        EXPECT_EQ(Randuri("tmp_categconst"), 1);
    }
    {
        tools::test::InterfataScriptata ui;
        ui.Ok();
        QFile f(dir_.filePath("PGRarazi.zip"));
        f.open(QIODevice::WriteOnly);
        f.write("nu este o arhiva");
        f.close();
        EXPECT_FALSE(tools::IncarcaArhivaRarazi("ALERTE"));
        EXPECT_EQ(ui.Mesaje(), QStringList{"Nu pot dezarhiva baza de date rarazi"});
    }
    {
        tools::test::InterfataScriptata ui;
        ui.Ok();
        QFile::remove(dir_.filePath("PGRarazi.zip"));
        EXPECT_FALSE(tools::IncarcaArhivaRarazi("ALERTE"));
        EXPECT_EQ(ui.Mesaje(), QStringList{"Nu gasesc arhiva cu firma rarazi !"});
    }
    tools::test::InterfataScriptata ui;
    tools::SetOpenFileDlg([](const QString&, QString&) { return false; });
    EXPECT_FALSE(tools::IncarcaArhivaRarazi("ALERTE"));
    EXPECT_TRUE(ui.Mesaje().isEmpty());
    // The server writes only work tables of the session.
    EXPECT_THROW(App().ExecSQL("SELECT incarca_xml(NULL, 'NPART', '<ROWSET/>')"), std::exception);
}
