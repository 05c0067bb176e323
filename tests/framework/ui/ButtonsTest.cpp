#include "framework/ui/ActionRecorder.h"
#include "framework/ui/ButtonPlates.h"
#include "framework/ui/FaceCache.h"
#include "framework/ui/FlatButton.h"
#include "framework/ui/ImageSource.h"
#include "framework/ui/NiceButton.h"
#include "framework/ui/NiceSpeedButton.h"
#include "framework/ui/Theme.h"
#include "framework/ui/TitleForm.h"
#include "framework/ui/Toolbars.h"
#include "framework/ui/TouchButton.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QPainter>
#include <QTest>
#include <thread>

#include "platform/gui/Controls.h"

using namespace qox::forms;
using namespace qox::gui;
using K = TQormButtonKind;

namespace {

struct ButtonForm : TQormTitleForm {
    ButtonForm() {
        setObjectName("FrmButoane");
        resize(400, 200);
        SetColor(clWhite);
    }
};

// The face band's colour where no caption is drawn: a pixel inside the plate, left of the text.
QColor PlateAt(TQormNiceButton& button) {
    return button.Render().pixelColor(6, button.height() / 2);
}

}  // namespace

TEST(ButtonKinds, KindTableAndNames) {
    EXPECT_EQ(ButtonKindName(K::mkHelp_DarkBlue), "mkHelp_DarkBlue");
    EXPECT_EQ(int(K::mkHelp_Orange), 305);
    EXPECT_EQ(int(K::mkDocEdit_Orange), 588);
    EXPECT_EQ(int(K::mkToolbVert), 298);
    EXPECT_EQ(ButtonKindFromName("MKPREV"), K::mkPrev);
    struct Row {
        K kind;
        const char* caption;
        int modalResult;
        int width;
        const char* name;
    };
    const Row rows[] = {
        {K::mkOK, "O&K", 1, 70, "BOk"},          {K::mkClose, "I&esire", 2, 90, "BExit"},
        {K::mkYesToAll, "Toate=DA", 14, 90, "BAllYes"}, {K::mkPlus, "", 0, 42, "BPlus"},
        {K::mkPrevPag, "", 0, 45, "BNextPag"},   {K::mkExit, "", 0, 24, "BExitMic"},
        {K::mkClasif, "", 0, 45, "Clasif"},      {K::mkX1, "", 0, 24, "X1"},
    };
    for (const Row& r : rows) {
        const TQormBtnInfo info = KindInfo(r.kind);
        EXPECT_EQ(info.Caption, r.caption) << r.name;
        EXPECT_EQ(info.ModalResult, r.modalResult) << r.name;
        EXPECT_EQ(info.Width, r.width) << r.name;
        EXPECT_EQ(info.Name, r.name);
    }
    EXPECT_EQ(ButtonGraphicName(K::mkPrev), "Precedent");
    EXPECT_EQ(PictureKindName("Precedent"), "mkPrev");
    EXPECT_EQ(PictureKindName("Guys"), "mkGuys");
    EXPECT_EQ(PictureKindName("nimic"), "mkCustom");
    // Kinds whose picture the collection lacks show the picture of mkDravin.
    EXPECT_FALSE(ImageSource().BtnGetGraphic(K::mkDravin).isNull());
    EXPECT_EQ(ImageSource().BtnGetGraphic(K::mkX1), ImageSource().BtnGetGraphic(K::mkDravin));
    EXPECT_EQ(ImageSource().BtnGetGraphic(K::mkPivot), ImageSource().BtnGetGraphic(K::mkDravin));
    EXPECT_NE(ImageSource().BtnGetGraphic(K::mkOK), ImageSource().BtnGetGraphic(K::mkDravin));
    EXPECT_EQ(ImageSource().BtnGetGraphic(K::mkOK).size(), QSize(96, 32));
    EXPECT_EQ(ImageSource().GlifeGetImage(TQormGlifeKind::glCheck).size(), QSize(54, 16));
    EXPECT_TRUE(ImageSource().GlifeGetImage(TQormGlifeKind::glToolVert).isNull());
    EXPECT_TRUE(ImageSource().DlgGetImage(TMsgDlgType::mtError).isNull());
}

