// Guided tours: a short sequence of speech bubbles, each pointing at a control with a title, a
// text, a step counter and an OK button, while the rest of the window is blocked. A step is shown
// until the user has seen it; the steps seen are kept in "QormTur.ini" in the user's application
// data folder ("QOX_TUR" = "1" shows every tour every time and keeps nothing).
#pragma once

#include <QImage>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <vector>

namespace qox::forms {

struct TQormTourStep {
    QString Id;
    QPointer<QWidget> Target;
    QString Title;
    QString Text;  // "#" a new line, "#* " a new bullet line
};

bool TourStepSeen(const QString& id);
void MarkTourStepSeen(const QString& id);
// At least one step was shown.
bool RunTour(const std::vector<TQormTourStep>& steps);

// Where a bubble goes for a target on the screen: below it, or above when there is no room.
struct TBubblePlace {
    QRect Bubble;
    bool Below = true;
    int ArrowBase = 0;  // from the bubble's left edge
    int ArrowTip = 0;
};
TBubblePlace PlaceBubble(const QRect& target, QSize bubble, const QRect& workArea);
// The text as the bubble shows it (bullets and line breaks).
QString TourText(const QString& text);

class TQormTourForm : public QWidget {
    Q_OBJECT
public:
    TQormTourForm();
    ~TQormTourForm() override;
    void Compose(QWidget* target, const QString& title, const QString& text, int nr, int total);
    // Runs until OK (Enter, Escape, Space or the button).
    void Exec();
    // The shield over the owner form beeps and flashes the bubble three times.
    void Flash();
    int FlashLeft() const { return flashLeft_; }
    QString Counter;
    QString ButtonCaption;
    QRect ButtonRect;
    QPointer<QWidget> FOwnerForm;
    QWidget* Shield() const { return shield_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Finish();
    QImage base_;
    QImage flashing_;
    bool flashOn_ = false;
    int flashLeft_ = 0;
    QTimer flashTimer_;
    QPointer<QWidget> shield_;
    bool done_ = false;
};

// Told of each bubble just before it waits (tests press OK).
std::function<void(TQormTourForm&)>& TourHook();

}  // namespace qox::forms
