// Small windows of the framework: the object translation form (the Romanian text beside its
// translation, with a lexicon lookup), the balloon message next to an Edit button, the memo
// editor and the free-text question, and the action centre's calculator routines.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>

#include "framework/ui/ActiveControls.h"
#include "framework/ui/ImageSource.h"
#include "framework/ui/TitleForm.h"

namespace qox::forms {

class TQormGlassButton;

// The single-property translation editor.
class TFrmQormTrad : public TQormTitleForm {
    Q_OBJECT
public:
    explicit TFrmQormTrad(QWidget* owner = nullptr);
    // The lexicon's translation of the Romanian text into MemoT (when it has one).
    void BTradClick();

    gui::TPanel* PName;
    TQormActiveMemo* Memo;
    TQormActiveMemo* MemoT;
    TQormGlassButton* BOk;
    TQormGlassButton* BTrad;
    TQormGlassButton* BCancel;

protected:
    void DoShow() override;
};

// The balloon "Click pentru editare" beside a button: lives four life ticks (ATicks x 200 ms),
// fades in and out; a click or Enter on it clicks the button when that is enabled. One at a time.
class TQormTimeMessageForm : public QWidget {
    Q_OBJECT
public:
    TQormTimeMessageForm(QAbstractButton* editBtn, TQormFacesKindType face);
    ~TQormTimeMessageForm() override;
    // The modern balloon's box and window for a point and size (the window 14 around the box,
    // kept inside the work area).
    static QRect ComposeRect(QPoint leftTop, int width, int height, int textWidth, int pictureWidth,
                             const QRect& workArea);
    void BeginClose();
    void LifeTick();
    void FadeTick();

    int contor = 3;
    bool DoEditClick = false;
    QPointer<QAbstractButton> btn;
    bool Modern = true;
    int FadeDir = 0;
    int Alpha = 0;
    QTimer LifeTimer;
    QTimer FadeTimer;
    QImage FBack;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Finish();
};

// Switched on by the point-of-sale screen: a click on the balloon only closes it.
extern bool BalloonNoClick;
void ShowTimeMessage(int ticks, QAbstractButton* editBtn, QPoint leftTop, int width, int height,
                     TQormFacesKindType face = TQormFacesKindType::faceStopMark);
TQormTimeMessageForm* CurrentBalloon();

// The memo editor of a one-line text field ("|" for each line break).
class TEditMemo : public TQormTitleForm {
    Q_OBJECT
public:
    explicit TEditMemo(QWidget* owner = nullptr);
    QLabel* InfoSuplim;
    TQormGlassButton* BOk;
    TQormGlassButton* BCancel;
    QPlainTextEdit* Memo;
};
// Opens under the edit with the text's "|" as line breaks; on OK the edit takes the text back
// (with "|" when pipe is set). The number of lines when confirmed, 0 when cancelled.
int EditMemoText(QLineEdit* edit, const QFont& font, bool pipe, const QString& caption);
// A free text under a caption and an information line; empty when cancelled.
QString InputMemo(const QString& caption, const QString& info);
std::function<void(TEditMemo&)>& EditMemoHook();

// The action centre's calculator: the number with at most 8 decimals ("2,5", "7", "0,125").
QString CalcFormatNumber(double value);
// The expression of the box computed into the result field, or the error into the error field;
// the value rounded to `decimals`. True without an error.
bool CalcCompute(QComboBox* box, QLineEdit* result, QLineEdit* errorField, int decimals);
// The key filter of the expression box: "=" computes; characters outside the calculator's are
// dropped. True when the key was consumed.
bool CalcKeyPress(QComboBox* box, QLineEdit* result, QLineEdit* errorField, int decimals, QChar key);

}  // namespace qox::forms
