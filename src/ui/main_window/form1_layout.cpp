// Form1's construction: every control at its designed place in twips, with its font, colours,
// tooltip and caption. The window is sizable; the controls keep their places.
#include "main_window/form1.h"

#include "decimal_separator.h"
#include "graph_table/graph_window.h"
#include "graph_table/table_window.h"
#include "help/field_help_texts.h"
#include "input_fields.h"
#include "inputs/window_captions.h"
#include "main_window/vscroll_bar.h"
#include "shared/classic_fonts.h"
#include "shared/qt_text.h"
#include "shared/twips.h"
#include "splash/splash_picture.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <limits>

namespace {

// Sizes in twips, which TwipScale and PlaceInTwips turn into pixels. ClientWidth also closes the
// nameplate unit labels: they run from 7800 to 8700, so they are 900 wide.
constexpr int ClientWidth = 8700, ClientHeight = 8025;
// The size of a parameter field. Bars go at fieldLeft + FieldWidth, so a field at 3000 puts its
// bar at 4455.
constexpr int FieldWidth = 1455, FieldHeight = 405;
// The default height of MakeLabel, which is shorter than a field. Labels sit 120 twips below their
// field's top so their text lines up with the field's.
constexpr int LabelHeight = 255;

// Used for group titles and for the bold nameplate labels and units.
const QColor GroupTitleColour(78, 83, 15);
const QColor FieldColour(255, 224, 192); // light orange of the input fields
const QColor NameplateColour(192, 192, 192);
const QColor StepFieldColour(255, 255, 192); // light yellow
const QColor InitialSpeedColour(255, 192, 192);
const QColor FrameGrey(192, 192, 192);
const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);
const QColor Navy(0, 0, 128);
const QColor CurveGreen(0, 128, 0);

// The text colour goes to WindowText, Text and ButtonText, so labels, fields and buttons all take
// it. The default QColor() is invalid, so the background is left alone unless one is given. Base
// paints a line edit, while Window paints only on widgets that fill their background, which is why
// the group titles and Frame1 call setAutoFillBackground.
void SetColours(QWidget *w, const QColor &text, const QColor &background = QColor()) {
    QPalette palette = w->palette();
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::ButtonText, text);
    if (background.isValid()) {
        palette.setColor(QPalette::Base, background);
        palette.setColor(QPalette::Window, background);
    }
    w->setPalette(palette);
}

