#include "framework/ui/Texte.h"

#include <gtest/gtest.h>

#include "framework/ui/ButtonKinds.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"

using namespace qox::forms;

TEST(TextCatalogue, TheSameNameHoldsADifferentTextPerModule) {
    struct Case {
        TTextModule& module;
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {Ml(), "mlAtentie", "Atentie"},
        {Ml1(), "mlAtentie", "Atentie !"},
        {Ml3(), "mlAtentie", "Atentie!"},
        {Ml4(), "mlAtentie", "Atentie!"},
        {Ml(), "mlEroare", "Eroare"},
        {Ml(), "mlGata", "Gata!"},
        {Ml(), "mlDateEronatePachetulDeDateContineErori", "DATE ERONATE !! ## Pachetul de date contine erori !"},
        {Ml(), "mlIntroduDataDocumentului", "Introdu  data documentului !"},
        {Ml(), "mlAuFostPreluateSDocumente", "Au fost preluate %s documente "},
        {Ml(), "mlAcestPartenerFigureazaCaBlocat", "Acest partener figureaza ca \"BLOCAT\" !"},
        {Ml(), "mlNuPotCreaDirectorulS", "Nu pot crea directorul #%s"},
        {Ml(), "ml20AiTransmisComandaDeIesireDinProgramS", " ^Ai transmis comanda de iesire din program %s ##"},
        {Ml1(), "mlToateInregistrarile", "Toate inregistrarile."},
        {Ml3(), "mlNuGasescFisieruls", "Nu gasesc fisierul##%s"},
        {Ml3(), "mlCentralizareDate", "Centralizare date ..."},
        {Ml4(), "mlSelecteazaPartenerul", "Selecteaza partenerul"},
        {Ml4(), "mlNuAiSetatInConstanteNumarulMaximDeAprobariPentruOOferta",
         "`Nu ai setat in constante numarul maxim de aprobari pentru o oferta"},
        {Ml6(), "mlSelectie", "Selectie "},
        {Ml6(), "ml2010AceastaEsteLunaDePornireNuOPotiAnula", "@20 ^10 Aceasta este luna de pornire ! Nu o poti anula !!"},
        {Ml6(), "mlText1", ""},
        {Ml1(), "qoStructVariabileAll", ""},
        {MLCtrl32(), "mlNuPotCreaDirectorulS", "Nu pot crea directorul # %s"},
        {MLCtrl32(), "mlValoareEronata", "Valoare eronata  !"},
        {MLCtrl32(), "mlValoareEronataValoriPosibileSS", "Valoare eronata !## (Valori posibile: %s .. %s)"},
        {MLCtrl32(), "mlClickPentruEditare", "Click pentru editare"},
        {MLCtrl32(), "mlRefaciLexiconul", "Refaci lexiconul?"},
        {MLCtrl32(), "mlEroareS", "Eroare: %s"},
        {MLCtrl32(), "mlNuMaiAfisaAcestMesaj", "nu mai afisa acest mesaj"},
        {MLCtrl32(), "mlToateda", "Toate=DA"},
        {MLCtrl32(), "mlAlege", "Alege"},
        {MLCtrl32(), "mlTurNoutate", "Noutate %s din %s"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.module.Text(QString::fromUtf8(c.name)), QString::fromUtf8(c.text)) << c.name;
}

TEST(TextCatalogue, ModulesHoldTheirEntriesInResourceOrder) {
    EXPECT_EQ(Ml0().Count(), 130);
    EXPECT_EQ(Ml2().Count(), 547);
    EXPECT_EQ(Ml5().Count(), 390);
    EXPECT_EQ(MLCtrl32().Count(), 188);
    EXPECT_EQ(Ml().Entry(0).Name(), "mlContComisionVama");
    EXPECT_EQ(Ml2().Entry(0).Name(), "mlTaskuriS");
    EXPECT_EQ(MLCtrl32().Entry(0).Name(), "mlAtentie");
    EXPECT_EQ(Ml0().Entry(129).Name(), "mlM520");
    const auto modules = TextModules();
    EXPECT_EQ(modules[0]->Name(), "MLCtrl32");
    EXPECT_EQ(modules[1]->Name(), "Ml");
    EXPECT_EQ(modules[8]->ClassName(), "TMl6");
    EXPECT_EQ(FindTextModule("tml4"), &Ml4());
    EXPECT_EQ(FindTextModule("MLCTRL32"), &MLCtrl32());
    EXPECT_EQ(FindTextModule("Texte"), nullptr);
    EXPECT_THROW(Ml().Text(u"mlNuExistaAsaCeva"), qox::Error);
    EXPECT_EQ(MlText(u"mlClickPentruEditare"), "Click pentru editare");
}

TEST(TextCatalogue, ListTextsAreReadLineByLine) {
    const TmlText& nest = Ml().Item(u"NestTitle");
    EXPECT_EQ(nest.GetLinie(0), "??");
    EXPECT_EQ(nest.GetLinie(10), "Tip contabil  gestiuni");
    EXPECT_EQ(nest.RowCount(), 11);
    EXPECT_THROW(nest.GetLinie(11), qox::Error);
    EXPECT_EQ(Ml().Item(u"BazaTitle").RowCount(), 13);

    const TmlText& kind = Ml0().Item(u"mlM001");
    EXPECT_EQ(kind.GetLinie(0), "F");
    EXPECT_EQ(kind.GetLinie(1), "Facturi");
    EXPECT_EQ(kind.GetLinie(2), "Intrari: Facturi fiscale");
    EXPECT_EQ(kind.RowCount(), 3);
    EXPECT_EQ(Ml0().Item(u"mlM520").GetLinie(2), "Nomenclator sedii parteneri");
}

TEST(TextCatalogue, TextLinesAndCells) {
    TmlText text(QStringLiteral("mlProba"), QString());
    text.SetText("a\r\n\r\n\r\n");
    EXPECT_EQ(text.Text(), "a\r\n\r\n");
    text.SetText("\r\n");
    EXPECT_EQ(text.Text(), "");
    text.SetText("x");
    EXPECT_EQ(text.Text(), "x");

    text.SetText("'a' 'b'\r\nrand 2\nrand 3\rrand 4");
    EXPECT_EQ(text.ColCount(), 2);
    EXPECT_EQ(text.GetCelula(0, 1), "b");
    EXPECT_EQ(text.GetCelula(0, 2), "");
    EXPECT_EQ(text.RowCount(), 4);
    EXPECT_EQ(text.GetLinie(3), "rand 4");
    text.SetCelula(0, 0, "AA");
    EXPECT_EQ(text.GetLinie(0), "'AA' 'b'");
    text.SetLinie(1, "doi");
    EXPECT_EQ(text.Text(), "'AA' 'b'\r\ndoi\r\nrand 3\r\nrand 4\r\n");
}

TEST(TextCatalogue, KeysAreMadeFromTheWordsOfTheText) {
    EXPECT_EQ(TextKey("Eroare in conditie! %s>%s"), "mlEroareInConditieSs");
    EXPECT_EQ(TextKey("Nu pot crea directorul # %s"), "mlNuPotCreaDirectorulS");
    EXPECT_EQ(TextKey("Au fost preluate %s documente "), "mlAuFostPreluateSDocumente");
    const QString longKey = TextKey(QString("Cuvant ").repeated(20));
    EXPECT_EQ(longKey.size(), 91);
    EXPECT_TRUE(longKey.endsWith('q'));
}

TEST(TextCatalogue, ControlTextsGiveTheButtonAndDialogCaptions) {
    ApplyControlTexts();
    EXPECT_EQ(KindInfo(TQormButtonKind::mkYes).Caption, "&Da");
    EXPECT_EQ(KindInfo(TQormButtonKind::mkNo).Caption, "&Nu");
    EXPECT_EQ(KindInfo(TQormButtonKind::mkOK).Caption, "O&K");
    EXPECT_EQ(KindInfo(TQormButtonKind::mkCancel).Caption, "&Renunt");
    EXPECT_EQ(KindInfo(TQormButtonKind::mkNoToAll).Caption, "Toate=NU");
    EXPECT_EQ(KindInfo(TQormButtonKind::mkHelp).Caption, "S&faturi");
    EXPECT_EQ(qox::ui::MsgDlgTypeCaption(qox::ui::DialogKind::Warning), "Atentie !");
    EXPECT_EQ(qox::ui::MsgDlgTypeCaption(qox::ui::DialogKind::Error), "Eroare !");
    EXPECT_EQ(qox::ui::MsgDlgTypeCaption(qox::ui::DialogKind::Information), "Informatie :");
    EXPECT_EQ(qox::ui::MsgDlgTypeCaption(qox::ui::DialogKind::Confirmation), "Confirma :");
    EXPECT_EQ(qox::ui::MsgDlgTypeCaption(qox::ui::DialogKind::Custom), "");
}
