// More windows of the framework: the view message window for texts a message box cannot hold,
// the one-line calculator tape of the data-entry windows, the touch menu that turns a menu into
// big buttons, and the picture window with the screen colour picker.
#pragma once

#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTextEdit>

#include "framework/ui/ActiveControls.h"
#include "framework/ui/ActiveLabel.h"
#include "framework/ui/Browser.h"
#include "framework/ui/Panels.h"
#include "framework/ui/TitleForm.h"

namespace qox::forms {

class TQormGlassButton;
class TQormTouchButton;

class TQormViewFrm : public TQormTitleForm {
    Q_OBJECT
public:
    explicit TQormViewFrm(QWidget* owner = nullptr);
    // The edition's name for the program's edition kind.
    static QString EditionName(int kind);

    QString Mesaj;
    QString Versiune = QStringLiteral("Prezentare");
    QString URL;
    int TipNotificare = 0;
    QLabel* LVer;
    gui::TPanel* POk;
    TQormGlassButton* BOK;
    TQormGlassButton* BClose;
    TQormActiveLabel* LabelURL;
    QLabel* LUrl;
    QTextEdit* InfoText;
    gui::TPanel* PNotificari;
    TWebBrowserXE7* WebBrowser = nullptr;

protected:
    void DoShow() override;
};

// The edition kind of the program (2 QoxRetail ... 7 QoxProd); 0 for the others.
extern int EditionKind;
int ShowViewMessage(const QString& mesaj, const QString& linkCaption, const QString& url, int tipNotificare,
                    int tag);
void ShowVersionNews(const QString& versiune, const QString& url, int tag);
std::function<void(TQormViewFrm&)>& ViewMessageHook();

// The calculator tape of a data-entry window.
class TFrmSmartComp : public QWidget {
    Q_OBJECT
public:
    explicit TFrmSmartComp(QWidget* owner = nullptr);
    void SCAdd(double value);
    // The tape's text evaluated into the result (green) or the result turned red.
    void SCSCompChange();
    void SCSmartResultClick();
    void SCBBackClick();
    void SCBClearClick();
    void SCompEnter();
    QString Text() const { return SComp->text(); }
    bool ResultIsError() const { return resultError_; }

    gui::TPanel* CompPanel;
    TQormActiveEdit* SComp;
    gui::TPanel* SmartResult;
    gui::TSpeedButton* BPlus;
    gui::TSpeedButton* BMinus;
    gui::TSpeedButton* BOri;
    gui::TSpeedButton* BPe;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ScrollToEnd();
    bool resultError_ = false;
};

// The touch menu: one big button per usable leaf of the menu; the item is run after the window
// closes (its action, or the component name kept in ClickName).
class TFrmTouchMenu : public TQormTitleForm {
    Q_OBJECT
public:
    explicit TFrmTouchMenu(QWidget* owner = nullptr);
    void MakeButtons(QMenu* menu, const QString& parentCaption);
    // Each button's height in a panel of that height.
    void ArrangeButtons();
    QList<TQormTouchButton*> Buttons() const;
    gui::TPanel* PBut;
    QString ClickName;
    QAction* Chosen = nullptr;
};
// The window placed at (left, top) within the screen and the main window; the chosen item runs.
void ExecuteMenu(QMenu* menu, int left, int top);
std::function<void(TFrmTouchMenu&)>& TouchMenuHook();

// The picture window: a picture file, a picture list with previous and next, or the screen
// colour picker (Ctrl and a click add "$BBGGRR" lines).
class TFrmPoza : public TQormTitleForm {
    Q_OBJECT
public:
    explicit TFrmPoza(QWidget* owner = nullptr);
    void ShowCurrent(const QString& fileName);
    void Next();
    void Prior();
    // The pixel under a point of the picture becomes a colour line.
    void PickAt(QPoint point);

    QStringList imgList;
    int currentImgIndex = -1;
    QLabel* Poza;
    QScrollArea* ScrollArea;
    QLabel* PanelMsg;
    TQormGlassButton* prevPict;
    TQormGlassButton* nextPict;
    QPlainTextEdit* MsgMemo;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void DoClose(TCloseAction& action) override;
};
void ShowPicture(const QString& fileName, const QString& caption, const QStringList& imageList = {});
void PickScreenColor();
std::function<void(TFrmPoza&)>& PictureHook();

}  // namespace qox::forms
