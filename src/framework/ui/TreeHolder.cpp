#include "framework/ui/TreeHolder.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

#include "framework/ui/ButtonPlates.h"
#include "framework/ui/Globals.h"
#include "framework/ui/ImageSource.h"
#include "framework/ui/ModernCorners.h"
#include "framework/ui/ModernDraw.h"
#include "framework/ui/SmallControls.h"
#include "framework/ui/TouchButton.h"
#include "framework/ui/Traducere.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/Controls.h"
#include "platform/rtl/IniFile.h"
#include "platform/ui/Dialogs.h"

namespace qox::forms {

using namespace gui;

namespace {

constexpr int MenuTreeImages = 3;

TPanel* Strip(QWidget* parent, const char* name, int size, TAlign align) {
    auto* panel = new TPanel(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->ShowCaption = false;
    panel->BevelOuter = TBevelCut::bvNone;
    if (align == TAlign::alLeft || align == TAlign::alRight) panel->resize(size, panel->height());
    else panel->resize(panel->width(), size);
    SetAlign(panel, align);
    return panel;
}

QString WithoutAmp(QString text) {
    return text.remove(QLatin1Char('&'));
}

// Every node in tree order.
QList<QTreeWidgetItem*> Nodes(QTreeWidget* tree) {
    QList<QTreeWidgetItem*> nodes;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) nodes << *it;
    return nodes;
}

void SetExpandedAll(QTreeWidgetItem* node, bool expanded) {
    node->setExpanded(expanded);
    for (int i = 0; i < node->childCount(); ++i) SetExpandedAll(node->child(i), expanded);
}

// A node is visible when every ancestor is expanded.
bool NodeVisible(const QTreeWidgetItem* node) {
    for (const QTreeWidgetItem* p = node->parent(); p; p = p->parent())
        if (!p->isExpanded()) return false;
    return true;
}

void MakeVisible(QTreeWidgetItem* node) {
    for (QTreeWidgetItem* p = node->parent(); p; p = p->parent()) p->setExpanded(true);
}

const QList<QImage>& Bullets() {
    static const QList<QImage> images = ImageSource().AnimatedGetImage(TQormAnimatedKindType::animBuline);
    return images;
}

}  // namespace

TMenuTree::TMenuTree(QWidget* parent) : QTreeWidget(parent) {
    setObjectName(QStringLiteral("MenuTree"));
    setFrameShape(QFrame::NoFrame);
    setHeaderHidden(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setRootIsDecorated(false);
    setIndentation(5);
    setExpandsOnDoubleClick(false);
    setContextMenuPolicy(Qt::DefaultContextMenu);
}

QAction* TMenuTree::ActionOf(const QTreeWidgetItem* node) {
    return node ? qobject_cast<QAction*>(node->data(0, Qt::UserRole).value<QObject*>()) : nullptr;
}

void TMenuTree::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QTreeWidgetItem* node = itemFromIndex(index);
    if (ShowButtons || !node || node != currentItem()) {
        QTreeWidget::drawRow(painter, option, index);
        return;
    }
    const TColor back = ColorOf(this);
    const TColor font = FontColorOf(this);
    const TColor highlight = MixColor(back, font, hasFocus() ? 18 : 10);
    const QRect row(0, option.rect.y(), viewport()->width(), option.rect.height());
    painter->fillRect(row, ToQColor(back));
    if (IsModernDesign()) {
        TCanvas canvas(*painter);
        DrawSmoothRoundRect(canvas, TRect(row.left() + 2, row.top(), row.right() + 1 - 2, row.bottom() + 1), highlight,
                            back, 5, true, 0);
    } else {
        painter->fillRect(row, ToQColor(highlight));
    }
    // The node's rectangle begins with its image; the text follows it.
    const QRect item = visualRect(index);
    const QList<QImage>& images = Bullets();
    QRect text = item.adjusted(iconSize().width() + 4, 0, 0, 0);
    if (images.size() >= MenuTreeImages) {
        const QImage& image = images[2];
        text.setLeft(item.left() + image.width() + 2);
        painter->drawImage(item.left(), item.top() + (item.height() - image.height()) / 2, image);
    }
    painter->setFont(this->font());
    painter->setPen(ToQColor(font));
    painter->drawText(text.adjusted(2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, node->text(0));
}

void TMenuTree::mouseDoubleClickEvent(QMouseEvent* event) {
    if (OnRun) OnRun(currentItem());
    event->accept();
}

void TMenuTree::mousePressEvent(QMouseEvent* event) {
    QTreeWidgetItem* node = itemAt(event->position().toPoint());
    if (event->button() == Qt::RightButton) {
        if (!node) return;
        setCurrentItem(node);
        if (node->childCount() > 0) {
            if (OnToggle) OnToggle(node);
        } else if (OnRun) {
            OnRun(node);
        }
        scrollToItem(node, QAbstractItemView::PositionAtTop);
        return;
    }
    if (event->button() == Qt::LeftButton && node && node->childCount() > 0) {
        // The icon is the first thing of the node's rectangle.
        if (event->position().x() < visualItemRect(node).left() + iconSize().width() + 4) {
            setCurrentItem(node);
            if (OnToggle) OnToggle(node);
            return;
        }
    }
    QTreeWidget::mousePressEvent(event);
}

void TMenuTree::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QTreeWidgetItem* node = currentItem();
        if (node && node->childCount() > 0) {
            if (OnToggle) OnToggle(node);
            scrollToItem(node, QAbstractItemView::PositionAtTop);
        } else if (OnRun) {
            OnRun(node);
        }
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void TMenuTree::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
}

TTreeHolder::TTreeHolder(QWidget* owner) : TQormTitleForm(owner) {
    setObjectName(QStringLiteral("TreeHolder"));
    SetTag(this, 990);
    setWindowOpacity(150 / 255.0);
    setMaximumSize(832, 832);
    QFont f = font();
    f.setPointSize(8);
    f.setBold(true);
    setFont(f);
    WScroll = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    PMenuTree = Strip(this, "PMenuTree", 300, TAlign::alLeft);
    Split = Strip(this, "Split", 4, TAlign::alLeft);
    Split->setCursor(Qt::SplitHCursor);
    Split->installEventFilter(this);
    PTop = Strip(this, "PTop", 2, TAlign::alNone);
    PTopX = Strip(this, "PTopX", 2, TAlign::alNone);
    for (QWidget* strip : {PTop, PTopX}) {
        gui::SetColor(strip, TColor(0xF8CB6D));
        strip->hide();
    }
    PTitlu = Strip(PMenuTree, "PTitlu", 20, TAlign::alTop);
    PTitlu->hide();
    PDist = Strip(PMenuTree, "PDist", 4, TAlign::alTop);
    PTrad = Strip(PMenuTree, "PTrad", 40, TAlign::alTop);
    BCancel = StripGlassButton(PTrad, "BCancel", TQormButtonKind::mkXRosu, ui::ModalResult::Cancel);
    BOk = StripGlassButton(PTrad, "BOk", TQormButtonKind::mkOK, ui::ModalResult::Ok);
    BTrad = StripGlassButton(PTrad, "BTrad", TQormButtonKind::mkLupa1, 0);
    BGenLex = StripGlassButton(PTrad, "BGenLex", TQormButtonKind::mkFoaie1, 0);
    BGenLex->hide();
    PTrad->hide();
    MenuTree = new TMenuTree(PMenuTree);
    MenuTree->setGeometry(0, 0, PMenuTree->width() + WScroll + 1, PMenuTree->height());
    PMenuTree->installEventFilter(this);
    MenuTree->OnRun = [this](QTreeWidgetItem* node) { RunNode(node); };
    MenuTree->OnToggle = [this](QTreeWidgetItem* node) { ToggleNode(node); };
    connect(BTrad, &QAbstractButton::clicked, this, [this] { BTradClick(); });
    connect(BOk, &QAbstractButton::clicked, this, [this] { BOkClick(); });
    connect(BGenLex, &QAbstractButton::clicked, this, [] { GenerateLexicon(); });
    WTXT = new TToolTipFrm(owner);
    WTXT->MsgLabel->move(WTXT->MsgLabel->x(), 1);
    WTXT->resize(WTXT->width(), WTXT->MsgLabel->height() + 2);
    WTXT->hide();
    WTXT->MsgLabel->installEventFilter(this);
    WTXT->installEventFilter(this);
}

TTreeHolder::~TTreeHolder() {
    Reclaim();
    delete WTXT;
}

void TTreeHolder::Reclaim() {
    if (!FHost) return;
    for (QWidget* w : {PMenuTree, Split, PTop, PTopX}) {
        w->hide();
        w->setParent(this);
    }
    FHost = nullptr;
}

bool TTreeHolder::eventFilter(QObject* watched, QEvent* event) {
    if (watched == PMenuTree && event->type() == QEvent::Resize) {
        const int left = MenuTree->x();
        const int top = PTrad->isVisible() ? PTrad->geometry().bottom() + 1 : PDist->geometry().bottom() + 1;
        MenuTree->setGeometry(left, top, PMenuTree->width() + WScroll + 1, PMenuTree->height() - top);
    } else if (watched == Split && event->type() == QEvent::MouseMove) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->buttons() & Qt::LeftButton) {
            const int x = Split->mapTo(Split->parentWidget(), mouse->position().toPoint()).x();
            PMenuTree->resize(std::max(50, x - PMenuTree->x()), PMenuTree->height());
            AlignControls(PMenuTree->parentWidget());
        }
    } else if ((watched == WTXT || watched == WTXT->MsgLabel) && event->type() == QEvent::MouseButtonDblClick) {
        RunNode(MenuTree->currentItem());
        return true;
    }
    return TQormTitleForm::eventFilter(watched, event);
}

