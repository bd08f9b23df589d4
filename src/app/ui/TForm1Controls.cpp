// Controls of the main window and where they sit.

#include "app/ui/TForm1.h"

#include "listing/FileListModel.h"
#include "navigation/ui/FileListView.h"
#include "settings/ui/HistoryCombo.h"
#include "ui/Fonts.h"
#include "ui/MainWindowTexts.h"
#include "viewer/ui/ViewerPane.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStandardItemModel>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

namespace quorix {

namespace texts = mainwindow;

namespace {

// Designed geometry of the client area (pixels).
constexpr int kCoolbarHeight = 53;
// The tool band takes the top 27 pixels of the band bar; the path box band gets the rest, 53 - 27
// = 26 pixels, in layoutControls.
constexpr int kToolBandHeight = 27;
// Left inset of both bands: the tool bar and the band label both start 9 pixels in.
constexpr int kBandGrip = 9;
constexpr int kPathBoxWidth = 494;
constexpr int kPanelHeight = 40;
// Each key bar strip is 17 pixels high, so layoutControls keeps 2 * 17 = 34 pixels at the bottom
// for the two strips.
constexpr int kKeyBarHeight = 17;

// Builds a strip that only shows text. An empty model with count columns supplies just the
// captions, and each section gets the fixed width from its table entry. The strip cannot be moved,
// clicked, resized or focused, and it does not reflow when the window width changes.
QHeaderView* makeKeyBar(QWidget* parent, const texts::KeyBarSection* sections, int count)
{
    // Zero rows: only the model's header data is used. The model is parented to the client area.
    auto* model = new QStandardItemModel(0, count, parent);
    auto* bar = new QHeaderView(Qt::Horizontal, parent);
    bar->setModel(model);
    for (int i = 0; i < count; ++i)
        model->setHeaderData(i, Qt::Horizontal, QString::fromUtf16(sections[i].text));
    bar->setSectionsMovable(false);
    bar->setSectionsClickable(false);
    bar->setHighlightSections(false);
    bar->setStretchLastSection(false);
    bar->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // With a minimum of 1, narrow widths from the table are kept as given rather than raised to
    // the style's default minimum.
    bar->setMinimumSectionSize(1);
    bar->setSectionResizeMode(QHeaderView::Fixed);
    for (int i = 0; i < count; ++i)
        bar->resizeSection(i, sections[i].width);
    bar->setFocusPolicy(Qt::NoFocus);
    // A bare header has no accessible children of its own: the strip reads out as a whole.
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << QString::fromUtf16(sections[i].text);
    bar->setAccessibleName(texts.join(QStringLiteral("  ")));
    return bar;
}

} // namespace

// ---- Construction ---------------------------------------------------------------------

void TForm1::buildControls()
{
    // There is no layout object here; layoutControls places every child of this widget by hand, on
    // each resize.
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("ClientArea"));
    m_client->setFont(designFont(kPGothic, 12));
    setCentralWidget(m_client);

    Coolbar1 = new QFrame(m_client);
    Coolbar1->setObjectName(QStringLiteral("Coolbar1"));
    Coolbar1->setFrameShape(QFrame::NoFrame);
    // buildToolBar parents its bar to Coolbar1, so it must run after Coolbar1 exists. It also
    // reads ImageList1 for the button pictures.
    buildToolBar();

