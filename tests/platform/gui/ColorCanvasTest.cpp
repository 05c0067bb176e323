#include "platform/gui/Canvas.h"
#include "platform/gui/Color.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Messages.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QWidget>

using namespace qox::gui;

TEST(ColorTest, RedLiesInTheLowestByte) {
    EXPECT_EQ(RGB(254, 134, 54), 0x3686FE);
    EXPECT_EQ(GetRValue(0x3686FE), 254);
    EXPECT_EQ(GetBValue(0x3686FE), 54);
    EXPECT_TRUE(IsSystemColor(clBtnFace));
    EXPECT_FALSE(IsSystemColor(clNone));
    EXPECT_EQ(ColorToRGB(clBtnFace), RGB(240, 240, 240));
    EXPECT_EQ(ColorToRGB(clWindow), RGB(255, 255, 255));
    EXPECT_EQ(ColorToRGB(0x123456), 0x123456);
    EXPECT_EQ(ColorToRGB(clNone), clNone);
}

TEST(ColorTest, TextForms) {
    struct Case {
        const char* text;
        std::optional<TColor> color;
    };
    const Case cases[] = {
        {"#FF8000", RGB(255, 128, 0)}, {"#ff8000", RGB(255, 128, 0)}, {"$0080FF", RGB(255, 128, 0)},
        {"16777215", clWhite},         {"-16777201", clBtnFace},      {" 255 ", clRed},
        {"#FF80", std::nullopt},       {"#GG0000", std::nullopt},     {"rosu", std::nullopt},
        {"$", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseColorText(c.text), c.color) << c.text;
    EXPECT_EQ(ColorToHtml(RGB(255, 128, 0)), "#FF8000");
}

TEST(CanvasTest, TextIsAnchoredAtTheTopLeftOfItsCell) {
    TBitmap image = NewBitmap(80, 40, clWhite);
    {
        TCanvas canvas(image);
        canvas.Font.Height = -16;
        canvas.Font.Color = clBlack;
        canvas.Brush.Clear = true;
        canvas.TextOut(10, 10, "H");
    }
    int top = -1;
    for (int y = 0; y < 40 && top < 0; ++y)
        for (int x = 0; x < 80; ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                top = y;
                break;
            }
    // The glyph sits inside its cell, a few pixels below the cell's top, never above it.
    EXPECT_GE(top, 10);
    EXPECT_LE(top, 16);
}

TEST(CanvasTest, RectanglesExcludeTheirRightAndBottomEdges) {
    TBitmap image = NewBitmap(10, 10, clWhite);
    {
        TCanvas canvas(image);
        canvas.Brush.Color = clRed;
        canvas.FillRect(TRect(2, 2, 5, 5));
    }
    TCanvas reader(image);
    EXPECT_EQ(reader.Pixel(2, 2), clRed);
    EXPECT_EQ(reader.Pixel(4, 4), clRed);
    EXPECT_EQ(reader.Pixel(5, 5), clWhite);
    EXPECT_EQ(reader.Pixel(50, 5), clNone);
}

TEST(CanvasTest, CalcRectMeasuresWithoutDrawing) {
    TBitmap image = NewBitmap(100, 40, clWhite);
    TCanvas canvas(image);
    TRect r(0, 0, 10, 10);
    const int height = canvas.DrawText("&Salvare", r, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_GT(height, 8);
    EXPECT_EQ(r.Width(), canvas.TextWidth("Salvare"));
    EXPECT_EQ(canvas.Pixel(3, 3), clWhite);
    EXPECT_EQ(StripAccelerator("&Salvare"), "Salvare");
    EXPECT_EQ(StripAccelerator("A&&B"), "A&B");
}

TEST(CanvasTest, BoxReduceAveragesEveryBlockExactly) {
    TBitmap big = NewBitmap(8, 4, clBlack);
    big.setPixel(0, 0, qRgb(255, 255, 255));
    big.setPixel(1, 0, qRgb(255, 255, 255));
    const TBitmap small = BoxReduce(big, 4);
    ASSERT_EQ(small.size(), QSize(2, 1));
    EXPECT_EQ(qRed(small.pixel(0, 0)), 510 / 16);
    EXPECT_EQ(qRed(small.pixel(1, 0)), 0);
}

TEST(ControlsTest, AlignedChildrenFillBandsInTheRuntimeOrder) {
    QWidget parent;
    parent.resize(300, 200);
    auto* top = new QWidget(&parent);
    top->resize(10, 30);
    auto* bottom = new QWidget(&parent);
    bottom->resize(10, 20);
    auto* left = new QWidget(&parent);
    left->resize(50, 10);
    auto* client = new QWidget(&parent);
    auto* anchored = new QWidget(&parent);
    anchored->setGeometry(250, 150, 40, 40);
    SetAnchors(anchored, akRight | akBottom);
    SetAlign(top, TAlign::alTop);
    SetAlign(bottom, TAlign::alBottom);
    SetAlign(left, TAlign::alLeft);
    SetAlign(client, TAlign::alClient);
    EXPECT_EQ(top->geometry(), QRect(0, 0, 300, 30));
    EXPECT_EQ(bottom->geometry(), QRect(0, 180, 300, 20));
    EXPECT_EQ(left->geometry(), QRect(0, 30, 50, 150));
    EXPECT_EQ(client->geometry(), QRect(50, 30, 250, 150));
    parent.show();
    parent.resize(400, 260);
    EXPECT_EQ(client->geometry(), QRect(50, 30, 350, 210));
    EXPECT_EQ(anchored->geometry(), QRect(350, 210, 40, 40));
}

TEST(ControlsTest, TagColorAndModalResult) {
    QWidget form;
    auto* panel = new TPanel(&form);
    panel->setObjectName("PBack");
    SetTag(panel, 990);
    EXPECT_EQ(Tag(panel), 990);
    EXPECT_EQ(FindComponent(&form, "PBack"), panel);
    SetColor(&form, RGB(10, 20, 30));
    SetParentColor(panel, true);
    EXPECT_EQ(ColorOf(panel), RGB(10, 20, 30));
    panel->SetColor(clRed);
    EXPECT_EQ(ColorOf(panel), clRed);
}

TEST(MessagesTest, SentMessagesAnswerTheReceiversResult) {
    struct Receiver : QObject {
        int seen = 0;
        bool event(QEvent* e) override {
            if (TMessageEvent* m = AsMessage(e)) {
                seen = m->Msg;
                m->Result = m->WParam + m->LParam;
                return true;
            }
            return QObject::event(e);
        }
    } receiver;
    EXPECT_EQ(SendMessage(&receiver, WM_USER + 4097, 3, 4), 7);
    EXPECT_EQ(receiver.seen, 5121);
    PostMessage(&receiver, WM_APP + 731);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(receiver.seen, 0x82DB);
}