void TTreeHolder::MakeTree() {
    if (!OnMakeTree) return;
    OnMakeTree(MenuTree);
    const QList<QImage>& images = Bullets();
    if (images.size() < MenuTreeImages) return;
    for (QTreeWidgetItem* node : Nodes(MenuTree))
        node->setIcon(0, QIcon(QPixmap::fromImage(images[node->childCount() > 0 ? 0 : 1])));
}

void TTreeHolder::HookTreeHolder(QWidget* parent, bool) {
    MakeTree();
    FHost = parent;
    for (QWidget* w : {PMenuTree, Split, PTop, PTopX}) w->setParent(parent);
    PMenuTree->move(0, PMenuTree->y());
    Split->move(PMenuTree->width(), Split->y());
    SetAlign(PMenuTree, TAlign::alLeft);
    SetAlign(Split, TAlign::alLeft);
    PTop->setGeometry(PMenuTree->x(), PMenuTree->y(), PMenuTree->width(), 2);
    PTopX->setGeometry(Split->x(), PMenuTree->y(), Split->width(), 2);
    gui::SetColor(MenuTree, ColorOf(parent));
    ApplyModernLook();
    PMenuTree->show();
    Split->show();
    PMenuTree->lower();
    Split->lower();
    AlignControls(parent);
    QTimer::singleShot(0, MenuTree, [tree = MenuTree] { tree->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub); });
}