    Coolbar1BandText = new QLabel(texts::kBandText, Coolbar1);
    Coolbar1BandText->setObjectName(QStringLiteral("Coolbar1BandText"));
    ComboBox1 = new QComboBox(Coolbar1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    // NoInsert: Enter never adds the typed text to the drop-down list; only the history pushes
    // fill it.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setMaxVisibleItems(20);
    settings::makeHistoryBox(ComboBox1);
    ComboBox1->setAccessibleName(texts::kBandText);
    // The band label's mnemonic moves the focus to the path box.
    Coolbar1BandText->setBuddy(ComboBox1);

    Panel1 = new QFrame(m_client);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Label1 = new QLabel(texts::kLabel1Initial, Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(texts::kLabel2Initial, Panel1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(texts::kLabel3Initial, Panel1);
    Label3->setObjectName(QStringLiteral("Label3"));
    for (QLabel* l : {Label1, Label2, Label3})
        l->setTextFormat(Qt::PlainText);
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setEditable(true);
    ComboBox2->setInsertPolicy(QComboBox::NoInsert);
    ComboBox2->setMaxVisibleItems(20);
    settings::makeHistoryBox(ComboBox2);

    ListModel = new FileListModel(this);
    ListView1 = new FileListView(m_client); // its events: installEventRouting
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setModel(ListModel);
    ListView1->setRootIsDecorated(false);
    ListView1->setItemsExpandable(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Called once here, while the list is built and after its model is set.
    installNameEditor();
    ListView1->setDragEnabled(true);
    // Rows can be dragged out, but the list takes no drops. A drop over it therefore reaches the
    // window's dragEnterEvent and dropEvent.
    ListView1->setDragDropMode(QAbstractItemView::DragOnly);
    ListView1->setIconSize(QSize(16, 16));
    ListView1->setFont(designFont(kGothic, 12));
    ListView1->setTextElideMode(Qt::ElideRight);
    // Row order comes from the model. Header clicks go to ListView1ColumnClick through the
    // sectionClicked connection below, not to the view's own sorting.
    ListView1->setSortingEnabled(false);
    QHeaderView* header = ListView1->header();
    header->setSectionsMovable(false);
    header->setSectionsClickable(true);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    // A minimum of 0 lets a stored column width as narrow as 0 be applied unchanged.
    header->setMinimumSectionSize(0);
    // ColumnWidths holds five widths, and this loop indexes it by the model's column count.
    for (int c = 0; c < FileListModel::ColumnCount; ++c)
        header->resizeSection(c, ColumnWidths[size_t(c)]);
    connect(header, &QHeaderView::sectionClicked, this,
            [this](int column) { ListView1ColumnClick(column); });

    buildKeyBar();

    // Read-only, word wrap, vertical scroll bar only (ViewerPane).
    TextView = new ViewerPane(m_client);
    TextView->setObjectName(QStringLiteral("TextView"));
    TextView->setFont(designFont(kGothic, 13));
    // Hidden until a file is viewed; layoutControls gives it the same rectangle as the list.
    TextView->hide();

    GroupBox1 = new QGroupBox(m_client);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setFlat(true);
    // The white background is set twice, through the palette and through the style sheet; the
    // style sheet also draws the gray border.
    GroupBox1->setAutoFillBackground(true);
    {
        QPalette pal = GroupBox1->palette();
        pal.setColor(QPalette::Window, Qt::white);
        pal.setColor(QPalette::WindowText, Qt::black);
        GroupBox1->setPalette(pal);
    }
    GroupBox1->setStyleSheet(
        QStringLiteral("QGroupBox#GroupBox1 { background: white; border: 1px solid gray; "
                       "margin: 0px; padding: 0px; }"));
    // A fixed position: layoutControls never moves or resizes the assignment panel.
    GroupBox1->setGeometry(10, 120, 415, 185);
    Label4 = new QLabel(GroupBox1);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setGeometry(5, 10, 200, 170);
    Label5 = new QLabel(GroupBox1);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setGeometry(210, 22, 200, 158);
    for (QLabel* l : {Label4, Label5}) {
        l->setFont(designFont(kGothic, 12));
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setWordWrap(false);
    }
    // Hidden until the assignment panel is called up.
    GroupBox1->hide();

    // Starts empty; BuildDriveMenu fills it.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));

    // Combo boxes: their keys and presses reach the handlers through the filter object of
    // installEventRouting; a choice from the list through activated.
    connect(ComboBox1, &QComboBox::activated, this, [this](int) { ComboBox1Click(); });
    // activated comes only from a choice the user makes in the list, so changing the index from
    // code does not run the click handlers.
    connect(ComboBox2, &QComboBox::activated, this, [this](int) { ComboBox2Click(); });

    // Tab order of the visible controls.
    setTabOrder(ComboBox1, ComboBox2);
    setTabOrder(ComboBox2, ListView1);
}

void TForm1::buildToolBar()
{
    tlbrMyButtons = new QToolBar(Coolbar1);
    tlbrMyButtons->setObjectName(QStringLiteral("tlbrMyButtons"));
    tlbrMyButtons->setMovable(false);
    tlbrMyButtons->setFloatable(false);
    tlbrMyButtons->setIconSize(QSize(16, 16));
    tlbrMyButtons->setToolButtonStyle(Qt::ToolButtonIconOnly);
    tlbrMyButtons->setStyleSheet(QStringLiteral("QToolBar { border: 0px; spacing: 0px; }"));
    tlbrMyButtons->setContentsMargins(0, 0, 0, 0);

    // Each button is 28 by 27 pixels, matching the 27-pixel tool band. The hint doubles as the
    // button text, tool tip and accessible name. With NoFocus, a click leaves the keyboard focus
    // where it was. The handler is a member pointer called on this window.
    auto add = [this](const char* name, const QString& hint, int image, void (TForm1::*handler)()) {
        auto* b = new QToolButton(tlbrMyButtons);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoRaise(true);
        b->setFixedSize(28, 27);
        // value() gives an empty icon when ImageList1 has no entry at that index, so a short image
        // list leaves a button without a picture instead of failing.
        b->setIcon(ImageList1.value(image));
        b->setIconSize(QSize(16, 16));
        b->setText(hint);
        b->setToolTip(hint);
        b->setAccessibleName(hint);
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
        tlbrMyButtons->addWidget(b);
        return b;
    };
    tlbtnBrowse = add("tlbtnBrowse", texts::kHintBrowse, 0, &TForm1::tlbtnBrowseClick);
    tlbtnUpOneLevel = add("tlbtnUpOneLevel", texts::kHintUp, 1, &TForm1::tlbtnUpOneLevelClick);
    tlbtnNewFd = add("tlbtnNewFd", texts::kHintNewFolder, 5, &TForm1::tlbtnNewFdClick);
    tlbrMyButtons->addSeparator();
    tlbtnDel = add("tlbtnDel", texts::kHintDelete, 2, &TForm1::tlbtnDelClick);
    tlbtnCopy = add("tlbtnCopy", texts::kHintCopy, 3, &TForm1::tlbtnCopyClick);
    tlbtnMove = add("tlbtnMove", texts::kHintMove, 4, &TForm1::tlbtnMoveClick);
    tlbtnFindFile = add("tlbtnFindFile", texts::kHintFindFile, 8, &TForm1::tlbtnFindFileClick);
    tlbrMyButtons->addSeparator();
    tlbtnFind = add("tlbtnFind", texts::kHintFind, 7, &TForm1::tlbtnFindClick);
    tlbrMyButtons->addSeparator();
    tlbcalculat = add("tlbcalculat", texts::kHintCalculator, 14, &TForm1::tlbcalculatClick);
}

void TForm1::buildKeyBar()
{
    // std::size takes each count from its table, so the strip always has exactly as many sections
    // as the table has entries.
    HeaderControl1 = makeKeyBar(m_client, texts::kKeyBar1, int(std::size(texts::kKeyBar1)));
    HeaderControl1->setObjectName(QStringLiteral("HeaderControl1"));
    HeaderControl2 = makeKeyBar(m_client, texts::kKeyBar2, int(std::size(texts::kKeyBar2)));
    HeaderControl2->setObjectName(QStringLiteral("HeaderControl2"));
}

// ---- Layout ---------------------------------------------------------------------------

void TForm1::layoutControls()
{
    // Returns at once when called before buildControls has made the client area.
    if (!m_client)
        return;
    const int w = m_client->width();
    const int h = m_client->height();
    int top = 0;
    // isVisibleTo checks the band bar's own hidden state relative to the client, so this works
    // even before the window is shown. While the bar is hidden, the panel and the list move up by
    // 53 pixels.
    if (Coolbar1->isVisibleTo(m_client)) {
        Coolbar1->setGeometry(0, 0, w, kCoolbarHeight);
        tlbrMyButtons->setGeometry(kBandGrip, 0, qMax(0, w - kBandGrip), kToolBandHeight);
        const int bandTop = kToolBandHeight;
        const int bandHeight = kCoolbarHeight - kToolBandHeight;
        const QSize textSize = Coolbar1BandText->sizeHint();
        // The label is centred in the 26-pixel band: a text 16 pixels high sits at y = 27 + (26 -
        // 16) / 2 = 32.
        Coolbar1BandText->setGeometry(kBandGrip, bandTop + (bandHeight - textSize.height()) / 2,
                                      textSize.width(), textSize.height());
        // The box height is at least 20 pixels but never taller than the 26-pixel band.
        const int boxHeight = qMin(bandHeight, qMax(20, ComboBox1->sizeHint().height()));
        // The path box keeps its fixed width of 494 pixels, 4 pixels right of the label, and does
        // not stretch with the window.
        ComboBox1->setGeometry(kBandGrip + textSize.width() + 4,
                               bandTop + (bandHeight - boxHeight) / 2, kPathBoxWidth, boxHeight);
        top += kCoolbarHeight;
    }
    if (Panel1->isVisibleTo(m_client)) {
        Panel1->setGeometry(0, top, w, kPanelHeight);
        const int labelHeight = Label1->sizeHint().height();
        Label1->setGeometry(5, 5, qMax(0, w - 10), labelHeight);
        // The labels grow with their texts as far as the mask box; a long count text runs
        // under the sort label rather than being cut.
        Label2->setGeometry(5, 22, 400, labelHeight);
        // The sort label, x 232 to 407, lies over the right part of the counts label, x 5 to 405.
        // raise keeps it drawn on top.
        Label3->setGeometry(232, 22, 175, labelHeight);
        Label3->raise();
        // At y 16 the box may be at most 40 - 16 - 1 = 23 pixels high, which keeps its bottom
        // inside the 40-pixel panel; below, it is given at least 18.
        const int boxHeight = qMin(kPanelHeight - 16 - 1, ComboBox2->sizeHint().height());
        ComboBox2->setGeometry(410, 16, 135, qMax(18, boxHeight));
        top += kPanelHeight;
    }
    // For a client height of 400, the strips sit at y 366 and 383, and the list runs from top down
    // to 366.
    const int bottom = h - 2 * kKeyBarHeight;
    HeaderControl1->setGeometry(0, bottom, w, kKeyBarHeight);
    HeaderControl2->setGeometry(0, bottom + kKeyBarHeight, w, kKeyBarHeight);
    // The list and the viewer share one rectangle; only one of them is shown at a time.
    ListView1->setGeometry(0, top, w, qMax(0, bottom - top));
    TextView->setGeometry(0, top, w, qMax(0, bottom - top));
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // The controls are placed again after every resize of the window.
    layoutControls();
    // The window manager may add or change the frame at any time after the first show.
    if (isVisible())
        updateMinimumSize();
}

} // namespace quorix
