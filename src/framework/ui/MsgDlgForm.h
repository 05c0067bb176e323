// `TMessageForm`, the window of the suite's message dialog: a dark borderless form with a title
// strip (the user's name and the title), a large icon of the message's kind, the text (plain or
// formatted), up to four buttons and the box "Nu mai afisa acest mesaj". Given a target on the
// screen it sits next to it with a small antialiased arrow (`TMsgArrow`) pointing there. The
// message dialog fills its fields, shows it modally and frees it. Placement and the arrow's
// pixels are plain functions that a test reaches without a screen.
#pragma once

#include <QImage>
#include <QLabel>
#include <QPointer>
#include <optional>

#include "framework/ui/ActiveControls.h"
#include "framework/ui/ActiveLabel.h"
#include "framework/ui/NiceButton.h"
#include "framework/ui/Panels.h"
#include "framework/ui/TitleForm.h"
#include "platform/ui/UserInterface.h"

namespace qox::forms {

// Where the form goes beside a target: 8 pixels below it (the arrow up) or, without room,
// 8 pixels above; horizontally centred on the target, kept 8 pixels inside the work area.
struct TTargetPlacement {
    int Left = 0;
    int Top = 0;
    bool ArrowUp = true;
    int TipX = 0;   // screen x of the arrow's tip
    int BaseX = 0;  // screen x of the middle of its base
};
// None when the work area is lower or narrower than the form, or there is no room either side.
std::optional<TTargetPlacement> PlaceBesideTarget(QSize form, const QRect& target, const QRect& workArea);

// The arrow's picture and the window it fills: premultiplied pixels from 16 samples per pixel.
struct TArrowPicture {
    QImage Image;
    int Left = 0;  // screen position of the window
    int Top = 0;
};
TArrowPicture MakeArrowPicture(const QRect& formGeometry, bool up, int tipX, int baseX, gui::TColor color);

class TMsgArrow : public QWidget {
    Q_OBJECT
public:
    TMsgArrow();
    void Present(QWidget* dialog, bool up, int tipX, int baseX, gui::TColor color);
    const QImage& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

class TMessageForm : public TQormTitleForm {
    Q_OBJECT
public:
    explicit TMessageForm(QWidget* owner = nullptr);
    ~TMessageForm() override;

    TFormRole FormRole() const override { return TFormRole::Message; }
    void SetTarget(const QRect& r);
    bool HasTarget() const { return FHasTarget; }
    TMsgArrow* Arrow() const { return FArrow; }
    // Every press on the form and its labels: the right button copies the text and presses the
    // default button; the third click on a label presses it too.
    void DoMouse(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) override;
    // The icon chosen by the show handler: 0 warning, 1 error, 2 information, 3 confirmation.
    int IconIndex() const { return FIconIndex; }
    gui::TColor TitleColor() const { return FTitleColor; }

    bool FHasTarget = false;
    QRect FTarget;
    bool FArrowUp = true;
    gui::TColor FArrowColor = 0;
    gui::TColor FSavedColor = 0;
    int FPlaceL = 0;
    int FPlaceT = 0;
    int FTipX = 0;
    int FBaseX = 0;
    QSize InfoSize;
    int MinBaza = 225;
    QString UserName;
    QString CurrentMess;
    ui::DialogKind Tip = ui::DialogKind::Warning;
    bool useActiveLabel = false;

    TQormMovePanel* Ptitlu;
    QLabel* User;
    QLabel* Titlu;
    gui::TPanel* PBaza;
    gui::TPanel* pIcon;
    QLabel* IconPicture;
    gui::TPanel* PMess;
    QLabel* MsgLAbel;
    TQormActiveLabel* ActiveMsgLabel;
    gui::TPanel* pHairline;
    gui::TPanel* pBottomBorder;
    gui::TPanel* PButt;
    TQormActiveCheckBox* CheckNuMaiAfisa;
    gui::TPanel* Margine;
    TQormNiceButton* BtnRenunt;
    TQormNiceButton* BtnOk;
    TQormNiceButton* BtnNu;
    TQormNiceButton* BtnDa;

protected:
    void DoShow() override;
    void DoHide() override;
    bool HandleMessage(gui::TMessageEvent& message) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PresentArrow();
    void FreeArrow();
    TQormNiceButton* DefaultButton() const;
    QPointer<TMsgArrow> FArrow;
    int FIconIndex = 0;
    gui::TColor FTitleColor = 0;
};

// The screen rectangle of a control, when it is showing or can be shown by turning its tab
// pages; false otherwise.
bool GetControlTargetRect(QWidget* control, QRect& rect);
// The message dialog pointing at a control (without one, or when it is not showing, no arrow).
int MultiLangMsgDlgTarget(const QString& text, const QString& caption, ui::DialogKind kind,
                          ui::TextAlignment alignment, ui::DialogButtons buttons, ui::DialogButton defaultButton,
                          int helpContext, QWidget* control);

}  // namespace qox::forms
