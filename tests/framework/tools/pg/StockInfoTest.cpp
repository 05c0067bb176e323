// The stock information text of item object 1001 of the demo company: its lines, their order
// and their styles, written from the rules of the text.
#include "ToolsFixture.h"
#include "framework/session/Subunitati.h"
#include "framework/tools/StockInfo.h"
#include "platform/rtl/ProgramFolder.h"

#include <QTemporaryDir>

namespace qox::tools::test {
namespace {

const QColor White(255, 255, 255), Red(255, 0, 0), Navy(0, 0, 128), Black(0, 0, 0);

QString Pad(const QString& text) {
    return text.rightJustified(15, ' ');
}

class StockInfo : public ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        rtl::SetProgramFolder(home_.path());
        App().ExecuteDirect("SELECT qo_fill_month_tables()");
        session::SubunitateAleasa = 2;
        args_.RefDate = QDate(2024, 3, 31);
        args_.CodObiect = 1001;
    }
    void TearDown() override {
        ContextInformatiiStoc() = {};
        rtl::SetProgramFolder({});
        ToolsFixture::TearDown();
    }
    QStringList Show() {
        ShowInfoStocArticol(args_, text_, denEkiv_, paritateEkiv_);
        return text_.Texts();
    }
    const StyledLine& Line(const QString& start) {
        for (const StyledLine& l : text_.Lines())
            if (l.text.startsWith(start)) return l;
        static StyledLine none;
        ADD_FAILURE() << "no line " << start.toStdString();
        return none;
    }
    QTemporaryDir home_;
    ArgumenteInfoStoc args_;
    StyledText text_;
    QString denEkiv_ = "neschimbat";
    double paritateEkiv_ = -7;
};

TEST_F(StockInfo, SectionsOfTheItemWithTheDefaultSettings) {
    const QStringList expected = {
        // Stock section: the packaging lines are put before its header.
        " UM depozitare implicita : bax: paritate = 12 buc, stoc = 0,8333 bax;",
        " Alte UM depozitare : palet: paritate = 120 buc, stoc = 0,0833 palet; ",
        "STOC: \t" + Pad("10") + " buc",
        "Pret vanzare implicit fara TVA: \t100,00 lei fara TVA (119,00 lei cu TVA)",
        "Alte categorii de pret: \t\t\tPRET EN GROS: 90,00 lei fara TVA (107,10 lei cu TVA); "
        "PRET EXPORT: 20,00 EUR fara TVA (23,80 EUR cu TVA); ",
        "Stoc suplimentar: " + Pad("3") + "buc\t - Pret: 9,50 lei",
        "Nedescarcate \t" + Pad("1,5") + " buc",
        // Reservations, then what remains available (10 - 2 reserved - 1 emulated).
        "Rezervari: \t" + Pad("2,00") + " buc",
        "Disponibil: \t7 buc",
        // The retail emulation, written last, and what it leaves.
        "Vanzari prin emulare nedescarcate inca din stoc :1,00 din care : ",
        Pad("1,00") + "\t - MAGAZIN CLUJ / Marfuri 371",
        "Stoc afectat de emulare : 9",
        "Descriere : Ciocolata neagra 70%",
    };
    const QStringList lines = Show();
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_EQ(lines.mid(0, expected.size()), expected);
    EXPECT_TRUE(lines.last().startsWith("Masa : 1")) << lines.last().toStdString();
    EXPECT_TRUE(lines.last().endsWith(" kg"));

    EXPECT_EQ(Line(" UM depozitare").color, White);  // the section's first line: its header
    EXPECT_TRUE(Line(" UM depozitare").bold);
    EXPECT_EQ(Line(" UM depozitare").indent, 0);
    EXPECT_EQ(Line("STOC:").color, Navy);
    EXPECT_EQ(Line("STOC:").indent, 10);
    EXPECT_EQ(Line("Alte categorii").color, Navy);  // the second line of the price entry
    EXPECT_EQ(Line("Disponibil").color, Red);
    EXPECT_TRUE(Line(Pad("1,00")).bullet);
    EXPECT_EQ(Line("Stoc afectat").color, White);
    EXPECT_EQ(Line("Descriere").color, White);
    EXPECT_EQ(Line("Descriere").size, 8);
    EXPECT_EQ(text_.tabStop, 100);
    // No equivalent anywhere: the outputs are left as the caller passed them.
    EXPECT_EQ(denEkiv_, "neschimbat");
    EXPECT_EQ(paritateEkiv_, -7);
}

