// Layered columns: the formula of a level, the text and the line count it gives per record.
#include "lists/QormEtaje.h"
#include "lists/QormLGrid.h"
#include "lists/QormLista.h"
#include "platform/rtl/Exceptions.h"
#include "lists/ListaForm.h"
#include "lists/TextMeasurer.h"
#include "platform/data/MemTable.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

namespace qox::lists {
namespace {

using data::FieldType;

class EtajeTest : public ::testing::Test {
protected:
    EtajeTest() : list(TQormLista::Offline{}, 1, 0), measurer(6, 16) {
        list.FDataSet = std::make_unique<data::MemTable>();
        auto& ds = *list.FDataSet;
        ds.GetFieldDefs() = {{"A", FieldType::String, 100}, {"B", FieldType::String, 100},
                             {"N", FieldType::FMTBcd, 2, 15},  {"SERII", FieldType::String, 100},
                             {"POZA", FieldType::Blob},       {"L", FieldType::String, 3000},
                             {"RowHeight", FieldType::Integer}};
        ds.CreateDataSet();
        ds.AppendRecord({"x", "y", 0, "1;2;3;4;5", Picture(64), QVariant(), 1});
        list.CreateListaForm(false);
        list.FGrid->Measurer = &measurer;
        auto* c = list.FGrid->VisibleCols().Add();
        c->FieldName = "L";
        list.FGrid->InitColumns3(true);
        list.Bloc = std::make_unique<TQoBloc>(&list);
    }
    static QByteArray Picture(int height) {
        QImage image(10, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }
    // The level's text for the first record and its line counts.
    QString Run(const QString& formula, int* lines = nullptr, int* withoutPictures = nullptr) {
        TQoEtaj e(&list, "L", formula);
        e.InitFields();
        list.FDataSet->First();
        e.CalculeazaCamp("L");
        list.FDataSet->Post();
        if (lines) *lines = e.Randuri;
        if (withoutPictures) *withoutPictures = e.RanduriFaraImg;
        return list.FDataSet->FieldByName("L").AsString();
    }
    TQormLista list;
    FixedTextMeasurer measurer;
};

TEST_F(EtajeTest, TermsAreJoinedAndLiteralsLoseTheirQuotes) {
    struct Case {
        const char* formula;
        const char* text;
        int lines;
    };
    const Case cases[] = {
        {"A+\"  \"+B", "x  y", 1},
        {"A+\"|\"+B", "x\ry", 2},
        {"A + \"-\" + NECUNOSCUT", "x-NECUNOSCUT", 1},
        {"A+N", "x", 1},
        {"A++B", "xy", 1},
        {"\"a?b c?d\"", "ab c", 1},
        {"A+\"\xC2\xAE\"", "x\xC2\xAE", 1},
    };
    for (const auto& c : cases) {
        int lines = 0;
        EXPECT_EQ(Run(QString::fromUtf8(c.formula), &lines), QString::fromUtf8(c.text)) << c.formula;
        EXPECT_EQ(lines, c.lines) << c.formula;
    }
}

TEST_F(EtajeTest, WordWrapMarkAtTheStartOnly) {
    TQoEtaj marked(&list, "L", QString::fromUtf8("\xC2\xAE") + "A+B");
    EXPECT_TRUE(marked.WordWrap);
    EXPECT_EQ(marked.Expresie, "A+B");
    TQoEtaj tagged(&list, "L", "<WordWrap>A+B");
    EXPECT_TRUE(tagged.WordWrap);
    TQoEtaj inside(&list, "L", QString::fromUtf8("A+\"\xC2\xAE\""));
    EXPECT_FALSE(inside.WordWrap);
}

TEST_F(EtajeTest, EmptyTermIsRejected) {
    EXPECT_THROW(TQoEtaj(&list, "L", "A +  + B"), qox::Error);
}

TEST_F(EtajeTest, FieldQuotesStayAndNumbersOfZeroGiveNothing) {
    auto& ds = *list.FDataSet;
    ds.Edit();
    ds.FieldByName("A").SetAsString("say \"hi\"");
    ds.FieldByName("N").SetAsFloat(5);
    ds.Post();
    EXPECT_EQ(Run("A+\" \"+N"), "say \"hi\" 5");
}

TEST_F(EtajeTest, PictureTermCountsItsLines) {
    int lines = 0, without = 0;
    Run("A+\"<IM=<&_POZA>,0>\"", &lines, &without);
    EXPECT_EQ(lines, 5);  // 64 pixels over 16-pixel lines, plus the text line
    EXPECT_EQ(without, 1);
}

TEST_F(EtajeTest, SeriesComeNToALine) {
    list.IDSerCuRanduri = true;
    list.K_FSerRand = 2;
    int lines = 0;
    EXPECT_EQ(Run("SERII", &lines), "1;2\r3;4\r5");
    EXPECT_EQ(lines, 3);
}

TEST_F(EtajeTest, BlockWritesTheRowHeightAndKeepsItsMaximum) {
    list.Bloc->Add(std::make_unique<TQoEtaj>(&list, "L", "A+\"|\"+B"));
    list.Bloc->InitFields();
    list.FDataSet->First();
    list.Bloc->CalculeazaEtaje();
    EXPECT_EQ(list.FDataSet->FieldByName("RowHeight").AsInteger(), 2);
    EXPECT_EQ(list.Bloc->MaxRanduri, 2);
    list.Bloc->CurataEtaje();
    list.Bloc->Add(std::make_unique<TQoEtaj>(&list, "L", "A"));
    list.Bloc->InitFields();
    list.Bloc->CalculeazaEtaje();
    EXPECT_EQ(list.Bloc->Randuri, 1);
    EXPECT_EQ(list.Bloc->RanduriFaraImg, 2);  // never decreases
}

}  // namespace
}  // namespace qox::lists