// The parent owns the label through Qt's parent-child tree, so no one deletes it by hand. The word
// wrap and top-left alignment are what CaptionFits measures against.
QLabel *MakeLabel(QWidget *parent, std::string_view caption, int left, int top, int width,
                  int height = LabelHeight) {
    auto *label = new QLabel(Q(caption), parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceInTwips(label, left, top, width, height);
    return label;
}

// A group title: bold, olive, with a sunken border, covering the divider lines behind it.
QLabel *MakeGroupTitle(QWidget *parent, std::string_view caption, int left, int top, int width) {
    QLabel *title = MakeLabel(parent, caption, left, top, width);
    title->setFont(ClassicFont(DesignFont, 8.25, true));
    title->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Replaces MakeLabel's top alignment, so the caption is centred between the panel's borders.
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    title->setAutoFillBackground(true);
    SetColours(title, GroupTitleColour);
    return title;
}

// Calls name only what differs from these defaults. For example, {.bold = true, .background =
// NameplateColour} still gets 9.75 points, centring and black text.
struct FieldLook {
    double points = 9.75;
    bool bold = false;
    bool centred = true;
    QColor text = Qt::black;
    QColor background = FieldColour;
};

// The text comes from the input state. It is set before WriteEditsThrough connects textChanged, so
// building the field does not emit InputsEdited.
QLineEdit *MakeField(QWidget *parent, const std::string &text, int left, int top, int width,
                     int height, const FieldLook &look) {
    auto *field = new QLineEdit(Q(text), parent);
    field->setFont(ClassicFont(DesignFont, look.points, look.bold));
    field->setAlignment(look.centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    // Any text goes in: no validator, no mask and no length limit (a line edit's default is
    // 32767 characters); nothing reacts while typing.
    field->setMaxLength(std::numeric_limits<int>::max());
    SetColours(field, look.text, look.background);
    PlaceInTwips(field, left, top, width, height);
    return field;
}

// The first four numbers go to VScrollBar's constructor unchanged; the last four are its rectangle
// in twips.
VScrollBar *MakeBar(QWidget *parent, int top, int bottom, int largeChange, int value, int left,
                    int y, int width, int height) {
    auto *bar = new VScrollBar(top, bottom, largeChange, value, parent);
    PlaceInTwips(bar, left, y, width, height);
    return bar;
}

// The left column's parameter rows: Label1(label) at its place, Text1(field) to its right.
struct ParameterRow {
    // The label's width is fieldLeft - labelLeft, so it ends where its field begins. For the first
    // row that is 3360 - 480 = 2880.
    int label, labelLeft, labelTop;
    int field, fieldLeft, fieldTop;
};
// These rows hold Label1 and Text1 indices. Label1[9] and [13] are group titles, and Label1[14],
// [16] and Text1[10], [12] are built hidden in BuildHiddenControls.
constexpr std::array<ParameterRow, 12> LeftRows = {{
    {2, 480, 840, 0, 3360, 720},
    {3, 240, 1200, 1, 3360, 1080},
    {4, 480, 1560, 2, 3360, 1440},
    {5, 840, 1920, 3, 3360, 1800},
    {6, 120, 2280, 4, 3360, 2160},
    {7, 360, 2640, 5, 3360, 2520},
    {8, 360, 3000, 6, 3360, 2880},
    {10, 240, 3960, 7, 3000, 3840},
    {11, 240, 4320, 8, 3000, 4200},
    {12, 1080, 4680, 9, 3000, 4560},
    {15, 2760, 6120, 11, 3120, 6000},
    {17, 2640, 6480, 13, 3120, 6360},
}};

// The nameplate rows: Label1(label), Text1(field), Label1(unit).
struct NameplateRow {
    int label, labelLeft, labelTop;
    int field, fieldTop;
    int unit;
};
// Each label sits 120 twips below its field, as in the left column (2640 against 2520).
constexpr std::array<NameplateRow, 3> NameplateRows = {{
    {20, 5880, 2640, 15, 2520, 21},
    {22, 5880, 3120, 16, 3000, 23},
    {25, 6000, 3600, 17, 3480, 26},
}};
constexpr int NameplateFieldLeft = 6240, NameplateUnitLeft = 7800;

// The curve boxes inside Frame3, with the colours of their curves.
struct CurveBox {
    // index points into Check1; top is measured inside Frame3, not the window.
    int index, top;
    QColor colour;
};

} // namespace

// The order of the steps matters. Every build reads state_.input, so the state is filled first.
// FitCaptions and ShowFieldHelp need every control to exist. The edit bindings and handlers come
// after the initial texts, so building sends no InputsEdited and no handler runs.
Form1::Form1(const std::string &resultsFolder)
    : messageBoxes_(std::make_unique<ModalMessageBoxes>()),
      printers_(std::make_unique<PrinterAccess>()), endProgram_(EndProgramNow) {
    setObjectName("Form1");
    state_.resultsFolder = resultsFolder;
    // Read once here and later used by ShowInputs to convert a load given in shares.
    state_.decimalSeparator = UserDecimalSeparator();
    setWindowTitle(Q(captions::ProgramTitle));
    setWindowIcon(ProgramIcon());
    setFont(ClassicFont(DesignFont, 8.25));
    // 8700 by 8025 twips gives the client area. The frame is not known yet, which is why moveEvent
    // centres the window a second time.
    resize(TwipScale(this).Size(ClientWidth, ClientHeight));

    BuildLeftColumn();
    BuildRightColumn();
    BuildCurveBoxes();
    BuildBottomRow();
    // This must follow BuildCurveBoxes: Check1[0] goes into Frame3, and its loop sets Check1[0..4]
    // from the state, which needs boxes 1 to 4 to exist already.
    BuildHiddenControls();
    // Fields and bars stand above the labels that reach under them, as in the designed window.
    for (QLineEdit *field : findChildren<QLineEdit *>())
        field->raise();
    for (VScrollBar *bar : findChildren<VScrollBar *>())
        bar->raise();
    // findChildren also finds hidden controls, so they are fitted as well.
    FitCaptions();
    ShowFieldHelp();
    // The Option1 and Check1 bindings connect to toggled, so the setChecked calls made during
    // building do not reach the state or emit InputsEdited.
    WriteEditsThrough();
    ConnectHandlers();
    CenterMainWindow();
}

Form1::~Form1() = default;

void Form1::BuildLeftColumn() {
    // The program title is taller (375) and uses a 13.5-point bold face.
    Label1[0] = MakeLabel(this, captions::Label1[0], 240, 0, 4455, 375);
    Label1[0]->setFont(ClassicFont(DesignFont, 13.5, true));
    Label1[1] = MakeGroupTitle(this, captions::Label1[1], 0, 480, 2280);
    Label1[9] = MakeGroupTitle(this, captions::Label1[9], 0, 3480, 3360);
    Label1[13] = MakeGroupTitle(this, captions::Label1[13], 0, 5280, 3480);

    for (const ParameterRow &row : LeftRows) {
        Label1[row.label] = MakeLabel(this, captions::Label1[row.label], row.labelLeft,
                                      row.labelTop, row.fieldLeft - row.labelLeft);
        Text1[row.field] = MakeField(this, state_.input.Text1[row.field], row.fieldLeft,
                                     row.fieldTop, FieldWidth, FieldHeight, FieldLook{});
    }
    // The time bars stand right of their fields.
    VScroll2 = MakeBar(this, 30000, 1, 10, 380, 3000 + FieldWidth, 3840, 255, FieldHeight);
    VScroll3 = MakeBar(this, 30000, 1, 10, 500, 3000 + FieldWidth, 4200, 255, FieldHeight);
    VScroll4 = MakeBar(this, 30000, 1, 10, 400, 3120 + FieldWidth, 6360, 255, FieldHeight);

    // Red caption on a grey fill. The fill needs setAutoFillBackground so the Window colour is
    // actually painted.
    Frame1 = new QGroupBox(Q(captions::Frame1), this);
    PlaceInTwips(Frame1, 120, 5640, 2055, 1095);
    Frame1->setAutoFillBackground(true);
    SetColours(Frame1, Red, FrameGrey);
    Option1 = new QRadioButton(Q(captions::Option1), Frame1);
    Option2 = new QRadioButton(Q(captions::Option2), Frame1);
    PlaceInTwips(Option1, 120, 360, 1695, 255);
    PlaceInTwips(Option2, 120, 600, 1695, 255);
    for (QRadioButton *option : {Option1, Option2})
        SetColours(option, Qt::black, FrameGrey);
    Option1->setToolTip(Q(captions::Option1Tooltip));
    // Both options share Frame1, so Qt keeps them exclusive: if both are set, the second call
    // leaves Option2 checked.
    Option1->setChecked(state_.input.Option1);
    Option2->setChecked(state_.input.Option2);
}

void Form1::BuildRightColumn() {
    Label1[18] = MakeGroupTitle(this, captions::Label1[18], 5160, 240, 3255);
    Label1[19] = MakeLabel(this, captions::Label1[19], 5400, 600, 2895);
    Text1[14] = MakeField(this, state_.input.Text1[14], 5520, 840, 2535, FieldHeight,
                          {.points = 9.75, .bold = true, .text = Blue});
    Label1[24] = MakeLabel(this, captions::Label1[24], 5280, 1560, 1815, 375);
    // VScroll1 writes into this field, and the bar starts at 8040, inside the field's right edge
    // at 8055.
    Text1[18] = MakeField(this, state_.input.Text1[18], 7080, 1560, 975, FieldHeight,
                          {.points = 12, .bold = true});
    VScroll1 = MakeBar(this, 100, 1, 1, 2, 8040, 1560, 255, 375);

    Label2 = MakeGroupTitle(this, captions::Label2, 5160, 2040, 1935);
    for (const NameplateRow &row : NameplateRows) {
        Label1[row.label] = MakeLabel(this, captions::Label1[row.label], row.labelLeft,
                                      row.labelTop, NameplateFieldLeft - row.labelLeft);
        Label1[row.unit] = MakeLabel(this, captions::Label1[row.unit], NameplateUnitLeft,
                                     row.labelTop, ClientWidth - NameplateUnitLeft);
        // The label and its unit are bold and olive like the group titles, but have no panel.
        for (QLabel *label : {Label1[row.label], Label1[row.unit]}) {
            label->setFont(ClassicFont(DesignFont, 8.25, true));
            SetColours(label, GroupTitleColour);
        }
        // Nameplate fields are bold on grey, left at 6240 and 1455 wide, so they end at 7695,
        // before the unit at 7800.
        Text1[row.field] =
            MakeField(this, state_.input.Text1[row.field], NameplateFieldLeft, row.fieldTop,
                      FieldWidth, FieldHeight, {.bold = true, .background = NameplateColour});
    }

    // Starts with the speed caption. Option1_Click and Option2_Click swap it for the slip caption
    // together with Check1[2].
    Label6 = MakeLabel(this, captions::Label6Speed, 5280, 4080, 2535);
    Text5 = MakeField(this, state_.input.Text5, 7440, 3960, 855, 375,
                      {.points = 8.25,
                       .bold = true,
                       .centred = false,
                       .text = Blue,
                       .background = InitialSpeedColour});

    Label3 = MakeLabel(this, captions::Label3, 5280, 4680, 1095);
    Label3->setFont(ClassicFont(DesignFont, 8.25, true));
    SetColours(Label3, Red);
    // The step fields share one look. VScroll5 writes into Text2 and VScroll6 into Text3, each bar
    // starting at 6960 just inside the field's right edge at 6975.
    const FieldLook stepLook{.bold = true, .background = StepFieldColour};
    Text2 = MakeField(this, state_.input.Text2, 6360, 4560, 615, 375, stepLook);
    VScroll5 = MakeBar(this, 1000, 1, 1, 10, 6960, 4560, 135, 375);
    Label4 = MakeLabel(this, captions::Label4, 7320, 4680, 1455);
    Text3 = MakeField(this, state_.input.Text3, 6360, 4920, 615, 375, stepLook);
    VScroll6 = MakeBar(this, 10000, 1, 1, 10, 6960, 4920, 135, 375);
    Label5 = MakeLabel(this, captions::Label5, 7440, 5040, 1215);
    for (QLabel *label : {Label4, Label5}) {
        label->setFont(ClassicFont(DesignFont, 9.75));
        SetColours(label, Red);
    }
}

void Form1::BuildCurveBoxes() {
    Frame3 = new QGroupBox(Q(captions::Frame3), this);
    PlaceInTwips(Frame3, 5400, 5280, 3015, 1335);
    SetColours(Frame3, Navy);
    // The tops stack 240 twips apart, with box 4 above box 3. Box 2 takes the window's text colour
    // as it is while building.
    const std::array<CurveBox, 4> boxes = {{
        {1, 240, Blue},
        {2, 480, palette().color(QPalette::WindowText)},
        {4, 720, Red},
        {3, 960, CurveGreen},
    }};
    for (const CurveBox &box : boxes) {
        Check1[box.index] = new QCheckBox(Q(captions::Check1[box.index]), Frame3);
        PlaceInTwips(Check1[box.index], 120, box.top, 2775, 255);
        SetColours(Check1[box.index], box.colour);
    }
}

void Form1::BuildBottomRow() {
    Text4 = new QPlainTextEdit(this);
    PlaceInTwips(Text4, 120, 6960, 3735, 975);
    // Text4 is for output only. Its vertical bar is always shown and lines are never scrolled
    // sideways.
    Text4->setReadOnly(true);
    Text4->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text4->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text4->setFont(ClassicFont(TimingFont, 8.25));
    SetColours(Text4, Blue, FrameGrey);
    Text4->setToolTip(Q(captions::Text4Tooltip));

    Command3 = new QPushButton(Q(captions::Command3), this);
    PlaceInTwips(Command3, 4080, 7200, 1935, 495);
    // Command3 starts disabled; only the code that enables it elsewhere makes it clickable.
    Command3->setEnabled(false);
    Command3->setToolTip(Q(captions::Command3Tooltip));
    Command1 = new QPushButton(Q(captions::Command1), this);
    PlaceInTwips(Command1, 6120, 7200, 1335, 495);
    Command2 = new QPushButton(Q(captions::Command2), this);
    PlaceInTwips(Command2, 7800, 7200, 855, 495);
    for (QPushButton *button : {Command1, Command2, Command3})
        button->setAutoDefault(false);
}

void Form1::BuildHiddenControls() {
    // These stay hidden but must exist, because FieldBox, ShowFieldHelp and WriteEditsThrough
    // index every Text1 box from 0 to 18.
    Label1[14] = MakeLabel(this, captions::Label1[14], 3240, 5520, 360);
    Text1[10] = MakeField(this, state_.input.Text1[10], 3600, 5400, FieldWidth, FieldHeight, {});
    Label1[16] = MakeLabel(this, captions::Label1[16], 2760, 6480, 360);
    Text1[12] = MakeField(this, state_.input.Text1[12], 3120, 6360, FieldWidth, FieldHeight, {});
    for (QWidget *hidden :
         std::initializer_list<QWidget *>{Label1[14], Text1[10], Label1[16], Text1[12]})
        hidden->hide();
    Label1[14]->setEnabled(false);
    Text1[10]->setEnabled(false);

    Check1[0] = new QCheckBox(Q(captions::Check1[0]), Frame3);
    PlaceInTwips(Check1[0], 120, 1200, 2775, 255);
    Check1[0]->hide();
    // Check1[1..4] came from BuildCurveBoxes, so all five pointers are set by now.
    for (int i = 0; i < 5; ++i)
        Check1[i]->setChecked(state_.input.Check1[i]);

    // A hidden 255-by-255 box. Option3 starts checked, and Frame3 and Frame4 stay enabled until
    // Option4_Click disables them.
    Frame2 = new QGroupBox(Q(captions::Frame2), this);
    PlaceInTwips(Frame2, 8520, 2760, 255, 255);
    Option3 = new QRadioButton(Q(captions::Option3), Frame2);
    Option4 = new QRadioButton(Q(captions::Option4), Frame2);
    Option3->setChecked(true);
    Frame2->hide();

    Frame4 = new QGroupBox(Q(captions::Frame4), this);
    PlaceInTwips(Frame4, 8520, 3120, 255, 255);
    for (int i = 0; i < 5; ++i) {
        Check2[i] = new QCheckBox(Q(captions::Check2[i]), Frame4);
        // Only boxes 2, 3 and 4 start checked.
        Check2[i]->setChecked(i != 1 && i != 0);
    }
    Check2[0]->hide();
    Frame4->hide();
}

// The stand-in fonts are a little wider than the designed ones here and there; a caption that
// would be cut or wrapped out of its box gets a narrower face or a slightly smaller size.
void Form1::FitCaptions() {
    // Every label and button, hidden ones included, is shrunk with CaptionFits as the test. Check
    // boxes and radio buttons are measured with their indicator and spacing.
    for (QLabel *label : findChildren<QLabel *>())
        ShrinkUntilFits(label, [](const QLabel *l) { return CaptionFits(l); });
    for (QAbstractButton *button : findChildren<QAbstractButton *>())
        ShrinkUntilFits(button, [](const QAbstractButton *b) { return CaptionFits(b); });
    // The slip caption replaces the speed caption of Check1(2) in U,V coordinates.
    const QString speed = Check1[2]->text();
    Check1[2]->setText(Q(captions::Check1SlipCaption));
    ShrinkUntilFits(Check1[2], [](const QAbstractButton *b) { return CaptionFits(b); });
    Check1[2]->setText(speed);
}

// Each field's tooltip says what it holds, in what unit and within what range. Tmax keeps its
// designed tooltip as the first line.
void Form1::ShowFieldHelp() {
    // Only fields with a visible box get a tooltip; fields held only in the state have no box to
    // carry one.
    for (const InputField &field : InputFields())
        if (QLineEdit *box = FieldBox(field))
            box->setToolTip(Q(field_help::For(field.key)));
    // For example, "designed line\nhelp text": the designed tooltip comes first, then a newline,
    // then the help set by the loop.
    Text1[13]->setToolTip(Q(captions::Text1_13Tooltip) + "\n" + Text1[13]->toolTip());
}

// Every edit, typed or written by a bar, lands in the input state at once; nothing is checked
// while typing.
void Form1::WriteEditsThrough() {
    InputState &in = state_.input;
    // target points into state_.input, which lives as long as Form1. The context object this
    // breaks the connection when Form1 is destroyed.
    const auto bind = [this](QLineEdit *field, std::string &target) {
        // textChanged fires for setText as well, so text written by a bar or by ShowInputs also
        // reaches the state.
        connect(field, &QLineEdit::textChanged, this, [this, &target](const QString &text) {
            target = text.toStdString();
            emit InputsEdited();
        });
    };
    for (int i = 0; i < 19; ++i)
        bind(Text1[i], in.Text1[i]);
    bind(Text2, in.Text2);
    bind(Text3, in.Text3);
    bind(Text5, in.Text5);
    // Only Option1 is bound. In a pair of exclusive options, Option1's checked state also gives
    // Option2's.
    connect(Option1, &QRadioButton::toggled, this, [this](bool checked) {
        state_.input.SelectCoordinates(checked);
        emit InputsEdited();
    });
    // All five are bound, including the hidden Check1[0], so the state follows every box.
    for (int i = 0; i < 5; ++i)
        connect(Check1[i], &QCheckBox::toggled, this, [this, i](bool checked) {
            state_.input.Check1[i] = checked;
            emit InputsEdited();
        });
}

void Form1::ConnectHandlers() {
    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form1::Command3_Click);
    // These connect to clicked, not toggled, so they run on a user click or on click() from
    // ShowInputs, but not on setChecked.
    connect(Option1, &QRadioButton::clicked, this, &Form1::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &Form1::Option2_Click);
    connect(Option3, &QRadioButton::clicked, this, &Form1::Option3_Click);
    connect(Option4, &QRadioButton::clicked, this, &Form1::Option4_Click);
    // valueChanged fires only when the value actually changes, so setting a bar to its current
    // value writes nothing into its field.
    connect(VScroll1, &QScrollBar::valueChanged, this, &Form1::VScroll1_Change);
    connect(VScroll2, &QScrollBar::valueChanged, this, &Form1::VScroll2_Change);
    connect(VScroll3, &QScrollBar::valueChanged, this, &Form1::VScroll3_Change);
    connect(VScroll4, &QScrollBar::valueChanged, this, &Form1::VScroll4_Change);
    connect(VScroll5, &QScrollBar::valueChanged, this, &Form1::VScroll5_Change);
    connect(VScroll6, &QScrollBar::valueChanged, this, &Form1::VScroll6_Change);
}