void TTreeHolder::ShowTreeHolder(const std::function<void(QTreeWidget*)>& makeTree) {
    if (makeTree) makeTree(MenuTree);
    else MakeTree();
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (LexiconOn) ShowModal();
    else show();
}

void TTreeHolder::ApplyModernLook() {
    MenuTree->ShowLines = !IsModernDesign();
    MenuTree->viewport()->update();
}

QString TTreeHolder::TreeFileName(int module, bool lists) {
    return QStringLiteral("QoxMenu") + (lists ? QStringLiteral("Liste") : QStringLiteral("Date")) + QLatin1Char('_') +
           QString::number(module) + QStringLiteral(".ini");
}

void TTreeHolder::LoadTree(int module, bool lists) {
    QString name = TreeFileName(module, lists);
    name.chop(4);
    rtl::IniFile ini = rtl::OpenMemIniFile(name);
    const QString selected = ini.ReadString(QStringLiteral("MenuTree"), QStringLiteral("Selected"), QString());
    PMenuTree->resize(ini.ReadInteger(QStringLiteral("MenuTree"), QStringLiteral("Width"), 300), PMenuTree->height());
    if (PMenuTree->parentWidget()) AlignControls(PMenuTree->parentWidget());
    for (QTreeWidgetItem* node : Nodes(MenuTree)) {
        if (node->childCount() > 0 && (!NodeVisible(node) || !node->isExpanded()) &&
            ini.ReadString(QStringLiteral("VisibleNodes"), node->text(0), QStringLiteral("0")) == QLatin1String("1")) {
            MakeVisible(node);
            node->setExpanded(true);
        }
        if (!selected.isEmpty() && node->text(0) == selected) {
            MakeVisible(node);
            MenuTree->setCurrentItem(node);
        }
    }
}

