/*
 * Builds the limits-and-fits window: a tab widget with the tolerance page (inputs on the left, a
 * results grid on the right) and a FitPage, plus a settings and help menu. readInput collects the
 * four inputs into one ToleranceInput. fieldsForBox uses it to list the fields for the field box,
 * and runTolerance uses it for "Run", whose results reach the result edits through showView.
 * Changing the grade or switching between shaft and hole puts the undefined text back into the
 * field box. The box's list is rebuilt when it gains the focus or drops down. While a run is
 * going, "Run" is disabled and the lists are computed on ownForLists_ instead of shared_.
 */
#include "ui/tf_dopusk.h"

#include "ui/dialogs.h"
#include "ui/dopusk_widgets.h"
#include "ui/error_text.h"
#include "ui/fit_page.h"
#include "ui/qtext.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qm {

namespace {

// Converts each string in order; an empty vector gives an empty list.
QStringList toQList(const std::vector<std::string>& texts) {
    QStringList out;
    for (const std::string& t : texts)
        out << toQ(t);
    return out;
}

} // namespace

TFDopusk::TFDopusk(CDopuski& shared, QWidget* parent) : QMainWindow(parent), shared_(shared) {
    setObjectName(QStringLiteral("FDopusk"));
    setWindowTitle(QStringLiteral("Допуски V0.0"));
    setAccessibleName(windowTitle());
    pages_ = new QTabWidget;
    pages_->setObjectName(QStringLiteral("PageControl1"));
    pages_->addTab(buildTolerancePage(), QStringLiteral("Допуск"));
    fit_ = new FitPage;
    pages_->addTab(fit_, QStringLiteral("Посадка"));
    setCentralWidget(pages_);
    buildMenu();
    // The field list of the initial size, grade and kind, as the box offers it on first entry.
    const FieldBoxList list = fieldsForBox(shared_, readInput());
    replaceItems(comboBox2_, toQList(list.fields));
    // The window is sized only after the field list is filled, so its size fits the finished
    // contents.
    adjustSize();
}

QWidget* TFDopusk::buildTolerancePage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TolerancePage"));
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(buildInputs());
    // A stretch of 1 gives the results every bit of extra width; the inputs keep their natural
    // width.
    layout->addWidget(buildResults(), 1);
    return page;
}

QWidget* TFDopusk::buildInputs() {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    edit1_ = new QLineEdit(toQ(kInitialSizeText));
    edit1_->setObjectName(QStringLiteral("Edit1"));
    column->addWidget(captionFor(QStringLiteral("Номинальный размер"), edit1_));
    column->addWidget(edit1_);
    comboBox1_ = new QComboBox;
    comboBox1_->setObjectName(QStringLiteral("ComboBox1"));
    comboBox1_->addItems(toQList(toleranceGradeItems()));
    // The initial grade and the checked radio button are set before the connections further down,
    // so setting them does not call fieldReset.
    comboBox1_->setCurrentIndex(kInitialGradeIndex);
    comboBox1_->setMaxVisibleItems(19);
    column->addWidget(captionFor(QStringLiteral("Квалитет"), comboBox1_));
    column->addWidget(comboBox1_);

    auto* kind = new QGroupBox;
    kind->setObjectName(QStringLiteral("GroupBox1"));
    auto* kindLayout = new QVBoxLayout(kind);
    radioButton1_ = new QRadioButton(QStringLiteral("Вал"));
    radioButton1_->setObjectName(QStringLiteral("RadioButton1"));
    radioButton1_->setAccessibleName(radioButton1_->text());
    radioButton1_->setChecked(true);
    radioButton2_ = new QRadioButton(QStringLiteral("Отверстие"));
    radioButton2_->setObjectName(QStringLiteral("RadioButton2"));
    radioButton2_->setAccessibleName(radioButton2_->text());
    auto* radios = new QHBoxLayout;
    radios->addWidget(radioButton1_);
    radios->addWidget(radioButton2_);
    kindLayout->addLayout(radios);
    auto* fieldBox = new FieldComboBox;
    // Dropping the list down first refreshes it quietly, so no error box interrupts the pop-up.
    fieldBox->beforePopup = [this] { comboBox2Enter(true); };
    comboBox2_ = fieldBox;
    comboBox2_->setObjectName(QStringLiteral("ComboBox2"));
    comboBox2_->setEditable(true);
    // With NoInsert, text typed into the box is never added to its list.
    comboBox2_->setInsertPolicy(QComboBox::NoInsert);
    comboBox2_->setMaxVisibleItems(28);
    comboBox2_->setEditText(toQ(undefinedFieldText()));
    // The filter catches the box's FocusIn events so that they can rebuild its list.
    comboBox2_->installEventFilter(this);
    kindLayout->addWidget(captionFor(QStringLiteral("Поле допуска"), comboBox2_));
    kindLayout->addWidget(comboBox2_);
    column->addWidget(kind);

    button1_ = new QPushButton(QStringLiteral("Run"));
    button1_->setObjectName(QStringLiteral("Button1"));
    button1_->setAccessibleName(button1_->text());
    column->addWidget(button1_);
    column->addStretch(1);

    connect(comboBox1_, &QComboBox::currentIndexChanged, this, &TFDopusk::fieldReset);
    // The two radio buttons share a parent and are auto-exclusive, so checking "Отверстие"
    // unchecks "Вал" and emits toggled there too. One connection therefore covers both buttons.
    connect(radioButton1_, &QRadioButton::toggled, this, &TFDopusk::fieldReset);
    connect(button1_, &QPushButton::clicked, this, &TFDopusk::button1Click);
    // Pressing Enter in the size field does the same as "Run". That is why button1Click checks
    // runGoing_ itself: disabling the button does not block returnPressed.
    connect(edit1_, &QLineEdit::returnPressed, this, &TFDopusk::button1Click);
    return box;
}

