// The PDF export of a printed list (TPDFExport): the pages and bands that the document printer
// laid out, each drawn by the printer's own page painter on a page of a PDF file, with the
// document information of the company and user. And the list engine's printer (TDocListPrinter):
// quiet printing and PDF export of a list through the print dialog, failing with the reason
// when the list cannot be laid out, so that no blank or partial file passes for an export.
#pragma once

#include "lists/ListEnvironment.h"

#include <QString>

namespace qox::lists {

class TDocPrint;

class TPDFExport {
public:
    // Writes the laid-out pages of the printer's list into FileName. Errors of the PDF writer
    // pass on (the unfinished file is removed).
    void PrintDocPDF(TDocPrint& DocPrint, const QString& g_sUser, const QString& SysNumeFirma,
                     const QString& SysCodFiscal, const QString& SysNrRegCom,
                     const QString& FileName);
};

// The list engine's printer (ListEnvironment().Printer).
class TDocListPrinter : public TListPrinter {
public:
    void PrintQuiet(TQormLista& list) override;
    void ExportPdf(TQormLista& list, const QString& path) override;
};

}  // namespace qox::lists
