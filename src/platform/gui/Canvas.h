// A drawing canvas with the run-time's rules over QPainter: rectangles whose right and bottom
// edges are exclusive (`TRect`), a pen, a brush and a font that each drawing call reads, text
// anchored at the top-left of its cell (not at the baseline), DrawText with the run-time's
// format flags ("&" marks the accelerator), pixels, block copies and clip regions. A canvas on
// an image (`TBitmap`) can read and write pixels; one on a widget's painter only draws.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QString>
#include <QVector>
#include <memory>

#include "platform/gui/Color.h"

namespace qox::gui {

// A rectangle given by its edges; Right and Bottom lie just outside it.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    constexpr TRect() = default;
    constexpr TRect(int l, int t, int r, int b) : Left(l), Top(t), Right(r), Bottom(b) {}
    static TRect From(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }
    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    constexpr bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
    QRect ToQRect() const { return QRect(Left, Top, Width(), Height()); }
    constexpr TRect Inflated(int dx, int dy) const { return {Left - dx, Top - dy, Right + dx, Bottom + dy}; }
    constexpr TRect Offset(int dx, int dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }
    bool Intersects(const TRect& o) const { return Left < o.Right && o.Left < Right && Top < o.Bottom && o.Top < Bottom; }
    constexpr bool operator==(const TRect&) const = default;
};

// Pictures are images; 32-bit RGB unless a picture needs its alpha channel.
using TBitmap = QImage;
TBitmap NewBitmap(int width, int height, TColor fill);

enum DrawTextFormat : unsigned {
    DT_LEFT = 0x0,
    DT_TOP = 0x0,
    DT_CENTER = 0x1,
    DT_RIGHT = 0x2,
    DT_VCENTER = 0x4,
    DT_BOTTOM = 0x8,
    DT_WORDBREAK = 0x10,
    DT_SINGLELINE = 0x20,
    DT_EXPANDTABS = 0x40,
    DT_NOCLIP = 0x100,
    DT_CALCRECT = 0x400,
    DT_NOPREFIX = 0x800,
    DT_END_ELLIPSIS = 0x8000,
    DT_HIDEPREFIX = 0x100000,
};

// A font as the run-time describes it: Height below 0 is the character height in pixels
// (Size 8 is Height -11 at 96 dots per inch).
struct TFont {
    QString Name = QStringLiteral("Segoe UI");
    int Height = -11;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    TColor Color = clWindowText;

    int Size() const;
    void SetSize(int points);
    QFont ToQFont() const;
    static TFont From(const QFont& font, TColor color = clWindowText);
};

struct TPen {
    TColor Color = clBlack;
    double Width = 1;
    bool Clear = false;  // no outline
};

struct TBrush {
    TColor Color = clWhite;
    bool Clear = false;  // no fill: text and shapes leave the background
};

class TCanvas {
public:
    // Draws on an image, whose pixels the canvas can also read and write.
    explicit TCanvas(TBitmap& image);
    // Draws through a painter that is already active (a widget's paint event).
    explicit TCanvas(QPainter& painter);
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen Pen;
    TBrush Brush;
    TFont Font;

    QPainter& Painter() { return *painter_; }
    TBitmap* Image() { return image_; }

    void FillRect(const TRect& r);
    void FrameRect(const TRect& r);  // one pixel in the brush colour
    void Rectangle(const TRect& r);  // pen outline, brush inside
    void RoundRect(const TRect& r, int ellipseWidth, int ellipseHeight);
    void Ellipse(const TRect& r);
    void Polygon(const QVector<QPointF>& points);
    void Polyline(const QVector<QPointF>& points);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);  // the end point itself is not drawn, as the run-time does

    void TextOut(int x, int y, const QString& text);
    QSize TextExtent(const QString& text) const;
    int TextWidth(const QString& text) const { return TextExtent(text).width(); }
    int TextHeight(const QString& text) const { return TextExtent(text).height(); }
    // Draws (or with DT_CALCRECT measures into r) text in r; returns the text's height.
    int DrawText(const QString& text, TRect& r, unsigned format);

    TColor Pixel(int x, int y) const;  // clNone outside the image or without one
    void SetPixel(int x, int y, TColor color);

    void Draw(int x, int y, const TBitmap& picture);
    // Copies the picture leaving out every pixel of the transparent colour.
    void DrawTransparent(int x, int y, const TBitmap& picture, TColor transparent);
    // Copies (and stretches with averaging when the sizes differ) source of picture into dest.
    void CopyRect(const TRect& dest, const TBitmap& picture, const TRect& source);

    void SetClipRect(const TRect& r);
    void SetClipRegion(const QRegion& region);
    void ExcludeClipRect(const TRect& r);
    void ResetClip();
    // The area drawing reaches: the clip rectangle, or the whole target.
    TRect ClipRect() const;

private:
    void ApplyPen();
    void ApplyBrush();
    std::unique_ptr<QPainter> owned_;
    QPainter* painter_;
    TBitmap* image_ = nullptr;
    QPoint penPos_;
};

// The picture reduced to its size divided by factor, each target pixel the exact average of its
// factor x factor block (the run-time's halftone reduction).
TBitmap BoxReduce(const TBitmap& picture, int factor);
// The picture scaled to size with averaging (halftone stretching).
TBitmap HalftoneStretch(const TBitmap& picture, QSize size);

// The text without its accelerator marks: "&x" becomes "x" and "&&" becomes "&".
QString StripAccelerator(const QString& text);

}  // namespace qox::gui