QWidget* TFDopusk::buildResults() {
    QGroupBox* group = resultGroup("GroupBox2");
    auto* grid = new QGridLayout(group);
    edit2_ = resultEdit("Edit2", QStringLiteral("Полное обозначение"), 24);
    fitDesignations(edit2_, 24);
    QPushButton* copy = copyButton("BitBtn1", QStringLiteral("Копировать обозначение"));
    connect(copy, &QPushButton::clicked, this, &TFDopusk::bitBtn1Click);
    grid->addWidget(new QLabel(QStringLiteral("Полное обозначение")), 0, 0, 1, 3);
    grid->addWidget(edit2_, 1, 0, 1, 3);
    grid->addWidget(copy, 1, 3);

    edit5_ = resultEdit("Edit5", QStringLiteral("IT"));
    grid->addWidget(new QLabel(QStringLiteral("IT")), 2, 0, Qt::AlignRight);
    grid->addWidget(edit5_, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Отклонения")), 3, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("мкм")), 4, 1, Qt::AlignHCenter);
    grid->addWidget(new QLabel(QStringLiteral("мм")), 4, 2, Qt::AlignHCenter);
    edit3_ = resultEdit("Edit3", QStringLiteral("мкм"));
    edit4_ = resultEdit("Edit4", QStringLiteral("мкм"));
    edit6_ = resultEdit("Edit6", QStringLiteral("мм"));
    edit7_ = resultEdit("Edit7", QStringLiteral("мм"));
    for (QLineEdit* upper : {edit3_, edit6_})
        upper->setToolTip(QStringLiteral("верхнее отклонение"));
    for (QLineEdit* lower : {edit4_, edit7_})
        lower->setToolTip(QStringLiteral("нижнее отклонение"));
    // Row 5 holds the upper deviations and row 6 the lower ones; column 1 is in micrometres and
    // column 2 in millimetres. The stretch on row 7 keeps the rows packed at the top.
    grid->addWidget(edit3_, 5, 1);
    grid->addWidget(edit6_, 5, 2);
    grid->addWidget(edit4_, 6, 1);
    grid->addWidget(edit7_, 6, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(7, 1);
    return group;
}

void TFDopusk::buildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* settings = bar->addMenu(QStringLiteral("Настройка"));
    settings->setObjectName(QStringLiteral("N1"));
    QAction* onTop = settings->addAction(QStringLiteral("Поверх всех окон"));
    onTop->setObjectName(QStringLiteral("N4"));
    connect(onTop, &QAction::triggered, this, [this] { stayOnTop(true); });
    QAction* normal = settings->addAction(QStringLiteral("Обычный режим"));
    normal->setObjectName(QStringLiteral("N5"));
    connect(normal, &QAction::triggered, this, [this] { stayOnTop(false); });
    QMenu* help = bar->addMenu(QStringLiteral("Помощь"));
    help->setObjectName(QStringLiteral("N2"));
    QAction* about = help->addAction(QStringLiteral("О программе"));
    about->setObjectName(QStringLiteral("N3"));
    connect(about, &QAction::triggered, this,
            [this] { dialogs().message(this, toQ(toleranceAboutText())); });
}

void TFDopusk::setRunGoing(bool going) {
    runGoing_ = going;
    button1_->setEnabled(!going);
}

ToleranceInput TFDopusk::readInput() const {
    ToleranceInput in;
    in.size = fromQ(edit1_->text());
    in.grade = fromQ(comboBox1_->currentText());
    in.shaft = radioButton1_->isChecked();
    // Because the box is editable, currentText is whatever has been typed in it, which need not be
    // an item from the list.
    in.field = fromQ(comboBox2_->currentText());
    return in;
}

void TFDopusk::fieldReset() {
    // Only the shown text is reset; the list stays as it is until the box is next entered.
    comboBox2_->setEditText(toQ(undefinedFieldText()));
}

void TFDopusk::comboBox2Enter(bool quiet) {
    FieldBoxList list;
    try {
        // During a run the list is computed on ownForLists_, so this thread never touches the
        // object the worker thread is computing on.
        list = fieldsForBox(runGoing_ ? ownForLists_ : shared_, readInput());
    } catch (const std::exception& e) { // a character the core's texts cannot hold
        if (!quiet) dialogs().error(this, errorText(e));
        return;
    }
    // On a thrown error or a list that is not ok, the current items are kept as they are.
    if (!list.ok) {
        if (!quiet) dialogs().error(this, toQ(list.error));
        return;
    }
    replaceItems(comboBox2_, toQList(list.fields));
}

void TFDopusk::button1Click() {
    if (runGoing_) return;
    ToleranceRun run;
    try {
        run = runTolerance(shared_, readInput());
    } catch (const std::exception& e) {
        dialogs().error(this, errorText(e));
        return;
    }
    // A run that computed nothing shows its error and leaves the previous results on screen.
    if (!run.computed) {
        dialogs().error(this, toQ(run.error));
        return;
    }
    // Each message box is modal, one after another, and the results appear only after the last one
    // closes.
    for (const std::string& m : run.messages)
        dialogs().message(this, toQ(m));
    showView(run.view);
}

void TFDopusk::showView(const ToleranceView& v) {
    edit2_->setText(toQ(v.designation));
    // Moving the cursor back to 0 keeps the start of a long designation in view.
    edit2_->setCursorPosition(0);
    edit5_->setText(toQ(v.it));
    edit3_->setText(toQ(v.upperUm));
    edit4_->setText(toQ(v.lowerUm));
    edit6_->setText(toQ(v.upperMm));
    edit7_->setText(toQ(v.lowerMm));
}

void TFDopusk::bitBtn1Click() {
    // The designation is copied by selecting all of it, which leaves the text selected afterwards.
    edit2_->selectAll();
    edit2_->copy();
}

void TFDopusk::stayOnTop(bool on) {
    // Changing the flag hides the window, so its geometry is saved first, put back afterwards, and
    // the window is shown again only if it was visible before.
    const QRect place = geometry();
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on); // hides the window
    setGeometry(place);
    if (shown) show();
}

bool TFDopusk::eventFilter(QObject* watched, QEvent* event) {
    if (watched == comboBox2_ && event->type() == QEvent::FocusIn) {
        // Coming back from a box or a pop-up is no entry: a box about the size would return.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Only focus that comes from something other than activating the window or closing a
        // pop-up counts as entering the box and may show an error.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            comboBox2Enter();
    }
    // The event is never consumed here; the box still receives its FocusIn.
    return QMainWindow::eventFilter(watched, event);
}

void TFDopusk::showEvent(QShowEvent* event) {
    // The window is centred on its screen only on its first show; later shows keep wherever the
    // user moved it.
    if (!centred_) {
        centred_ = true;
        if (QScreen* s = screen())
            move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    }
    QMainWindow::showEvent(event);
}

} // namespace qm
