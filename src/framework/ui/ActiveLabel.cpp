#include "framework/ui/ActiveLabel.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include "framework/ui/Globals.h"
#include "framework/ui/TitleBar.h"
#include "platform/gui/Controls.h"

namespace qox::forms {

using namespace gui;

namespace {

TFont FontOf(const QLabel* label) {
    return TFont::From(label->font(), FontColorOf(label));
}

void ApplyLoadedSize(QWidget* label) {
    const TFont font = TFont::From(label->font());
    if (font.Size() == 9 || font.Size() == 10) {
        TFont smaller = font;
        smaller.SetSize(8);
        label->setFont(smaller.ToQFont());
    }
}

void OpenTranslation(QObject* control) {
    if (EditCtrlTranslationHook()) EditCtrlTranslationHook()(control);
}

}  // namespace

TQormActiveLabel::TQormActiveLabel(QWidget* owner) : QLabel(owner) {
    setAutoFillBackground(false);
    setTextFormat(Qt::PlainText);
    FBlinkingTimer.setInterval(400);
    connect(&FBlinkingTimer, &QTimer::timeout, this, [this] { BlinkTick(); });
}

void TQormActiveLabel::SetCaption(const QString& caption) {
    if (caption == text()) return;
    setText(caption);
    FTextIsDraw = false;
    if (FIsFormated) Rebuild();
    update();
    if (qobject_cast<TPanel*>(parentWidget())) parentWidget()->update();
}

void TQormActiveLabel::SetIsFormated(bool value) {
    if (FIsFormated == value) return;
    FIsFormated = value;
    FTextIsDraw = false;
    if (value) Rebuild();
    update();
}

void TQormActiveLabel::SetShadowColor(TColor value) {
    if (FShadowColor == value) return;
    FShadowColor = value;
    update();
}

void TQormActiveLabel::SetShadowSize(int value) {
    if (FShadowSize == value) return;
    FShadowSize = value;
    update();
}

void TQormActiveLabel::SetAccelColor(TColor value) {
    if (FAccelColor == value) return;
    FAccelColor = value;
    update();
}

void TQormActiveLabel::SetBlinkingEnabled(bool value) {
    FBlinkingEnabled = value;
    if (value) {
        FBlinkingState = true;
        FBlinkingTimer.start();
    } else {
        FBlinkingTimer.stop();
        FBlinkingState = true;
        update();
    }
}

void TQormActiveLabel::SetIsBold(bool value) {
    FIsBold = value;
    QFont f = font();
    f.setBold(value);
    f.setItalic(false);
    f.setUnderline(false);
    f.setStrikeOut(false);
    setFont(f);
    update();
}

TColor TQormActiveLabel::BlinkingColor() const {
    if (Transparent && parentWidget()) return ColorOf(parentWidget());
    return ColorOf(this);
}

const TFmtText& TQormActiveLabel::Layout() {
    if (!FTextIsDraw) Rebuild();
    return FText;
}

void TQormActiveLabel::Loaded() {
    ApplyLoadedSize(this);
}

void TQormActiveLabel::Rebuild() {
    FText = ParseActiveLabelText(text(), FontOf(this));
    MeasureFmtText(FText);
    FTextIsDraw = true;
    // The label grows to its text; it never shrinks.
    if (height() < FText.Height || width() < FText.Width)
        resize(std::max(width(), FText.Width), std::max(height(), FText.Height));
}

void TQormActiveLabel::BlinkTick() {
    if (!FTextIsDraw) return;
    bool any = false;
    for (const TFmtRow& row : FText.Rows)
        for (const TFmtRun& run : row.Runs) any = any || run.Blinking;
    if (!any) return;
    FBlinkingState = !FBlinkingState;
    update();
}

void TQormActiveLabel::DrawLayout(QPainter& painter) {
    TCanvas canvas(painter);
    if (!Transparent) {
        canvas.Brush.Color = ColorOf(this);
        canvas.FillRect(TRect(0, 0, width(), height()));
    }
    canvas.Brush.Clear = true;
    const TColor hidden = BlinkingColor();
    const bool showAccel = true;
    int y = 0;
    for (size_t r = 0; r < FText.Rows.size(); ++r) {
        const TFmtRow& row = FText.Rows[r];
        int xBase = 0;
        if (alignment() & Qt::AlignRight)
            xBase = width() - row.Width;
        else if (alignment() & Qt::AlignHCenter)
            xBase = (width() - row.Width) / 2;
        for (size_t w = 0; w < row.Runs.size(); ++w) {
            const TFmtRun& run = row.Runs[w];
            const int top = y + row.MaxAscent - run.Ascent;
            const int x = xBase + run.PozX;
            canvas.Font = run.Font;
            const bool hide = run.Blinking && !FBlinkingState;
            if (run.Shadow) {
                canvas.Font.Color = hide ? hidden : FShadowColor;
                canvas.TextOut(x + FShadowSize, top + FShadowSize, run.Text);
            }
            canvas.Font.Color = hide ? hidden : run.Font.Color;
            canvas.TextOut(x, top, run.Text);
            if (showAccel && int(r) == FText.ShortcutRow && int(w) == FText.ShortcutWord && !run.Text.isEmpty()) {
                canvas.Font.Color = FAccelColor;
                canvas.Font.Underline = true;
                canvas.TextOut(x, top, run.Text.left(1));
            }
        }
        y += row.Height;
    }
    FCalculatedHeight = y;
}

void TQormActiveLabel::paintEvent(QPaintEvent* event) {
    if (!FIsFormated) {
        QLabel::paintEvent(event);
        return;
    }
    if (!FTextIsDraw) Rebuild();
    QPainter painter(this);
    DrawLayout(painter);
}

void TQormActiveLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton && LexiconOn) {
        OpenTranslation(this);
        return;
    }
    QLabel::mousePressEvent(event);
}

void TQormActiveLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && buddy() &&
        buddy()->isEnabled() && buddy()->isVisible())
        buddy()->setFocus(Qt::MouseFocusReason);
}

void TQormActiveLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) {
        FTextIsDraw = false;
        if (FIsFormated) Rebuild();
        update();
    }
}

bool TQormActiveLabel::event(QEvent* event) {
    return QLabel::event(event);
}

TQormFmtLabel::TQormFmtLabel(QWidget* owner) : QLabel(owner) {
    setTextFormat(Qt::PlainText);
}

void TQormFmtLabel::SetCaption(const QString& caption) {
    setText(caption);
    update();
}

void TQormFmtLabel::SetAlign(TQormAlign value) {
    if (FAlign == value) return;
    FAlign = value;
    update();
}

void TQormFmtLabel::SetShadowColor(TColor value) {
    if (FShadowColor == value) return;
    FShadowColor = value;
    update();
}

TFmtText TQormFmtLabel::Layout() const {
    TFmtText layout = ParseFmtLabelText(text(), TFont::From(font(), FontColorOf(this)));
    MeasureFmtText(layout);
    return layout;
}

void TQormFmtLabel::Loaded() {
    ApplyLoadedSize(this);
}

void TQormFmtLabel::Arrange() {
    if (text().isEmpty()) return;
    const TFmtText layout = Layout();
    int total = 0;
    for (const TFmtRow& row : layout.Rows) total += row.Width;
    const int needWidth = (alignment() & Qt::AlignHCenter) ? layout.Width : total;
    FAcces = false;
    if (height() < layout.Height) resize(width(), layout.Height);
    if (width() < needWidth) resize(needWidth, height());
    if (QWidget* parent = parentWidget()) {
        const int w = parent->contentsRect().width();
        const int h = parent->contentsRect().height();
        switch (FAlign) {
            case TQormAlign::alMTop:
                move(x(), 1);
                break;
            case TQormAlign::alMBottom:
                move(x(), h - height() - 1);
                break;
            case TQormAlign::alMLeft:
                move(1, y());
                break;
            case TQormAlign::alMRight:
                move(w - width() - 2, y());
                break;
            case TQormAlign::alMCenter:
                move((parent->width() - width()) / 2, (h - height()) / 2);
                break;
            case TQormAlign::alMNone:
                break;
        }
    }
    FAcces = true;
}

void TQormFmtLabel::paintEvent(QPaintEvent*) {
    if (!FAcces) return;
    QPainter painter(this);
    TCanvas canvas(painter);
    if (!Transparent) {
        canvas.Brush.Color = ColorOf(this);
        canvas.FillRect(TRect(0, 0, width(), height()));
    }
    if (text().isEmpty()) return;
    Arrange();
    const TFmtText layout = Layout();
    canvas.Brush.Clear = true;
    int y = 0;
    for (const TFmtRow& row : layout.Rows) {
        int x = 0;
        if (alignment() & Qt::AlignRight)
            x = width() - row.Width;
        else if (alignment() & Qt::AlignHCenter)
            x = (width() - row.Width) / 2;
        for (const TFmtRun& run : row.Runs) {
            const int top = y + row.MaxAscent - run.Ascent;
            canvas.Font = run.Font;
            if (run.Shadow) {
                canvas.Font.Color = FShadowColor;
                canvas.TextOut(x + 1, top + 1, run.Text);
                canvas.Font.Color = run.Font.Color;
            }
            canvas.TextOut(x, top, run.Text);
            x += run.Width;
        }
        y += row.Height;
    }
}

}  // namespace qox::forms