TEST(ButtonRoles, RoleTable) {
    EXPECT_EQ(ButtonRole(K::mkCustom, 7), 2);
    EXPECT_EQ(ButtonRole(K::mkCustom, 0), 0);
    EXPECT_EQ(ButtonRole(K::mkSave1, 0), 1);
    EXPECT_EQ(ButtonRole(K::mkSave1, 2), 1);
    EXPECT_EQ(ButtonRole(K::mkExit1, 0), 2);
    EXPECT_EQ(PlateRadius(2, 60, 24), 12);
    EXPECT_EQ(PlateRadius(5, 60, 24), 2);
}

TEST(NiceButton, KindCaptionAndModalResult) {
    ButtonForm form;
    TQormNiceButton fresh(&form);
    fresh.SetKind(K::mkOK);
    EXPECT_EQ(fresh.text(), "O&K");
    EXPECT_EQ(fresh.ModalResult(), 1);
    TQormNiceButton assigned(&form);
    assigned.SetModalResult(7);
    assigned.SetCaption("&Da && &Nu");
    assigned.SetKind(K::mkOK);
    EXPECT_EQ(assigned.ModalResult(), 7);
    EXPECT_EQ(assigned.text(), "&Da && &Nu");
    EXPECT_EQ(assigned.CaptionNoShortcut(), "Da  Nu");
    TQormNiceButton beyond(&form);
    beyond.SetKind(K::mkPrint1);
    EXPECT_EQ(beyond.text(), "");
}

TEST(NiceButton, FacesForNormalHotDownAndDisabled) {
    ButtonForm form;
    TQormNiceButton button(&form);
    button.setGeometry(20, 20, 120, 30);
    form.show();
    const QImage faceStrip = ImageSource().FacesGetImage(TQormFacesKindType::faceButton);
    const int frame = faceStrip.width() / 9;
    const TColor f = FromQColor(faceStrip.pixelColor(frame / 2 + frame, faceStrip.height() / 2));
    EXPECT_EQ(PlateAt(button), ToQColor(f));
    button.SetLighted(true);
    EXPECT_EQ(PlateAt(button), ToQColor(ShadeColor(f, 6)));
    button.setDown(true);
    EXPECT_EQ(PlateAt(button), ToQColor(ShadeColor(f, 14)));
    button.setDown(false);
    button.setEnabled(false);
    EXPECT_EQ(PlateAt(button), ToQColor(BlendColor(f, clWhite, 60)));
}

TEST(NiceButton, RolePlatesFollowTheBackground) {
    struct Case {
        TColor back;
        TColor plate;
    };
    const Case cases[] = {
        {clWhite, RGB(242, 242, 242)},
        {RGB(240, 240, 240), RGB(252, 252, 252)},
        {RGB(50, 50, 50), RGB(82, 82, 82)},
    };
    for (const Case& c : cases) {
        ButtonForm form;
        form.SetColor(c.back);
        TQormNiceButton ok(&form, K::mkOK);
        ok.setGeometry(20, 20, 120, 30);
        form.show();
        EXPECT_EQ(PlateAt(ok), ToQColor(c.plate)) << c.back;
    }
}

TEST(NiceButton, OneLightedButtonAndClicks) {
    ButtonForm form;
    TQormNiceButton a(&form), b(&form);
    a.SetLighted(true);
    b.SetLighted(true);
    EXPECT_FALSE(a.Lighted());
    EXPECT_EQ(TQormNiceButton::LightedButton(), &b);

    int clicks = 0;
    TQormNiceButton reentrant(&form);
    reentrant.OnClick = [&](QObject*) {
        ++clicks;
        reentrant.Click();
    };
    reentrant.Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(reentrant.ForcedDown());  // a click not made by the mouse shows the pressed face
    QTest::qWait(60);
    EXPECT_FALSE(reentrant.ForcedDown());

    bool formEnabledDuringClick = true;
    TQormNiceButton add(&form, K::mkAdd);
    add.SetAutoDisableParent();
    add.OnClick = [&](QObject*) { formEnabledDuringClick = form.isEnabled(); };
    add.Click();
    EXPECT_TRUE(formEnabledDuringClick);
    TQormNiceButton save(&form, K::mkSave);
    save.SetAutoDisableParent();
    save.OnClick = [&](QObject*) { formEnabledDuringClick = form.isEnabled(); };
    save.Click();
    EXPECT_FALSE(formEnabledDuringClick);
    EXPECT_TRUE(form.isEnabled());
}

