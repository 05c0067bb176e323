// The catalogue's entries as data, played headless: the columns of the first lists in their
// order with types, widths and kinds; the module table; the reading of stored SetParams calls.
#include "framework/db/QormSQLConnection.h"
#include "lists/QormLista.h"
#include "lists/catalogue/ListDefinition.h"
#include "lists/catalogue/ListDispatch.h"

#include <gtest/gtest.h>

namespace qox::lists::catalogue {
namespace {

using data::FieldType;

struct Expected {
    const char* name;
    const char* caption;
    FieldType type;
    int width;
    int kinds;
};

// Plays the definition of an id on a list without server, windows off.
std::unique_ptr<TQormLista> Defined(qint32 id) {
    db::IsInteractive = false;
    auto list = std::make_unique<TQormLista>(TQormLista::Offline{}, id, 0);
    list->CeAmSelectat = "neatins";
    list->AddParam("VECHI", "1");
    const TListDefinition* d = Definitions().Find(id);
    if (!d) throw std::runtime_error("no definition");
    EXPECT_TRUE(RunListDefinition(*list, *d));
    EXPECT_TRUE(list->ParmNames.isEmpty()) << id;  // ClearParams ran
    EXPECT_EQ(list->CeAmSelectat, "neatins") << id;
    return list;
}

void ExpectColumns(const TQormLista& list, std::span<const Expected> expected) {
    TQormLista& l = const_cast<TQormLista&>(list);
    ASSERT_EQ(l.Fields().Count(), int(expected.size())) << l.FID;
    for (size_t i = 0; i < expected.size(); ++i) {
        const TQormListField& f = l.Fields().Items(int(i));
        EXPECT_EQ(f.Name, expected[i].name) << i;
        EXPECT_EQ(f.DisplayName, expected[i].caption) << expected[i].name;
        EXPECT_EQ(f.FieldType, expected[i].type) << expected[i].name;
        EXPECT_EQ(f.FieldLen, expected[i].width) << expected[i].name;
        EXPECT_EQ(f.ColumnType.Bits(), expected[i].kinds) << expected[i].name;
        EXPECT_EQ(f.Tag, 0);
        EXPECT_TRUE(f.CodeFieldName.isEmpty());
    }
}

constexpr FieldType S = FieldType::String;
constexpr FieldType N = FieldType::Bcd;

TEST(CatalogueTables, List65DeclaresItsEighteenColumnsWithoutDialog) {
    const Expected expected[] = {
        {"DEN_PART", "Partener", S, 150, 1},     {"REGCOM", "Reg. com.", S, 20, 1},
        {"CODFISCAL", "Cod fisc.", S, 100, 1},   {"SEDIU", "Sediu", S, 100, 1},
        {"TELEFON", "Telefon", S, 40, 1},        {"FAX", "Fax", S, 20, 1},
        {"EMAIL", "e-Mail", S, 350, 1},          {"ADRESA", "Adresa", S, 200, 1},
        {"KM", "Km", N, 0, 1},                   {"AGENT", "Agent", S, 150, 1},
        {"SEDIUSOCIAL", "Sediu social", S, 2, 1}, {"DEN_LOCALIT", "Localitatea", S, 150, 1},
        {"DEN_JUDET", "Judet", S, 150, 1},       {"DEN_TARA", "Tara", S, 150, 1},
        {"DEN_ZONA", "Zona", S, 150, 1},         {"TRASEU", "Traseu", S, 100, 1},
        {"POZTRASEU", "Pozitie in traseu", N, 0, 1}, {"TIPSEDIU", "Tip sediu", S, 100, 1},
    };
    ExpectColumns(*Defined(65), expected);
}

TEST(CatalogueTables, List66DeclaresTheBirthDateAsAWideTimeStamp) {
    const Expected expected[] = {
        {"DEN_PART", "Partener", S, 150, 1},   {"ADRESAP", "Adresa part.", S, 200, 1},
        {"NUME", "Nume", S, 150, 1},           {"PRENUME", "Prenume", S, 150, 1},
        {"TELEFON", "Telefon", S, 40, 1},      {"EMAIL", "e-Mail", S, 200, 1},
        {"FUNCTIE", "Functie", S, 100, 1},
        {"DATANASTERE", "Data nasterii", FieldType::TimeStamp, 150, 1},
        {"ID", "Id", N, 0, 1},                 {"RZONA", "Rzona", S, 2, 1},
    };
    ExpectColumns(*Defined(66), expected);
}

TEST(CatalogueTables, List8HasThirtySevenColumnsWithTheNavigationPairLastAndHidden) {
    auto list = Defined(8);
    ASSERT_EQ(list->Fields().Count(), 37);
    for (int i = 0; i < 35; ++i)
        EXPECT_EQ(list->Fields().Items(i).ColumnType.Bits(), 1) << i;
    const Expected tail[] = {
        {"DISTANTA", "Distanta", N, 0, 1},
        {"INSTP", "Institutie publica", S, 2, 1},
        {"NAV_CodDoc", "NAV_CodDoc", N, 0, 128},
        {"NAV_TipDoc", "NAV_TipDoc", N, 0, 128},
    };
    for (int i = 0; i < 4; ++i) {
        const TQormListField& f = list->Fields().Items(33 + i);
        EXPECT_EQ(f.Name, tail[i].name);
        EXPECT_EQ(f.DisplayName, tail[i].caption);
        EXPECT_EQ(f.FieldLen, tail[i].width);
        EXPECT_EQ(f.ColumnType.Bits(), tail[i].kinds);
    }
    EXPECT_EQ(list->Fields().Items(0).Name, "DENUMIRE");
    EXPECT_EQ(list->Fields().Items(11).Name, "CREDITF");
    EXPECT_EQ(list->Fields().Items(11).FieldType, N);
    for (const char* marker : {"CUIVALID", "POPRIREANAF", "TVALAINC", "PERSFIZICA", "INSTP"})
        EXPECT_EQ(list->Fields().Find(marker)->FieldLen, 2) << marker;
}

TEST(CatalogueTables, ListsOf48_114And196HaveTheirColumnRuns) {
    struct Case {
        qint32 id;
        int count;
        const char* first;
        const char* last;
    };
    for (const Case& c : {Case{48, 12, "Art", "CodIntern"}, Case{114, 27, "DenArt", "NRCOLETE"},
                          Case{196, 5, "MEASURE", "NIVEL"}}) {
        auto list = Defined(c.id);
        ASSERT_EQ(list->Fields().Count(), c.count) << c.id;
        EXPECT_EQ(list->Fields().Items(0).Name, c.first);
        EXPECT_EQ(list->Fields().Items(c.count - 1).Name, c.last);
    }
    // Captions keep their blanks.
    EXPECT_EQ(Defined(114)->Fields().Find("CodIntern")->DisplayName, "Cod Intern ");
    EXPECT_EQ(Defined(48)->Fields().Find("StocMED")->DisplayName, "Stoc optim pe sub.");
    EXPECT_EQ(Defined(196)->Fields().Find("NIVEL")->DisplayName, "Ordine");
}

TEST(CatalogueTables, KindSetsAreSixteenBitValues) {
    using T = TQormListColumnType;
    EXPECT_EQ(DeclaredKinds(kHidden).Bits(), 128);
    EXPECT_EQ(DeclaredKinds(kSoldHidden).Bits(), 144);
    EXPECT_EQ(DeclaredKinds(kComputedShown).Bits(), 97);
    EXPECT_EQ(DeclaredKinds(kSystemSold).Bits(), 24);
    EXPECT_EQ(DeclaredKinds(kStandardTotal).Bits(), 5);
    EXPECT_EQ(TQormListColumnTypes({T::ctBlind}).Bits(), 4096);
    // Without a session no right is granted: a price column is blind, a total keeps ctTotal.
    EXPECT_EQ(DeclaredKinds(kPrice).Bits(), 4096);
    EXPECT_EQ(DeclaredKinds(kPriceTotal).Bits(), 4096 | 4);
}

TEST(CatalogueTables, EveryBuiltIdIsInTheTable) {
    EXPECT_EQ(Definitions().Ids(), std::vector<qint32>({8, 48, 65, 66, 114, 196}));
    EXPECT_STREQ(Definitions().Find(8)->Dialog, "TfrmListNPart");
    EXPECT_STREQ(Definitions().Find(114)->Dialog, "TfrmListNArt");
    EXPECT_EQ(Definitions().Find(114)->ModesAfterConnection.front().Value, 5);
    EXPECT_EQ(Definitions().Find(65)->Dialog, nullptr);
    EXPECT_EQ(Definitions().Find(24), nullptr);
}

TEST(CatalogueTables, ModuleCodesFollowTheIdNotTheDefinition) {
    struct Case {
        qint64 id;
        const char* module;
    };
    const Case cases[] = {
        {48, "COM"},     {196, "VAZODO"}, {5, "@"},       {250, "COM"},    {251, "COM"},
        {6, "@"},        {401, "SERVA"},  {44, "COM"},    {83, "MIFIX"},   {518, "@"},
        {20000, "EXPEXT"}, {40000, "@"}, {43999, "@"},   {0, "@"},        {-3, "@"},
        {8, "@"},        {468, "BIGEXP"}, {494, "SAFT"},  {331, "SCOALA"}, {378, "CRM"},
        {237, "BIGPROD"}, {509, "PROD"},  {553, "EXPERT"}, {339, "UTILAJE"}, {495, "RETAIL"},
        {380, "AUTO"},   {454, "VAZODO"}, {498, "COM"},   {(1LL << 32) + 48, "COM"},
    };
    for (const Case& c : cases) EXPECT_EQ(ListModule(c.id), c.module) << c.id;
}

TEST(CatalogueTables, StoredCallArgumentsAreFoundByPosition) {
    const QString pg = "FIRMA1.PKG_LIST_BASE_X_SETPARAMS(1,0,1,5)";
    EXPECT_EQ(StoredCallArgument(pg, 3, true), "1");
    EXPECT_EQ(StoredCallArgument(pg, 2, true), "0");
    EXPECT_EQ(StoredCallArgument(pg, 4, true), "5");  // the closing parenthesis is not a value
    EXPECT_EQ(StoredCallArgument(pg, 5, true), "");
    EXPECT_EQ(StoredCallArgument(pg, 0, true), "");
    const QString ora = "FIRMA1.PKG_LIST_BASE_X.SETPARAMS(A => 1,B => 0,C => 1,D => 2)";
    EXPECT_EQ(StoredCallArgument(ora, 3, false), "1");
    EXPECT_EQ(StoredCallArgument(ora, 4, false), "2");
    // A quoted text is never "1"; a comma inside it shifts the arguments after it.
    EXPECT_EQ(StoredCallArgument("F('1',1)", 1, true), "'1'");
    EXPECT_EQ(StoredCallArgument("F('a,b',1)", 2, true), "b'");
    EXPECT_EQ(StoredCallArgument("F('a,b',1)", 3, true), "1");
    EXPECT_EQ(StoredCallArgument("F()", 1, true), "");
}

}  // namespace
}  // namespace qox::lists::catalogue
