#include "lists/PrintDialog.h"

#include "framework/session/ProcTimeContor.h"
#include "lists/ListaForm.h"
#include "platform/ui/Trace.h"

#include <QThread>

namespace qox::lists {

TMPrintDialog* MPrintDialog = nullptr;

TMPrintDialog::TMPrintDialog(db::TQormSQLConnection* aConnection, session::TKConst* aKConst)
    : FConnection(aConnection), FKConst(aKConst) {
    DocPrint = std::make_unique<TDocPrint>(FConnection, FKConst);
    SetWallPaper(QString());
}

TMPrintDialog::~TMPrintDialog() {
    if (MPrintDialog == this) MPrintDialog = nullptr;
}

void TMPrintDialog::SetLista(TQormLista* value) {
    FLista = value;
    BCfgDocVisible = FLista && FLista->FIsDocument == 1;
    if (FLista) Caption = FLista->FDisplayName;
    DocPrint->SetLista(FLista);
    if (FLista) DocPrint->WallPaper = FLista->WallPaper;
}

void TMPrintDialog::SetWallPaper(const QString& value) {
    FWallPaper = value;
    DocPrint->WallPaper = value;
}

void TMPrintDialog::InitPrinting() {
    if (FLista && FLista->ForExportPDF && AlreadyDoneInitPrinting) {
        DocPrint->CalcPageElements();
        return;
    }
    DocPrint->InitPrinting(true);
    UpdatePrintControls();
    AlreadyDoneInitPrinting = true;
}

void TMPrintDialog::UpdatePrintControls() {
    BPreviewEnabled = BSetupEnabled = DocPrint->CanPrint();
    LPrinter = DocPrint->Settings.PrinterName;
    LMod.clear();
    EndPageMax = EndPage = int(DocPrint->Pages.size());
    StartPageMax = EndPage;
    FromInit = true;
    if (FLista) Exemplare = FLista->Copies;
    FromInit = false;
}

void TMPrintDialog::CheckColumns() {
    const bool documentWindow = FLista && FLista->FForm && FLista->FForm->IsDocument;
    if (DocPrint->CanPrint() && !documentWindow) DocPrint->CheckDocument();
}

bool TMPrintDialog::ExecuteWithoutPrinting() {
    InitPrinting();
    CheckColumns();
    return DocPrint->CanPrint();
}

bool TMPrintDialog::ExecuteWithoutPrintingRetry(int Incercari) {
    if (Incercari < 1) Incercari = 1;
    const bool quiet = DocPrint->QuietInit();
    struct Restore {
        TMPrintDialog& d;
        bool quiet;
        ~Restore() { d.DocPrint->SetQuietInit(quiet); }
    } restore{*this, quiet};
    for (int i = 1; i <= Incercari; ++i) {
        DocPrint->SetQuietInit(i < Incercari ? true : quiet);
        if (ExecuteWithoutPrinting()) return true;
        ui::TraceMsg(QStringLiteral(" Reincerc pregatirea listei "),
                     QStringLiteral("%1/%2 %3")
                         .arg(i)
                         .arg(Incercari)
                         .arg(FLista ? FLista->FDisplayName : QString()));
        QThread::msleep(500);
    }
    return false;
}

bool TMPrintDialog::ExecuteForPrinting() {
    if (FLista) FLista->SeExporta = true;
    struct Finally {
        TQormLista* l;
        ~Finally() {
            if (l) l->SeExporta = false;
        }
    } finally{FLista};
    InitPrinting();
    CheckColumns();
    session::StartProcTime(QStringLiteral("PrintDocument"));
    DocPrint->PrintDocument(StartPage, EndPage, Exemplare, OddPages, EvenPages);
    session::EndProcTime(QStringLiteral("PrintDocument"));
    return true;
}

QString TMPrintDialog::ExportLista(const QString& aName) {
    QString result = QStringLiteral("?");
    if (!FLista) return result;
    FLista->SeExporta = true;
    struct Finally {
        TQormLista* l;
        ~Finally() { l->SeExporta = false; }
    } finally{FLista};
    if (DocPrint && FLista->FForm) FLista->FForm->NumeLista = DocPrint->NumeLista;
    DocPrint = std::make_unique<TDocPrint>(FConnection, FKConst);
    DocPrint->SetLista(FLista);
    DocPrint->WallPaper = FWallPaper;
    FLista->ParseHeaders();
    DocPrint->InitPrinting(true);
    UpdatePrintControls();
    result = FLista->SaveLista(aName, QStringLiteral("?"));
    return result;
}

}  // namespace qox::lists
