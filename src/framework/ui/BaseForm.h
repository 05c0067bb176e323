// The base of every window of the suite (`TQormForm`, a QDialog): the run-time's form model on
// Qt (colour, caption, modal result, border style, Tag), a one-time registry of the form's
// components made at the first show (buttons with their enabled state, grids, tab controls, tree
// views, the designer's tables of controls and parents), the disabling of all its buttons while
// a modal window blocks it, a grey cover panel, the right-click conventions of message forms and
// list dialogs, and the frame it paints itself (the window has no system frame; a top-level
// window with round corners is translucent outside them).
//
// A heir builds its controls in its constructor like the run-time reads a form resource, then
// the first show runs `Loaded`, the registry and the heir's `FormShow`.
#pragma once

#include <QDateTime>
#include <QDialog>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

#include "framework/ui/GlobalHelpers.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/Color.h"
#include "platform/gui/Messages.h"
#include "platform/gui/ModalForm.h"
#include "platform/gui/NonClient.h"

namespace qox::forms {

using gui::TColor;

class TQormTransparentPanel;
class TQormTitleBar;

enum class TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum class TCloseAction { caNone, caHide, caFree, caMinimize };
enum class TFormRole { Plain, Message, ListDialog };

// QM_MOUSEPOS: a right press or a press on a caption area, posted to the active form.
constexpr int QM_MOUSEPOS = gui::WM_USER + 4097;
// The theme changed: forms refresh frame, caption colour, hooks and button faces.
constexpr int QM_THEMECHANGED = gui::WM_APP + 731;

// Buttons whose right click chooses their colour; the registry clears the flag unless the form
// is a colour form.
class TColorButtonFlag {
public:
    virtual ~TColorButtonFlag() = default;
    virtual void SetIsColorButton(bool on) = 0;
};

// Toolbars that hand their buttons to the form's button list.
class TButtonExporter {
public:
    virtual ~TButtonExporter() = default;
    virtual void ExportButtons(TQormButtonList& list) = 0;
};

// Buttons that disable their form while their click runs.
class TAutoDisableParent {
public:
    virtual ~TAutoDisableParent() = default;
    virtual void SkipAutoDisableParent() = 0;
};

// Windows whose background is a gradient (the main windows): the colour at a height.
class TGradientBackground {
public:
    virtual ~TGradientBackground() = default;
    virtual TColor BackgroundColorAt(int y) const = 0;
};

// Main windows: the work area beside the menu tree, where move panels snap and child windows go.
class TWorkArea {
public:
    virtual ~TWorkArea() = default;
    virtual QRect TreeMenuRect() const = 0;
};

// A row of the designer's tables of controls and parents.
struct TControlRow {
    QPointer<QWidget> Control;
    QString ControlName;
    int Custom = 0;
    int Visible = 0;
    QPointer<QWidget> Parent;
    QString ParentName;
};

// The stored translations of a form, lent by the translation store.
class TTranslationReader {
public:
    virtual ~TTranslationReader() = default;
    // Kind 1 caption or text, 2 hint, 3 list items or the text of a combo box.
    virtual QString ReadValue(const QString& name, int kind, const QString& defaultValue) = 0;
};
// Opens the reader of a form's translations (none without a translation store).
std::function<std::unique_ptr<TTranslationReader>(const QString& formName)>& TranslationReaderHook();

// Controls that translate their own texts (grids, navigator toolbars) implement this.
class TTranslatable {
public:
    virtual ~TTranslatable() = default;
    virtual void Translate(TTranslationReader& reader) = 0;
};

// What a shown, closed or destroyed form updates of the main window's status area.
struct TMainStatusHooks {
    std::function<void()> RefreshContext;  // the context label takes the context text again
    std::function<void()> FormDestroyed;   // the second label empties, the module label resets
};
TMainStatusHooks& MainStatusHooks();

// The application's main form (the run-time's Application.MainForm); none before one exists.
QWidget* ApplicationMainForm();
void SetApplicationMainForm(QWidget* form);

class TQormForm : public QDialog, public gui::TModalForm, public gui::TNonClientWindow {
    Q_OBJECT
public:
    explicit TQormForm(QWidget* owner = nullptr);
    ~TQormForm() override;