void TTreeHolder::SaveTree(int module, bool lists) {
    if (MenuTree->topLevelItemCount() == 0) return;
    QString name = TreeFileName(module, lists);
    name.chop(4);
    rtl::IniFile ini = rtl::OpenMemIniFile(name);
    try {
        for (const QString& section : ini.ReadSections()) ini.EraseSection(section);
        if (QTreeWidgetItem* selected = MenuTree->currentItem())
            ini.WriteString(QStringLiteral("MenuTree"), QStringLiteral("Selected"), selected->text(0));
        ini.WriteInteger(QStringLiteral("MenuTree"), QStringLiteral("Width"), PMenuTree->width());
        for (QTreeWidgetItem* node : Nodes(MenuTree))
            if (node->childCount() > 0 && NodeVisible(node) && node->isExpanded())
                ini.WriteString(QStringLiteral("VisibleNodes"), node->text(0), QStringLiteral("1"));
    } catch (const std::exception&) {
        // A caption the file cannot hold: what was written so far is kept.
    }
    ini.UpdateFile();
}

void TTreeHolder::FindAction(QAction* action) {
    if (!action || TMenuTree::ActionOf(MenuTree->currentItem()) == action) return;
    for (QTreeWidgetItem* node : Nodes(MenuTree)) {
        if (TMenuTree::ActionOf(node) == action) {
            MakeVisible(node);
            MenuTree->setCurrentItem(node);
            MenuTree->scrollToItem(node);
            return;
        }
    }
}

void TTreeHolder::RunNode(QTreeWidgetItem* node) {
    WTXT->hide();
    if (LexiconOn || !node || node->childCount() > 0) return;
    if (QAction* action = TMenuTree::ActionOf(node)) action->trigger();
}

void TTreeHolder::ToggleNode(QTreeWidgetItem* node) {
    if (!node) return;
    SetExpandedAll(node, !node->isExpanded());
}

void TTreeHolder::BTradClick() {
    const TQormLexicon lexicon(QStringLiteral("RO"), QStringLiteral("Lexicon_") + CurrentLanguage, false, false);
    for (QTreeWidgetItem* node : Nodes(MenuTree)) {
        const QString caption = WithoutAmp(node->text(0));
        if (lexicon.Has(caption)) node->setText(0, lexicon.Find(caption, caption));
    }
}

void TTreeHolder::BOkClick() {
    auto* main = qobject_cast<TQormMainWnd*>(parentWidget() ? parentWidget() : FHost);
    if (!main) main = qobject_cast<TQormMainWnd*>(ApplicationMainForm());
    if (!main) return;
    TQormPersistenceTrad::SetPersistencePath(main->objectName());
    TQormXMLControlWriterT& writer = TQormPersistenceTrad::GetWriter();
    for (QTreeWidgetItem* node : Nodes(MenuTree)) {
        QAction* action = TMenuTree::ActionOf(node);
        if (node->childCount() == 0 && action && !action->objectName().isEmpty())
            writer.WriteProperty(QStringLiteral("Item.") + action->objectName(), 1, WithoutAmp(node->text(0)));
    }
    writer.Flush();
    TQormPersistenceTrad::ReleaseWriter();
    main->SolveComponents(false, nullptr);
}

void TTreeHolder::showEvent(QShowEvent* event) {
    if (width() < 100) resize(100, height());
    if (LexiconOn) {
        setWindowOpacity(1.0);
        PTrad->show();
        MenuTree->ShowButtons = true;
        MenuTree->setRootIsDecorated(true);
        MenuTree->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
        for (QTreeWidgetItem* node : Nodes(MenuTree)) node->setFlags(node->flags() | Qt::ItemIsEditable);
        if (QWidget* main = ApplicationMainForm()) setGeometry(100, y(), std::max(100, main->width() - 100), height());
        MenuTree->expandAll();
        QResizeEvent resize(PMenuTree->size(), PMenuTree->size());
        eventFilter(PMenuTree, &resize);
    }
    TQormTitleForm::showEvent(event);
}

void TTreeHolder::closeEvent(QCloseEvent* event) {
    WTXT->hide();
    TQormTitleForm::closeEvent(event);
}

void InstallTreeHolder() {
    TQormMainWnd::MakeTreeHolderHook() = [](TQormMainWnd* main) -> std::unique_ptr<TMenuTreeHolder> {
        auto holder = std::make_unique<TTreeHolder>(main);
        holder->OnMakeTree = [main](QTreeWidget* tree) { main->MakeMenuTree(tree); };
        holder->HookTreeHolder(main);
        return holder;
    };
}

}  // namespace qox::forms
