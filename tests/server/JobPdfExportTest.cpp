// A job line whose export is a PDF: the line's list printed into the file by the document
// printer and the file mailed as a real PDF, read back by poppler from the mail's attachment;
// a list that cannot be laid out is the line's error, and nothing is mailed.
#include "CompanyFixture.h"
#include "Poppler.h"
#include "lists/ListEnvironment.h"
#include "lists/QormLista.h"

#include <QDir>
#include <QRegularExpression>

namespace {

using Json = nlohmann::json;

// List 9001: the demo sales (PKG_LIST_BASE_DEMO), partner, value, date and group.
class SalesCatalogue : public qox::lists::NoCatalogue {
public:
    bool DefineListStructure(qox::lists::TQormLista& l) override {
        using T = qox::lists::TQormListColumnType;
        using F = qox::data::FieldType;
        if (l.FID != 9001) return false;
        l.AddField("DEN", "Partener", F::String, 50, {T::ctStandard});
        l.AddField("VAL", "Valoare", F::Bcd, 0, {T::ctStandard});
        l.AddField("D", "Data", F::TimeStamp, 0, {T::ctStandard});
        l.AddField("GRUPA", "Grupa", F::String, 30, {T::ctStandard});
        return true;
    }
};

class JobLinePdf : public qox::test::CompanyFixture {
protected:
    void TearDown() override {
        CompanyFixture::TearDown();
        qox::lists::ListEnvironment().Catalogue = std::make_shared<qox::lists::NoCatalogue>();
    }
    // List 9001 with its columns saved without fonts (margins in millimetres), and job 4216 of
    // raportor whose one line exports the list as `fisier` and mails it.
    void Prepare(const QString& fisier, int margins = 0) {
        StartCompany();
        qox::lists::ListEnvironment().Catalogue = std::make_shared<SalesCatalogue>();
        Change(QString("INSERT INTO qormadmin.lists (codlists, listid, listver, codset, name, "
                       "storedprocname, leftmargin, rightmargin) VALUES "
                       "(nextval('qormadmin.seq_lists_codlists'), 9001, 0, 1, 'Vanzari demo', "
                       "'PKG_LIST_BASE_DEMO.PROCESSLIST', %1, %1)")
                   .arg(margins),
               "DELETE FROM qormadmin.lists WHERE listid = 9001");
        Change("INSERT INTO qormadmin.listcols (codlistcols, listid, listver, fieldnr, visible, "
               "fieldname, display, fieldtype, numericfield) SELECT "
               "nextval('qormadmin.seq_listcols_codlistcols'), 9001, 0, n, 'T', f, d, t, "
               "CASE WHEN t = 1 THEN 'T' ELSE 'F' END FROM (VALUES (0, 'DEN', 'Partener', 0), "
               "(1, 'VAL', 'Valoare', 1), (2, 'D', 'Data', 2), (3, 'GRUPA', 'Grupa', 0)) "
               "v(n, f, d, t)",
               "DELETE FROM qormadmin.listcols WHERE listid = 9001");
        QDir(home.path()).mkpath("Liste");
        SetConstant("CaleListeLocale", home.filePath("Liste"));
        Change("INSERT INTO jobliste (codjob, denumire, userid, codorar, tipjob) VALUES (4216, "
               "'Vanzari PDF', 420, 1, 0)",
               "DELETE FROM jobliste WHERE codjob = 4216");
        Change("INSERT INTO jobliste1 (codjob1, codjob, listaid, listaver, printare, "
               "fisier_export, export, obs, email, tabla) VALUES (4216, 4216, 9001, 0, 0, '" +
                   fisier + "', 1, 'Linia PDF', 'sef@firma-demo.ro', 'V_VANZARI_PDF')",
               "DELETE FROM joblistefin WHERE codjob1 = 4216; DROP VIEW IF EXISTS v_vanzari_pdf");
    }
    Json Run() {
        Json info = Company();
        info["CodJob1"] = 4216;
        return PostJson("/root/SolveJobLista", QByteArray::fromStdString(Json{{"JobInfo", info}}.dump()));
    }
};

// The decoded body of the attachment named `name` in a MIME message.
QByteArray Attachment(const QString& mail, const QString& name) {
    const qsizetype at = mail.indexOf("filename=\"" + name + "\"");
    if (at < 0) return {};
    const qsizetype body = mail.indexOf(QRegularExpression("\r?\n\r?\n"), at);
    const qsizetype end = mail.indexOf("\n--", body);
    if (body < 0 || end < 0) return {};
    return QByteArray::fromBase64(
        mail.mid(body, end - body).remove(QRegularExpression("\\s")).toLatin1());
}

TEST_F(JobLinePdf, ThePdfExportIsMailedAsARealPdf) {
    Prepare("Vanzari_<AALLZZ>.pdf");
    EXPECT_EQ(Run(), Json::parse(R"({"result":"ok","erori":[]})"));
    const QString name = "Vanzari_" + QDate::currentDate().toString("yyMMdd") + ".pdf";
    ASSERT_EQ(qox::test::PdfPages(home.filePath("Liste/" + name)), 1) << log.join('\n').toStdString();
    const auto mails = sink.mails();
    ASSERT_EQ(mails.size(), 1u);
    const QByteArray pdf = Attachment(QString::fromUtf8(mails[0].data), name);
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    QFile sent(home.filePath("trimis.pdf"));
    ASSERT_TRUE(sent.open(QIODevice::WriteOnly));
    sent.write(pdf);
    sent.close();
    EXPECT_EQ(qox::test::PdfPages(sent.fileName()), 1);
    EXPECT_TRUE(qox::test::Poppler("pdfinfo", {sent.fileName()})
                    .contains(QRegularExpression("Title:\\s+QORVALIS ENTERPRISE\n")));
    // The rows in the list's order, one a line, in the base font (the columns have no font).
    const QString text = qox::test::PdfText(sent.fileName(), 1, true);
    const QStringList lines = text.split('\n', Qt::SkipEmptyParts);
    qsizetype at = -1;
    for (const char* row : {"ALFA SRL", "BETA SA", "GAMMA & FIU", "DELTA <IMPEX>", "EPSILON, \"NORD\""}) {
        qsizetype line = at + 1;
        while (line < lines.size() && !lines[line].startsWith(row)) ++line;
        EXPECT_LT(line, lines.size()) << row << "\n" << text.toStdString();
        at = line;
    }
    EXPECT_TRUE(text.contains(QRegularExpression("ALFA SRL\\s+1251\\s+01\\.03\\.2024\\s+CLIENTI")))
        << text.toStdString();
    EXPECT_TRUE(text.contains("Qorvalis Enterprise v26.112"));
}

TEST_F(JobLinePdf, AListThatCannotBeLaidOutIsTheLinesErrorAndNothingIsMailed) {
    Prepare("Vanzari.pdf", 150);  // margins wider than the paper: no column fits
    EXPECT_EQ(Run()["erori"],
              Errors({"Err export:Formatul paginii de hartie este prea mic, lista nu incape in "
                      "pagina. Alege un alt format de pagina !"}));
    EXPECT_FALSE(QFile::exists(home.filePath("Liste/Vanzari.pdf")));
    EXPECT_TRUE(sink.mails().empty());
}

}  // namespace
