// The product-structure reader as a table of well-formed and broken files.
#include "Vederi.h"
#include "framework/tools/queries/StructuraProdus.h"
#include "platform/data/MemTable.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qox;

namespace {

struct Rand {
    int pozitie;
    QString identificator, um;
    QVariant cant;
    QString tip, gest;
};

QString Fisier(const QTemporaryDir& dir, const QByteArray& continut) {
    static int n = 0;
    const QString nume = dir.filePath(QStringLiteral("structura%1.csv").arg(++n));
    QFile f(nume);
    f.open(QIODevice::WriteOnly);
    f.write(continut);
    return nume;
}

}  // namespace

TEST(StructuraProdus, FisiereBuneSiStricate) {
    QTemporaryDir dir;
    struct Case {
        const char* nume;
        QByteArray continut;
        bool rezultat;
        std::vector<Rand> randuri;
        int mesaje;
    };
    const std::vector<Rand> doua = {{0, "MASA", "", {}, "", ""}, {1, "PICIOR", "BUC", 2.5, "", ""}};
    const Case cases[] = {
        {"header then 0 and 1", "Pozitie;Cod;UM;Cant\n0;MASA\n1;PICIOR;BUC;2.5\n", true, doua, 0},
        {"quoted fields", "\"Pozitie\";\"Cod\"\r\n\"0\";\"MASA\"\r\n\"1\";\"PICIOR\";\"BUC\";\"2.5\"\r\n",
         true, doua, 0},
        {"lines between 0 and 1 dropped", "0;MASA\nnota;x\n\n1;PICIOR;BUC;2,5", true, doua, 0},
        {"every field, position prefixed",
         "0;MASA;BUC;1;P;DEP1\n1;BLAT;BUC;1;S;DEP1\nP12;SURUB;BUC;;M;DEP2\n", true,
         {{0, "MASA", "BUC", 1.0, "P", "DEP1"}, {1, "BLAT", "BUC", 1.0, "S", "DEP1"},
          {12, "SURUB", "BUC", {}, "M", "DEP2"}},
         0},
        {"no line of position 0", "Pozitie;Cod\n1;PICIOR\n", false, {}, 0},
        {"no line of position 1", "0;MASA\n2;PICIOR\n", false, {}, 0},
        {"position with a point", "0;MASA\n1;PICIOR\n1.2;SURUB\n", false, {}, 0},
        {"position without a digit", "0;MASA\n1;PICIOR\nx;Y\n", false, {}, 0},
        {"quantity not a number", "0;MASA\n1;PICIOR;BUC;doi\n", false, {}, 0},
        {"empty file", "", false, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nume);
        tools::test::InterfataScriptata ui;
        ui.Ok();
        std::unique_ptr<data::MemTable> t;
        EXPECT_EQ(tools::ImportStructuraProdus(Fisier(dir, c.continut), ';', '"', t), c.rezultat);
        EXPECT_EQ(ui.Mesaje().size(), c.mesaje);
        if (!c.rezultat) continue;
        ASSERT_TRUE(t);
        EXPECT_EQ(t->IndexName(), QStringLiteral("Idx"));
        ASSERT_EQ(t->RecordCount(), int(c.randuri.size()));
        int i = 0;
        for (t->First(); !t->Eof(); t->Next(), ++i) {
            const Rand& r = c.randuri[size_t(i)];
            EXPECT_EQ(t->FieldByName("Idx").AsInteger(), i);
            EXPECT_EQ(t->FieldByName("Pozitie").AsInteger(), r.pozitie);
            EXPECT_EQ(t->FieldByName("Identificator").AsString(), r.identificator);
            EXPECT_EQ(t->FieldByName("UM").AsString(), r.um);
            if (r.cant.isValid())
                EXPECT_DOUBLE_EQ(t->FieldByName("Cant").AsFloat(), r.cant.toDouble());
            else
                EXPECT_TRUE(t->FieldByName("Cant").IsNull());
            EXPECT_EQ(t->FieldByName("Tip").AsString(), r.tip);
            EXPECT_EQ(t->FieldByName("Gest").AsString(), r.gest);
            EXPECT_TRUE(t->FieldByName("CodProiectNod").IsNull());
        }
    }
    // A file that cannot be opened.
    tools::test::InterfataScriptata ui;
    ui.Ok();
    std::unique_ptr<data::MemTable> t;
    EXPECT_FALSE(tools::ImportStructuraProdus(dir.filePath("lipsa.csv"), ';', '"', t));
    ASSERT_EQ(ui.Mesaje().size(), 1);
    EXPECT_EQ(ui.Mesaje()[0], QStringLiteral("Nu am putut deschide fisierul \n sau fisier cu structura neconforma !"));
}
