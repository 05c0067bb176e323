// The header and footer mark-up parsed into paint lines, with the cases of its description.
#include "framework/db/QormSQLConnection.h"
#include "lists/PaintLines.h"
#include "lists/QormLista.h"

#include <gtest/gtest.h>

namespace qox::lists {
namespace {

class PaintLinesTest : public ::testing::Test {
protected:
    PaintLinesTest() : list(TQormLista::Offline{}, 7, 2, &connection) {
        connection.VS.SysNumeFirma = "FIRMA DEMO SRL";
        connection.VS.SysAdresa = "Str. Lunga 1";
        list.FDisplayName = "Vanzari";
        list.AddParam("ADRESA", "Linia 1\r\nLinia 2");
        list.AddParam("NU", "parametrul NU");
        lines.SourceLista = &list;
    }
    // Kind and data of every item of the left group of a line.
    static QStringList Items(const TPaintLine& line, int group = pgLeft) {
        QStringList out;
        for (const auto& i : line.Items[group]) {
            const char* kinds[] = {"T", "P", "F", "I", "Q"};
            out << QString(kinds[int(i->Kind)]) + ":" + i->Data;
        }
        return out;
    }
    void Parse(const QStringList& text, THFIndex kind = hfListHeader) {
        lines.ParseStrings(kind, text);
    }
    db::TQormSQLConnection connection;
    TQormLista list;
    TPaintLines lines;
};

TEST_F(PaintLinesTest, ElementsOfOneLine) {
    struct Case {
        const char* source;
        QStringList left;
    };
    const Case cases[] = {
        {"Pagina <&_pa> din <&_tp>", {"T:Pagina ", "P:pa", "T: din ", "P:tp"}},
        {"<&_nu>", {"T:FIRMA DEMO SRL"}},
        {"<&_NU>", {"P:NU"}},
        {"<&b40_ad>", {"T:Str. Lunga 1"}},
        {"<&r2#Adresa>", {"F:adresa"}},
        {"x<y", {"T:x", "T:<y"}},
        {"<&_table>", {"T:<&_TABLE>"}},
        {"<xx=1>a<>b", {"T:a", "T:b"}},
        {"<&>", {}},
    };
    for (const auto& c : cases) {
        Parse({c.source});
        ASSERT_EQ(lines.Lines.size(), 1u) << c.source;
        EXPECT_EQ(Items(*lines.Lines[0]), c.left) << c.source;
    }
}

TEST_F(PaintLinesTest, StylesAlignmentAndJustification) {
    Parse({"<al=c><nf=Arial><mf=12><sf=b>Raport"});
    const TPaintLine& centred = *lines.Lines[0];
    ASSERT_EQ(centred.Items[pgCenter].size(), 1u);
    const TPaintItem& r = *centred.Items[pgCenter][0];
    EXPECT_EQ(r.Data, "Raport");
    EXPECT_EQ(r.Font, (TListFont{"Arial", 12, clBlack, fsBold}));
    EXPECT_TRUE(centred.Items[pgLeft].empty());

    Parse({"<al=j>Un doi trei"});
    EXPECT_EQ(Items(*lines.Lines[0]), (QStringList{"T:Un", "T:doi", "T:trei"}));
    EXPECT_TRUE(lines.Lines[0]->IsJustify);

    Parse({"<al=d><cf=clRed><ch=$00FF00>x"});
    const TPaintItem& x = *lines.Lines[0]->Items[pgRight][0];
    EXPECT_EQ(x.Font.Color, 0x0000FF);
    EXPECT_EQ(x.Color, 0x00FF00);
}

TEST_F(PaintLinesTest, TokensWithBreaksAndRows) {
    Parse({"<&b40_ad><&r2#Adresa>"});
    const auto& items = lines.Lines[0]->Items[pgLeft];
    ASSERT_EQ(items.size(), 2u);
    EXPECT_TRUE(items[0]->BreakWord);
    EXPECT_EQ(items[0]->BreakMM, 40);
    EXPECT_EQ(items[1]->RowNr, 2);
    EXPECT_EQ(items[1]->Kind, TPaintItemKind::pikField);
}

TEST_F(PaintLinesTest, TabPositionsTheNextItemOnly) {
    Parse({"<ta=50>Text"});
    EXPECT_EQ(lines.Lines[0]->Items[pgLeft][0]->tab, 50);
    Parse({"<ta=50><sf=b>Text"});
    EXPECT_EQ(lines.Lines[0]->Items[pgLeft][0]->tab, 0);
}

TEST_F(PaintLinesTest, LineEndingTagsAndEmptyLines) {
    struct Case {
        QStringList source;
        size_t lines;
    };
    const Case cases[] = {
        {{"abc<pa>def"}, 2}, {{"abc<pa>"}, 3}, {{""}, 2}, {{"a", "b"}, 2}, {{"<pt=10,20>x"}, 2},
    };
    for (const auto& c : cases) {
        Parse(c.source);
        EXPECT_EQ(lines.Lines.size(), c.lines) << c.source.join('|').toStdString();
    }
    Parse({"abc<pa>"});
    EXPECT_EQ(Items(*lines.Lines[1]), QStringList{"T: "});
    EXPECT_TRUE(lines.Lines[2]->Items[pgLeft].empty());
    Parse({"<pt=10,20>x"});
    EXPECT_TRUE(lines.HasFixedPos);
    EXPECT_EQ(lines.Lines[1]->Pos, QPoint(10, 20));
}

TEST_F(PaintLinesTest, OneLineKindsJoinTheirLines) {
    Parse({"Raport", "lunar"}, hfListSubject);
    ASSERT_EQ(lines.Lines.size(), 1u);
    EXPECT_EQ(Items(*lines.Lines[0]), QStringList{"T:Raportlunar"});
}

TEST_F(PaintLinesTest, IncludesBringParameterLines) {
    Parse({"Sus", "#include adresa", "Jos"});
    ASSERT_EQ(lines.Lines.size(), 4u);
    EXPECT_EQ(Items(*lines.Lines[1]), QStringList{"T:Linia 1"});
    EXPECT_EQ(Items(*lines.Lines[2]), QStringList{"T:Linia 2"});
    Parse({"#include LIPSA", "x"});
    EXPECT_EQ(lines.Lines.size(), 1u);
    list.AddParam("SINE", "#include SINE");
    Parse({"#include SINE"});  // a text that includes itself stops
    SUCCEED();
}

TEST_F(PaintLinesTest, QrTextOverSeveralLinesStaysOneTag) {
    Parse({"<qr=linia1", "linia2>dupa"});
    ASSERT_EQ(lines.Images.size(), 1u);
    EXPECT_EQ(lines.Images[0]->Kind, TPaintItemKind::pikQR);
    EXPECT_EQ(lines.Images[0]->Data, "linia1linia2");
}

TEST_F(PaintLinesTest, TextsAreComputedForTheBand) {
    Parse({"Pagina <&_pa> <&_lv> <&_ln> <&_NU> <&r2_ADRESA>"});
    lines.pa = 3;
    auto text = [&] {
        QString t;
        for (auto& i : lines.Lines[0]->Items[pgLeft]) {
            i->CalcText(&list);
            t += i->Text;
        }
        return t;
    };
    EXPECT_EQ(text(), "Pagina 3 2 Vanzari parametrul NU Linia 2");
    lines.ba = 2;
    // Text items and list parameters are empty on a second band; pa, lv and ln are not.
    EXPECT_EQ(text(), "3/2Vanzari");
}

}  // namespace
}  // namespace qox::lists
