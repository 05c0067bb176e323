// The step template window ("Wizzard records") of the form step recorder: the steps of one
// template as a grid that the user corrects, the choice of another template, saving under its
// name or a new one, and the start of recording. Templates are table files "<name>.FDS" in the
// form's template folder; "Wizzard.ini" there names the current one.
#pragma once

#include <QTableView>
#include <memory>

#include "framework/ui/TitleForm.h"

namespace qox::data {
class MemTable;
}

namespace qox::forms {

class TQormGlassButton;

class TQormMemoEditFrm : public TQormTitleForm {
    Q_OBJECT
public:
    explicit TQormMemoEditFrm(QWidget* owner = nullptr);
    ~TQormMemoEditFrm() override;

    // Start mode (Before): Start answers 1; save mode: the recorded steps count as unsaved.
    static int Execute(bool before, QString& path, QString& name);

    void OpenTemplate(const QString& name);
    void Save();
    // Saves under a new name ("Default" for an empty one); false when cancelled.
    bool SaveAs();
    void DeleteRow();
    void DeleteAll();
    // The cell button of the flag columns: 0 and 1 alternate.
    void ToggleFlag(int row, const QString& field);
    int RowCount() const;
    // The template names of the folder (files "*.FDS").
    QStringList TemplateNames() const;

    QString FPath;
    QString FNAme;
    bool Modificat = false;
    bool FaraBlend = false;
    bool Arata = false;
    std::unique_ptr<data::MemTable> CD;
    TQormGlassButton* BOpen;
    TQormGlassButton* BSave;
    TQormGlassButton* BSaveAs;
    TQormGlassButton* BStart;
    TQormGlassButton* BClose;
    QTimer* MsgTimer;

protected:
    void DoShow() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Load(const QString& file);
    void CreateEmpty();
};

std::function<void(TQormMemoEditFrm&)>& StepTemplateHook();

}  // namespace qox::forms
