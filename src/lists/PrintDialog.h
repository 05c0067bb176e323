// The print dialog of lists (TMPrintDialog), without its window: the one road by which a list
// is prepared for printing, printed without questions, exported or attached to a mail. It
// owns the document printer of the list and keeps the values its controls show (printer,
// copies, page range, odd and even pages). The window, the preview and the label editors
// come with the window layer and call the same operations. MPrintDialog is the dialog in use.
#pragma once

#include "lists/DocPrint.h"

#include <QString>
#include <memory>

namespace qox::lists {

class TMPrintDialog {
public:
    TMPrintDialog(db::TQormSQLConnection* aConnection = nullptr,
                  session::TKConst* aKConst = nullptr);
    ~TMPrintDialog();
    TMPrintDialog(const TMPrintDialog&) = delete;
    TMPrintDialog& operator=(const TMPrintDialog&) = delete;

    TQormLista* Lista() const { return FLista; }
    void SetLista(TQormLista* value);
    const QString& WallPaper() const { return FWallPaper; }
    void SetWallPaper(const QString& value);

    // Prepares the printer and the pages (only the pages again for a PDF export prepared once).
    void InitPrinting();
    // Prepares, checks the number columns; true when the printer is ready.
    bool ExecuteWithoutPrinting();
    // As ExecuteWithoutPrinting, up to `Incercari` times (at least once), half a second apart;
    // only the last attempt shows its messages.
    bool ExecuteWithoutPrintingRetry(int Incercari);
    // Prepares and prints with the current range, copies and parities; always true.
    bool ExecuteForPrinting();
    // Prepares a fresh document printer and saves or exports the list ("?" asks for the file).
    QString ExportLista(const QString& aName);
    void UpdatePrintControls();

    // The values of the dialog's controls.
    QString LPrinter = QStringLiteral("(nedefinita)");
    QString LMod = QStringLiteral("(nedefinit)");
    QString Caption = QStringLiteral("Tiparire document");
    int Exemplare = 1;  // 1 to 100
    int StartPage = 1, StartPageMax = 1000;
    int EndPage = 1, EndPageMax = 1000;
    bool EvenPages = true;
    bool OddPages = true;
    bool RedGreen = false;
    bool BPreviewEnabled = true;
    bool BSetupEnabled = true;
    bool BCfgDocVisible = false;

    bool AlreadyDoneInitPrinting = false;
    bool Emailed = false;
    bool Exported = false;
    std::unique_ptr<TDocPrint> DocPrint;
    int CodDocSursa = 0;
    int TipDocSursa = 0;
    db::TQormSQLConnection* FConnection = nullptr;
    session::TKConst* FKConst = nullptr;

private:
    void CheckColumns();  // the check of number columns, except for document windows
    TQormLista* FLista = nullptr;
    QString FWallPaper;
    bool FromInit = false;
};

// The print dialog in use (none at start): the PDF export of lists prepares through it.
extern TMPrintDialog* MPrintDialog;

}  // namespace qox::lists