TEST_F(StockInfo, DetailedStockReservationsForecastAndOtherSubUnits) {
    SetConst("InfoStocPeLocatii", "1");
    SetConst("InfoStocPretInreg", "1");
    SetConst("RezervatPeGest", "1");
    args_.DetaliatStoc = true;
    args_.DetaliatRezervari = true;
    args_.DetaliuPrevizionat = true;
    args_.AlteSubunitati = true;
    const QStringList lines = Show();
    const QStringList stoc = {
        " UM depozitare implicita : bax: paritate = 12 buc, stoc = 0,8333 bax;",
        " Alte UM depozitare : palet: paritate = 120 buc, stoc = 0,0833 palet; ",
        "STOC: \t" + Pad("10") + " buc",
        "Pret vanzare implicit fara TVA: \t100,00 lei fara TVA (119,00 lei cu TVA)",
        "Alte categorii de pret: \t\t\tPRET EN GROS: 90,00 lei fara TVA (107,10 lei cu TVA); "
        "PRET EXPORT: 20,00 EUR fara TVA (23,80 EUR cu TVA); ",
        // Warehouses by name: the central one, then the Cluj shop with its reservation.
        Pad("4,00") + " buc\t - DEPOZIT CENTRAL / Marfuri 371/ Pret inreg. : 10",
        Pad("6,00") + " buc\t - MAGAZIN CLUJ / Marfuri 371/ Pret inreg. : 12/ Locatie : RAFT B2",
        "\t\tRezervat \t" + Pad("2,00"),
        "\t\tDisponibil \t" + Pad("4,00"),
        "Stoc minim : 1,00 # Stoc maxim : 50,00",
        "Stoc suplimentar: " + Pad("3") + "buc\t - Pret: 9,50 lei",
        "Nedescarcate \t" + Pad("1,5") + " buc",
    };
    EXPECT_EQ(lines.mid(0, stoc.size()), stoc);
    const QStringList rest = lines.mid(stoc.size());
    // The reservation of the customer order, with its location and agent.
    EXPECT_EQ(rest.value(0), "Rezervari: \t" + Pad("2,00") + " buc");
    EXPECT_EQ(rest.value(1), Pad("2,00") + " buc\t - Comanda CMD 7 / 05.03.2024, CLIENT SRL,"
                                            "PUNCT DE LUCRU - FIRMA DEMO SRL PUNCT CLUJ Agent - "
                                            "POPA DAN");
    EXPECT_EQ(rest.value(2), "Disponibil: \t7 buc");
    // Forecast: 10 + 10 incoming - 2 reserved - 0 promised not reserved - 1 emulated - 0 retail.
    EXPECT_EQ(rest.value(3), "Previzionat : \t17 buc din care:");
    EXPECT_EQ(rest.value(4), "Stoc 10 buc  + Nesosite  10 buc  - Rezervate 2 buc  - Promise 0 buc"
                             "  - Emulare nedescarcate 1 buc  - Retail nedescarcate 0 buc");
    // Other sub-units: Iasi has 8, and the cumulated quantity counts them.
    EXPECT_EQ(rest.value(5), "Disponibil la alte subunitati:");
    EXPECT_EQ(rest.value(6), Pad("8,00") + " buc\t - FIRMA DEMO SRL FILIALA IASI");
    EXPECT_EQ(rest.value(7), "\t\t" + Pad("8,00") + " \t - DEPOZIT IASI/Marfuri 371");
    EXPECT_EQ(rest.value(8), "");
    EXPECT_EQ(rest.value(9), "Cumulat pe subunitati\t\t18,00 buc");
    EXPECT_EQ(Line("Cumulat pe subunitati").color, White);
    EXPECT_EQ(Line("Cumulat pe subunitati").indent, 0);
}

