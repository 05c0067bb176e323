// Rebuild and filtering of a result: the window's rebuild and filter commands and the grid's
// filter event, which chooses between searching the loaded rows and filtering in SQL.
#include "lists/ListEnvironment.h"
#include "lists/ListaForm.h"
#include "lists/QormEtaje.h"
#include "lists/QormLGrid.h"
#include "lists/QormLista.h"
#include "framework/db/QormSQLConnection.h"
#include "platform/data/MemTable.h"
#include "platform/ui/Dialogs.h"

namespace qox::lists {

namespace {

const char* const kFilterModes[] = {"Cautare pe datele existente",
                                    "Inlocuire filtru lista cu filtru grila",
                                    "Inlocuire filtru lista cu suma filtrelor",
                                    "Suplimentare temporara filtru lista"};

// The rebuild question; the key names the message for the message dialog.
QString RebuildQuestion(char key, qint64 id, qint64 ver) {
    return QStringLiteral("<UNIC%1%2.%3UNIC>%4##Continui?")
        .arg(QLatin1Char(key))
        .arg(id)
        .arg(ver)
        .arg(QLatin1String(TListaForm::kRefacereCaption));
}

}  // namespace

void TQormLista::RefacereListaClick(TRebuildSender sender) {
    if (!FForm || !FForm->EOFTbl || IsLoadedFromDisk) return;
    if (sender == TRebuildSender::Button &&
        ListMultiLangMsgDlg(RebuildQuestion('X', FID, FVer), "Atentie!",
                            ui::DialogKind::Confirmation, ui::TextAlignment::Center,
                            ui::DialogButton::Yes | ui::DialogButton::No,
                            ui::DialogButton::Yes) != ui::ModalResult::Yes)
        return;
    if (const auto& close = ListEnvironment().CloseConfigTabs) close(*this);
    RefacereLista(true);
}

bool TQormLista::RefacereLista(bool forConfigChanged) {
    Initializare_Qo_Params();
    Load_ParametriCustom();
    ForceCloseLista = false;
    if (!FTmpTableOld.isEmpty()) Internal_FTmpTable = FTmpTableOld;
    const bool visible = FForm && FForm->Visible;
    TQormLGrid* grid = FGrid;
    if (grid && visible) grid->Enabled = false;
    if (FForm) FForm->ListaGoala = false;
    if (grid) grid->Visible = false;
    // Shown again, and enabled when the window is visible, whatever the outcome.
    struct Restore {
        TQormLGrid* grid;
        bool visible;
        ~Restore() {
            if (!grid) return;
            grid->Visible = true;
            if (visible) grid->Enabled = true;
        }
    } restore{grid, visible};
    if (grid) grid->SetDataSet(nullptr);
    FDataSet.reset();
    GetFiltrare();
    if (FForm) FForm->TablaLista = nullptr;
    if (!InitDB2(forConfigChanged)) return false;
    if (grid) grid->SetDataSet(FDataSet.get());
    if (Bloc) Bloc->InitFields();
    CalcRowHeights();
    CompleteazaCampuri();
    if (db::IsInteractive) {
        ParseHeaders();
        if (grid) grid->InitColumns3(true);
        if (FForm) {
            FForm->TablaLista = FDataSet.get();
            FForm->GrilaLista = grid;
            FForm->PrepareGFilter();
            FForm->SetRefacere(false);
            BagaLWorkCaption(FForm->Filtru);
        }
    }
    // The end of loading, which the window's timer runs, runs at once.
    if (FForm && !FForm->EOFTbl && FDataSet) FForm->FinishLoad();
    return true;
}

void TQormLista::BFiltruButtonClick() {
    if (!FForm || !FForm->EOFTbl || InUpdate || !FGrid) return;
    const auto& dialog = ListEnvironment().FilterDialog;
    int answer = 0;
    FForm->EnableBotoane(false);
    try {
        if (dialog) answer = dialog(*this);
    } catch (...) {
        FForm->EnableBotoane(true);
        throw;
    }
    FForm->EnableBotoane(true);
    if (answer == 4) RefacereLista(true);
}

void TQormLista::GridDoFiltrare(bool& sqlFiltering) {
    TListEnvironment& env = ListEnvironment();
    int c = int(ConstInteger(QStringLiteral("TipFiltrare")));
    if (!lstModific) {
        if (c == 1 || c == 2) c = 3;
        if (env.TipFiltruLista == 1 || env.TipFiltruLista == 2) env.TipFiltruLista = 3;
    }
    if (c == 4) {
        QString options;
        if (lstModific)
            options = QStringList{kFilterModes[0], kFilterModes[1], kFilterModes[2],
                                  kFilterModes[3]}.join('#');
        else
            options = QString(kFilterModes[0]) + "#" + kFilterModes[3];
        int chosen = 0;
        if (!ui::ChooseOptionDlg("Alege mod filtrare lista:", options, chosen,
                                 env.TipFiltruLista)) {
            if (FGrid) FGrid->ClearFilterCells();
            return;
        }
        TipFiltrare = chosen;
    } else {
        TipFiltrare = c;
    }
    env.TipFiltruLista = TipFiltrare;
    const QString oldWhere = WhereClause;
    const QString oldGrid = GridClause;
    const bool oldActive = FilterActive;
    const QString g = FGrid ? FGrid->ComposeFilter() : QString();
    GridClause = g;
    // Without the right to change the list the second option offered is the supplement.
    if (!lstModific && TipFiltrare == 1) TipFiltrare = 3;
    switch (TipFiltrare) {
        case 1:
            WhereClause = g;
            GridClause.clear();
            break;
        case 2:
            WhereClause = oldWhere + g;
            GridClause.clear();
            if (FGrid) FGrid->ClearFilterCells();
            break;
        case 3:
            break;
        default:  // 0: search in the loaded rows
            sqlFiltering = false;
            GridClause.clear();
            return;
    }
    sqlFiltering = true;
    FilterActive = !WhereClause.isEmpty() || !GridClause.isEmpty();
    if (FilterActive) FilterWarn = true;
    if (FForm) {
        const bool changed =
            WhereClause != oldWhere || GridClause != oldGrid || FilterActive != oldActive;
        FForm->SetRefacere(FForm->Refacere() || changed);
        FForm->SetModified(FForm->Modified() || FForm->Refacere());
    }
    GetFiltrare();
    BagaLWorkCaption("Ok." + (FForm ? FForm->Filtru : QString()));
    if (FForm && FForm->Refacere() &&
        ListMultiLangMsgDlg(RebuildQuestion('F', FID, FVer), "Atentie!",
                            ui::DialogKind::Confirmation, ui::TextAlignment::Center,
                            ui::DialogButton::Yes | ui::DialogButton::No,
                            ui::DialogButton::Yes) == ui::ModalResult::Yes)
        RefacereListaClick(TRebuildSender::None);
}

}  // namespace qox::lists