    // The form model.
    TColor Color() const;
    virtual void SetColor(TColor color);
    QString Caption() const { return windowTitle(); }
    virtual void SetCaption(const QString& caption);
    int ModalResult() const override { return modalResult_; }
    void SetModalResult(int value) override;
    int ShowModal();
    TBorderStyle BorderStyle = TBorderStyle::bsSizeable;
    int TransparentColorValue = 0;
    bool KeyPreview = false;

    // Run once, at the first show (or earlier by the heir): the colour rules of the loaded form.
    virtual void Loaded();
    void EnsureLoaded();
    bool IsLoaded() const { return loaded_; }

    // The component registry.
    void GetButtons();
    void ControlToTables(QWidget* control);
    static int DesignCustom(const QWidget* control);
    virtual void EnableBotoane(bool enabled);
    void RefreshBotoane();
    void BlocDisabledFromButtons();
    void CreateTransparentPanel(bool withShow);
    void ShowTransparentPanel();
    void HideTransparentPanel();
    virtual void AddOperand(double x);
    virtual QWidget* FirstControl(bool appending);
    virtual void ClearGridsSelections() {}

    // Translation.
    void SolveTraducere(QObject* component);
    void Retranslate();

    // The frame: the window manager's corner preference and colours after the form's colour.
    void ApplyCaptionColor();
    virtual TFormRole FormRole() const { return TFormRole::Plain; }
    virtual bool SkipCloseOnRightClick() const { return false; }
    // The edit-form class a search form follows, and how it takes that class's colour.
    virtual QString EditFormClassName() const { return {}; }
    virtual void SetEditFormColor(TColor color);

    int NcHitTest(const QPoint& globalPos) override;

    // Fields of the registry and the form's state.
    bool PrimaData = true;
    QPointer<QAbstractButton> FocusButton;
    QList<QPair<QString, QObject*>> Taburi;
    QList<QPair<QString, QObject*>> Treeuri;
    QList<QPair<QString, QObject*>> Griduri;
    QStringList Ascunse;
    bool FBackgroundMoveEnabled = false;
    QTime ShowStart;
    bool DynamicWidth = false;
    TColor OldFrmColor = 0;
    TColor DesignColor() const { return FDesignColorSet ? FDesignColor : Color(); }
    bool TransparentMode = false;
    bool IsTransparent = false;
    std::unique_ptr<TQormButtonList> Botoane;
    QPointer<TQormTransparentPanel> BackGroundPanel;
    bool Qo_SkipWiz = false;
    bool IsColorForm = false;
    bool SkipBotoane = false;
    bool KillSplash = false;
    bool SkipNavigate = false;
    bool Activated = false;
    std::vector<TControlRow> ControlsTbl;
    std::vector<TControlRow> ParentsTbl;
    QString SelfName;

    // Handlers of the heirs (the run-time's published events).
    std::function<void()> OnShow;
    std::function<void(TCloseAction&)> OnClose;

protected:
    virtual void DoShow();
    virtual void DoClose(TCloseAction& action);
    virtual void DoHide();
    // The form's window becomes enabled or disabled (also while a modal window blocks it).
    virtual void WMEnable(bool enabled);
    virtual bool HandleMessage(gui::TMessageEvent& message);
    // The background and frame; heirs that paint more call it first.
    virtual void PaintForm(QPainter& painter);
    // The radius of the rounded corners the form paints (0: square).
    virtual int FrameRadius() const;

    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void reject() override;

    TColor FDesignColor = 0;
    bool FDesignColorSet = false;
    std::unique_ptr<TTranslationReader> CurrentReaderT;

private:
    int modalResult_ = 0;
    bool loaded_ = false;
    bool blocked_ = false;
};

// An intermediate class with nothing of its own.
class TQormPaintedForm : public TQormForm {
    Q_OBJECT
public:
    using TQormForm::TQormForm;
    bool MustPaint = false;
};

// Decodes a stored pick list: "|" separates lines, "#" and up to three digits is a character.
QString DecodePickListText(const QString& stored);

}  // namespace qox::forms