TEST_F(StockInfo, HeadersWithoutStockAndTheCallersUnit) {
    args_.CodObiect = 1003;  // never received, no packaging units
    QStringList lines = Show();
    EXPECT_EQ(lines.value(0), "Stoc in firma zero !");
    args_.DenUMSec = "bax";
    args_.Paritate = 12;
    lines = Show();
    EXPECT_EQ(lines.value(0), "STOC: \t" + Pad("0") + " bax");
    args_.DenUMSec.clear();
    args_.DoarGestiunea = 2;
    lines = Show();
    EXPECT_EQ(lines.value(0), "`` Stoc in gestiune Zero");
    args_.DoarGestiunea = 0;
    SetConst("InfoStocDoarGest", "2, 5");
    lines = Show();
    EXPECT_EQ(lines.value(0), "Stoc in gestiunile setate in constanta (InfoStocDoarGest) Zero");
    SetConst("InfoStocDoarGest", "2) OR (1=1");  // never written into the query
    EXPECT_ANY_THROW(Show());
}

TEST_F(StockInfo, TheCallersUnitDividesQuantities) {
    args_.DenUMSec = "bax";
    args_.Paritate = 2;
    const QStringList lines = Show();
    EXPECT_EQ(lines.value(2), "STOC: \t" + Pad("5") + " bax");
    EXPECT_TRUE(lines.contains("Disponibil: \t3,5 bax"));  // (10 - 2 - 1) / 2
}

TEST_F(StockInfo, EquivalentItemObjectGivesTheLineAndItsRatio) {
    App().ExecuteDirect("UPDATE nartobj SET paritate = 0.1 WHERE codobiect = 1001; "
                        "UPDATE nartobj SET paritate = 0.2 WHERE codobiect = 1002");
    args_.ObiectEkiv = 1002;
    Show();
    EXPECT_EQ(denEkiv_, "ECHIVALENTA: 1 CIOCOLATA ALBA 100G buc <=> 0,5 CIOCOLATA NEAGRA 100G buc");
    EXPECT_EQ(paritateEkiv_, 0.5);
    const StyledLine& line = text_.Lines().front();
    EXPECT_EQ(line.text, denEkiv_);
    EXPECT_EQ(line.color, Black);
    EXPECT_TRUE(line.underline);
    // An equivalent without a parity: no line, and the item module's pending one is reset.
    qint64 pending = 1003;
    ContextInformatiiStoc().EchivalentArticole = [&] { return pending; };
    ContextInformatiiStoc().ReseteazaEchivalentArticole = [&] { pending = 0; };
    denEkiv_ = "x";
    Show();
    EXPECT_EQ(denEkiv_, "");
    EXPECT_EQ(paritateEkiv_, 1);
    EXPECT_EQ(pending, 0);
    App().ExecuteDirect("UPDATE nartobj SET paritate = NULL WHERE codobiect IN (1001, 1002)");
}

TEST_F(StockInfo, TheFilterIsRememberedPerUserAndCompany) {
    App().VS.g_sUser = "ionel";
    App().VS.g_FirmaCurenta = 1;
    args_.DoarGestiunea = 1;
    args_.DoarContul = 1;
    Show();
    QFile f(home_.filePath("Defaults.Ini"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString ini = QString::fromUtf8(f.readAll());
    EXPECT_EQ(ini.trimmed(), "[ionel]\nGestInfoStoc_1=DEPOZIT CENTRAL\nContInfoStoc_1=Marfuri 371");
    // Warehouse 0: the key is still written, empty; the accounting type's only for a type.
    args_.DoarGestiunea = 0;
    args_.DoarContul = 0;
    Show();
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()).trimmed(),
              "[ionel]\nGestInfoStoc_1=\nContInfoStoc_1=Marfuri 371");
}

}  // namespace
}  // namespace qox::tools::test