TEST(NiceButton, RecorderLines) {
    ButtonForm form;
    form.show();
    TQormNiceButton button(&form);
    button.setObjectName("BSalveaza");
    button.SetCaption("&Salvez");
    button.setToolTip("Salveaza#documentul");
    bool holder = true;
    MsgHolderHooks().Exists = [&] { return holder; };
    ActionRecorder.Lines.clear();
    ActionRecorder.On = true;
    button.Click();
    ASSERT_EQ(ActionRecorder.Lines.size(), 1);
    EXPECT_EQ(ActionRecorder.Lines[0],
              "  ExecuteForm(Aliases.Qox.FrmButoane,'BSalveaza', 'Click', 'Salveazadocumentul');");
    button.setToolTip("");
    button.Click();
    EXPECT_EQ(ActionRecorder.Lines[1], "  ExecuteForm(Aliases.Qox.FrmButoane,'BSalveaza', 'Click', 'Salvez');");
    button.FaraAddWiz = true;
    button.Click();
    ActionRecorder.On = false;
    button.FaraAddWiz = false;
    button.Click();
    EXPECT_EQ(ActionRecorder.Lines.size(), 2);
    MsgHolderHooks().Exists = nullptr;
}

TEST(NiceButton, HitTestOfThePaintedParts) {
    ButtonForm form;
    TQormNiceButton bare(&form);
    bare.setGeometry(0, 0, 120, 40);
    bare.SetCaptionVisible(false);
    bare.SetGlyph(QImage());
    (void)bare.Render();
    EXPECT_TRUE(bare.IsOnButton(bare.mapToGlobal(QPoint(1, 1))));
    TQormNiceButton captioned(&form);
    captioned.setGeometry(0, 0, 120, 40);
    (void)captioned.Render();
    EXPECT_FALSE(captioned.IsOnButton(captioned.mapToGlobal(QPoint(60, 1))));
    EXPECT_TRUE(captioned.IsOnButton(captioned.mapToGlobal(QPoint(60, 20))));
}

