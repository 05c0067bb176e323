// General utilities, the keyed record collection, the timing counters and the shared tables
// of the session, as tables of cases.
#include "framework/db/QormSQLConnection.h"
#include "framework/session/ProcTimeContor.h"
#include "framework/session/QoUtils.h"
#include "framework/session/RegionalSettings.h"
#include "framework/session/SesiuneMain.h"
#include "framework/session/SessionTools.h"
#include "framework/session/TabeleComune.h"
#include "framework/session/Utilitare.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/ProgramFolder.h"
#include "platform/ui/ScriptedUserInterface.h"
#include "peers/HttpFake.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>

using namespace qox::session;

namespace {

struct UtilitareTest : ::testing::Test {
    QTemporaryDir home;
    std::shared_ptr<qox::ui::ScriptedUserInterface> ui =
        std::make_shared<qox::ui::ScriptedUserInterface>();
    void SetUp() override {
        qox::rtl::SetProgramFolder(home.path());
        qox::rtl::SetFormatSettings(qox::rtl::ServerFormatSettings());
        qox::ui::SetUserInterface(ui);
    }
    void TearDown() override {
        qox::rtl::SetProgramFolder({});
        qox::ui::SetUserInterface(nullptr);
    }
};

TEST_F(UtilitareTest, TextHelpers) {
    EXPECT_EQ(SanitizeFileName("Factura 12/2024, nr.5"), "Factura_12_2024_nr5");
    EXPECT_EQ(SanitizeFileName("a'b\"c"), "a`b`c");
    EXPECT_EQ(IntToStrFill(-5, 3, '0'), "0-5");
    EXPECT_EQ(ZeroPadInt(7, 3), "007");
    EXPECT_EQ(TrimBoth(" \t x y \r\n"), "x y");
    EXPECT_EQ(RemoveChar('.', "1.234.5"), "12345");
    EXPECT_THROW(RemoveCharShort('a', QString(256, 'a')), qox::Error);
    EXPECT_EQ(FormatAmountText("1234,5"), "1.234,50");
    EXPECT_EQ(FormatAmountText(""), "0,00");
    EXPECT_EQ(StrToIntStrict("42"), 42);
    EXPECT_THROW(StrToIntStrict("4x"), qox::Error);
    EXPECT_EQ(UniqueComponentName("Form", [](const QString& n) { return n == "Form" || n == "Form_1"; }),
              "Form_2");
    EXPECT_EQ(MD5Text("abc").left(2), "*!");
    EXPECT_EQ(MD5Text("abc").size(), 32);
    quint64 value;
    quint8 tag;
    UnpackTag56(PackTag56(0x0123456789ABCDEFull, 7), value, tag);
    EXPECT_EQ(tag, 7);
    EXPECT_EQ(value, 0x0023456789ABCDEFull);
}

TEST_F(UtilitareTest, CalendarArithmetic) {
    EXPECT_EQ(ZileInLuna(2, 1900), 28);
    EXPECT_EQ(ZileInLuna(2, 2000), 29);
    EXPECT_EQ(ZileInLuna(13, 2024), 0);
    int year = 2024, month = 2;
    EXPECT_EQ(EncodeDateClip(year, month, 31), QDate(2024, 2, 29));
    year = 2023, month = 14;
    EXPECT_EQ(EncodeDateClip(year, month, 10), QDate(2024, 2, 10));
    EXPECT_EQ(year, 2024);
    EXPECT_EQ(month, 2);
    year = 2024, month = 0;
    EXPECT_EQ(EncodeDateClip(year, month, 5), QDate(2023, 12, 5));
    ui->AnswerMessage(qox::ui::ModalResult::Ok);
    year = 2024, month = 3;
    EXPECT_FALSE(EncodeDateClip(year, month, 0).isValid());
    EXPECT_EQ(ui->Messages().at(0).text, "Nu pot genera inregistrare cu data 00.03.2024");
}

TEST_F(UtilitareTest, WrapToWidth) {
    auto chars = [](const QString& s) { return int(s.size()) * 10; };  // 10 pixels a character
    EXPECT_EQ(WrapTextToWidth(chars, "aaa bbb", 50), "aaa\rbbb\r");
    EXPECT_EQ(WrapTextToWidth(chars, "aa bb cc", 60), "aa bb\rcc\r");
    EXPECT_EQ(WrapTextToWidth(chars, "abcdefgh", 50), "abcd\refgh\r");
    EXPECT_EQ(WrapTextToWidth(chars, "ab\rcd ef", 90), "ab\rcd ef\r");
    EXPECT_EQ(WrapTextToWidth(chars, "   ", 90), "");
}

TEST_F(UtilitareTest, FoldersAndPictures) {
    QDir(home.path()).mkpath("tree/sub");
    QFile f(home.filePath("tree/sub/x.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(DeleteDirTree(home.filePath("tree") + "/sub/.."));  // refused
    EXPECT_TRUE(QDir(home.filePath("tree/sub")).exists());
    EXPECT_TRUE(DeleteDirTree(home.filePath("tree")));
    EXPECT_FALSE(QDir(home.filePath("tree")).exists());
    EXPECT_TRUE(ExeSubFolder("Documente").endsWith("Documente/"));
    EXPECT_TRUE(QDir(home.filePath("Documente")).exists());
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    png.append(QByteArray(40, '\0'));
    EXPECT_EQ(DetectGraphicClass(png), TipImagine::Png);
    EXPECT_EQ(DetectGraphicClass(QByteArray("BM") + QByteArray(50, 'x')), TipImagine::Bitmap);
    EXPECT_EQ(DetectGraphicClass("BM"), TipImagine::Niciuna);
    EXPECT_EQ(ContrastFontColor(0), 0xFFFFFFu);
    EXPECT_EQ(ContrastFontColor(0xFFFFFF), 0u);
    EXPECT_EQ(FelDeschidereFisier("http://x.ro/a.pdf"), FelDeschidere::Browser);
    EXPECT_EQ(FelDeschidereFisier("poza.JPG"), FelDeschidere::Imagine);
    EXPECT_EQ(FelDeschidereFisier("raport.pdf"), FelDeschidere::Asociat);
}

TEST(TMyColl, RepeatedKeysAddTheChosenValueOfEachPair) {
    struct Rec {
        int64_t key;
        double first, second;
    } a{1, 10, 0}, b{1, 5, 0}, c{2, 1, 1};
    TMyColl coll(1, 8, 24, 1);
    EXPECT_EQ(coll.KeyIndex(&a), -1);
    coll.AddRec(0, &a);
    coll.AddRec(0, &b);
    coll.AddRec(0, &c);
    ASSERT_EQ(coll.Count(), 2);
    Rec stored;
    std::memcpy(&stored, coll.Item(0), sizeof stored);
    EXPECT_EQ(stored.first, 15);
    EXPECT_EQ(stored.second, 0);
    Rec more{1, 100, 3};
    coll.AddRec(1, &more);
    std::memcpy(&stored, coll.Item(0), sizeof stored);
    EXPECT_EQ(stored.first, 15);
    EXPECT_EQ(stored.second, 3);
    coll.ResetSecondValues();
    std::memcpy(&stored, coll.Item(0), sizeof stored);
    EXPECT_EQ(stored.second, 0);
    EXPECT_EQ(coll.IndexOfKey(&c.key, 8), 1);
    coll.Empty();
    coll.AddRec(0, &c);
    EXPECT_EQ(coll.KeyIndex(&c), 0);
    EXPECT_THROW(TMyColl(0, 8, 201, 1), qox::Error);
}

TEST(Customizers, OnlyTheRegisteredClassGetsThem) {
    struct Base {};
    struct Derived : Base {};
    TQormGlobalCustomizersManager m;
    m.RegisterCustomizer(typeid(Base), [] { return std::make_unique<TQormCustomizer>(); });
    EXPECT_EQ(m.GetCustomizers(typeid(Base)).size(), 1u);
    EXPECT_TRUE(m.GetCustomizers(typeid(Derived)).empty());
}

TEST_F(UtilitareTest, TimingCountersAndTheirReport) {
    EndProcTime("nimic");  // no counters: nothing
    SetProcTimeContorGlobal(std::make_unique<TProcTimeContor>());
    EndProcTime("neinceput");
    EXPECT_TRUE(ProcTimeContorGlobal()->Intrari().empty());
    for (int i = 0; i < 2; ++i) {
        StartProcTime("Pas");
        QThread::msleep(5);
        EndProcTime("Pas");
    }
    const TProcAnaliza& a = ProcTimeContorGlobal()->Intrari().at("Pas");
    EXPECT_EQ(a.Apeluri, 2);
    EXPECT_GE(a.TimpMs, 10);
    const QString line = ProcTimeContorGlobal()->Raport().at(0);
    EXPECT_TRUE(line.startsWith("    Pas" + QString(37, ' ') + "\t\t\tTimp: 00 ore 00 min 00 sec "));
    EXPECT_TRUE(line.endsWith("\t Apeluri: 2"));
    SetProcTimeContorGlobal(nullptr);  // writes the report
    EXPECT_EQ(QDir(home.filePath("Speed")).entryList(QDir::Files).size(), 1);
}

TEST_F(UtilitareTest, SharedTablesAndChecks) {
    EXPECT_EQ(ModuriPlata("ServerTremol"), ModuriPlata("TremolPrint"));
    EXPECT_EQ(ModuriPlata("DatecsJurnalElectronic").size(), 9);
    EXPECT_EQ(ModuriPlata("Sapel").at(13), "Mod plata 10");
    EXPECT_EQ(ListaModuriPlata().size(), 28u);
    EXPECT_EQ(Machete()[119].tabela, "SALNERID");
    EXPECT_EQ(VerificaSeparatori(".", "."),
              "Valori gresite pentru parametrii regional settings ! #[DecimalSeparator=ThousandSeparator]");
    EXPECT_EQ(VerificaSeparatori(" ", ","),
              "Valori gresite pentru parametrii regional settings ! #ThousandSeparator poate fi doar .(punct) sau ,(virgula)");
    EXPECT_EQ(VerificaSeparatori(".", ","), "");
    QFile skip(home.filePath("SkipRegional.dat"));
    ASSERT_TRUE(skip.open(QIODevice::WriteOnly));
    skip.close();
    EXPECT_TRUE(VerificaSetariRegionale());
    EXPECT_EQ(ValidDateText("1.2.2024"), "01.02.2024");
    ui->AnswerMessage(qox::ui::ModalResult::Ok);
    EXPECT_EQ(ValidDateText("31.02.2024"), "");
    EXPECT_EQ(ui->Messages().at(0).text, "Data este gresita! Verificati formatul ZZ.LL.AAAA !");
    const QDate azi(2024, 1, 1);
    EXPECT_EQ(ColoreazaScadenta(azi.addDays(45), azi).brush, 0x4444F9u);
    EXPECT_EQ(ColoreazaScadenta(azi.addDays(45), azi).font, 0xFFFFFFu);
    EXPECT_EQ(ColoreazaScadenta(azi.addDays(200), azi).brush, 0xD6F5FEu);
    EXPECT_EQ(ColoreazaScadenta(azi.addDays(200), azi).font, 0u);
    EXPECT_EQ(ColoreazaScadenta(azi, azi).brush, 0u);
    SalveazaVersiuneQox(26.112);
    QFile v(home.filePath("VersiuneQox.txt"));
    ASSERT_TRUE(v.open(QIODevice::ReadOnly));
    EXPECT_EQ(v.readAll().trimmed(), "26.112");
    EXPECT_TRUE(AdresaModificariVersiune().endsWith("&vers_start=26.000&vers_end=26.112&from_qox=1"));
}

TEST_F(UtilitareTest, FiscalPrinterModelOfTheWorkstation) {
    qox::db::TQormSQLConnection app;
    app.VS.g_sUser = "ana";
    qox::db::AppConnection = &app;
    QFile ini(home.filePath("Defaults.Ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[ana]\nTipCasaM=40\n");
    ini.close();
    ui->AnswerChoice(11);
    TTipCasaEmul kind = TTipCasaEmul::emNedefinita;
    EXPECT_TRUE(AlegeCasaMarcat(kind));
    EXPECT_EQ(ui->Choices().at(0).offered, 0);  // 40 is beyond the list: Euro
    EXPECT_EQ(kind, TTipCasaEmul::emKubeJE);
    ui->AnswerChoice(-1);
    EXPECT_FALSE(AlegeCasaMarcat(kind));
    EXPECT_EQ(ui->Choices().at(1).offered, 11);  // stored
    qox::db::AppConnection = nullptr;
}

}  // namespace

// The currency settings and the code pages follow the environment's locale at every read.
TEST(RegionalSettings, CurrencyAndCodePagesOfTheEnvironmentsLocale) {
    const QByteArray saved = qgetenv("LC_ALL");
    qputenv("LC_ALL", "ro_RO.UTF-8");
    const TRegionalSettings settings;
    EXPECT_EQ(settings.SysCurrencyDecimalSeparator(), ",");
    EXPECT_EQ(settings.SysCurrencyThousandSeparator(), ".");
    EXPECT_EQ(settings.SysCurrencyDecimalDigits(), "2");
    EXPECT_EQ(settings.SysDigitGrouping(), "3;3;0");
    EXPECT_EQ(settings.SysAnsiCodePage(), "UTF-8");
    EXPECT_EQ(settings.SysOemCodePage(), "UTF-8");
    EXPECT_EQ(settings.SysDayNames().size(), 7);
    EXPECT_EQ(settings.SysMonthNames().size(), 12);
    // Changed while the object exists: the next read follows.
    qputenv("LC_ALL", "C.UTF-8");
    EXPECT_EQ(settings.SysCurrencyDecimalSeparator(), "");
    EXPECT_EQ(settings.SysCurrencyDecimalDigits(), "2");
    EXPECT_EQ(settings.SysDigitGrouping(), "0");
    if (saved.isNull())
        qunsetenv("LC_ALL");
    else
        qputenv("LC_ALL", saved);
}

// Pictures of files and blob fields: missing and empty give false, an unknown kind in a file
// is an error, in a blob false.
TEST(Pictures, LoadedFromFilesAndBlobs) {
    QTemporaryDir dir;
    QImage red(48, 32, QImage::Format_RGB32);
    red.fill(0xFF0000);
    const QString png = dir.filePath("rosu.png");
    ASSERT_TRUE(red.save(png, "PNG"));
    QImage picture;
    EXPECT_TRUE(LoadPictureFile(png, picture));
    EXPECT_EQ(picture.size(), QSize(48, 32));
    EXPECT_EQ(picture.pixel(5, 5) & 0xFFFFFF, 0xFF0000u);
    EXPECT_FALSE(LoadPictureFile(dir.filePath("lipsa.png"), picture));
    QFile empty(dir.filePath("gol.png"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    EXPECT_FALSE(LoadPictureFile(empty.fileName(), picture));
    QFile text(dir.filePath("text.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(100, 'a'));
    text.close();
    try {
        LoadPictureFile(text.fileName(), picture);
        ADD_FAILURE() << "no error";
    } catch (const qox::Error& e) {
        EXPECT_STREQ(e.what(), "Format grafic invalid");
    }

    qox::data::MemTable table;
    table.GetFieldDefs() = {{"POZA", qox::data::FieldType::Blob}};
    table.CreateDataSet();
    table.Append();
    QFile file(png);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    table.FieldByName("POZA").SetAsBytes(file.readAll());
    QImage fromBlob;
    EXPECT_TRUE(LoadPictureBlob(table.FieldByName("POZA"), fromBlob));
    EXPECT_EQ(fromBlob.size(), QSize(48, 32));
    table.FieldByName("POZA").SetAsBytes(QByteArray(100, 'a'));
    EXPECT_FALSE(LoadPictureBlob(table.FieldByName("POZA"), fromBlob));
    table.FieldByName("POZA").SetAsBytes({});
    EXPECT_FALSE(LoadPictureBlob(table.FieldByName("POZA"), fromBlob));
}

// The changes window is offered unless "PUF.dat" is there; the automatic copy asks the master
// user, tells the others, and closes the main window when agreed or when a non-master user
// lacks the copier.
TEST_F(UtilitareTest, ChangesWindowAndAutomaticCopy) {
    QString versiune, adresa;
    SetFereastraModificari([&](const QString& v, const QString& a) {
        versiune = v;
        adresa = a;
    });
    ArataModificariVersiune();
    EXPECT_EQ(versiune, "26.112/3 64bit");
    EXPECT_EQ(adresa, AdresaModificariVersiune());
    versiune.clear();
    QFile puf(home.filePath("PUF.dat"));
    ASSERT_TRUE(puf.open(QIODevice::WriteOnly));
    puf.close();
    ArataModificariVersiune();
    EXPECT_TRUE(versiune.isEmpty());
    SetFereastraModificari({});

    struct Main : TFereastraSesiune {
        int closed = 0, children = 0;
        void CloseAllChildren() override { ++children; }
        void Inchide() override { ++closed; }
    };
    struct Case {
        bool copier, master;
        int answer;  // of the master's question
        bool copy, closed;
    };
    const Case cases[] = {
        {true, true, qox::ui::ModalResult::Yes, true, true},
        {true, true, qox::ui::ModalResult::No, false, false},
        {true, false, qox::ui::ModalResult::Ok, true, true},
        {false, true, qox::ui::ModalResult::Ok, false, false},
        {false, false, qox::ui::ModalResult::Ok, false, true},
    };
    const QString copier = home.filePath("QoxCopy.exe");
    for (const Case& c : cases) {
        if (c.copier) {
            QFile f(copier);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        } else {
            QFile::remove(copier);
        }
        EsteMaster = c.master;
        CopiereAutomata = false;
        Main main;
        const size_t shown = ui->Messages().size();
        ui->AnswerMessage(c.answer);
        PornesteCopiereAutomata(main);
        EXPECT_EQ(CopiereAutomata, c.copy) << c.copier << c.master;
        EXPECT_EQ(main.closed, c.closed ? 1 : 0) << c.copier << c.master;
        EXPECT_EQ(main.children, main.closed);
        ASSERT_EQ(ui->Messages().size(), shown + 1);
        const QString text = ui->Messages().back().text;
        if (c.copier)
            EXPECT_TRUE(text.startsWith("Diferenta de versiune intre aplicatie si baza de date.\n") &&
                        text.endsWith("\n Pornesc copierea automata a aplicatiei ?"))
                << qPrintable(text);
        else
            EXPECT_EQ(text, "Nu gasesc program de copiere automata:\n" + copier + " !");
    }
    EXPECT_EQ(CaleCopiereAutomata, copier);
    EsteMaster = false;
}

TEST_F(UtilitareTest, TemplatesReloadedIntoTheWorkTable) {
    SetTexteMacheta([](int slot) {
        return slot == 7 ? QStringList{"FCT", "Factura", "Factura fiscala"} : QStringList{};
    });
    int filled = 0;
    SessionTools().IncarcaTmpMachete = [&](qox::db::TQormSQLConnection* c) {
        EXPECT_EQ(c, nullptr);
        EXPECT_EQ(Machete()[7].numeExt, "Factura fiscala");
        ++filled;
    };
    ReincarcaMachete(nullptr);
    EXPECT_EQ(filled, 1);
    SessionTools().IncarcaTmpMachete = nullptr;
    SetTexteMacheta({});
}

// A page is its body for 200; any other status answers an empty text with the status and a
// readable error.
TEST(DownloadPage, BodyOnlyForOk) {
    qox::test::HttpFake peer([](const qox::test::FakeRequest& request) {
        if (request.path == "/pagina") return qox::test::FakeAnswer{200, "text/html", "<p>Salut</p>"};
        return qox::test::FakeAnswer{404, "text/html", "lipsa"};
    });
    EXPECT_EQ(DownloadPage(peer.url() + "/pagina"), "<p>Salut</p>");
    EXPECT_EQ(LastHttpStatus, 200);
    EXPECT_TRUE(LastHttpError.isEmpty());
    EXPECT_EQ(DownloadPage(peer.url() + "/alta"), "");
    EXPECT_EQ(LastHttpStatus, 404);
    EXPECT_TRUE(LastHttpError.startsWith("HTTP 404: ")) << qPrintable(LastHttpError);
    EXPECT_EQ(LastHttpContent, "lipsa");
    ASSERT_EQ(peer.requests().size(), 2u);
    EXPECT_EQ(peer.requests()[0].header("accept"), "text/html");
    // Nobody listening: an error, no status.
    EXPECT_EQ(DownloadPage("http://127.0.0.1:1/x"), "");
    EXPECT_EQ(LastHttpStatus, 0);
    EXPECT_FALSE(LastHttpError.isEmpty());
}

TEST(EditIfBrowse, LeavesAnInsertOrAnEditAsItIs) {
    qox::data::MemTable table;
    table.GetFieldDefs() = {{"A", qox::data::FieldType::Integer}};
    table.CreateDataSet();
    table.Append();
    EditIfBrowse(table);
    EXPECT_EQ(table.State(), qox::data::DataSetState::Insert);
    table.FieldByName("A").SetAsInteger(1);
    table.Post();
    EditIfBrowse(table);
    EXPECT_EQ(table.State(), qox::data::DataSetState::Edit);
    EditIfBrowse(table);
    EXPECT_EQ(table.State(), qox::data::DataSetState::Edit);
}
