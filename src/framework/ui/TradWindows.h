// The two windows that translate many texts at once: the text window lists every translatable
// text of a form or text module (Romanian beside the translation), the grid window a data grid's
// column titles and pick lists. Both read the Romanian texts from the "RO" files and the
// translations from the current language's files, can pre-fill from the lexicon, and on OK write
// the translations back and teach the local lexicon.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "framework/ui/TitleForm.h"

class QPlainTextEdit;
class QTableView;
class QTableWidget;

namespace qox::forms {

class TQormGlassButton;
class TTextModule;

// The kinds of a text row: 1 caption, 2 hint, 3 text, 4 grid, 6 text module.
enum TTradRowType { trCaption = 1, trHint = 2, trText = 3, trGrid = 4, trModule = 6 };

class TQormTradTextFrm : public TQormTitleForm {
    Q_OBJECT
public:
    // The texts of a form (or of the main window) ...
    explicit TQormTradTextFrm(QWidget* formOwner, QWidget* owner = nullptr);
    // ... or of a text module.
    explicit TQormTradTextFrm(TTextModule* moduleOwner, QWidget* owner = nullptr);

    struct Row {
        QString Name;
        QObject* Obj = nullptr;
        TTextModule* Module = nullptr;
        QString Text;
        QString Trad;
        int Type = 0;
        QString TextOrig;
        QString TradOrig;
    };
    // The rows in order of Name.
    const std::vector<Row>& Rows() const { return CD; }
    QString FormaName() const { return FFormaName; }
    // Fills the rows and the grid (done when the window is first shown).
    void Fill();
    // The translation of a row, as the grid's "Traducere" cell and the memo take it.
    void SetTrad(int row, const QString& trad);
    // The edit button of a row's Text cell: a grid or text module opens its own window.
    void GridEditButtonClick(int row);
    // Pre-fills translations from Multilang/RO/Lexicon_<language>.
    void BTradClick();
    // Writes the rows to the current language's file (what OK does).
    void SaveTranslations();

    QTableWidget* Grid = nullptr;
    QPlainTextEdit* MemoT = nullptr;     // the Romanian text of the current row, read-only
    QPlainTextEdit* MemoTrad = nullptr;  // its translation
    TQormGlassButton* BOk = nullptr;
    TQormGlassButton* BCancel = nullptr;
    TQormGlassButton* BTrad = nullptr;
    TQormGlassButton* BGenLex = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void Build();
    void AddRow(const QString& name, QObject* obj, int type, const QString& text, TTextModule* module = nullptr);
    void ShowGrid();
    void ShowCurrent();

    QWidget* FFormOwner = nullptr;
    TTextModule* FModuleOwner = nullptr;
    QString FFormaName;
    std::vector<Row> CD;
    bool FFilled = false;
    bool FShowing = false;
};

// One column of a data grid as the grid window reads and writes it.
struct TTradGridColumn {
    QString FieldName;     // "Selector" for the selector column
    QString Title;
    bool TitleButton = false;  // the title button is active
    QString ButtonCaption;
    bool HasPickList = false;
    QStringList PickList;
    bool Selector = false;
    int Width = 64;
    bool Visible = true;
};

class TFrmTradGrid : public TQormTitleForm {
    Q_OBJECT
public:
    // FormaName: the file (the form's name); GridOrigName: the grid's name (empty when the
    // grid's owner is no form). The columns are changed in place on OK.
    TFrmTradGrid(QString formaName, QString gridOrigName, std::vector<TTradGridColumn>& columns,
                 QWidget* owner = nullptr);

    void Fill();
    // Shows the pick lists of a column in the memos (rows 1 and 2 only).
    void GridSelectCell(int column, int row);
    // The translation memo left: both memos go back into the pick-list rows.
    void MemoTExit();
    void BTradClick();
    void SaveTranslations();

    // CD: Romanian titles (row 0), translated titles (row 1). CDP: Romanian pick lists,
    // translated pick lists, titles as read, pick lists as read.
    QStringList CD[2];
    QStringList CDP[4];

    QTableWidget* Grid = nullptr;
    QPlainTextEdit* MemoRo = nullptr;
    QPlainTextEdit* MemoT = nullptr;
    TQormGlassButton* BOk = nullptr;
    TQormGlassButton* BCancel = nullptr;
    TQormGlassButton* BTrad = nullptr;
    TQormGlassButton* BGenLex = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    bool Translated(int column) const;
    void ShowGrid();

    QString FFormaName;
    QString FGridOrigName;
    std::vector<TTradGridColumn>& FColumns;
    int LastField = -1;
    bool FFilled = false;
};

// Hooks of the tests: each window before it is shown modally.
std::function<void(TQormTradTextFrm&)>& TradTextFrmHook();
std::function<void(TFrmTradGrid&)>& TradGridHook();

// The text window over a form or a text module, modal; true when closed with OK.
bool EditFormTranslation(QWidget* form);
bool EditModuleTranslation(TTextModule* module);
// The grid window over the columns of a grid, modal; true when closed with OK.
bool EditGridTranslation(const QString& formaName, const QString& gridName, std::vector<TTradGridColumn>& columns,
                         QWidget* owner);
// The grid window over a table view's column titles (field name: the header's user data, else
// the title); the titles change on OK.
bool EditTableTranslation(QTableView* grid);

}  // namespace qox::forms