TEST(FaceCache, SameFaceForTheSameKindAndSizeAndBounded) {
    TFaceCache cache;
    QImage picture(30, 30, QImage::Format_ARGB32);
    picture.fill(QColor(10, 120, 200));
    {
        QPainter p(&picture);
        p.fillRect(0, 0, 8, 8, QColor(255, 0, 0));
    }
    const K kind = K::mkBlueInfo;
    EXPECT_FALSE(cache.Valid(kind));
    cache.Build(kind, picture, 8);
    ASSERT_TRUE(cache.Valid(kind));
    QImage target(100, 30, QImage::Format_ARGB32);
    QPainter painter(&target);
    cache.Compose(painter, 100, 30, kind, clWhite);
    const QImage first = cache.Composed(kind);
    cache.Compose(painter, 100, 30, kind, clWhite);
    EXPECT_EQ(cache.Composed(kind), first);
    EXPECT_EQ(cache.CompositionCount(kind), 1);
    cache.Compose(painter, 60, 30, kind, clWhite);
    cache.Compose(painter, 100, 30, kind, clWhite);
    EXPECT_EQ(cache.CompositionCount(kind), 3);
    // The corner stays unscaled; a face too large is drawn but not kept.
    EXPECT_EQ(first.pixelColor(2, 2), QColor(255, 0, 0));
    cache.Compose(painter, 2000, 2000, kind, clWhite);
    EXPECT_EQ(cache.Composed(kind).size(), QSize(100, 30));
    // At twice the corner size or less only corners, side edges and the fill show.
    cache.Compose(painter, 16, 30, kind, clWhite);
    EXPECT_EQ(cache.Composed(kind).size(), QSize(16, 30));

    // Threads composing different sizes never see half-drawn faces.
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            QImage own(100 + t, 30, QImage::Format_ARGB32);
            for (int i = 0; i < 200; ++i) {
                own.fill(Qt::black);
                QPainter p(&own);
                cache.Compose(p, 100 + t, 30, kind, clWhite);
                p.end();
                if (own.pixelColor(50, 15) != QColor(10, 120, 200)) ++wrong;
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(wrong, 0);
}

TEST(NiceButton, RepaintsFollowEveryChangeOfTheFace) {
    ButtonForm form;
    TQormNiceButton button(&form, K::mkOK);
    button.setGeometry(0, 0, 100, 30);
    button.setText(QStringLiteral("&Salvare"));
    const QImage first = button.grab().toImage();
    EXPECT_EQ(button.grab().toImage(), first);
    button.setText(QStringLiteral("&Renunt"));
    EXPECT_NE(button.grab().toImage(), first);
    button.setText(QStringLiteral("&Salvare"));
    button.setEnabled(false);
    EXPECT_NE(button.grab().toImage(), first);
    button.setEnabled(true);
    EXPECT_EQ(button.grab().toImage(), first);
    Tokens().RAD_BTN += 4;
    EXPECT_NE(button.grab().toImage(), first);
    Tokens().RAD_BTN -= 4;
    EXPECT_EQ(button.grab().toImage(), first);
}

TEST(NiceButton, CachedFacePaintsTheFaceOnly) {
    ButtonForm form;
    QImage picture(30, 30, QImage::Format_ARGB32);
    picture.fill(QColor(40, 160, 90));
    TQormNiceButton a(&form, K::mkBluePlay);
    a.setGeometry(0, 0, 100, 30);
    a.SetGlyph_BtnFace(picture);
    a.EnableCache(8);
    TQormNiceButton b(&form, K::mkBluePlay);
    b.setGeometry(0, 40, 100, 30);
    EXPECT_EQ(a.Render().pixelColor(50, 15), QColor(40, 160, 90));
    EXPECT_EQ(b.Render().pixelColor(50, 15), QColor(40, 160, 90));  // the cache is keyed by kind
    FaceCache().Clear();
}

TEST(TouchAndGlass, GlassPlateFromItsBadgeFace) {
    ButtonForm form;
    TQormGlassButton glass(&form);
    glass.setGeometry(10, 10, 120, 40);
    glass.SetTipBulina(12);
    glass.SetCaption("Stoc");
    (void)glass.Render();
    const QImage face = ImageSource().Picture("BtnFace12");
    QImage first(face.width() / 3, face.height(), QImage::Format_RGB32);
    first.fill(ToQColor(glass.BackColor));
    QPainter(&first).drawImage(0, 0, face.copy(0, 0, first.width(), first.height()));
    EXPECT_TRUE(glass.PlateKnown());
    EXPECT_EQ(glass.PlateColor(), AverageCenterColor(first));
    EXPECT_EQ(AverageCenterColor(QImage()), clBtnFace);
    QImage one(1, 1, QImage::Format_RGB32);
    one.fill(QColor(1, 2, 3));
    EXPECT_EQ(AverageCenterColor(one), RGB(1, 2, 3));
}

TEST(FlatButton, ColourKindsAndToolbarSlots) {
    ButtonForm form;
    TPanel panel(&form);
    panel.SetColor(RGB(90, 100, 110));
    TQormButton flat(&panel);
    flat.SetColor(0);
    EXPECT_EQ(flat.Color(), RGB(90, 100, 110));
    TQormButton save(&form, K::mkSave);
    EXPECT_EQ(save.text(), "Salve&z");
    EXPECT_EQ(save.width(), 90);
    save.setText("Alt text");
    save.SetKind(K::mkOK);
    EXPECT_EQ(save.text(), "Alt text");
    EXPECT_THROW(TQormButton(&form, K::mkPrint1), std::out_of_range);

    TQormBtnToolbar toolbar(&form);
    auto* edit = new TQormNiceButton(&toolbar, K::mkEdit);
    toolbar.SetButtonEnabled(K::mkEdit, false);
    EXPECT_FALSE(edit->isEnabledTo(&toolbar));
    toolbar.SetButtonEnabled(K::mkSave, false);  // no button of that kind: nothing
    EXPECT_FALSE(toolbar.GetButtonVisible(K::mkSave));
    TQormButtonList list;
    toolbar.ExportButtons(list);
    EXPECT_EQ(list.Count(), 1);
}

TEST(SpeedButton, BadgeThreeTakesTheFirstFace) {
    ButtonForm form;
    TQormNiceSpeedButton speed(&form);
    speed.SetTipBulina(3);
    TQormNiceSpeedButton one(&form);
    one.SetTipBulina(1);
    EXPECT_EQ(speed.PlateFace(), one.PlateFace());
    speed.SetFaceColor(RGB(9, 9, 9));
    EXPECT_EQ(speed.PlateFace(), RGB(9, 9, 9));
}
