#include "lists/ListaForm.h"

#include "framework/db/QormSQLConnection.h"
#include "lists/QormLGrid.h"
#include "lists/QormLista.h"
#include "platform/data/DataSet.h"
#include "platform/rtl/DateTimeFormat.h"
#include "platform/rtl/NumberFormat.h"
#include "platform/ui/Trace.h"

namespace qox::lists {

namespace {
const QString kEmpty = QStringLiteral("Lista nu contine nimic!");
}

TListaForm::TListaForm(TQormLista* lista) : Lista(lista), lista_(lista) {}

TListaForm::~TListaForm() {
    try {
        if (lista_) lista_->DropTmptable();
    } catch (const std::exception&) {
    }
}

TQormLGrid& TListaForm::CreateGrid() {
    grid_ = std::make_unique<TQormLGrid>();
    grid_->Lista = lista_;
    return *grid_;
}

void TListaForm::SetModified(bool value) {
    modified_ = value;
    if (grid_) grid_->Modified = value;
}

void TListaForm::SetRefacere(bool value) {
    refacere_ = value;
}

void TListaForm::SetInfo(const QString& value) {
    info_.clear();
    if (!db::IsInteractive) return;
    QString v = value;
    if (v == kEmpty) {
        ListaGoala = true;
    } else if (ListaGoala) {
        info_ = kEmpty;
        if (v.startsWith("Ok.")) v = v.mid(3);
    }
    info_ += v;
}

void TListaForm::DoCaption(const QString& suffix) {
    ui::TraceMsg(rtl::FormatDateTime("hh nn:ss:zzz", QDateTime(QDate::currentDate(), StartTime)) +
                 " Start GENERARE");
    Caption = Titlu +
              rtl::FormatDateTime("\" (start\" hh:mm ", QDateTime(QDate::currentDate(), StartTime)) +
              suffix;
}

QString TListaForm::RecordCounterText() const {
    int n = TablaLista && TablaLista->Active() ? TablaLista->RecordCount() : 0;
    return rtl::FormatFloat("#,##0.#", n) + " lini" + (n == 1 ? "e" : "i");
}

void TListaForm::FinishLoad() {
    StopTime = QTime::currentTime();
    DoCaption(rtl::FormatDateTime("\"- finish: \" hh:mm \")\"",
                                  QDateTime(QDate::currentDate(), StopTime)));
    if (grid_) grid_->SetLargeTableMode(false);
    if (lista_) lista_->CalcRowHeights();
    if (grid_) grid_->ComputeRowHeights();
    if (TablaLista && TablaLista->Active() &&
        !TablaLista->Locate("globalid", GlobalId, data::LocateCaseInsensitive))
        TablaLista->First();
    EOFTbl = true;
    SetInfo("Ok." + Filtru);
}

void TListaForm::PrepareGFilter() {
    // One filter cell per live column; the cells typed before a rebuild stay.
    if (!grid_) return;
    QStringList& cells = grid_->FilterCells;
    const int n = grid_->Columns().Count();
    while (cells.size() < n) cells << QString();
    while (cells.size() > n) cells.removeLast();
}

void TListaForm::BCloseClick() {
    if (!lista_) return;
    lista_->ForceCloseLista = true;
    if (lista_->FSPInProgress) return;
    lista_->BCloseClick();
}

}  // namespace qox::lists
